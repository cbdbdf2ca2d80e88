/*
 * Pins down the default code table, which gives the text for each byte value from 0 to 255, and
 * the encoders that turn text back into codes. chr gives one entry, make_chr_table gives all of
 * them, and the four block functions give slices of the table; the tests check that these agree.
 * chr_encode turns text into bytes and passes through anything without an entry as its own bytes.
 * chr_encode_checked appends codes to the caller's buffer and stops at the first character without
 * one, reporting its byte offset and the character.
 */
#include "charset/chr_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace quenlo;

namespace {

struct EntryCase {
    int code;
    std::string text;
};

// Entries worth pinning down: the block edges, the two with a variation
// selector, the astral ones, the escapes, and codes that look like others.
TEST(ChrTable, EntriesAtTheEdgesOfEachBlock) {
    // Some entries differ from ASCII at the same value: 0x5C stays a backslash while 0x7D is the
    // yen sign. Six codes (C7, CA, D6, D7, D8, F9) have no character and are written as the
    // lower-case escape "&h" followed by their hex digits.
    const EntryCase cases[] = {
        {0x0D, "\r"},
        {0x11, "\u32A6"},
        {0x15, "\U0001F177"},
        {0x16, "\U0001F152"},
        {0x20, " "},
        {0x41, "A"},
        {0x5C, "\\"},
        {0x5D, "]"},
        {0x5E, "\u2191"},  // ↑, not ^
        {0x5F, "\u2190"},  // ←, not _
        {0x61, "\U0001D43B"},
        {0x68, "\u263A\uFE0E"},
        {0x69, "\u1BB3\uFE0E"},
        {0x6F, "\u2AE9"},
        {0x70, "\u65E5"},
        {0x7D, "\u00A5"},
        {0x7F, "\u2913"},
        {0x81, "\uFF61"},
        {0x90, "\uFF70"},
        {0x91, "\uFF71"},
        {0xBD, "\uFF9D"},
        {0xBE, "\uFF9E"},
        {0xBF, "\uFF9F"},
        {0xC1, "\u2590"},
        {0xC4, "_"},
        {0xC7, "&hc7"},
        {0xCA, "&hca"},
        {0xD6, "&hd6"},
        {0xD7, "&hd7"},
        {0xD8, "&hd8"},
        {0xE5, "\uFFE3"},
        {0xF2, "\uFF3F"},
        {0xF9, "&hf9"},
        {0xFF, "\u03C0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chr(c.code), c.text) << "code " << c.code;
    }
}

// 27 codes are unassigned: 0 to 12, 14 to 16, 23 to 31, 128 and 192. The CR at 13 and the codes 17
// to 22 are assigned. Values outside 0 to 255 also give empty text.
TEST(ChrTable, ExactlyTheUnassignedCodesAreEmpty) {
    std::set<int> empty;
    for (int code = 0; code < 256; ++code) {
        if (chr(code).empty()) empty.insert(code);
    }
    std::set<int> expected = {128, 192};
    for (int c = 0; c <= 12; ++c) expected.insert(c);
    for (int c = 14; c <= 16; ++c) expected.insert(c);
    for (int c = 23; c <= 31; ++c) expected.insert(c);
    EXPECT_EQ(empty, expected);
    EXPECT_TRUE(chr(-1).empty());
    EXPECT_TRUE(chr(256).empty());
}

// Distinct texts make encoding unambiguous, so each non-empty entry must be new to the set of
// texts already seen.
TEST(ChrTable, NoTwoEntriesAreEqualAndTheFullTableMatches) {
    const ChrTable table = make_chr_table();
    std::set<std::string> seen;
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(table[code], chr(code)) << code;
        if (!table[code].empty()) {
            EXPECT_TRUE(seen.insert(table[code]).second) << "duplicate at " << code;
        }
    }
}

// Each block function must return chr's text inside its range and empty text everywhere else. The
// loop runs from -1 to 256 to include values beyond both ends of the table.
TEST(ChrTable, BlockFunctionsGiveTheirBlockOnly) {
    struct Block {
        std::string (*fn)(int);
        int first;
        int last;
    };
    const Block blocks[] = {
        {tokushu, 0x11, 0x16}, {emoji, 0x5E, 0x6F}, {kanji, 0x70, 0x7F}, {kigou, 0xC1, 0xFF}};
    for (const auto& b : blocks) {
        for (int code = -1; code <= 256; ++code) {
            const bool inside = code >= b.first && code <= b.last;
            EXPECT_EQ(b.fn(code), inside ? std::string(chr(code)) : std::string())
                << "block " << b.first << " code " << code;
            if (inside) {
                // Every code inside a block has text, so no block contains an unassigned code.
                EXPECT_FALSE(b.fn(code).empty());
            }
        }
    }
}

TEST(ChrEncode, EveryEntryEncodesToItsOwnCode) {
    for (int code = 0; code < 256; ++code) {
        if (chr(code).empty()) continue;
        EXPECT_EQ(chr_encode(chr(code)), Bytes(1, static_cast<char>(code))) << code;
        Bytes out;
        // The checked form must agree: no stop and the same single byte.
        EXPECT_FALSE(chr_encode_checked(chr(code), out).has_value()) << code;
        EXPECT_EQ(out, Bytes(1, static_cast<char>(code))) << code;
    }
}

TEST(ChrEncode, TextToBytes) {
    // Text without an entry passes through as its own UTF-8 bytes, as 本 does. Escapes match only
    // as lower-case "&h" with lower-case hex letters, so "&HC7" and "&hC7" stay as typed. ☺ needs
    // its variation selector to match 0x68, and a second selector is left as UTF-8. Text next to a
    // produced byte is not read again, so "&", 0x68 and "c7" do not form an escape.
    const struct {
        std::string text;
        Bytes bytes;
    } cases[] = {
        {"", ""},
        {"\uFF71\uFF72\uFF73", "\x91\x92\x93"},               // ｱｲｳ
        {"\u65E5\u672C", "\x70\xE6\x9C\xAC"},                  // 日 + a kanji with no code
        {"&hc7", "\xC7"},
        {"&HC7", "&HC7"},                                      // byte-exact: stays
        {"&hC7", "&hC7"},
        {"&hc7&hf9", "\xC7\xF9"},
        {"&h", "&h"},
        {"_", "\xC4"},
        {"\u2190", "\x5F"},                                    // ← keeps its code
        {"\u2190_", "\x5F\xC4"},
        {"\\", "\x5C"},
        {"\u00A5", "\x7D"},
        {"\u263A\uFE0E", "\x68"},
        {"\u263A", "\xE2\x98\xBA"},                            // no selector: no entry
        {"\u263A\uFE0E\uFE0E", "\x68\xEF\xB8\x8E"},
        {"&\u263A\uFE0Ec7", "&\x68" "c7"},                     // a produced byte matches nothing more
        {"\U0001D43B", "\x61"},
        {"\u03C0", "\xFF"},
        {"\r", "\r"},
        {"a^`{|}~\x7F", "a^`{|}~\x7F"},
        {"\xFF\xC3", "\xFF\xC3"},                              // not UTF-8: bytes kept
        {"PRINT \"\uFF71\"", "PRINT \"\x91\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chr_encode(c.text), c.bytes) << c.text;
    }
}

TEST(ChrEncodeChecked, StopsAtTheFirstCharacterWithoutCode) {
    // In the default set, lower-case letters, ^ ` { | } ~, DEL, tab and 0x01 have no code. "&hc"
    // is not a whole escape, so & is coded and the stop comes at h.
    const struct {
        std::string text;
        Bytes bytes;            // appended before the stop
        std::size_t offset;     // npos: no stop
        std::string character;
    } cases[] = {
        {"", "", std::string::npos, ""},
        {"AB &HC7", "AB &HC7", std::string::npos, ""},
        {"\uFF71&hca\u2191", "\x91\xCA\x5E", std::string::npos, ""},
        {"AB^C", "AB", 2, "^"},
        {"A`", "A", 1, "`"},
        {"{", "", 0, "{"},
        {"X|", "X", 1, "|"},
        {"}", "", 0, "}"},
        {"~", "", 0, "~"},
        {"A\x7F", "A", 1, "\x7F"},
        {"A\tB", "A", 1, "\t"},
        {"\x01", "", 0, "\x01"},
        {"Ab", "A", 1, "b"},
        {"&hc", "&", 1, "h"},
        {"\uFF71\u672C", "\x91", 3, "\u672C"},
        {"A\u3000", "A", 1, "\u3000"},
        {"\u263A", "", 0, "\u263A"},
        {"\uFE0E", "", 0, "\uFE0E"},
        {"A\xC3", "A", 1, "\xC3"},
    };
    for (const auto& c : cases) {
        // Bytes before the stop are appended to whatever out already holds. The offset counts
        // bytes of the input text, not characters: ｱ takes three UTF-8 bytes, so the stop at 本 is
        // at offset 3.
        Bytes out = "pre";
        const auto stop = chr_encode_checked(c.text, out);
        EXPECT_EQ(out, "pre" + c.bytes) << c.text;
        if (c.offset == std::string::npos) {
            EXPECT_FALSE(stop.has_value()) << c.text;
        } else {
            ASSERT_TRUE(stop.has_value()) << c.text;
            EXPECT_EQ(stop->offset, c.offset) << c.text;
            EXPECT_EQ(stop->character, c.character) << c.text;
        }
    }
}

}  // namespace
