// mz80tape check and renumber as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

using quenlo::testing::Outcome;
using quenlo::testing::slurp;
using quenlo::testing::spit;

// SetUp writes six small listings into a new folder for each test, and run points mz80tape at that
// folder.
class CheckCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = quenlo::testing::fresh_test_folder("quenlo_check_");
        spit(dir_ / "good.txt", "10 PRINT \"A\"\n20 GOTO 10\n");
        // mixed.txt has CRLF lines and one of each problem: a missing GOTO target, a number below
        // the one before, a character with no MZ80 code, an unnumbered line and a number above
        // 65535.
        spit(dir_ / "mixed.txt",
             "10 GOTO 30\r\n"
             "5 PRINT \"\u672C\"\r\n"
             "PRINT 1\r\n"
             "70000 A=1\r\n");
        spit(dir_ / "warned.txt", "10 GOSUB 99\r20 \"OPEN\r");
        spit(dir_ / "kana.txt", "10 PRINT \"\uFF71\"\n");
        // Targets 5 and 7 exist and 8 does not; the GOTO 5 inside the quotes is text that renumber
        // must leave as it is.
        spit(dir_ / "prog.txt", "5 GOTO 7\r7 ON X GOSUB 5,7,8:PRINT \"GOTO 5\"\r");
        spit(dir_ / "escaped.txt", "10 PRINT \"{C4}\":GOTO 99\r20 A={C4}\r");
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome run(const std::string& args, const std::string& input = "/dev/null") const {
        return quenlo::testing::run_mz80tape(dir_, dir_, args, input);
    }

    fs::path dir_;
};

TEST_F(CheckCommand, PrintsEachProblemWhereEditorsLookForIt) {
    struct Case {
        std::string args;
        int exit;
        std::string out;
    };
    const Case cases[] = {
        {"check good.txt", 0, ""},
        {"check warned.txt", 0,
         "warned.txt:1:10: warning: there is no line 99\n"
         "warned.txt:2:4: warning: the statement is only a string that nothing closes\n"},
        {"check mixed.txt", 1,
         "mixed.txt:1:9: warning: there is no line 30\n"
         "mixed.txt:2:1: warning: the line number is not greater than 10 before it; the machine "
         "sorts the lines and keeps the last of equal numbers\n"
         "mixed.txt:2:10: error: the character \"\u672C\" has no MZ80 code\n"
         "mixed.txt:3:1: warning: the line has no line number; it is stored as line 0\n"
         "mixed.txt:3:1: warning: the line number is not greater than 5 before it; the machine "
         "sorts the lines and keeps the last of equal numbers\n"
         "mixed.txt:4:1: error: the line number 70000 is above 65535\n"},
        // The European set has no kana.
        {"check kana.txt", 0, ""},
        {"check --charset eu kana.txt", 1, "kana.txt:1:11: error: the character \"\uFF71\" has no MZ80 code\n"},
        // Escapes read as build reads them, placed where they are typed.
        {"check escaped.txt", 1,
         "escaped.txt:1:22: warning: there is no line 99\n"
         "escaped.txt:2:6: error: the character \"_\" cannot stand outside a string, comment or DATA list\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, "") << c.args;
    }
    // check - reads standard input and names it (standard input) in each problem.
    const Outcome piped = run("check -", (dir_ / "warned.txt").string());
    EXPECT_EQ(piped.out.substr(0, piped.out.find(':')), "(standard input)");
}

// Rebuilding the text lines from the JSON objects shows the same problems in the same order.
// Element 2 is the no-code error.
TEST_F(CheckCommand, JsonGivesTheSameProblems) {
    const Outcome text = run("check mixed.txt");
    const Outcome r = run("check mixed.txt --json");
    EXPECT_EQ(r.exit, 1);
    const auto doc = nlohmann::json::parse(r.out);
    ASSERT_TRUE(doc.is_array());
    std::string again;
    for (const auto& p : doc) {
        again += p["file"].get<std::string>() + ":" + std::to_string(p["line"].get<int>()) + ":" +
                 std::to_string(p["column"].get<int>()) + ": " + p["severity"].get<std::string>() + ": " +
                 p["message"].get<std::string>() + "\n";
    }
    EXPECT_EQ(again, text.out);
    EXPECT_EQ(doc[2]["kind"], "no-code");
    EXPECT_EQ(run("check good.txt --json").out, "[]\n");
}

// check refuses exactly what build refuses, on every listing of the fixtures.
TEST_F(CheckCommand, AgreesWithBuildOnTheFixtures) {
    // The .listing fixtures join the six listings from SetUp. Only exit codes are compared, and
    // out.mzt is removed after each build.
    int listings = 0;
    for (const auto& e : fs::directory_iterator(QUENLO_TEST_DATA)) {
        if (e.path().extension() != ".listing") continue;
        fs::copy_file(e.path(), dir_ / e.path().filename());
        ++listings;
    }
    ASSERT_GT(listings, 2);
    for (const auto& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || name == "stdout" || name == "stderr" || name.ends_with(".mzt")) continue;
        const Outcome check = run("check '" + name + "'");
        const Outcome build = run("build '" + name + "' -o out.mzt");
        EXPECT_EQ(check.exit, build.exit) << name;
        fs::remove(dir_ / "out.mzt");
    }
}

TEST_F(CheckCommand, RenumberRewritesTargetsAndKeepsText) {
    const Outcome r = run("renumber prog.txt --start 100 --step 5");
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "100 GOTO 105\r105 ON X GOSUB 100,105,8:PRINT \"GOTO 5\"\r");
    EXPECT_EQ(r.err, "prog.txt:2:18: warning: there is no line 8; the target was left as it is\n");

    const Outcome written = run("renumber prog.txt -o new.txt");
    EXPECT_EQ(written.exit, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(slurp(dir_ / "new.txt"), "10 GOTO 20\r20 ON X GOSUB 10,20,8:PRINT \"GOTO 5\"\r");
}

// With the default step of 10 the second line would be 65545, so nothing is written. A zero step
// or a start above 65535 fails earlier as a bad option, with exit 2.
TEST_F(CheckCommand, RenumberRefusalsWriteNothing) {
    const Outcome r = run("renumber prog.txt --start 65535 -o new.txt");
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, "prog.txt: nothing was renumbered: the lines would be numbered up to 65545, above 65535\n");
    EXPECT_FALSE(fs::exists(dir_ / "new.txt"));
    EXPECT_EQ(run("renumber prog.txt --step 0").exit, 2);
    EXPECT_EQ(run("renumber prog.txt --start 70000").exit, 2);
}

}  // namespace
