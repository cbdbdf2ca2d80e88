// Inputs at the edges of the quick paths through the character encoder and
// the keyword scanner: bytes that look like a table character without being
// one, keyword tables other than the machine's, and units that take part in
// no match.
#include <gtest/gtest.h>

#include <string>

#include "charset/error_text.h"
#include "charset/chr_table.h"
#include "charset/normalise.h"
#include "tape/keywords.h"
#include "tape/tokeniser.h"

using namespace quenlo;

namespace {

// Three-byte sequences are looked up from their bytes; a sequence that is
// not well-formed UTF-8 must not be read as the character its bits suggest.
TEST(ChrEncodeEdges, MalformedSequencesKeepTheirBytes) {
    const struct {
        std::string text;
        Bytes bytes;             // what chr_encode gives
        std::size_t offset;      // where chr_encode_checked stops
        std::string character;   // and the character it names
    } cases[] = {
        // ｱ is EF BD B1: each byte changed in turn.
        {"\xEF\x3D\xB1", "\xEF\x3D\xB1", 0, "\xEF"},  // second byte not a continuation
        {"\xEF\xBD\x31", "\xEF\xBD\x31", 0, "\xEF"},  // third byte not a continuation
        {"\xEF\xBD", "\xEF\xBD", 0, "\xEF"},          // cut short at the end
        {"\xFF\xBD\xB1", "\xFF\xBD\xB1", 0, "\xFF"},  // no lead byte
        {"A\xEF\xBD\xEF\xBD\xB1", "A\xEF\xBD\x91", 1, "\xEF"},
        // Overlong forms of π (U+03C0) and A, and a surrogate.
        {"\xE0\x8F\x80", "\xE0\x8F\x80", 0, "\xE0"},
        {"\xE0\x81\x81", "\xE0\x81\x81", 0, "\xE0"},
        {"\xED\xA0\x80", "\xED\xA0\x80", 0, "\xED"},
        // Well-formed neighbours of table characters that have no code.
        {"\uFF60", "\uFF60", 0, "\uFF60"},  // before ｡ U+FF61
        {"\uFFA0", "\uFFA0", 0, "\uFFA0"},  // after ﾟ U+FF9F
        {"\uFFE4", "\uFFE4", 0, "\uFFE4"},  // between ￣ U+FFE3 and ￨ U+FFE8
        {"\u2192", "\u2192", 0, "\u2192"},  // after ← U+2190 and ↑ U+2191
        {"\u03C1", "\u03C1", 0, "\u03C1"},  // after π
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chr_encode(c.text), c.bytes) << testing::PrintToString(c.text);
        Bytes out = "pre";
        const auto stop = chr_encode_checked(c.text, out);
        ASSERT_TRUE(stop.has_value()) << testing::PrintToString(c.text);
        EXPECT_EQ(stop->offset, c.offset) << testing::PrintToString(c.text);
        EXPECT_EQ(stop->character, c.character) << testing::PrintToString(c.text);
        EXPECT_EQ(out, "pre" + chr_encode(c.text.substr(0, c.offset)))
            << testing::PrintToString(c.text);
    }
}

// The table comes from the caller; its texts may repeat, contain each other,
// hold lower-case letters or bytes outside printable ASCII.
TEST(CmdChangeEdges, KeywordTablesOtherThanTheMachines) {
    const struct {
        std::string text;  // of entry 5, PRINT's
        std::string code;
        Bytes tokens;
    } cases[] = {
        // GOTO given twice: the earlier entry takes every place.
        {"GOTO", "GOTO 10", "\x85 10"},
        // A shorter text replaced first cuts the longer one up; ABS( is 0xD9.
        {"AB", "ABS(X)", "\x85S(X)"},
        {"ab", "aBs(X)", "\x85s(X)"},
        // Bytes outside 0x20..0x5F.
        {"A{B", "a{b A{C", "\x85 A{C"},
        {"\x7F", "A\x7F" "B", "A\x85" "B"},
        {"\xC3\xA9", "\xC3\xA9T\xC3\xA9", "\x85T\x85"},
        // An emptied entry matches nothing.
        {"", "PRINT", "PRINT"},
    };
    for (const auto& c : cases) {
        KeywordTable cmd = set_comand();
        cmd[5] = c.text;
        EXPECT_EQ(cmd_change(c.code, cmd), c.tokens) << c.text << " / " << c.code;
    }
}

// Overlapping places where the one kept is not the leftmost, and runs of
// places that chain into each other.
TEST(CmdChangeEdges, OverlappingPlacesKeepTheEarlierKeyword) {
    const struct {
        std::string code;
        Bytes tokens;
    } cases[] = {
        {"ATON", "AT\x90"},            // ON (0x90) before TO (0xAE)
        {"STOP", "\x8E"},              // STOP before TO
        {"GOTON", "\x89N"},            // GOTO before ON
        {"TOTON", "\xAET\x90"},        // ON takes the second TO's O
        {"CURSORON", "\xF2\x90"},      // CURSOR first, though it holds OR
        {"ORESET", "O\xA4"},           // RESET before OR
        {"XORESETON", "XO\xA4\x90"},   // RESET, then ON; OR, SET and TO find no room
        {"=<=<=", "\xB2\xB2\xB6"},
        {"<=<=", "\xB8\xB2\xB6"},     // =< (0xB2) goes before <= (0xB3)
    };
    const KeywordTable cmd = set_comand();
    for (const auto& c : cases) EXPECT_EQ(cmd_change(c.code, cmd), c.tokens) << c.code;
}

// π is stored as the byte 0xFF and takes part in no match, even with an
// entry that holds that byte.
TEST(DQChangeEdges, PiTakesPartInNoMatch) {
    KeywordTable cmd = set_comand();
    cmd[5] = "A\xFF";
    const struct {
        std::string statement;
        Bytes bytes;
    } cases[] = {
        {"A\u03C0", "A\xFF"},
        {"T\u03C0O", "T\xFFO"},
        {"\u03C0TO", "\xFF\xAE"},
        {"TO\u03C0", "\xAE\xFF"},
    };
    for (const auto& c : cases) {
        const auto r = DQ_Change(c.statement, cmd);
        ASSERT_TRUE(r.ok()) << c.statement << ": " << english_message(r.error());
        EXPECT_EQ(*r, c.bytes) << c.statement;
    }
    // The byte itself, where cmd_change meets it, is text like any other.
    EXPECT_EQ(cmd_change("A\xFF", cmd), "\x85");
}

}  // namespace
