// The European set beside the Japanese one: the table, text to codes in
// strings and comments, the header name, the kept header bytes and the
// reading of a tape's set from its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/charset_detect.h"
#include "charset/chr_table.h"
#include "charset/normalise.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/text_io.h"
#include "tape/tokeniser.h"

using namespace quenlo;

namespace {

using ByteList = std::vector<std::uint8_t>;

// Views the string's own bytes as unsigned values without copying, so the span is valid only while
// s lives. The calls below that pass a temporary string finish within the same full expression.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
// Turns a list of byte values into a std::string, so that expected bytes can be written in hex and
// compared with what the encoders produce.
std::string str(const ByteList& b) { return {b.begin(), b.end()}; }

constexpr auto EU = CharSet::European;
constexpr auto JA = CharSet::Japanese;

// Each pair gives the European text for one code. The cases mix codes whose text differs from the
// Japanese table (letters, accented letters, glyphs) with codes whose text is the same in both
// sets. The two unassigned codes 0x80 and 0xC0 read as empty text in either set.
TEST(EuropeanTable, EntriesThatDifferAndEntriesThatStay) {
    struct Case {
        int code;
        std::string european;
    };
    const Case cases[] = {
        {0x92, "e"}, {0x96, "t"}, {0xA1, "a"}, {0xBD, "y"}, {0xA2, "z"},
        {0xB9, "\u00C4"}, {0xAE, "\u00DF"}, {0xBE, "\u00A5"},
        {0x81, "\u254B"}, {0x90, "\U0001F441\uFE0E"}, {0x8B, "\U0001F443"},
        {0x99, "\U0001CC30"}, {0x70, "\u2593"}, {0x7B, "\u00B0"},
        {0xC6, "\u2192"}, {0xFB, "\u00A3"}, {0xFC, "\u2193"},
        // The six escapes of the Japanese table are real characters here.
        {0xC7, "\u2595"}, {0xCA, "\U0001FB87"}, {0xD6, "\U0001FB88"},
        {0xD7, "\U0001FB82"}, {0xD8, "\u2580"}, {0xF9, "\U0001FB75"},
        // Unchanged: ASCII, controls, symbols, 7C whose European glyph is unknown.
        {0x41, "A"}, {0x11, "\u32A6"}, {0x5E, "\u2191"}, {0x7C, "\u5186"}, {0x7F, "\u2913"},
        {0xC1, "\u2590"}, {0xFF, "\u03C0"}, {0x80, ""}, {0xC0, ""},
    };
    // std::hex makes a failing case report its code in hex, the way the table is written.
    for (const Case& c : cases) EXPECT_EQ(chr(c.code, EU), c.european) << std::hex << c.code;
    // The same codes under the Japanese set give a half-width kana for 0x92 and the escape text
    // for 0xC7. This shows that the European results above come from the set argument.
    EXPECT_EQ(chr(0x92, JA), "\uFF72");
    EXPECT_EQ(chr(0xC7, JA), "&hc7");
}

// In each set, every non-empty text must encode back to exactly its one code. A text shared by two
// codes would encode to only one of them and fail here.
TEST(EuropeanTable, EveryTextEncodesToItsOwnCodeInBothSets) {
    for (CharSet set : {JA, EU}) {
        for (int code = 0; code < 256; ++code) {
            const std::string_view text = chr(code, set);
            // Unassigned codes have empty text, so there is nothing to encode.
            if (text.empty()) continue;
            Bytes out;
            // chr_encode_checked appends the codes to out and returns an empty optional when every
            // character had a code.
            EXPECT_FALSE(chr_encode_checked(text, out, set)) << code;
            EXPECT_EQ(out, std::string(1, static_cast<char>(code))) << std::hex << code;
        }
    }
}

// Text is checked against one set at a time. A character with a code in one set may have none in
// the other, and the result names the first character that failed.
TEST(EuropeanTable, TextOfTheOtherSetIsRefused) {
    struct Case {
        std::string text;
        CharSet set;
        std::string bad;  // the first character without a code, "" when all have one
    };
    const Case cases[] = {
        {"The Valley", EU, ""},
        {"The Valley", JA, "h"},
        {"\uFF71", EU, "\uFF71"},       // kana have no code in Europe
        {"\u65E5", EU, "\u65E5"},       // nor the kanji of 70..7B
        {"&hc7", EU, ""},               // four characters, not an escape
        {"\u00FC\u00DF\u00A3", EU, ""},
        {"\u00FC", JA, "\u00FC"},
    };
    for (const Case& c : cases) {
        Bytes out;
        const auto bad = chr_encode_checked(c.text, out, c.set);
        // A failure is shown as its character and a success as the empty string, so both kinds of
        // case compare in one line.
        EXPECT_EQ(bad ? bad->character : std::string(), c.bad) << c.text;
    }
    // Under the European set, "&hc7" is four ordinary characters with the codes 26, 98, 9F and 37.
    // Under the Japanese set, the same text is the escape for the single byte C7.
    EXPECT_EQ(chr_encode("&hc7", EU), str({0x26, 0x98, 0x9F, 0x37}));
    EXPECT_EQ(chr_encode("&hc7", JA), str({0xC7}));
}

// moji_change puts keywords and variable names into capitals. Under the European set, the text of
// strings, REM comments and DATA items keeps its case, because lower-case letters have codes
// there.
TEST(EuropeanListing, LettersKeepTheirCaseOnlyInText) {
    struct Case {
        std::string typed;
        std::string european;
    };
    // A REM runs to the end of its line, so "print" after its colon stays lower-case. A CR starts
    // a new line, so the PRINT that follows is capitalised again. Full-width letters and digits
    // inside a string become their ASCII forms.
    const Case cases[] = {
        {"10 print \"Hello\":rem Go home", "10 PRINT \"Hello\":REM Go home"},
        {"20 rem a: print \"b\" + c$", "20 REM a: PRINT \"b\" + C$"},
        {"30 data one,\"Two\":goto 10", "30 DATA one,\"Two\":GOTO 10"},
        {"40 a$=\"open", "40 A$=\"open"},  // an unclosed string keeps its text
        {"50 print \"\uFF41\uFF22\uFF11\"", "50 PRINT \"aB1\""},  // full-width to ASCII
        {"60 ? \"x\":rem y\r70 print\"z\"", "60 ? \"x\":REM y\r70 PRINT\"z\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moji_change(c.typed, EU), c.european) << c.typed;
        // Passing the Japanese set must give the same result as the one-argument call, which makes
        // the Japanese set the default of moji_change.
        EXPECT_EQ(moji_change(c.typed, JA), moji_change(c.typed)) << c.typed;
    }
}

// The line records of real European programs.
TEST(EuropeanListing, RealLinesWriteTheBytesTheMachineStored) {
    struct Case {
        std::string listing;
        ByteList record_text;
    };
    // Each expected record starts with the keyword's token (0x80 for REM, 0x85 for PRINT).
    // Lower-case letters are stored as European codes, such as 98 for h and 92 for e, while
    // capitals, digits and punctuation keep their ASCII values.
    const Case cases[] = {
        {"20 REM*** The Valley.. CT 4/1982 ****",
         {0x80, 0x2A, 0x2A, 0x2A, 0x20, 0x54, 0x98, 0x92, 0x20, 0x56, 0xA1, 0xB8, 0xB8, 0x92, 0xBD,
          0x2E, 0x2E, 0x20, 0x43, 0x54, 0x20, 0x34, 0x2F, 0x31, 0x39, 0x38, 0x32, 0x20, 0x2A, 0x2A,
          0x2A, 0x2A}},
        {"190 PRINT\"\u32A6You have cured Diffter of his disease!\"",
         {0x85, 0x22, 0x11, 0x59, 0xB7, 0xA5, 0x20, 0x98, 0xA1, 0xAB, 0x92, 0x20, 0x9F, 0xA5, 0x9D,
          0x92, 0x9C, 0x20, 0x44, 0xA6, 0xAA, 0xAA, 0x96, 0x92, 0x9D, 0x20, 0xB7, 0xAA, 0x20, 0x98,
          0xA6, 0xA4, 0x20, 0x9C, 0xA6, 0xA4, 0x92, 0xA1, 0xA4, 0x92, 0x21, 0x22}},
        {"1 PRINT \"\U0001F152Running Ahl's benchmark\u32A6\"",
         {0x85, 0x20, 0x22, 0x16, 0x52, 0xA5, 0xB0, 0xB0, 0xA6, 0xB0, 0x97, 0x20, 0x41, 0x98, 0xB8,
          0x27, 0xA4, 0x20, 0x9A, 0x92, 0xB0, 0x9F, 0x98, 0xB3, 0xA1, 0x9D, 0xA9, 0x11, 0x22}},
    };
    // The same keyword table is handed to make_body and read_tape, so tokens written by one are
    // read back by the other.
    const KeywordTable cmd = set_comand();
    for (const Case& c : cases) {
        const Result<Bytes> body = make_body(c.listing, cmd, EU);
        ASSERT_TRUE(body) << body.error().message;
        // Keeps only the stored text of the single line by dropping four bytes in front and three
        // behind. In the tape built by hand in the Detection tests, these are 0F 00 0A 00 before
        // the text and 0D 00 00 after it.
        const std::string text = body->substr(4, body->size() - 4 - 3);
        EXPECT_EQ(text, str(c.record_text)) << c.listing;
        // And back: the reader shows the line as typed.
        const Result<TapeRead> read = read_tape(bytes_of(make_header(Header{}) + *body), cmd, EU);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->listing, c.listing + "\r");
        EXPECT_EQ(tape_charset_evidence(bytes_of(make_header(Header{}) + *body)).verdict(), EU)
            << c.listing;
    }
    // Kana have no code on a European machine: refused with the line.
    const Result<Bytes> kana = make_body("10 PRINT\"\uFF71\"", cmd, EU);
    ASSERT_FALSE(kana);
    // The error's line is the 1-based line of the listing text, not the BASIC line number 10.
    EXPECT_EQ(kana.error().line, 1);
}

TEST(EuropeanListing, TheEscapeExportFollowsTheSet) {
    struct Case {
        CharSet set;
        std::string listing;
        std::string escaped;  // empty: refused
    };
    // In these cases, every character coded at 0x80 or above becomes {XX} with its code in hex
    // under the chosen set, while ASCII characters such as the capital T, &, 7 and the space stay
    // as typed. A character with no code in the set makes the whole export fail.
    const std::vector<Case> cases = {
        // Lower-case letters are characters of their own under the European set.
        {EU, "10 PRINT\"The \u2192\"", "10 PRINT\"T{98}{92} {C6}\""},
        {EU, "10 PRINT\"&hc7\u2595\"", "10 PRINT\"&{98}{9F}7{C7}\""},
        {EU, "10 PRINT\"\u00D6l\"", "10 PRINT\"{A8}{B8}\""},
        {EU, "10 REM sum_", "10 REM {A4}{A5}{B3}{C4}"},
        {JA, "10 PRINT\"&hc7\"", "10 PRINT\"{C7}\""},
        // The European glyph of C7 has no code on a Japanese machine, a kana none on a European one.
        {JA, "10 PRINT\"\u2595\"", ""},
        {EU, "10 PRINT\"\uFF71\"", ""},
    };
    const KeywordTable cmd = set_comand();
    for (const Case& c : cases) {
        const Result<std::string> escaped = aki_escape(c.listing, c.set);
        if (c.escaped.empty()) {
            // A refused listing has no export and so nothing to build.
            EXPECT_FALSE(escaped) << c.listing;
            continue;
        }
        ASSERT_TRUE(escaped) << c.listing << ": " << escaped.error().message;
        EXPECT_EQ(*escaped, c.escaped) << c.listing;
        // Building the export gives the tape the listing gives.
        const Result<Bytes> direct = make_body(c.listing, cmd, c.set);
        const Result<Bytes> through = make_body(*escaped, cmd, c.set);
        ASSERT_TRUE(direct && through) << c.listing;
        EXPECT_EQ(*through, *direct) << c.listing;
    }
}

// encode_name writes the name as the set's codes when every character has one, and otherwise as
// its UTF-8 bytes. The field always holds 16 name bytes and then a CR at index 16.
TEST(HeaderName, WrittenAsCodesOfTheSetElseAsUtf8) {
    struct Case {
        std::string name;
        CharSet set;
        ByteList field;  // the bytes before the 0D, or all 16
    };
    // Under the Japanese set, lower-case letters come out as capitals. "日本" falls back to UTF-8 as
    // a whole because 本 has no code, even though 日 has code 0x70. In the last case, 14 letters
    // plus the three UTF-8 bytes of 本 would make 17, so 本 is dropped whole.
    const Case cases[] = {
        {"Duck Shoot", EU, {0x44, 0xA5, 0x9F, 0xA9, 0x20, 0x53, 0x98, 0xB7, 0xB7, 0x96}},
        {"Duck Shoot", JA, {'D', 'U', 'C', 'K', ' ', 'S', 'H', 'O', 'O', 'T'}},
        {"\uFF71\uFF72", JA, {0x91, 0x92}},
        {"\uFF71\uFF72", EU, {0xEF, 0xBD, 0xB1, 0xEF, 0xBD, 0xB2}},  // no codes: UTF-8
        {"\u65E5\u672C", JA, {0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC}},   // 本 has no code
        {"ABCDEFGHIJKLMNOPQ", JA, {'A','B','C','D','E','F','G','H','I','J','K','L','M','N','O','P'}},
        // UTF-8 is cut at a whole character within 16 bytes.
        {"ABCDEFGHIJKLMN\u672C", JA, {'A','B','C','D','E','F','G','H','I','J','K','L','M','N'}},
    };
    for (const Case& c : cases) {
        const Bytes field = encode_name(c.name, c.set);
        // Every field has kNameFieldSize bytes, whatever the length of the name.
        ASSERT_EQ(field.size(), kNameFieldSize) << c.name;
        EXPECT_EQ(field.substr(0, c.field.size()), str(c.field)) << c.name;
        // A name shorter than 16 bytes is followed by a CR and zeros. For example, "Duck Shoot"
        // fills bytes 0 to 9, the CR is byte 10, and bytes 11 to 15 are five zeros (15 - 10).
        if (c.field.size() < 16) {
            EXPECT_EQ(field[c.field.size()], '\r') << c.name;
            EXPECT_EQ(field.substr(c.field.size() + 1, 15 - c.field.size()),
                      std::string(15 - c.field.size(), '\0'));
        }
        // Byte 16 is a CR even when the name fills all 16 bytes before it.
        EXPECT_EQ(field[16], '\r');
    }
}

// decode_name reads the bytes up to the first CR as codes of the given set. The same bytes give
// "Duck" under the European set and a D with three kana under the Japanese one. A UTF-8 name is
// recognised as such, and a code with empty text comes back as the character of the same value.
TEST(HeaderName, ReadAsTextOfTheSet) {
    // Pads the given bytes with zeros to the full field size, the length a field taken from a
    // header has.
    auto field = [](ByteList b) {
        b.resize(kNameFieldSize, 0);
        return str(b);
    };
    struct Case {
        std::string field;
        CharSet set;
        std::string name;
    };
    const Case cases[] = {
        {field({0x44, 0xA5, 0x9F, 0xA9, 0x20, 0x53, 0x98, 0xB7, 0xB7, 0x96, 0x0D}), EU, "Duck Shoot"},
        {field({0x44, 0xA5, 0x9F, 0xA9, 0x0D}), JA, "D\uFF85\uFF7F\uFF89"},
        {field({0xEF, 0xBD, 0xB1, 0x0D}), EU, "\uFF71"},  // earlier versions wrote UTF-8
        {field({0xC1, 0x41, 0x0D}), JA, "\u2590A"},
        {field({0x41, 0x01, 0x0D}), JA, "A\u0001"},        // a code without a character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_name(bytes_of(c.field), c.set), c.name);
    }
}

// A header as a tape holds it: comment text after the JoyPad bytes, a name
// padded with spaces after its CR.
std::string real_header() {
    std::string h = make_header(Header{});
    h[0] = 2;
    // The name field spans bytes 0x01 to 0x11. It holds four European codes, a CR, six spaces and
    // a second CR, padded with spaces to 17 bytes. Only the part before the first CR is the name;
    // the rest is kept as bytes.
    const std::string name = "\x44\xA5\x9F\xA9\r      \r";
    h.replace(1, 17, name.substr(0, 17).append(17 - std::min<std::size_t>(17, name.size()), ' '));
    // The padding left a space at 0x11, the last byte of the field, so that byte is made a CR.
    h[0x11] = '\r';
    h[0x14] = 0x06;
    h[0x15] = 0x48;
    const std::string comment = "DUCK SHOOT (C) 1982 - PRESS PLAY";
    // The comment text is placed twice, its first eight bytes at 0x18 and the whole text from
    // 0x30. These are bytes that a rewrite must carry over unchanged.
    h.replace(0x18, 8, comment.substr(0, 8));
    h.replace(0x30, comment.size(), comment);
    return h;
}

// read_header keeps the bytes it read, so make_header reproduces them exactly under either set.
TEST(KeptHeader, AnUneditedHeaderIsWrittenAsItWasRead) {
    const std::string original = real_header();
    for (CharSet set : {JA, EU}) {
        const auto h = read_header(bytes_of(original), set);
        ASSERT_TRUE(h);
        EXPECT_EQ(make_header(*h, set), original);
    }
    // The name stops at the first CR; the spaces and second CR after it survive only in the kept
    // bytes.
    EXPECT_EQ(read_header(bytes_of(original), EU)->name, "Duck");
}

// Each edit may change only the bytes of its own field, [from, to). Every other byte must come out
// as read, including the padding after the name and the comment text.
TEST(KeptHeader, AnEditOfOneFieldChangesOnlyItsBytes) {
    const std::string original = real_header();
    Header h = *read_header(bytes_of(original), EU);
    struct Edit {
        const char* what;
        void (*apply)(Header&);
        std::size_t from, to;  // the bytes that may change, [from, to)
    };
    const Edit edits[] = {
        {"name", [](Header& x) { x.name = "Duck Hunt"; }, 0x01, 0x12},
        {"load", [](Header& x) { x.LoadH = 0x00; }, 0x14, 0x15},
        {"exec", [](Header& x) { x.ExeL = 0x12; }, 0x17, 0x18},
        {"joypad", [](Header& x) { x.joypad[3] = {true, 5, 3}; }, 0x23, 0x24},
    };
    for (const Edit& e : edits) {
        Header edited = h;
        e.apply(edited);
        const std::string made = make_header(edited, EU);
        // Each made header has the full kHeaderSize, so the byte loop can index both strings.
        ASSERT_EQ(made.size(), kHeaderSize);
        for (std::size_t i = 0; i < kHeaderSize; ++i) {
            if (i >= e.from && i < e.to) continue;
            EXPECT_EQ(made[i], original[i]) << e.what << " byte " << i;
        }
        // The edit must also change at least one byte, so a header that ignored the edit fails
        // here.
        EXPECT_NE(made, original) << e.what;
    }
    // A new header writes zeros where no field is.
    Header fresh = h;
    // With no kept bytes, make_header builds from the fields alone. The 0x50 bytes from 0x30 to
    // the end of the 0x80-byte header are all zero, so the comment text is gone.
    fresh.original.clear();
    EXPECT_EQ(make_header(fresh, EU).substr(0x30), std::string(0x50, '\0'));
}

// weigh_text adds weight for each set to the evidence, and verdict picks the set. With no text, or
// capitals only, the verdict falls to the Japanese set. The kana and picture cases use codes that
// are letters in the European set and must still weigh Japanese.
TEST(Detection, WhatTheTextTells) {
    struct Case {
        std::string name;
        ByteList text;
        CharSet set;
    };
    const Case cases[] = {
        {"no text at all", {}, JA},
        {"capitals only", {'H', 'E', 'L', 'L', 'O'}, JA},
        {"The Valley", {0x54, 0x98, 0x92, 0x20, 0x56, 0xA1, 0xB8, 0xB8, 0x92, 0xBD}, EU},
        {"ﾃﾞｰﾀ", {0xA3, 0xBE, 0x90, 0xA0}, JA},
        {"ﾊｲ ｲｲｴ ｶﾗ (short kana that spell fe, ee, to)", {0xAA, 0x92, 0x20, 0x92, 0x92, 0x94, 0x20, 0x96, 0xB7}, JA},
        {"ｹﾞｰﾑ ｵｰﾊﾞｰ", {0x99, 0xBE, 0x90, 0xB1, 0x20, 0x95, 0x90, 0xAA, 0xBE, 0x90}, JA},
        {"circle pieces of a picture", {0x99, 0x82, 0x87, 0x8C, 0x20, 0xB1, 0x20, 0x8D}, JA},
        {"Schön", {0x53, 0x9F, 0x98, 0xBA, 0xB0}, EU},
    };
    for (const Case& c : cases) {
        CharSetEvidence e;
        weigh_text(c.text, e);
        EXPECT_EQ(e.verdict(), c.set) << c.name << ": European " << e.european << ", Japanese " << e.japanese;
    }
}

TEST(Detection, TheChoiceOverridesTheText) {
    // A default header and one line record whose string holds European lower-case codes. The
    // automatic choice reads that text, while an explicit choice is used as it is.
    const std::string tape = make_header(Header{}) + str({0x0F, 0x00, 0x0A, 0x00, 0x85, 0x22, 0x54, 0x98,
                                                          0x92, 0x20, 0x56, 0xA1, 0xB8, 0x22, 0x0D, 0, 0});
    EXPECT_EQ(charset_for_reading(CharSetChoice::Automatic, bytes_of(tape)), EU);
    EXPECT_EQ(charset_for_reading(CharSetChoice::Japanese, bytes_of(tape)), JA);
    EXPECT_EQ(charset_for_reading(CharSetChoice::European, bytes_of(tape)), EU);
    // Whatever the file holds, the reading stays inside it.
    for (std::size_t cut = 0; cut <= tape.size(); ++cut) {
        (void)tape_charset_evidence(bytes_of(tape.substr(0, cut)));
    }
}

TEST(Detection, ChoiceWords) {
    EXPECT_EQ(parse_charset_choice("auto"), CharSetChoice::Automatic);
    EXPECT_EQ(parse_charset_choice("ja"), CharSetChoice::Japanese);
    EXPECT_EQ(parse_charset_choice("eu"), CharSetChoice::European);
    // Choice words are matched exactly, so a capitalised "EU" is not recognised.
    EXPECT_EQ(parse_charset_choice("EU"), std::nullopt);
    // When writing, the automatic choice means the Japanese set.
    EXPECT_EQ(charset_for_writing(CharSetChoice::Automatic), JA);
}

}  // namespace
