// mz80tape with the two character sets: listing European programs, writing
// them back byte for byte from their listing and the original header.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;
using quenlo::testing::Outcome;
using quenlo::testing::slurp;
using quenlo::testing::spit;

namespace {

class CharsetCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = quenlo::testing::fresh_test_folder("quenlo_charset_cli_");
        for (const auto& e : fs::directory_iterator(fs::path(QUENLO_TEST_DATA) / "charset")) {
            fs::copy_file(e.path(), dir_ / e.path().filename());
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome run(const std::string& args) const { return quenlo::testing::run_mz80tape(dir_, dir_, args); }

    fs::path dir_;
};

// Every program, European or Japanese: list (automatic set), then build from
// that listing with the header of the tape, gives the same file.
TEST_F(CharsetCli, ListThenBuildWithTheTapesHeaderGivesTheSameFile) {
    int programs = 0;
    for (const auto& e : fs::directory_iterator(dir_)) {
        if (e.path().extension() != ".mzt") continue;
        const std::string stem = e.path().stem().string();
        ++programs;
        const Outcome listed = run("list " + stem + ".mzt");
        ASSERT_EQ(listed.exit, 0) << stem << listed.err;
        std::string expected = slurp(dir_ / (stem + ".listing"));
        for (char& c : expected) c = c == '\r' ? '\n' : c;
        EXPECT_EQ(listed.out, expected) << stem;
        spit(dir_ / (stem + ".txt"), listed.out);
        const Outcome built = run("build " + stem + ".txt --header-from " + stem + ".mzt -o again.mzt");
        ASSERT_EQ(built.exit, 0) << stem << built.err;
        EXPECT_TRUE(slurp(dir_ / "again.mzt") == slurp(e.path())) << stem;
    }
    EXPECT_GE(programs, 22);
}

TEST_F(CharsetCli, TheChosenSetOverridesTheText) {
    struct Case {
        std::string args;
        std::string first_line;
    };
    const Case cases[] = {
        {"list eu_the_valley.mzt", "20 REM*** The Valley.. CT 4/1982 ****"},
        {"list --charset eu eu_the_valley.mzt", "20 REM*** The Valley.. CT 4/1982 ****"},
        {"list --charset ja eu_the_valley.mzt", "20 REM*** T\uFF78\uFF72 V\uFF81\uFF98\uFF98\uFF72\uFF9D.. CT 4/1982 ****"},
        {"list --charset auto ja_game.mzt", "20 PRINT\"\U0001F152\uFF7D\uFF8D\uFF9F\uFF70\uFF7D \uFF77\uFF70 \uFF83\uFF9E \uFF80\uFF8F \uFF66 \uFF73\uFF81\uFF8F\uFF7D\""},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exit, 0) << c.args << r.err;
        EXPECT_NE(r.out.find(c.first_line + "\n"), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_NE(run("info eu_duck_shoot.mzt").out.find("  name: Duck Shoot\n"), std::string::npos);
    EXPECT_NE(run("info eu_duck_shoot.mzt").out.find("character set: European\n"), std::string::npos);
    EXPECT_NE(run("info --charset ja eu_duck_shoot.mzt").out.find("character set: Japanese\n"), std::string::npos);
    EXPECT_NE(run("info --json ja_game.mzt").out.find("\"charset\": \"ja\""), std::string::npos);
    EXPECT_EQ(run("list --charset fr eu_duck_shoot.mzt").exit, 2);
}

TEST_F(CharsetCli, WritingIsJapaneseUnlessTheSetIsGiven) {
    spit(dir_ / "hello.txt", "10 PRINT\"Hello\"\n");
    // Japanese: the lower-case letters of the string have no code, and the
    // normalisation makes them upper case first.
    ASSERT_EQ(run("build hello.txt -o ja.mzt").exit, 0);
    EXPECT_EQ(run("list ja.mzt").out, "10 PRINT\"HELLO\"\n");
    ASSERT_EQ(run("build --charset eu hello.txt -o eu.mzt").exit, 0);
    EXPECT_EQ(slurp(dir_ / "eu.mzt").substr(128 + 4, 8), std::string("\x85\x22\x48\x92\xB8\xB8\xB7\x22", 8));
    EXPECT_EQ(run("list eu.mzt").out, "10 PRINT\"Hello\"\n");
    // The escape export escapes the European lower-case letters.
    spit(dir_ / "valley.txt", "20 REM The \u2192\n");
    EXPECT_EQ(run("escape --charset eu valley.txt").out, "20 REM T{98}{92} {C6}\n");
    // Under the Japanese set the letters stay as they are, and the arrow,
    // which that set has no code for, is refused with its line.
    spit(dir_ / "plain.txt", "20 REM The\n");
    EXPECT_EQ(run("escape plain.txt").out, "20 REM The\n");
    const auto refused = run("escape valley.txt");
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("valley.txt:1:"), std::string::npos) << refused.err;
}

// A machine-code tape's name is written in the set given, as a BASIC tape's.
TEST_F(CharsetCli, AssemblyWritesTheNameInTheSetGiven) {
    spit(dir_ / "code.hex", "1200 3E 01 C9\n");
    ASSERT_EQ(run("asm code.hex -o ja.mzt --name Hi").exit, 0);
    ASSERT_EQ(run("asm code.hex -o eu.mzt --name Hi --charset eu").exit, 0);
    EXPECT_EQ(slurp(dir_ / "ja.mzt").substr(1, 3), "HI\r");
    EXPECT_EQ(slurp(dir_ / "eu.mzt").substr(1, 3), "H\xA6\r");
    EXPECT_NE(run("info --charset eu eu.mzt").out.find("name: Hi"), std::string::npos);
}

}  // namespace
