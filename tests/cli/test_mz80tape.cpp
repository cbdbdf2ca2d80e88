// mz80tape as a user runs it: files in a temporary folder, exit codes,
// standard output and error, and the bytes it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

using quenlo::testing::Outcome;
using quenlo::testing::slurp;
using quenlo::testing::spit;

// A header as the tape layout gives it: type, name field, length, addresses
// low byte first, 8 zeros, 16 JoyPad bytes (zero here), 80 zeros.
std::string header(int type, const std::string& name, std::size_t length, unsigned load, unsigned exec) {
    // Builds a 128-byte header: 1 type byte, a 17-byte name field, 6 bytes of length and
    // addresses, and 104 zeros. The name field adds up as a short name n plus a CR plus 15 - n
    // zeros plus a CR, which is 17, while a 16-byte name plus a CR is also 17.
    std::string h(1, static_cast<char>(type));
    // A name of 16 bytes fills the field up to its last CR.
    h += name.size() < 16 ? name + "\r" + std::string(15 - name.size(), '\0') + "\r" : name + "\r";
    // Each 16-bit value goes low byte first, so 0x4806 is written as 06 then 48.
    for (unsigned v : {static_cast<unsigned>(length), load, exec}) {
        h += static_cast<char>(v & 0xFF);
        h += static_cast<char>(v >> 8);
    }
    // Adds 8 + 16 + 80 = 104 zeros, which brings the header to 128 bytes.
    h += std::string(8 + 16 + 80, '\0');
    return h;
}

// Gives each test a fresh folder holding copies of the regular files in the test data folder, so
// subfolders are not copied, plus inputs written in SetUp. run() uses this folder both as the
// working folder and for the captured stdout and stderr files.
class Mz80tape : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = quenlo::testing::fresh_test_folder("quenlo_cli_");
        for (const auto& e : fs::directory_iterator(QUENLO_TEST_DATA)) {
            if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
        }
        // A zero-byte image lists with exit 0 and no output, unlike short.mzt, which is refused.
        spit(dir_ / "empty.mzt", "");
        // Lower-case keywords and string text test normalisation: the build cases below expect
        // PRINT "A".
        spit(dir_ / "prog.bas.txt", "10 print \"a\"\n20 REM A:PRINT 1\n");
        spit(dir_ / "bad.txt", "10 PRINT \"A\"\r\n20 X=\"\u672C\"\r\n");
        spit(dir_ / "m.hex", "1200 3E 01 C9\n1203 21 00 D0\n");
        spit(dir_ / "big.hex", "1200 3E 01 C9\r\n1203 100\r\n");
        spit(dir_ / "empty.hex", "");
        // Uses CR-only line ends, which the escape export keeps in its output.
        spit(dir_ / "special.txt", "10 PRINT \"\uFF71_&hc7\u2590\"\r20 X=1\r");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Input defaults to /dev/null, so a command reading "-" sees end of file at once.
    Outcome run(const std::string& args, const std::string& input = "/dev/null") const {
        return quenlo::testing::run_mz80tape(dir_, dir_, args, input);
    }

    fs::path dir_;
};

// These are the 24 bytes that build makes of prog.bas.txt, ending in 00 00, and 24 is also the
// header's length field. The explicit length keeps the embedded NULs, where a bare const char*
// would stop at the first one.
const std::string kHelloBody("\x0A\x00\x0A\x00\x85\x20\x22\x41\x22\x0D"
                             "\x0C\x00\x14\x00\x80\x20\x41\x3A\x85\x20\x31\x0D\x00\x00",
                             24);

}  // namespace

// A good read exits 0. Bad input exits 1, but the lines read before the fault are still printed,
// and "-" reads standard input under the name "(standard input)".
TEST_F(Mz80tape, ReadingCommands) {
    struct Case {
        std::string args;
        std::string input;
        int exit;
        std::string out;
        std::string err;
    };
    // These are 20 bytes at 1200, 16 to a line, so the second line starts at 1200 + 10 = 1210, and
    // the output has no final newline.
    const std::string hex20 = "1200 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n1210 10 11 12 13";
    const Case cases[] = {
        {"list basic_hello.mzt", "/dev/null", 0, "10 PRINT \"A\"\n20 REM A:PRINT 1\n", ""},
        {"list -", "basic_real.mzt", 0,
         "100 DATA 17,-41\n110 DATA\uFF71\uFF72,\"\uFF73:\uFF74\":END\n120 X=X*\u03C0/180\n"
         "130 PRINT\"\u2590 \u2191\u2665\"\n65535 GOTO100\n",
         ""},
        {"list machine_20.mzt", "/dev/null", 0, hex20, ""},
        {"list two_records.mzt", "/dev/null", 0, "10 PRINT \"A\"\n20 REM A:PRINT 1\n30 END\n", ""},
        {"list basic_then_machine.mzt", "/dev/null", 0, hex20, ""},
        {"list empty.mzt", "/dev/null", 0, "", ""},
        // Bad input: what was read is printed, one message names the file.
        {"list truncated_line.mzt", "/dev/null", 1, "10 PRINT \"A\"\n",
         "truncated_line.mzt: the file ends inside the line record at byte 138; the lines before it were read\n"},
        {"list type3_second.mzt", "/dev/null", 1, "10 PRINT \"A\"\n20 REM A:PRINT 1\n",
         "type3_second.mzt: record 2 has the file type 3, which is not a tape record type (0, 1 or 2)\n"},
        {"list short.mzt", "/dev/null", 1, "",
         "short.mzt: not a tape image: the file is shorter than a 128-byte header\n"},
        {"list -", "short.mzt", 1, "",
         "(standard input): not a tape image: the file is shorter than a 128-byte header\n"},
        {"list missing.mzt", "/dev/null", 1, "", "missing.mzt: cannot open the file: No such file or directory\n"},
        {"list .", "/dev/null", 1, "", ".: cannot open the file: Is a directory\n"},
        // Checksums of the body the reading leaves.
        {"sum machine_200.mzt", "/dev/null", 0, "1200 - 127F = 1FC0\n1280 - 12C7 = 2DFC", ""},
        {"sum basic_then_machine.mzt", "/dev/null", 0, "1200 - 1213 = 00BE", ""},
        {"sum basic_hello.mzt", "/dev/null", 0, "", ""},
        {"sum truncated_line.mzt", "/dev/null", 1, "",
         "truncated_line.mzt: the file ends inside the line record at byte 138; the lines before it were read\n"},
        // The escape export keeps the listing's own line breaks.
        {"escape special.txt", "/dev/null", 0, "10 PRINT \"{91}{C4}{C7}{C1}\"\r20 X=1\r", ""},
        {"escape -", "special.txt", 0, "10 PRINT \"{91}{C4}{C7}{C1}\"\r20 X=1\r", ""},
    };
    // The exit code, standard output and standard error must each match exactly.
    for (const Case& c : cases) {
        const Outcome r = run(c.args, c.input);
        EXPECT_EQ(r.exit, c.exit) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
    }
}

// Wrong calls exit 2, apart from 1 for bad data, and leave standard output empty.
TEST_F(Mz80tape, WrongCallsExitWithUsage) {
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"", "Usage: mz80tape [OPTIONS] SUBCOMMAND"},
        {"frobnicate x", "mz80tape: unknown command frobnicate\nCommands:\n  list      Print the listing"},
        {"frobnicate", "  escape    Print a listing"},
        {"list", "Usage: mz80tape list"},
        {"list a b", "Usage: mz80tape list"},
        {"info --xml basic_hello.mzt", "Usage: mz80tape info"},
        {"build prog.bas.txt", "--output is required"},
        {"asm m.hex -o m.mzt --exec 12345", "must be one to four hex digits"},
        {"asm m.hex -o m.mzt --exec G", "Usage: mz80tape asm"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exit, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
    // The refused asm calls must not have created m.mzt.
    EXPECT_FALSE(fs::exists(dir_ / "m.mzt"));
    const Outcome help = run("--help");
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("escape"), std::string::npos);
    const Outcome version = run("--version");
    EXPECT_EQ(version.exit, 0);
    // The version comes from the QUENLO_VERSION build macro.
    EXPECT_EQ(version.out, "mz80tape " QUENLO_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST_F(Mz80tape, InfoShowsEveryHeader) {
    const Outcome text = run("info basic_hello.mzt");
    EXPECT_EQ(text.exit, 0);
    std::string expected =
        "record 1\n  type: 2 (BASIC)\n  name: HELLO\n  length: 24\n  load address: 4806\n"
        "  execution address: 0000\n  joypad:\n";
    const char* names[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    // There are 16 joypad rows: 0 to 3 are named UP to RIGHT, and row r from 4 on is ボタン(r - 3),
    // so row 5 is ボタン2, as the JSON check also expects. Only rows 0 and 5 hold values other than
    // zero.
    for (int r = 0; r < 16; ++r) {
        const std::string name = r < 4 ? names[r] : "ボタン" + std::to_string(r - 3);
        const std::string fields = r == 0 ? "USE 1 PA 5 PB 3" : r == 5 ? "USE 0 PA 2 PB 1" : "USE 0 PA 0 PB 0";
        expected += "    " + std::to_string(r) + " " + name + ": " + fields + "\n";
    }
    expected += "character set: Japanese\n";
    EXPECT_EQ(text.out, expected);

    const Outcome json = run("info --json two_records.mzt");
    EXPECT_EQ(json.exit, 0);
    const auto doc = nlohmann::json::parse(json.out);
    ASSERT_EQ(doc["records"].size(), 2u);
    EXPECT_EQ(doc["records"][0]["name"], "HELLO");
    EXPECT_EQ(doc["records"][0]["type"], 2);
    EXPECT_EQ(doc["records"][0]["load_address"], 0x4806);
    EXPECT_EQ(doc["records"][0]["joypad"][0]["USE"], true);
    EXPECT_EQ(doc["records"][0]["joypad"][0]["PA"], 5);
    EXPECT_EQ(doc["records"][0]["joypad"][0]["PB"], 3);
    EXPECT_EQ(doc["records"][0]["joypad"][5]["name"], "ボタン2");
    EXPECT_EQ(doc["records"][1]["name"], "SECOND");
    // The "stopped" key appears only when reading ended early, as in the truncated case below.
    EXPECT_FALSE(doc.contains("stopped"));

    const Outcome mc = run("info --json machine_20.mzt");
    const auto m = nlohmann::json::parse(mc.out);
    EXPECT_EQ(m["records"][0]["type"], 1);
    EXPECT_EQ(m["records"][0]["length"], 20);
    EXPECT_EQ(m["records"][0]["load_address"], 0x1200);
    EXPECT_EQ(m["records"][0]["exec_address"], 0x1200);

    const Outcome cut = run("info --json truncated_line.mzt");
    EXPECT_EQ(cut.exit, 1);
    EXPECT_EQ(nlohmann::json::parse(cut.out)["stopped"],
              "the file ends inside the line record at byte 138; the lines before it were read");
}

// The default name PROG comes from prog.bas.txt, "-" gives an empty name, and a 17-letter name is
// cut to 16. Each header has the load address 4806 and exec 0.
TEST_F(Mz80tape, BuildWritesOneBasicRecord) {
    // The Japanese machine shows codes 61..7A as symbols: names are stored upper case.
    const std::string tape = header(2, "PROG", 24, 0x4806, 0) + kHelloBody;
    struct Case {
        std::string args;
        std::string input;
        std::string file;  // where the tape goes; empty for standard output
        std::string bytes;
    };
    const Case cases[] = {
        {"build prog.bas.txt -o prog.mzt", "/dev/null", "prog.mzt", tape},
        {"build prog.bas.txt -o named.mzt --name HELLO", "/dev/null", "named.mzt",
         header(2, "HELLO", 24, 0x4806, 0) + kHelloBody},
        {"build prog.bas.txt -o long.mzt --name ABCDEFGHIJKLMNOPQ", "/dev/null", "long.mzt",
         header(2, "ABCDEFGHIJKLMNOP", 24, 0x4806, 0) + kHelloBody},
        {"build - -o -", "prog.bas.txt", "", header(2, "", 24, 0x4806, 0) + kHelloBody},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, c.input);
        EXPECT_EQ(r.exit, 0) << c.args << r.err;
        EXPECT_EQ(r.err, "") << c.args;
        // When the tape goes to standard output, the captured stdout must be exactly the tape
        // bytes.
        if (c.file.empty()) {
            EXPECT_EQ(r.out, c.bytes) << c.args;
        } else {
            EXPECT_EQ(slurp(dir_ / c.file), c.bytes) << c.args;
            EXPECT_EQ(r.out, "") << c.args;
        }
    }
    // What was built lists as the normalised listing.
    EXPECT_EQ(run("list prog.mzt").out, "10 PRINT \"A\"\n20 REM A:PRINT 1\n");
}

// A real tape is listed and then built again from that listing, and it must come back byte for
// byte except at one offset.
TEST_F(Mz80tape, ARealTapeListedAndBuiltAgainKeepsItsBytes) {
    spit(dir_ / "real.txt", run("list basic_real.mzt").out);
    const Outcome r = run("build real.txt -o again.mzt --name REAL");
    ASSERT_EQ(r.exit, 0) << r.err;
    std::string expected = slurp(dir_ / "basic_real.mzt");
    // The one byte that cannot come back: code C0 in a string shows as a
    // space and is stored as one.
    ASSERT_EQ(expected[178], '\xC0');
    expected[178] = ' ';
    EXPECT_EQ(slurp(dir_ / "again.mzt"), expected);
}

// A refused build leaves the existing bad.mzt unchanged, and a missing input or a missing output
// folder creates no x.mzt.
TEST_F(Mz80tape, BuildRefusesWhatItCannotStoreAndWritesNothing) {
    spit(dir_ / "bad.mzt", "old");
    const Outcome r = run("build bad.txt -o bad.mzt");
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err.rfind("bad.txt:2: ", 0), 0u) << r.err;
    // The first newline is the last character, so the message is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(slurp(dir_ / "bad.mzt"), "old");

    const Outcome missing = run("build prog.bas.txt -o nofolder/x.mzt");
    EXPECT_EQ(missing.exit, 1);
    EXPECT_EQ(missing.err, "nofolder/x.mzt: cannot create a file in its folder: No such file or directory\n");
    EXPECT_EQ(run("build nothere.txt -o x.mzt").err,
              "nothere.txt: cannot open the file: No such file or directory\n");
    EXPECT_FALSE(fs::exists(dir_ / "x.mzt"));
}

// The load address comes from the first hex line and the name M from m.hex, and exec defaults to 0
// when --exec is missing. Each printed sum is the low byte of the line's total: 3E + 01 + C9 = 108
// gives 08, and 21 + 00 + D0 = F1.
TEST_F(Mz80tape, AsmWritesAMachineCodeRecord) {
    const std::string body("\x3E\x01\xC9\x21\x00\xD0", 6);
    const Outcome r = run("asm m.hex -o m.mzt --exec 1234");
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "1200 3E 01 C9: 08\n1203 21 00 D0: F1\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(slurp(dir_ / "m.mzt"), header(1, "M", 6, 0x1200, 0x1234) + body);

    const Outcome piped = run("asm - -o - --name CODE", "m.hex");
    EXPECT_EQ(piped.exit, 0);
    EXPECT_EQ(piped.out, header(1, "CODE", 6, 0x1200, 0) + body);

    // The tape lists as the hex listing that assembles to the same bytes.
    EXPECT_EQ(run("list m.mzt").out, "1200 3E 01 C9 21 00 D0");
}

// Each failing asm call prints only its message and leaves out.mzt as "old".
TEST_F(Mz80tape, AsmErrorsGoToStandardError) {
    spit(dir_ / "out.mzt", "old");
    struct Case {
        std::string args;
        std::string err;
    };
    const Case cases[] = {
        {"asm big.hex -o out.mzt", "big.hex:2: the byte \"100\" after the address 1203 is larger than FF\n"},
        {"asm empty.hex -o out.mzt",
         "empty.hex: the hex listing is empty: write an address and hex bytes on each line\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exit, 1) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        EXPECT_EQ(slurp(dir_ / "out.mzt"), "old") << c.args;
    }
}

// With -o the export goes to the file, nothing goes to stdout, and the CR line ends are kept.
TEST_F(Mz80tape, EscapeWritesAFile) {
    const Outcome r = run("escape special.txt -o special.esc");
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(slurp(dir_ / "special.esc"), "10 PRINT \"{91}{C4}{C7}{C1}\"\r20 X=1\r");
}
