// mz80tape given hostile tape images, and writing where writing fails: the
// exit code, what reaches standard output and error, and that a failed write
// leaves the old file byte for byte and no temporary file beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

using quenlo::testing::entries;
using quenlo::testing::Outcome;
using quenlo::testing::slurp;
using quenlo::testing::spit;

class HostileCli : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = quenlo::testing::fresh_test_folder("quenlo_hostile_cli_");
        work_ = root_ / "work";
        fs::create_directories(work_);
        fs::create_directories(root_ / "io");
        for (const auto& e : fs::directory_iterator(fs::path(QUENLO_TEST_DATA) / "hostile")) {
            fs::copy_file(e.path(), work_ / e.path().filename());
        }
        // A sparse file one byte over the limit: nothing of it is written.
        spit(work_ / "huge.mzt", "");
        fs::resize_file(work_ / "huge.mzt", 16u * 1024u * 1024u + 1u);
    }
    void TearDown() override { fs::remove_all(root_); }

    Outcome run(const std::string& args, const std::string& input = "/dev/null",
                const std::string& limits = "") const {
        return quenlo::testing::run_mz80tape(work_, root_ / "io", args, input, limits);
    }

    fs::path root_, work_;
};

}  // namespace

TEST_F(HostileCli, ListsWhatCanBeReadAndSaysWhereItStopped) {
    struct Case {
        std::string args;
        std::string input;
        int exit;
        std::string out;
        std::string err;
    };
    const std::string cut = "the file ends inside the line record at byte ";
    const std::string rest = "; the lines before it were read\n";
    const Case cases[] = {
        {"list length_past_end.mzt", "/dev/null", 1, "10 PRINT \"A\"\n", "length_past_end.mzt: " + cut + "138" + rest},
        {"list length_past_end_first.mzt", "/dev/null", 1, "", "length_past_end_first.mzt: " + cut + "128" + rest},
        {"list type_above_2_after_good.mzt", "/dev/null", 1, "10 PRINT \"A\"\n20 END\n",
         "type_above_2_after_good.mzt: record 3 has the file type 255, which is not a tape record type (0, 1 or 2)\n"},
        {"list all_ff.mzt", "/dev/null", 1, "", "all_ff.mzt: record 1 has the file type 255, which is not a tape record type (0, 1 or 2)\n"},
        {"list -", "all_ff.mzt", 1, "", "(standard input): record 1 has the file type 255, which is not a tape record type (0, 1 or 2)\n"},
        {"list unclosed_last_line.mzt", "/dev/null", 0, "10 PRINT \"A\"\n20 PRINT\"A:B\n", ""},
        {"list end_marker_only.mzt", "/dev/null", 0, "", ""},
        {"list huge.mzt", "/dev/null", 1, "", "huge.mzt: the file is larger than 16 MiB\n"},
        {"list -", "huge.mzt", 1, "", "(standard input): the file is larger than 16 MiB\n"},
        {"info huge.mzt", "/dev/null", 1, "", "huge.mzt: the file is larger than 16 MiB\n"},
        {"sum length_past_end_first.mzt", "/dev/null", 1, "", "length_past_end_first.mzt: " + cut + "128" + rest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " <" + c.input);
        const Outcome r = run(c.args, c.input);
        EXPECT_EQ(r.exit, c.exit);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(HostileCli, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // Outputs of more than a kilobyte, so that a limit of one block stops them
    // part-way.
    std::string listing, hex;
    for (int i = 0; i < 80; ++i) listing += std::to_string(10 + i) + " PRINT \"HELLO WORLD 0123456789\"\n";
    for (int i = 0; i < 100; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%04X 3E 01 C9 21 00 D0 3E 01 C9 21 00 D0 3E 01 C9 21\n", 0x1200 + 16 * i);
        hex += line;
    }
    spit(work_ / "prog.txt", listing);
    spit(work_ / "code.hex", hex);
    fs::create_directory(work_ / "folder");
    spit(work_ / "folder" / "inside", "kept");
    spit(work_ / "plain", "a file, not a folder");
    const std::string old = "the old file, byte for byte\r\n";

    struct Failure {
        const char* what;
        std::string target;
        std::string limits;
        std::string reason;  // what follows "TARGET: "
    };
    const Failure failures[] = {
        {"the target is a folder", "folder", "", "cannot write the file: Is a directory"},
        {"the folder is a file", "plain/out.mzt", "", "cannot create a file in its folder: Not a directory"},
        // The size limit stops the write part-way as a full disk would; root
        // is bound by it too. The signal is ignored so that write() fails.
        {"the disk fills part-way", "old.mzt", "trap '' XFSZ; ulimit -f 1;",
         "cannot write the file: File too large"},
    };
    const std::string commands[] = {"build prog.txt -o ", "asm code.hex -o ", "escape prog.txt -o "};
    for (const std::string& command : commands) {
        for (const Failure& f : failures) {
            SCOPED_TRACE(command + f.target + " (" + f.what + ")");
            spit(work_ / "old.mzt", old);
            const std::vector<std::string> before = entries(work_);
            const Outcome r = run(command + f.target, "/dev/null", f.limits);
            EXPECT_EQ(r.exit, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, f.target + ": " + f.reason + "\n");
            EXPECT_EQ(slurp(work_ / "old.mzt"), old);
            EXPECT_EQ(entries(work_), before);
            EXPECT_EQ(entries(work_ / "folder"), std::vector<std::string>{"inside"});
            EXPECT_EQ(slurp(work_ / "folder" / "inside"), "kept");
        }
        // Without the failure the same command writes the file whole.
        const Outcome ok = run(command + "old.mzt");
        EXPECT_EQ(ok.exit, 0) << command << ok.err;
        // Larger than one block of the limit, in the 512 bytes of dash or the
        // 1024 of bash.
        EXPECT_GT(fs::file_size(work_ / "old.mzt"), 1024u) << command;
    }
}

TEST_F(HostileCli, APipeAsTheOutputIsFedNotReplaced) {
    // Renaming a file over a pipe or a device would replace the node: as
    // root, "-o /dev/null" would leave a regular file in place of the device.
    spit(work_ / "prog.txt", "10 END\n");
    ASSERT_EQ(run("build prog.txt -o prog.mzt").exit, 0);
    ASSERT_EQ(::mkfifo((work_ / "pipe").c_str(), 0644), 0);
    const std::string command = "cd '" + work_.string() + "' && { timeout 10 cat pipe >'" +
                                (root_ / "io" / "got").string() + "' & '" MZ80TAPE_BIN
                                "' build prog.txt -o pipe; status=$?; wait; exit $status; }";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_TRUE(fs::is_fifo(work_ / "pipe"));
    EXPECT_EQ(slurp(root_ / "io" / "got"), slurp(work_ / "prog.mzt"));
}

TEST_F(HostileCli, AFolderEvenRootCannotWriteIn) {
    // sysfs refuses new files to every user, root included.
    if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys on this system";
    spit(work_ / "prog.txt", "10 END\n");
    const Outcome r = run("build prog.txt -o /sys/quenlo_test.mzt");
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err.rfind("/sys/quenlo_test.mzt: cannot create a file in its folder: ", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists("/sys/quenlo_test.mzt"));
}

TEST_F(HostileCli, AReadOnlyFolder) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which writes into a folder without write permission; "
                        "AFolderEvenRootCannotWriteIn and the failures above cover a refused write";
    }
    spit(work_ / "prog.txt", "10 END\n");
    fs::create_directory(work_ / "ro");
    spit(work_ / "ro" / "out.mzt", "old");
    fs::permissions(work_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const Outcome r = run("build prog.txt -o ro/out.mzt");
    fs::permissions(work_ / "ro", fs::perms::owner_all);
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, "ro/out.mzt: cannot create a file in its folder: Permission denied\n");
    EXPECT_EQ(slurp(work_ / "ro" / "out.mzt"), "old");
    EXPECT_EQ(entries(work_ / "ro"), std::vector<std::string>{"out.mzt"});
}
