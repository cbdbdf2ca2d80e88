// What a start of mz80tape loads: the sound file library only for the
// commands that read or write sound files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;
using namespace quenlo::testing;

namespace {

TEST(StartUp, TheSoundLibraryLoadsOnlyForSoundFiles) {
    const fs::path root = fresh_test_folder("quenlo_startup_");
    const fs::path io = root / "io";
    fs::create_directories(io);
    // A BASIC tape of one line: 10 PRINT "A".
    std::string header(128, '\0');
    header[0] = 2;
    header[1] = 'T';
    header[2] = '\r';
    header[0x12] = 12;
    const std::string body("\x0A\x00\x0A\x00\x85\x20\x22\x41\x22\x0D\x00\x00", 12);
    spit(root / "t.mzt", header + body);
    spit(root / "noise.wav", "not a sound file");

    // The dynamic loader names every library it loads on standard error.
    const std::string trace = "export LD_DEBUG=libs;";
    const struct {
        std::string args;
        bool loads;
    } cases[] = {
        {"--help", false},
        {"list t.mzt", false},
        {"info t.mzt", false},
        {"from-wav noise.wav -o back.mzt", true},
    };
    for (const auto& c : cases) {
        const Outcome r = run_mz80tape(root, io, c.args, "/dev/null", trace);
        EXPECT_EQ(r.err.find("libsndfile") != std::string::npos, c.loads) << c.args << "\n" << r.err;
    }
    fs::remove_all(root);
}

// A statically linked mz80tape runs its sound commands in mz80tape-sound,
// found beside it (or where the install puts it). Without it, the other
// commands work and the sound commands say what is missing.
TEST(StartUp, WithoutItsCompanionTheSoundCommandsSaySo) {
    const fs::path built(MZ80TAPE_BIN);
    if (!fs::exists(built.parent_path() / "mz80tape-sound")) GTEST_SKIP() << "mz80tape loads libsndfile itself";
    const fs::path root = fresh_test_folder("quenlo_alone_");
    const fs::path io = root / "io";
    fs::create_directories(io);
    const fs::path alone = root / "mz80tape";
    fs::copy_file(built, alone);
    spit(root / "t.txt", "10 PRINT \"A\"\n");
    const auto run = [&](const std::string& args) { return run_program(alone, root, io, args); };
    const Outcome built_tape = run("build t.txt -o t.mzt");
    EXPECT_EQ(built_tape.exit, 0) << built_tape.err;
    const Outcome listed = run("list t.mzt");
    EXPECT_EQ(listed.exit, 0) << listed.err;
    EXPECT_EQ(listed.out, "10 PRINT \"A\"\n");
    const Outcome recorded = run("to-wav t.mzt -o t.wav");
    EXPECT_EQ(recorded.exit, 1);
    EXPECT_NE(recorded.err.find("mz80tape-sound"), std::string::npos) << recorded.err;
    EXPECT_FALSE(fs::exists(root / "t.wav"));
    fs::remove_all(root);
}

}  // namespace
