/*
 * Tests the 128-byte tape header: its byte layout from make_header, reading it back with
 * read_header, the 17-byte name field's encoding and decoding, the load address a header gets, and
 * how looks_like_tape recognises a tape. It also checks the joypad helpers, which pack one row
 * into a header byte, parse decimal text and map matrix positions to keys and names. bytes_of
 * views a string's bytes for the functions that take a span. hex_of turns bytes into spaced hex,
 * so a failing comparison shows which byte differs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "settings/joypad.h"
#include "tape/header.h"

using namespace quenlo;

namespace {

std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string hex_of(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty()) out += ' ';
        // High nibble then low in uppercase, one space between bytes: the bytes 0x2C 0x01 become
        // "2C 01".
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

}  // namespace

TEST(Header, MakeHeaderLaysOutEveryField) {
    Header h;
    h.FileType = 1;
    h.name = "HELLO";
    h.length = 300;
    h.LoadH = 0x00;
    h.LoadL = 0x12;
    h.ExeH = 0x34;
    h.ExeL = 0x56;
    h.joypad[0] = {true, 5, 3};
    h.joypad[15] = {false, 2, 1};

    // The layout traced: byte 0 is the type; bytes 1 to 17 are the name field, ending in CR; 18
    // and 19 hold the length; 20 to 23 hold LoadH, LoadL, ExeH and ExeL in that order; 24 to 31
    // are zero; 32 to 47 hold one joypad byte per row; 48 to 127 are zero.
    std::string expected;
    expected += '\x01';
    expected += std::string("HELLO\r", 6) + std::string(10, '\0') + "\r";
    expected += std::string("\x2C\x01", 2);          // 300, low byte first
    expected += std::string("\x00\x12\x34\x56", 4);  // LoadH LoadL ExeH ExeL
    expected += std::string(8, '\0');
    // joypad[0] = {true, 5, 3} packs to 0x80 + 3*16 + 5 = 0xB5, and joypad[15] sits 15 bytes later
    // as 0x12.
    expected += '\xB5';
    expected += std::string(14, '\0');
    expected += '\x12';
    expected += std::string(80, '\0');
    ASSERT_EQ(expected.size(), kHeaderSize);
    EXPECT_EQ(hex_of(make_header(h)), hex_of(expected));
}

TEST(Header, LoadAddressForTheHeader) {
    struct Case {
        int type;
        const char *high_field_low_byte, *low_field_high_byte;
        std::uint8_t LoadH, LoadL;
    };
    // For type 2 the fields are ignored. Other types take each field's leading hex digits through
    // their low 8 bits, so "1FF" gives 0xFF, " 5" gives 0 because the space stops the digits, and
    // "G" or an empty field gives 0.
    const Case cases[] = {
        {2, "00", "12", 0x06, 0x48},   // BASIC loads at 4806 whatever the fields show
        {2, "", "", 0x06, 0x48},
        {1, "00", "12", 0x00, 0x12},
        {0, "1FF", "3EZ", 0xFF, 0x3E},  // low 8 bits of the leading hex digits
        {1, "", "G", 0x00, 0x00},
        {1, " 5", "ab", 0x00, 0xAB},
    };
    for (const Case& c : cases) {
        const auto [h, l] = header_load_address(c.type, c.high_field_low_byte, c.low_field_high_byte);
        EXPECT_EQ(h, c.LoadH) << c.type << " " << c.high_field_low_byte;
        EXPECT_EQ(l, c.LoadL) << c.type << " " << c.low_field_high_byte;
    }
}

TEST(Header, NameFieldKeepsWholeCharactersWithinSixteenBytes) {
    struct Case {
        std::string name;
        std::string kept;  // the bytes of the field before its CR
    };
    // The field is 17 bytes: the name's bytes, then CR and zero padding when they are fewer than
    // 16, with byte 16 always CR. Lower case is raised. When every character has a machine code
    // the codes are stored; when any lacks one, the name goes in as UTF-8, cut at the last whole
    // character within 16 bytes.
    const Case cases[] = {
        {"", ""},
        {"HELLO", "HELLO"},
        {"hello", "HELLO"},                         // the machine shows no lower case
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},   // exactly 16: no CR before the last
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},  // 17: cut to 16
        {"ｱｲｳｴｵ", "\x91\x92\x93\x94\x95"},           // kana as their codes
        {"ABCDEFGHIJKLMN日", "ABCDEFGHIJKLMN\x70"},  // 日 has a code too
        // A character without a code: the name as UTF-8, cut at a whole character.
        {"ABCDEFGHIJKLMN本", "ABCDEFGHIJKLMN"},     // 14 + 3 bytes
        {"ABCDEFGHIJKLM本", "ABCDEFGHIJKLM本"},     // 13 + 3: ends exactly at 16
        {"ABCDEFGHIJKL\U0001F600", "ABCDEFGHIJKL\U0001F600"},
        {"ABCDEFGHIJKLM\U0001F600", "ABCDEFGHIJKLM"},  // a 4-byte character across the cut
        {std::string(20, '\x80'), std::string(16, '\x80')},  // not UTF-8: cut where it stands
    };
    for (const Case& c : cases) {
        const std::string& expected = c.kept;
        const Bytes field = encode_name(c.name);
        ASSERT_EQ(field.size(), kNameFieldSize) << c.name;
        EXPECT_EQ(field.substr(0, expected.size()), expected) << c.name;
        // A 16-byte name has no CR before byte 16, so only the final CR is checked for it.
        if (expected.size() < 16) {
            EXPECT_EQ(field[expected.size()], '\r') << c.name;
            EXPECT_EQ(field.substr(expected.size() + 1, 15 - expected.size()),
                      std::string(15 - expected.size(), '\0'))
                << c.name;
        }
        EXPECT_EQ(field[16], '\r') << c.name;
    }
}

TEST(Header, NameFieldDecoding) {
    auto field = [](std::string bytes) {
        // Pads to the full 17 bytes, so each case spells out only its start.
        bytes.resize(kNameFieldSize, '\0');
        return bytes;
    };
    struct Case {
        std::string field;
        std::string name;
    };
    // Decoding stops at the first CR or after 16 bytes. The later cases fail as UTF-8 and are
    // decoded one byte at a time, so a cut or invalid sequence gives one character per byte.
    const Case cases[] = {
        {field("ABC\r"), "ABC"},
        {field(std::string("ABCDEFGHIJKLMNOP") + "Q"), "ABCDEFGHIJKLMNOP"},  // 17th never shows
        {field("AB\rCD\r"), "AB"},
        {field("\r"), ""},
        // Valid UTF-8 with a multi-byte character reads as UTF-8.
        {field("\xEF\xBD\xB1\r"), "ｱ"},
        {field("ｱｲｳｴｵ\r"), "ｱｲｳｴｵ"},
        // Otherwise MZ80 text: one table text per code, a code without one as
        // the character whose code point is the byte.
        {field("\xC1" "A\r"), "\u2590A"},
        {field("\xEF\xBD\r"), "\u23A1\uFF9D"},          // a cut sequence
        {field("\xC0\x80\r"), "\u00C0\u0080"},          // codes without a character
        {field("\xED\xA0\x80\r"), "\u2572\uFF80\u0080"},  // surrogate
        // Sixteen bytes without CR whose last character would need the 17th.
        {std::string("ABCDEFGHIJKLMN\xE6\x97") + "\xA5", "ABCDEFGHIJKLMN\u23BD\uFF77"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_name(bytes_of(c.field)), c.name) << hex_of(c.field);
    }
}

// Every name must decode to a non-empty prefix of itself. "日本語のなまえ" is stored as UTF-8 because one
// of its characters has no code. Five 3-byte characters fill 15 bytes and a sixth would need 18,
// so five come back.
TEST(Header, EveryNameQuenloWritesReadsBackAsWritten) {
    const std::string names[] = {"", "HELLO", "GAME 2", "ゲーム", "ｹﾞｰﾑ", "日本語のなまえ",
                                 "ABCDEFGHIJKLMNOPQRS", "\U0001F177\U0001F152\U0001F177\U0001F152"};
    for (const std::string& name : names) {
        const std::string back = decode_name(bytes_of(encode_name(name)));
        // Whole, or its beginning when it takes more than 16 bytes.
        EXPECT_FALSE(back.empty() && !name.empty()) << name;
        EXPECT_EQ(name.compare(0, back.size(), back), 0) << name << " reads back as " << back;
    }
    // Every character here has a code, so the name returns whole.
    EXPECT_EQ(decode_name(bytes_of(encode_name("ｹﾞｰﾑ"))), "ｹﾞｰﾑ");
    EXPECT_EQ(decode_name(bytes_of(encode_name("日本語のなまえ"))), "日本語のな");
}

TEST(Header, ReadBackGivesTheFieldsMakeHeaderWasGiven) {
    std::vector<Header> headers(3);
    headers[0].FileType = 2;
    headers[0].name = "HELLO";
    headers[0].length = 12;
    headers[0].LoadH = 0x06;
    headers[0].LoadL = 0x48;
    headers[1].FileType = 1;
    headers[1].name = "ｱｲｳ";
    headers[1].length = 0xFFFF;
    headers[1].LoadH = 0xFF;
    headers[1].LoadL = 0x01;
    headers[1].ExeH = 0x80;
    headers[1].ExeL = 0x7F;
    // PA stays within 0 to 9 and PB within 0 to 7, so each row fits its bits and reads back
    // unchanged.
    for (int r = 0; r < 16; ++r) headers[1].joypad[r] = {r % 2 == 0, r % 10, r % 8};
    // headers[2] keeps every other field at its default, the empty name included.
    headers[2].FileType = 0;
    for (const Header& h : headers) {
        const Bytes bytes = make_header(h);
        // read_header also keeps the raw bytes in original, which must equal what was made. It is
        // cleared before comparing because h never sets it.
        std::optional<Header> back = read_header(bytes_of(bytes));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->original, bytes);
        back->original.clear();
        EXPECT_EQ(*back, h) << h.name;
    }
}

// read_header refuses fewer than 128 bytes but accepts any type byte, here 7, unlike
// looks_like_tape below.
TEST(Header, ReadHeaderNeedsAllBytesAndTakesAnyType) {
    Bytes bytes = make_header(Header{});
    bytes[0] = 7;
    EXPECT_FALSE(read_header(bytes_of(bytes).first(127)));
    EXPECT_FALSE(read_header({}));
    const auto h = read_header(bytes_of(bytes));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->FileType, 7);
}

TEST(JoyPad, HeaderByteOfARow) {
    struct Case {
        JoyPadRow row;
        std::uint8_t byte;
    };
    // The byte is 128 for USE plus 16 times PB plus PA, with only the total kept to its low 8
    // bits. So PA 16 adds 0x10, and 128 + 8*16 wraps to 0.
    const Case cases[] = {
        {{true, 5, 3}, 0xB5},
        {{false, 2, 1}, 0x12},
        {{false, 0, 0}, 0x00},
        {{true, 15, 7}, 0xFF},
        {{false, 16, 0}, 0x10},   // PA beyond 15 runs into the PB bits
        {{true, 0, 8}, 0x00},     // 128 + 128 kept to 8 bits
        {{false, -1, 0}, 0xFF},   // a sum below 0 kept to 8 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joypad_byte(c.row), c.byte) << c.row.USE << " " << c.row.PA << " " << c.row.PB;
    }
}

TEST(JoyPad, EveryByteSplitsAndPacksBack) {
    // Every byte value splits into USE from bit 7, PB from bits 4 to 6 and PA from bits 0 to 3,
    // and packs back to the same byte.
    for (int b = 0; b < 256; ++b) {
        const JoyPadRow row = joypad_row(static_cast<std::uint8_t>(b));
        EXPECT_EQ(row.USE, (b & 0x80) != 0);
        EXPECT_EQ(row.PB, (b >> 4) & 7);
        EXPECT_EQ(row.PA, b & 15);
        EXPECT_EQ(joypad_byte(row), b);
    }
}

TEST(JoyPad, DecimalValueOfText) {
    struct Case {
        const char* text;
        long long value;
    };
    // The value is an optional sign followed by leading digits. Any other character, including a
    // leading space, ends the number, and too many digits saturate at LLONG_MAX or LLONG_MIN.
    const Case cases[] = {
        {"5", 5},     {"14pt", 14}, {"abc", 0}, {"", 0},     {"007", 7},
        {" 5", 0},    {"-3", -3},   {"+4", 4},  {"-", 0},    {"3.9", 3},
        {"99999999999999999999999", LLONG_MAX}, {"-99999999999999999999999", LLONG_MIN},
        {"9223372036854775807", LLONG_MAX},     {"-9223372036854775808", LLONG_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(decimal_value(c.text), c.value) << c.text;
}

TEST(JoyPad, MatrixHasSeventyEightKeys) {
    int keys = 0;
    // The scan goes one past the grid on every side, so positions outside the matrix are also
    // shown not to be keys. (8, 2) and (9, 4) are not keys, though (9, 3) is.
    for (int pa = -1; pa <= 10; ++pa) {
        for (int pb = -1; pb <= 8; ++pb) keys += is_matrix_key(pa, pb) ? 1 : 0;
    }
    EXPECT_EQ(keys, 78);
    EXPECT_FALSE(is_matrix_key(8, 2));
    EXPECT_FALSE(is_matrix_key(9, 4));
    EXPECT_TRUE(is_matrix_key(9, 3));
    EXPECT_EQ(key_picture_index(5, 3), 53);
}

namespace {

TEST(Header, ATapeIsKnownByItsFirstHeader) {
    Header basic;
    basic.name = "HELLO";
    const std::string made = make_header(basic);
    // Unlike read_header, a tape needs type 1 or 2 and a CR somewhere in the 17-byte name field,
    // so 17 letters fail while 16 letters then CR pass. Bytes after the first 128 are allowed.
    const struct {
        const char* what;
        std::string bytes;
        bool tape;
    } cases[] = {
        {"a BASIC header", made, true},
        {"a header and its body", made + "\x0A\x00", true},
        {"a machine-code header", std::string(1, '\x01') + made.substr(1), true},
        {"a binary header: type 0 is no program", std::string(1, '\x00') + made.substr(1), false},
        {"a type above 2", std::string(1, '\x03') + made.substr(1), false},
        {"one byte short", made.substr(0, 127), false},
        {"no 0x0D in the name field", std::string(1, '\x02') + std::string(17, 'A') + made.substr(18), false},
        {"a name of 16 bytes ends in the field's last byte", std::string(1, '\x02') + std::string(16, 'A') + "\r" + made.substr(18), true},
        {"a text listing", "10 PRINT \"HELLO\"\r20 END\r" + std::string(120, ' '), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(looks_like_tape(bytes_of(c.bytes)), c.tape) << c.what;
}

TEST(JoyPadKeys, EveryMatrixKeyHasANameAndOnlyThose) {
    int named = 0;
    // The same grid as the matrix count, so a name exists exactly where a key does.
    for (int pa = -1; pa <= 10; ++pa)
        for (int pb = -1; pb <= 8; ++pb) {
            const bool key = is_matrix_key(pa, pb);
            EXPECT_EQ(!key_name(pa, pb).empty(), key) << pa << "," << pb;
            named += key ? 1 : 0;
        }
    EXPECT_EQ(named, 78);
    EXPECT_EQ(key_name(2, 0), "Q");
    EXPECT_EQ(key_name(9, 1), "SPACE");
    EXPECT_EQ(key_name(8, 0), "SHIFT L");
    EXPECT_EQ(key_name(1, 5), "G1");
    EXPECT_EQ(key_name(9, 7), "G25");
}

}  // namespace
