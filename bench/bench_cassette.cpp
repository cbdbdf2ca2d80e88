// Speed of the cassette writer and reader against real time: a recording of
// one to four files of 4 KB each (about 60 s of tape per file), written at
// 44100 Hz and played back worn (10 % slow with drift, hum, hiss and a
// falling level) for the reader. The counter "x_real_time" is seconds of
// recording handled per second of work.
//
//   bench_cassette [benchmark flags]
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "tape/cassette_decode.h"
#include "tape/cassette_encode.h"
#include "tests/support/cassette_signal.h"

namespace {

using namespace quenlo;

std::vector<TapeFile> files_of(int count) {
    std::vector<TapeFile> files;
    for (int i = 0; i < count; ++i)
        files.push_back(testing::tape_file("BENCH", 1, testing::counting_body(4096, static_cast<unsigned>(i))));
    return files;
}

const std::vector<float>& worn_recording(int count) {
    static std::map<int, std::unique_ptr<std::vector<float>>> made;
    auto& r = made[count];
    if (!r) {
        const testing::Playback play{.speed = 0.9, .drift = 0.03, .hiss = 0.1, .hum = 0.2, .fade = 0.35};
        r = std::make_unique<std::vector<float>>(
            testing::play_back(testing::record(files_of(count), {}), 44100, play));
    }
    return *r;
}

void BM_write_cassette(benchmark::State& state) {
    const std::vector<TapeFile> files = files_of(static_cast<int>(state.range(0)));
    std::uint64_t samples = 0;
    for (auto _ : state) {
        std::int16_t last = 0;
        const auto written = write_cassette(files, {}, [&](std::span<const std::int16_t> s) {
            samples += s.size();
            last = s.back();
            return true;
        });
        benchmark::DoNotOptimize(written);
        benchmark::DoNotOptimize(last);
    }
    state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(samples) / 44100, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_write_cassette)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_read_cassette(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<float>& samples = worn_recording(count);
    std::uint64_t done = 0;
    for (auto _ : state) {
        const auto found = decode_cassette(samples, 44100);
        if (found.size() != static_cast<std::size_t>(count) || !found.back().intact()) {
            state.SkipWithError("the recording did not read back");
            return;
        }
        done += samples.size();
    }
    state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(done) / 44100, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_read_cassette)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
