// mz80tape's cassette commands as a user runs them.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/cassette_signal.h"

namespace fs = std::filesystem;
using namespace quenlo;
using namespace quenlo::testing;

namespace {

// SetUp moves dir_ into a work subfolder beside io_, so default and split outputs land apart from
// the io folder. TearDown removes the parent to delete both. two.mzt joins both records of kFiles.
class WavCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fresh_test_folder("quenlo_wavcli_");
        io_ = dir_ / "io";
        fs::create_directories(dir_ / "work");
        fs::create_directories(io_);
        dir_ = dir_ / "work";
        spit(dir_ / "two.mzt", join_tape_image(kFiles));
    }
    void TearDown() override { fs::remove_all(dir_.parent_path()); }

    Outcome run(const std::string& args) const { return run_mz80tape(dir_, io_, args); }

    // A 16-bit mono WAV of `samples` at 44100 Hz.
    void write_wav(const std::string& name, const std::vector<std::int16_t>& samples) const {
        // Uses libsndfile. ASSERT_NE in this void helper returns from the helper only, so the test
        // keeps running.
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open((dir_ / name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(f);
    }

    // One BASIC record of type 2 with a 12-byte body and one machine-code record of type 1 with a
    // 5-byte body. The slash in M/CODE tests how --split names files.
    const std::vector<TapeFile> kFiles{tape_file("HELLO", 2, counting_body(12, 1)),
                                       tape_file("M/CODE", 1, counting_body(5, 2))};
    fs::path dir_, io_;
};

}  // namespace

TEST_F(WavCli, ATapeImageGoesToARecordingAndComesBack) {
    Outcome r = run("to-wav two.mzt -o two.wav --rate 48000 --invert --gap 0.5");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "file 1: \"HELLO\", BASIC, 12 bytes\nfile 2: \"M/CODE\", machine code, 5 bytes\n"
                     "two.wav: 42.61 s at 48000 Hz\n");
    EXPECT_EQ(r.err, "");  // no progress when standard error is no terminal

    // Reading back must give exactly the image that was written, with each header and body taken
    // from its first copy.
    r = run("from-wav two.wav -o back.mzt");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out,
              "file 1: \"HELLO\", BASIC, 12 bytes, at 11.96 s; header: first copy; body: first copy\n"
              "file 2: \"M/CODE\", machine code, 5 bytes, at 33.06 s; header: first copy; body: first copy\n");
    EXPECT_TRUE(slurp(dir_ / "back.mzt") == join_tape_image(kFiles));

    // The default name is the recording's; --split names each after its header.
    ASSERT_EQ(run("from-wav two.wav").exit, 0);
    EXPECT_TRUE(slurp(dir_ / "two.mzt") == join_tape_image(kFiles));
    fs::create_directories(dir_ / "split");
    r = run("from-wav two.wav --split -o split");
    ASSERT_EQ(r.exit, 0) << r.err;
    // --split writes one header-plus-body file per record, named from the header with / turned
    // into _.
    EXPECT_EQ(entries(dir_ / "split"), (std::vector<std::string>{"HELLO.mzt", "M_CODE.mzt"}));
    EXPECT_TRUE(slurp(dir_ / "split" / "M_CODE.mzt") == kFiles[1].header + kFiles[1].body);
}

TEST_F(WavCli, AFileDamagedInBothCopiesIsReportedWhereAndNotWritten) {
    const CassetteFormat format{.rate = 44100, .leader_seconds = 0.5};
    auto samples = record(kFiles, format);
    // byte_sample takes a zero-based file index, the block kind, a copy number counted from 1 and
    // a byte index. File index 1 is what the messages call file 2, and both copies of byte 2 of
    // its body get a 200-sample drop-out.
    for (const int copy : {1, 2}) {
        const std::size_t at = byte_sample(kFiles, format, 1, BlockKind::Body, copy, 2);
        drop_out(samples, at + 30, 200);
    }
    // Only the first copy of the first body: repaired from the second.
    drop_out(samples, byte_sample(kFiles, format, 0, BlockKind::Body, 1, 5) + 20, 200);
    write_wav("worn.wav", samples);
    // The expected time is the first copy's sample index over 44100 Hz, printed with two decimals
    // as the tool prints it.
    const double at = static_cast<double>(byte_sample(kFiles, format, 1, BlockKind::Body, 1, 2)) / 44100;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.2f", at);

    Outcome r = run("from-wav worn.wav -o out.mzt");
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "file 1: \"HELLO\", BASIC, 12 bytes, at 11.97 s; header: first copy; body: second copy\n"
              "file 2: \"M/CODE\", machine code, 5 bytes, at 33.10 s; header: first copy; body: damaged\n");
    EXPECT_EQ(r.err, "worn.wav: file 2, body block, byte 2, at " + std::string(seconds) +
                         " s: no copy could be read\n"
                         "worn.wav: nothing was written; --keep-damaged writes what could be read\n");
    EXPECT_FALSE(fs::exists(dir_ / "out.mzt"));

    // --keep-damaged still exits 1 but writes a full-size image. The last body has five bytes, so
    // size - 3 is its byte 2, and everything before the last four bytes must match.
    r = run("from-wav worn.wav -o out.mzt --keep-damaged");
    EXPECT_EQ(r.exit, 1);
    const Bytes kept = slurp(dir_ / "out.mzt");
    const Bytes want = join_tape_image(kFiles);
    ASSERT_EQ(kept.size(), want.size());
    EXPECT_NE(kept[kept.size() - 3], want[want.size() - 3]);  // byte 2 of 5: unread
    EXPECT_TRUE(kept.substr(0, kept.size() - 4) == want.substr(0, want.size() - 4));
}

TEST_F(WavCli, WrongCallsAndUnreadableRecordings) {
    // The inputs are one second of silence, text under a .wav name, an empty image, and cut.mzt
    // with 128 + 11 bytes, one short of the 12-byte body its header gives.
    write_wav("silence.wav", std::vector<std::int16_t>(44100, 0));
    spit(dir_ / "text.wav", "not a sound file");
    spit(dir_ / "empty.mzt", "");
    spit(dir_ / "cut.mzt", join_tape_image(kFiles).substr(0, 128 + 11));
    struct Case {
        std::string args;
        int exit;
        std::string err_starts;
    };
    // Option mistakes give exit 2, and input the tool cannot use gives exit 1. Only the start of
    // standard error is compared.
    const Case cases[] = {
        {"to-wav two.mzt -o x.wav --rate 22050", 2, "mz80tape: --rate: 22050 not in {44100,48000}"},
        {"to-wav two.mzt", 2, "mz80tape: --output is required"},
        {"to-wav two.mzt -o -", 2, "mz80tape: a recording cannot go to standard output"},
        {"to-wav two.mzt -o x.wav --gap -1", 2, "mz80tape: --gap: Value -1 not in range"},
        {"from-wav two.wav --channel middle", 2, "mz80tape: --channel: middle not in {left,right}"},
        {"from-wav silence.wav", 1, "silence.wav: no file was found on the recording\n"},
        {"from-wav silence.wav --channel right", 1, "silence.wav: the recording has only one channel\n"},
        {"from-wav text.wav", 1, "text.wav: not a sound file that can be read\n"},
        {"from-wav none.wav", 1, "none.wav: cannot open the file: No such file or directory\n"},
        {"to-wav empty.mzt -o x.wav", 1, "empty.mzt: the tape image holds no record\n"},
        {"to-wav cut.mzt -o x.wav", 1, "cut.mzt: record 1 is cut: its header gives a body of 12 bytes from byte 128, and the file ends before that\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args;
        EXPECT_EQ(r.err.substr(0, c.err_starts.size()), c.err_starts) << c.args << "\n" << r.err;
    }
    // No failed case may leave x.wav, nor the silence.mzt that from-wav would name by default.
    EXPECT_FALSE(fs::exists(dir_ / "x.wav"));
    EXPECT_FALSE(fs::exists(dir_ / "silence.mzt"));
}
