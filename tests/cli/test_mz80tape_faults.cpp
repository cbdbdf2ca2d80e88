// mz80tape on the inputs that used to abort it, stop a listing or pass
// mistakes silently: each case is the input and what must come out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

using quenlo::testing::Outcome;
using quenlo::testing::slurp;
using quenlo::testing::spit;

// A header as the tape layout gives it: type, name field, length, addresses
// low byte first, and zeros for the rest.
std::string header(int type, const std::string& name, std::size_t length, unsigned load) {
    // Builds a 128-byte header. Byte 0 holds the type, then come the name, a CR, zeros filling the
    // name field and another CR, then three 16-bit fields from 0x12, low byte first. For example,
    // header(2, "HELLO", 12, 0x4806) puts 0C 00 at 0x12 and 06 48 at 0x14.
    std::string h(1, static_cast<char>(type));
    h += name + "\r" + std::string(15 - name.size(), '\0') + "\r";
    for (unsigned v : {static_cast<unsigned>(length), load, 0u}) {
        h += static_cast<char>(v & 0xFF);
        h += static_cast<char>(v >> 8);
    }
    // 8 + 16 + 80 = 104 zeros bring the 24 bytes so far up to 128.
    h += std::string(8 + 16 + 80, '\0');
    return h;
}

// 10 PRINT "A", then the end marker.
const std::string kPrintA("\x0A\x00\x0A\x00\x85\x20\x22\x41\x22\x0D\x00\x00", 12);

// run works in dir_ and gives run_mz80tape the io subfolder as its second folder, kept apart from
// the files under test.
class Mz80tapeFaults : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = quenlo::testing::fresh_test_folder("quenlo_cli_faults_");
        fs::create_directories(dir_ / "io");
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome run(const std::string& args, const std::string& input = "/dev/null") const {
        return quenlo::testing::run_mz80tape(dir_, dir_ / "io", args, input);
    }

    fs::path dir_;
};

}  // namespace

// In names that are not valid UTF-8, each bad byte shows as U+FFFD and ASCII bytes stay, so
// Shift_JIS 83 65 becomes U+FFFD then e. A quote and a backslash must come back unchanged after
// JSON escaping.
TEST_F(Mz80tapeFaults, InfoJsonOfAnyFileNameIsValidJson) {
    struct Case {
        std::string file_name;  // as the file system spells it
        std::string shown;      // the "file" member
    };
    const Case cases[] = {
        {"plain.mzt", "plain.mzt"},
        {"a\xff.mzt", "a\uFFFD.mzt"},
        // テスト.mzt in Shift_JIS, as an old Japanese archive names it.
        {"\x83\x65\x83\x58\x83\x67.mzt", "\uFFFD" "e\uFFFD" "X\uFFFD" "g.mzt"},
        {"quote\"and\\back.mzt", "quote\"and\\back.mzt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        spit(dir_ / c.file_name, header(2, "HELLO", kPrintA.size(), 0x4806) + kPrintA);
        const Outcome r = run("info --json '" + c.file_name + "'");
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_TRUE(nlohmann::json::accept(r.out)) << r.out;
        const auto doc = nlohmann::json::parse(r.out);
        EXPECT_EQ(doc["file"], c.shown);
        EXPECT_EQ(doc["records"][0]["name"], "HELLO");
    }
}

TEST_F(Mz80tapeFaults, InfoOfSixteenMiBOfEmptyRecordsStaysWithinAGigabyte) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    // Headers each followed by only the end marker: the most records a
    // 16 MiB file can hold, whose JSON is about ten times the file.
    const std::string record = header(2, "E", 2, 0x4806) + std::string(2, '\0');
    // A record is 128 + 2 = 130 bytes, so count is 16777216 / 130 = 129055 and the tape is
    // 16777150 bytes.
    const std::size_t count = 16u * 1024u * 1024u / record.size();
    std::string tape;
    tape.reserve(count * record.size());
    for (std::size_t i = 0; i < count; ++i) tape += record;
    spit(dir_ / "many.mzt", tape);

    // ulimit -v 1000000 (in KiB) caps only the subshell running mz80tape, at about a gigabyte. Its
    // exit status is saved inside the subshell, because std::system returns the status of the
    // pipeline's last command, grep.
    const std::string command = "cd '" + dir_.string() + "' && ( ulimit -v 1000000; '" MZ80TAPE_BIN
                                "' info --json many.mzt 2>io/stderr; echo $? >io/exit ) "
                                "| tee io/whole | grep -c '\"load_address\"' >io/count";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(slurp(dir_ / "io" / "exit"), "0\n");
    EXPECT_EQ(slurp(dir_ / "io" / "stderr"), "");
    // grep -c counts lines, so this equals the record count only if each load_address key sits on
    // a line of its own.
    EXPECT_EQ(slurp(dir_ / "io" / "count"), std::to_string(count) + "\n");
    std::ifstream whole(dir_ / "io" / "whole", std::ios::binary);
    // The whole output, however long, must still be one valid JSON document.
    EXPECT_TRUE(nlohmann::json::accept(whole));
}

TEST_F(Mz80tapeFaults, BytesAfterTheLastRecordAreLeftOutWithAWarning) {
    // 128 header bytes plus 12 body bytes, so any trailing bytes start at offset 140.
    const std::string tape = header(2, "HELLO", kPrintA.size(), 0x4806) + kPrintA;  // 140 bytes
    const std::string one_byte = "prog.mzt: warning: the byte at 140 after the last record is too short "
                                 "for a header and was left out\n";
    struct Case {
        const char* what;
        std::string file;
        std::string command;
        int exit;
        std::string out;
        std::string err;
    };
    // Fewer than 128 trailing bytes are dropped with a warning and exit 0, with singular wording
    // for one byte; even 64 bytes copied from a real header are too few. Exactly 128 bytes read as
    // a header of type 0x1A, which is 26, so record 1 is listed and then the exit is 1.
    const Case cases[] = {
        {"a pad byte 0x1A", tape + "\x1A", "list", 0, "10 PRINT \"A\"\n", one_byte},
        {"127 pad bytes", tape + std::string(127, '\x1A'), "list", 0, "10 PRINT \"A\"\n",
         "prog.mzt: warning: the 127 bytes from byte 140 after the last record are too few for a header "
         "and were left out\n"},
        {"half a header", tape + tape.substr(0, 64), "list", 0, "10 PRINT \"A\"\n",
         "prog.mzt: warning: the 64 bytes from byte 140 after the last record are too few for a header "
         "and were left out\n"},
        {"a pad byte, checksum listing", tape + "\x1A", "sum", 0, "", one_byte},
        // 128 bytes make a header: a real record of type 26, after the lines.
        {"a record of type 26", tape + std::string(128, '\x1A'), "list", 1, "10 PRINT \"A\"\n",
         "prog.mzt: record 2 has the file type 26, which is not a tape record type (0, 1 or 2)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit(dir_ / "prog.mzt", c.file);
        const Outcome r = run(c.command + " prog.mzt");
        EXPECT_EQ(r.exit, c.exit);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    // info names the bytes left out beside the records.
    spit(dir_ / "prog.mzt", tape + "\x1A");
    // info reports the dropped bytes twice, on standard error and as the warning member, with one
    // record and no stopped member.
    const Outcome info = run("info --json prog.mzt");
    EXPECT_EQ(info.exit, 0);
    EXPECT_EQ(info.err, one_byte);
    const auto doc = nlohmann::json::parse(info.out);
    EXPECT_EQ(doc["records"].size(), 1u);
    EXPECT_FALSE(doc.contains("stopped"));
    EXPECT_EQ(doc["warning"],
              "the byte at 140 after the last record is too short for a header and was left out");
}

TEST_F(Mz80tapeFaults, AsmRefusesMistakesNamingTheLineAndTheField) {
    // out.mzt holds "old" beforehand, so each refusal can be seen to leave an existing output
    // untouched.
    spit(dir_ / "out.mzt", "old");
    struct Case {
        const char* listing;
        std::string err;  // after "code.hex:"
    };
    // 1200 3E 01 C9 fills 1200 to 1202, so the next line must start at 1203: 1300 leaves a gap and
    // 1201 overlaps. After code.hex: each message starts with the listing line of the fault.
    const Case cases[] = {
        {"1200 3E 01 C9\n1203 G9\n", "2: the byte \"G9\" after the address 1203 is not one or two hex digits"},
        {"1200 3E,01\n", "1: the byte \"3E,01\" after the address 1200 is not one or two hex digits"},
        {"1200: 3E 01 C9\n",
         "1: the address 1200 is followed by a colon, and everything after a colon is ignored: "
         "write \"1200 3E 01 C9\" without the colon"},
        {"1200 3E 01 C9\n1300 00\n",
         "2: the address 1300 leaves a gap after the line before: this line must start at 1203"},
        {"1200 3E 01 C9\n1201 00\n",
         "2: the address 1201 overlaps the line before: this line must start at 1203"},
        {"1200 3E\nX201 00\n", "2: the address \"X201\" is not one to four hex digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        spit(dir_ / "code.hex", c.listing);
        const Outcome r = run("asm code.hex -o out.mzt");
        EXPECT_EQ(r.exit, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "code.hex:" + c.err + "\n");
        EXPECT_EQ(slurp(dir_ / "out.mzt"), "old");
    }
    // A byte-order mark in front changes nothing: the tape loads at 1200.
    spit(dir_ / "code.hex", "\xEF\xBB\xBF" "1200 3E 01 C9\n");
    const Outcome r = run("asm code.hex -o out.mzt");
    EXPECT_EQ(r.exit, 0) << r.err;
    // 08 matches the low byte of 3E + 01 + C9 = 108 hex.
    EXPECT_EQ(r.out, "1200 3E 01 C9: 08\n");
    // Bytes 0x14 and 0x15 hold the load address low byte first, so 00 12 is 1200 hex.
    EXPECT_EQ(slurp(dir_ / "out.mzt").substr(0x14, 2), std::string("\x00\x12", 2));
}

TEST_F(Mz80tapeFaults, OutputsWithLongNamesAndThroughLinks) {
    spit(dir_ / "prog.txt", "10 PRINT \"A\"\n");
    const std::string tape = header(2, "P", kPrintA.size(), 0x4806) + kPrintA;
    const std::string long_name = std::string(251, 'L') + ".mzt";  // 255 bytes
    fs::create_directories(dir_ / "out");
    // link.mzt points into an existing folder, at a file not yet made. broken.mzt points into a
    // folder that does not exist. Both targets are relative, so they resolve from dir_.
    fs::create_symlink("out/new.mzt", dir_ / "link.mzt");
    fs::create_symlink("missing/new.mzt", dir_ / "broken.mzt");
    struct Case {
        const char* what;
        std::string target;
        int exit;
        std::string err;
        fs::path written;  // empty: nothing
    };
    // Writing through a link fills its target and leaves the link a link. The broken link exits 1
    // with the folder error.
    const Case cases[] = {
        {"a 255-byte name", long_name, 0, "", dir_ / long_name},
        {"a link to a file not yet there", "link.mzt", 0, "", dir_ / "out" / "new.mzt"},
        {"a link into a folder that does not exist", "broken.mzt", 1,
         "broken.mzt: cannot create a file in its folder: No such file or directory\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = run("build prog.txt -o '" + c.target + "' --name P");
        EXPECT_EQ(r.exit, c.exit);
        EXPECT_EQ(r.err, c.err);
        if (!c.written.empty()) {
            EXPECT_EQ(slurp(c.written), tape);
        }
    }
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.mzt"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "broken.mzt"));
    // Whatever the outcome, no entry whose name starts with .quenlo- may remain in dir_.
    for (const auto& e : fs::directory_iterator(dir_)) {
        EXPECT_EQ(e.path().filename().string().rfind(".quenlo-", 0), std::string::npos) << e.path();
    }
}

// escape must turn each listing into ASCII, using {XX} codes that build reads back as the same
// bytes. The tapes built from both listings are compared byte for byte.
TEST_F(Mz80tapeFaults, EscapeThenBuildGivesTheSameTape) {
    struct Case {
        const char* what;
        std::string listing;
        std::string escaped;
    };
    // &HC7 stays as written in code, but inside a string or a DATA list it becomes the single
    // character {C7}.
    const Case cases[] = {
        {"hex constants in code", "10 A=&HC7:POKE &HD600,1\n", "10 A=&HC7:POKE &HD600,1\n"},
        {"special characters in a string", "10 PRINT \"\uFF71_&hc7\u2590\"\n", "10 PRINT \"{91}{C4}{C7}{C1}\"\n"},
        {"pi and the power operator", "10 A=2\u21913*\u03C0\n", "10 A=2{5E}3*{FF}\n"},
        {"DATA takes &HC7 as the character", "10 DATA &HC7,\u65E5\n", "10 DATA {C7},{70}\n"},
        {"kana as typed", "10 PRINT \"\u30AB\u30CA\"\n", "10 PRINT \"{96}{A5}\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit(dir_ / "game.txt", c.listing);
        const Outcome escaped = run("escape game.txt -o game-ascii.txt");
        ASSERT_EQ(escaped.exit, 0) << escaped.err;
        EXPECT_EQ(slurp(dir_ / "game-ascii.txt"), c.escaped);
        ASSERT_EQ(run("build game.txt -o A.mzt --name GAME").exit, 0);
        const Outcome built = run("build game-ascii.txt -o B.mzt --name GAME");
        ASSERT_EQ(built.exit, 0) << built.err;
        EXPECT_EQ(slurp(dir_ / "B.mzt"), slurp(dir_ / "A.mzt"));
    }
    // A character with no code makes escape exit 1 with nothing on standard output. Its message
    // names the line but no column.
    spit(dir_ / "game.txt", "10 END\n20 PRINT \"\u672C\"\n");
    const Outcome refused = run("escape game.txt");
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "game.txt:2: the character \"\u672C\" has no MZ80 code\n");
}
