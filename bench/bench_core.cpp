// Throughput of the conversions on a realistic program: one full tape record
// (64 KB of body), 16 of them (1 MB) and 128 (8 MB). The argument of each
// benchmark is the number of 64 KB programs; equal bytes per second across the
// three sizes shows that the cost grows linearly.
//
//   bench_core [benchmark flags]
//   bench_core --write-listing=FILE   writes the 64 KB program's listing and exits
//   bench_core --write-listing-1mb=FILE   the same for the 16 programs of 1 MB
//   bench_core --repeat=NAME:N        runs one conversion (detokenise, tokenise,
//                                     chr_encode, hex_assembly, check) N times on the 64 KB
//                                     input inside measured_runs(), for
//                                     valgrind --tool=callgrind --collect-atstart=no
//                                     --toggle-collect=measured_runs
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bench/inputs.h"
#include "charset/chr_table.h"
#include "mz80/hex_asm.h"
#include "tape/analysis.h"
#include "tape/reader.h"
#include "tape/renumber.h"
#include "tape/tokeniser.h"

namespace {

using quenlo::bench::Program;

const Program& program(int programs) {
    static std::map<int, std::unique_ptr<Program>> made;
    auto& p = made[programs];
    if (!p) p = std::make_unique<Program>(quenlo::bench::make_program(programs));
    return *p;
}

const std::string& hex_listing_of(std::size_t bytes) {
    static std::map<std::size_t, std::string> made;
    auto& s = made[bytes];
    if (s.empty()) s = quenlo::bench::make_hex_listing(bytes);
    return s;
}

void set_size_label(benchmark::State& state) {
    const auto n = state.range(0);
    state.SetLabel(n == 1 ? "64 KB" : std::to_string(n * 64 / 1024) + " MB");
}

// The tape reader over every record: headers, line records, keywords, strings.
void BM_detokenise(benchmark::State& state) {
    const Program& p = program(static_cast<int>(state.range(0)));
    const auto cmd = quenlo::set_comand();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(p.tape.data());
    for (auto _ : state) {
        auto read = quenlo::read_tape({bytes, p.tape.size()}, cmd);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.body_bytes));
    state.counters["body_bytes"] = static_cast<double>(p.body_bytes);
    set_size_label(state);
}

// The tokeniser, normalisation included, one program (one record's body) at a
// time, since no body may pass 65535 bytes.
void BM_tokenise(benchmark::State& state) {
    const Program& p = program(static_cast<int>(state.range(0)));
    const auto cmd = quenlo::set_comand();
    const std::string_view listing = p.listing;
    for (auto _ : state) {
        for (std::size_t i = 0; i + 1 < p.listing_at.size(); ++i) {
            auto body = quenlo::make_body(listing.substr(p.listing_at[i], p.listing_at[i + 1] - p.listing_at[i]), cmd);
            benchmark::DoNotOptimize(body);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.listing.size()));
    state.counters["listing_bytes"] = static_cast<double>(p.listing.size());
    set_size_label(state);
}

// The first lines of the 64 KB program, about 200 bytes of body: the cost of a
// call that does not grow with its input (tables, buffers).
struct Small {
    std::string listing;
    std::string tape;
    std::size_t body_bytes = 0;
};

const Small& small_program() {
    static const Small s = [] {
        const auto& chunk = program(1).chunks.front();
        const auto cmd = quenlo::set_comand();
        Small small;
        for (std::size_t from = 0; small.body_bytes < 200;) {
            const std::size_t end = chunk.listing.find('\r', from) + 1;
            small.listing = chunk.listing.substr(0, end);
            small.body_bytes = quenlo::make_body(small.listing, cmd)->size();
            from = end;
        }
        small.tape = *quenlo::make_tape(quenlo::Header{}, *quenlo::make_body(small.listing, cmd));
        return small;
    }();
    return s;
}

void BM_detokenise_small(benchmark::State& state) {
    const Small& s = small_program();
    const auto cmd = quenlo::set_comand();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.tape.data());
    for (auto _ : state) {
        auto read = quenlo::read_tape({bytes, s.tape.size()}, cmd);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.body_bytes));
    state.counters["body_bytes"] = static_cast<double>(s.body_bytes);
}

void BM_tokenise_small(benchmark::State& state) {
    const Small& s = small_program();
    const auto cmd = quenlo::set_comand();
    for (auto _ : state) {
        auto body = quenlo::make_body(s.listing, cmd);
        benchmark::DoNotOptimize(body);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.listing.size()));
    state.counters["listing_bytes"] = static_cast<double>(s.listing.size());
}

// The character encoder on the texts of string literals and comments.
void BM_chr_encode(benchmark::State& state) {
    const Program& p = program(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto bytes = quenlo::chr_encode(p.literals);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.literals.size()));
    state.counters["text_bytes"] = static_cast<double>(p.literals.size());
    set_size_label(state);
}

// The machine-code assembly of a hex listing, line sums and written-back
// listing included.
void BM_hex_assembly(benchmark::State& state) {
    const std::string& listing = hex_listing_of(static_cast<std::size_t>(state.range(0)) * quenlo::bench::k64K);
    for (auto _ : state) {
        auto a = quenlo::assemble_hex(listing);
        benchmark::DoNotOptimize(a);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * listing.size()));
    state.counters["listing_bytes"] = static_cast<double>(listing.size());
    set_size_label(state);
}

BENCHMARK(BM_detokenise)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_tokenise)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_detokenise_small)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_tokenise_small)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_chr_encode)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_hex_assembly)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);

// mz80tape check's work: every problem of the whole listing, all programs as
// one listing (so a 1 MB listing is checked whole, past the 65535-byte limit).
void BM_check(benchmark::State& state) {
    const Program& p = program(static_cast<int>(state.range(0)));
    const auto cmd = quenlo::set_comand();
    for (auto _ : state) {
        auto problems = quenlo::check_listing(p.listing, cmd);
        benchmark::DoNotOptimize(problems);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.listing.size()));
    set_size_label(state);
}
BENCHMARK(BM_check)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// The editor's work on opening: each line analysed with its colours.
void BM_analyse_lines(benchmark::State& state) {
    const Program& p = program(static_cast<int>(state.range(0)));
    const quenlo::LineAnalyser analyser(quenlo::set_comand());
    const auto lines = quenlo::split_lines(p.listing);
    for (auto _ : state) {
        for (const auto& line : lines) {
            auto a = analyser.analyse(line.text);
            benchmark::DoNotOptimize(a);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.listing.size()));
    set_size_label(state);
}
BENCHMARK(BM_analyse_lines)->Arg(1)->Unit(benchmark::kMicrosecond);

int write_listing(const char* path, int programs = 1) {
    const Program& p = program(programs);
    std::FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return 1;
    }
    const bool ok = std::fwrite(p.listing.data(), 1, p.listing.size(), f) == p.listing.size();
    return (std::fclose(f) == 0 && ok) ? 0 : 1;
}

}  // namespace

// One conversion `times` times over, with nothing else inside, so that a
// profiler can count this function alone. Returns a size so that nothing is
// optimised away.
extern "C" __attribute__((noinline)) std::size_t measured_runs(std::string_view name, int times) {
    const Program& p = program(1);
    const auto cmd = quenlo::set_comand();
    const std::string& hex = hex_listing_of(quenlo::bench::k64K);
    const auto* tape = reinterpret_cast<const std::uint8_t*>(p.tape.data());
    std::size_t sink = 0;
    for (int i = 0; i < times; ++i) {
        if (name == "detokenise") sink += quenlo::read_tape({tape, p.tape.size()}, cmd)->listing.size();
        if (name == "tokenise") sink += quenlo::make_body(p.listing, cmd)->size();
        if (name == "chr_encode") sink += quenlo::chr_encode(p.literals).size();
        if (name == "hex_assembly") sink += quenlo::assemble_hex(hex).BinDATA.size();
        if (name == "check") sink += quenlo::check_listing(p.listing, cmd).size();
    }
    return sink;
}

int main(int argc, char** argv) {
    constexpr std::string_view listing_flag = "--write-listing=";
    constexpr std::string_view megabyte_flag = "--write-listing-1mb=";
    constexpr std::string_view repeat_flag = "--repeat=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, listing_flag.size()) == listing_flag) return write_listing(argv[i] + listing_flag.size());
        if (arg.starts_with(megabyte_flag)) return write_listing(argv[i] + megabyte_flag.size(), 16);
        if (arg.substr(0, repeat_flag.size()) == repeat_flag) {
            const auto spec = arg.substr(repeat_flag.size());
            const auto colon = spec.find(':');
            const int times = colon == std::string_view::npos ? 1 : std::atoi(spec.substr(colon + 1).data());
            program(1);  // inputs are made before the counted runs
            hex_listing_of(quenlo::bench::k64K);
            std::printf("%zu\n", measured_runs(spec.substr(0, colon), times));
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
