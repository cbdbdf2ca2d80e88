/*
 * Checks that make_body turns a text listing into the bytes of a tape body under the machine's
 * keyword table, and that make_tape puts a header in front of such a body. The helper rec builds
 * each expected line record byte by byte, so cases can be written as token text, and kEnd supplies
 * the two zero bytes that close every body. Each test runs a table of cases through make_body with
 * set_comand's table. Refusals are checked by their English message and by the input line they
 * report.
 */
#include "charset/error_text.h"
#include "tape/tokeniser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "tape/header.h"
#include "tape/keywords.h"

using namespace quenlo;

namespace {

// A line record: length, line number, text, CR.
Bytes rec(unsigned number, const Bytes& text) {
    const std::size_t length = text.size() + 5;
    Bytes r;
    r += static_cast<char>(length & 0xFF);
    r += static_cast<char>(length >> 8);
    r += static_cast<char>(number & 0xFF);
    r += static_cast<char>(number >> 8);
    return r + text + "\r";
}

// The explicit size is needed: built from the literal alone, the string would stop at the first
// zero byte and be empty.
const Bytes kEnd("\0\0", 2);

// A listing given to make_body and the exact body expected from it, end marker included.
struct BodyCase {
    std::string listing;
    Bytes body;
};

TEST(MakeBody, ListingsToBodies) {
    // The first and third cases spell every byte out, so rec and kEnd are themselves checked
    // against records written by hand.
    const BodyCase cases[] = {
        {"10 PRINT \"A\"", Bytes("\x0A\x00\x0A\x00\x85\x20\x22\x41\x22\x0D\x00\x00", 12)},
        {"10 print \"a\"", rec(10, "\x85 \"A\"") + kEnd},
        {"20 REM A:PRINT 1",
         Bytes("\x0C\x00\x14\x00\x80\x20\x41\x3A\x85\x20\x31\x0D\x00\x00", 14)},
        {"30 REM PRINT", rec(30, "\x80 PRINT") + kEnd},
        {"40 REM A:REM B", rec(40, "\x80 A:\x80 B") + kEnd},
        {"70 A=1", rec(70, "A\xB6" "1") + kEnd},
        {"", kEnd},
        {"10", kEnd},
        {"10 ", rec(10, "") + kEnd},  // an empty line record, as other tools write
        {"\r\n\r\n", kEnd},
        {"10 END\r20 STOP", rec(10, "\x8F") + rec(20, "\x8E") + kEnd},
        {"10 END\n20 STOP\n", rec(10, "\x8F") + rec(20, "\x8E") + kEnd},
        {"10 END\r\n20 STOP\r\n", rec(10, "\x8F") + rec(20, "\x8E") + kEnd},
        {"\r\r\r10 END\r\r\r\n\n20 STOP", rec(10, "\x8F") + rec(20, "\x8E") + kEnd},
        // Spaces and tabs at the end of a line are kept, a tab as a space.
        {"10 A \r", rec(10, "A ") + kEnd},
        {"10 A  \r\n", rec(10, "A  ") + kEnd},
        {"10 A\t\r", rec(10, "A ") + kEnd},
        {"10 A \t\n", rec(10, "A  ") + kEnd},
        {"10 A ", rec(10, "A ") + kEnd},
        {"10  \r", kEnd},  // a statement of only spaces stores nothing
        {"10\tA", rec(10, "A") + kEnd},
        {"10  PRINT", rec(10, " \x85") + kEnd},
        {" 10 PRINT", rec(0, "10 \x85") + kEnd},
        {"0010 END", rec(10, "\x8F") + kEnd},
        {"65535 END", rec(65535, "\x8F") + kEnd},
        {"\uFF11\uFF10 \uFF30\uFF32\uFF29\uFF2E\uFF34", rec(10, "\x85") + kEnd},
        {"20 END\r10 END", rec(20, "\x8F") + rec(10, "\x8F") + kEnd},  // order kept
        {"10 FOR I=1 TO 10:NEXT I",
         rec(10, "\x87 I\xB6" "1 \xAE 10:\x8D I") + kEnd},
        {"10 PRINT \"\u30EC\u30E0\"", rec(10, "\x85 \"\xBA\xB1\"") + kEnd},
    };
    const KeywordTable cmd = set_comand();
    for (const auto& c : cases) {
        const auto r = make_body(c.listing, cmd);
        // ASSERT ends the whole test at the first refused listing, so *r is never read from a
        // failed Result; the message names the listing and the refusal.
        ASSERT_TRUE(r.ok()) << c.listing << ": " << english_message(r.error());
        EXPECT_EQ(*r, c.body) << c.listing;
    }
}

// Where the plain reading of the listing would lose or change what was typed.
TEST(MakeBody, TypedTextIsKeptFaithfully) {
    const BodyCase cases[] = {
        // RESET, CONT and VERIFY are their own tokens.
        {"10 RESET 1,2", rec(10, "\xA4 1,2") + kEnd},
        {"10 CONT", rec(10, "\xA2") + kEnd},
        {"10 VERIFY \"A\"", rec(10, "\x93 \"A\"") + kEnd},
        // A REM inside a comment is text.
        {"10 REM A REM B", rec(10, "\x80 A REM B") + kEnd},
        // The escapes read back as typed: upper case in code, codes in strings.
        {"10 A=&HC7", rec(10, "A\xB6&HC7") + kEnd},
        {"10 A=&hd8", rec(10, "A\xB6&HD8") + kEnd},
        {"10 PRINT \"&HC7&hf9\"", rec(10, "\x85 \"\xC7\xF9\"") + kEnd},
        {"10 REM &HCA", rec(10, "\x80 \xCA") + kEnd},
        // An unclosed string is kept without adding a quote.
        {"10 PRINT \"AB", rec(10, "\x85 \"AB") + kEnd},
        {"10 \"", rec(10, "\"") + kEnd},
        // The ra row and voiced hiragana reach the table.
        {"10 PRINT \"\u3089\u304C\u307D\"", rec(10, "\x85 \"\xB7\x96\xBE\xAE\xBF\"") + kEnd},
        {"10 PRINT \"\u30F4\u30EE\"", rec(10, "\x85 \"\x93\xBE\xBC\"") + kEnd},
        // Nothing before the first space is dropped.
        {"10PRINT \"HI\"", rec(10, "\x85 \"HI\"") + kEnd},
        {"10X", rec(10, "X") + kEnd},
        {"X A", rec(0, "X A") + kEnd},
        {"PRINT", rec(0, "\x85") + kEnd},
        {"1E3 A", rec(1, "E3 A") + kEnd},
        {"\xEF\xBB\xBF" "10 END", rec(10, "\x8F") + kEnd},
        // DATA lists hold characters.
        {"10 DATA 17,-41", rec(10, "\x81 17,-41") + kEnd},
        {"10 DATA \uFF71,REM:PRINT", rec(10, "\x81 \x91,REM:\x85") + kEnd},
        {"10 DATA \"A:B\",C:REM X", rec(10, "\x81 \"A:B\",C:\x80 X") + kEnd},
        // π in code is the byte 0xFF.
        {"10 X=SIN(X*\u03C0/180)", rec(10, "X\xB6\xD1X\xBE\xFF\xBF" "180)") + kEnd},
        // A line number above 65535 on a line without a statement: nothing stored.
        {"70000", kEnd},
    };
    const KeywordTable cmd = set_comand();
    for (const auto& c : cases) {
        const auto r = make_body(c.listing, cmd);
        ASSERT_TRUE(r.ok()) << c.listing << ": " << english_message(r.error());
        EXPECT_EQ(*r, c.body) << c.listing;
    }
}

TEST(MakeBody, RefusesNamingTheLineAndTheCharacter) {
    const struct {
        std::string listing;
        int line;
        // The line counts input lines from 1, blank ones included, with "\r\n" as a single break:
        // "10 END\r\n\r\n30 REM" and "10 END\r\r30 REM" both report 3.
        std::string message;
    } cases[] = {
        {"10 PRINT \"\u672C\"", 1, "BASIC line 10: the character \"\u672C\" has no MZ80 code"},
        {"10 END\n20 A=\uFF71", 2,
         "BASIC line 20: the character \"\uFF71\" cannot stand outside a string, comment or "
         "DATA list"},
        {"10 END\r\n\r\n30 REM \u672C", 3, "BASIC line 30: the character \"\u672C\" has no MZ80 code"},
        {"10 END\r\r30 REM A:\u672C", 3, "BASIC line 30: the character \"\u672C\" has no MZ80 code"},
        {"10 DATA 1,\u3000", 1, "BASIC line 10: the character U+3000 has no MZ80 code"},
        {"10 PRINT \"\x01\"", 1, "BASIC line 10: the character U+0001 has no MZ80 code"},
        {"10 A^2", 1, "BASIC line 10: the character \"^\" has no MZ80 code"},
        {"10 A_B=1", 1,
         "BASIC line 10: the character \"_\" cannot stand outside a string, comment or DATA list"},
        {"10 PRINT \"{\"", 1, "BASIC line 10: the character \"{\" has no MZ80 code"},
        {"A=\u672C", 1, "BASIC line 0: the character \"\u672C\" has no MZ80 code"},
        {"65536 END", 1, "the line number 65536 is above 65535"},
        {"10 END\n99999999999999999999 END", 2,
         "the line number 99999999999999999999 is above 65535"},
    };
    const KeywordTable cmd = set_comand();
    for (const auto& c : cases) {
        const auto r = make_body(c.listing, cmd);
        // Stopping here keeps error() from being called on a Result that holds a body.
        ASSERT_FALSE(r.ok()) << c.listing;
        EXPECT_EQ(english_message(r.error()), c.message) << c.listing;
        EXPECT_EQ(r.error().line, c.line) << c.listing;
    }
}

// Records of `size` bytes each ("1 AAA..."), as a listing.
std::string lines_of(std::size_t count, std::size_t size) {
    // The "1 " in front is the line number and its separating space, which are not stored, and the
    // record adds 5 bytes, so each record is exactly size bytes; size must be at least 5.
    std::string line = "1 " + std::string(size - 5, 'A') + "\n";
    std::string listing;
    for (std::size_t i = 0; i < count; ++i) listing += line;
    return listing;
}

TEST(MakeBody, ABodyFillsOneTapeRecordAtMost) {
    const KeywordTable cmd = set_comand();
    // 257 records of 250 bytes, one of 1283, and the end marker: 65535 bytes.
    const std::string full = lines_of(257, 250) + "2 " + std::string(1283 - 5, 'A');
    const auto fits = make_body(full, cmd);
    ASSERT_TRUE(fits.ok()) << english_message(fits.error());
    // The records add up to 257 × 250 + 1283 + 2 = 65535, which must equal kMaxBodySize for this
    // line to hold.
    EXPECT_EQ(fits->size(), kMaxBodySize);

    const auto over = make_body(full + "A", cmd);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().line, 258);
    EXPECT_EQ(english_message(over.error()), "the program is longer than the 65535 bytes a tape record holds");
}

TEST(MakeTape, HeaderWithTheBodyLengthThenTheBody) {
    Header header;
    header.FileType = 2;
    header.name = "GAME";
    // The 7 is deliberately wrong: the comparison with read_header below only passes if make_tape
    // writes the body's own length.
    header.length = 7;  // replaced by the body's length
    header.LoadH = 0x06;
    header.LoadL = 0x48;
    const Bytes body = rec(10, "\x8F") + kEnd;

    // The tape is kHeaderSize bytes of header followed directly by the unchanged body.
    const auto tape = make_tape(header, body);
    ASSERT_TRUE(tape.ok()) << english_message(tape.error());
    ASSERT_EQ(tape->size(), kHeaderSize + body.size());
    EXPECT_EQ(tape->substr(kHeaderSize), body);
    // read_header takes a span of uint8_t, so the char string is viewed through a reinterpret_cast
    // rather than copied.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(tape->data()), tape->size());
    const auto read = read_header(bytes);
    ASSERT_TRUE(read.has_value());
    // The header read back differs from the one given only in its length and in original, the raw
    // header bytes that read_header keeps.
    Header expected = header;
    expected.length = static_cast<std::uint16_t>(body.size());
    expected.original = tape->substr(0, kHeaderSize);
    EXPECT_EQ(*read, expected);
    // Rebuilding the header from the read fields gives the same bytes, so header writing and
    // reading agree.
    EXPECT_EQ(tape->substr(0, kHeaderSize), make_header(expected));

    // An empty body still yields a tape, made of the header alone.
    const auto empty = make_tape(header, "");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->size(), kHeaderSize);

    // The limit is inclusive: kMaxBodySize bytes are accepted, one more is refused, with a message
    // quoting the refused size 65536.
    EXPECT_TRUE(make_tape(header, Bytes(kMaxBodySize, 'A')).ok());
    const auto over = make_tape(header, Bytes(kMaxBodySize + 1, 'A'));
    ASSERT_FALSE(over.ok());
    EXPECT_NE(english_message(over.error()).find("65536"), std::string::npos);
}

}  // namespace
