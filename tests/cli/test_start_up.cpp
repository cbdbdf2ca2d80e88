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

}  // namespace
