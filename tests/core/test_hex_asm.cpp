/*
 * Tests the hex text helpers and assemble_hex. assemble_hex turns a listing of address-and-bytes
 * lines either into binary data, a load address and a rewritten listing with a checksum per line,
 * or into a refusal that names the line, address and field at fault. The tests also cover
 * checksum_start, which builds a start address from the two load-address texts, and
 * checksum_listing, which sums data in 128-byte blocks. The three message constants are the texts
 * expected with the Empty, ByteTooLarge and Done outcomes. After the ByteTooLarge text come the
 * address and the field at fault.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "mz80/hex_asm.h"
#include "mz80/hex_text.h"

using namespace quenlo;

namespace {

std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

const std::string kEmptyMessage = "テキストエリアにアドレスと機械語を\r入力してください";
const std::string kTooLarge = "FFより大きい数字があります\r";
const std::string kDone = "機械語作成終了しました";

}  // namespace

TEST(HexText, ValueOfLeadingHexDigits) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        const char* text;
        std::uint64_t value;
    };
    // The value is read from leading hex digits in either case and stops at the first other
    // character, a space included. More than 16 digits saturate at the largest 64-bit value rather
    // than wrap.
    const Case cases[] = {
        {"1FF", 0x1FF}, {"3EZ", 0x3E},  {"G", 0},    {"", 0},       {" 5", 0},
        {"ff", 0xFF},   {"aB", 0xAB},   {"0012", 0x12}, {"FFFFFFFFFFFFFFFF", kMax},
        {"10000000000000000", kMax},    {"123456789ABCDEF0123", kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(hex_value(c.text), c.value) << c.text;
    // hex_byte keeps the low 8 bits of that value.
    EXPECT_EQ(hex_byte("1FF"), 0xFF);
    EXPECT_EQ(hex_byte("3EZ"), 0x3E);
}

TEST(HexText, DigitsWithoutLeadingZeros) {
    // Uppercase digits with no leading zeros; zero still gives one digit.
    EXPECT_EQ(hex_digits(0), "0");
    EXPECT_EQ(hex_digits(6), "6");
    EXPECT_EQ(hex_digits(0x48), "48");
    EXPECT_EQ(hex_digits(0xABCDEF01u), "ABCDEF01");
}

TEST(HexAsm, Hex4KeepsTheLastFourDigits) {
    struct Case {
        long long n;
        const char* text;
    };
    // The low 16 bits as four uppercase digits: 0x12345 keeps 2345, and a negative number wraps,
    // so -1 gives FFFF.
    const Case cases[] = {{0, "0000"},       {0x1200, "1200"}, {0x12345, "2345"}, {0xF, "000F"},
                          {0xFFFF, "FFFF"},  {0x10000, "0000"}, {-1, "FFFF"},     {-0x10000, "0000"},
                          {0x7FFFFFFFFFFFFFFFLL, "FFFF"}};
    for (const Case& c : cases) EXPECT_EQ(Hex4(c.n), c.text) << c.n;
}

TEST(HexAsm, Assembly) {
    using O = Assembly::Outcome;
    struct Case {
        const char* what;
        std::string listing;
        O outcome;
        std::string message;
        std::optional<std::string> H, L;  // LoadAddH, LoadAddL
        std::string bytes;
        std::string written;
        int line = 0;
    };
    const std::string example = "1200 3E 01 C9\r1203 21 00 D0";
    // Each written line gets ": " and the sum of its bytes mod 256: 3E + 01 + C9 = 0x108 gives 08,
    // and 21 + 00 + D0 gives F1. Fed back in, this output assembles to the same result.
    const std::string written = "1200 3E 01 C9: 08\r1203 21 00 D0: F1\r";
    const std::string bytes("\x3E\x01\xC9\x21\x00\xD0", 6);
    // For a first address of 1200, LoadAddH is "00" and LoadAddL is "12": the low byte then the
    // high byte, two digits each, so 120 gives "20" and "01". Empty and remark-only lines are
    // dropped from the output, while a line of spaces is kept with a checksum of 00.
    const Case cases[] = {
        {"the example", example, O::Done, kDone, "00", "12", bytes, written},
        {"its own output again", written, O::Done, kDone, "00", "12", bytes, written},
        {"a remark is dropped", "1200 3E 01 C9:start", O::Done, kDone, "00", "12", "\x3E\x01\xC9",
         "1200 3E 01 C9: 08\r"},
        {"address only", "1200", O::Done, kDone, "00", "12", "", "1200: 00\r"},
        {"empty lines and remark lines", "\r:note\r1200 01\r\r", O::Done, kDone, "00", "12", "\x01",
         "1200 01: 01\r"},
        {"lower case", "1200 3e 0a", O::Done, kDone, "00", "12", "\x3E\x0A", "1200 3E 0A: 48\r"},
        {"double space", "1210 3E  01", O::Done, kDone, "10", "12", "\x3E\x01", "1210 3E  01: 3F\r"},
        {"each line follows on from the one before", "1200 00\r1201 01", O::Done, kDone, "00", "12",
         std::string("\x00\x01", 2), "1200 00: 00\r1201 01: 01\r"},
        {"addresses wrap from FFFF to 0000", "FFFE 01 02\r0000 03", O::Done, kDone, "FE", "FF", "\x01\x02\x03",
         "FFFE 01 02: 03\r0000 03: 03\r"},
        {"a byte-order mark is ignored", "\xEF\xBB\xBF" "1200 3E", O::Done, kDone, "00", "12", "\x3E",
         "1200 3E: 3E\r"},
        {"one-digit bytes", "1200 1 A", O::Done, kDone, "00", "12", "\x01\x0A", "1200 1 A: 0B\r"},
        {"the sum is taken mod 256", "1200 FF FF", O::Done, kDone, "00", "12", "\xFF\xFF",
         "1200 FF FF: FE\r"},
        {"CR LF and LF", "1200 01\r\n1201 02\n1202 03", O::Done, kDone, "00", "12", "\x01\x02\x03",
         "1200 01: 01\r1201 02: 02\r1202 03: 03\r"},
        {"TAB is a space", "1200\t01", O::Done, kDone, "00", "12", "\x01", "1200 01: 01\r"},
        // The first field is the address, also after leading spaces.
        {"leading spaces", "  1200 3E", O::Done, kDone, "00", "12", "\x3E", "  1200 3E: 3E\r"},
        // The load address is the first address, as a number.
        {"three-digit address", "120 01", O::Done, kDone, "20", "01", "\x01", "120 01: 01\r"},
        {"address-only first line", "1200\r1200 21", O::Done, kDone, "00", "12", "\x21",
         "1200: 00\r1200 21: 21\r"},
        {"first line without an address", ":x\r\r  \r1200 01", O::Done, kDone, "00", "12", "\x01",
         "  : 00\r1200 01: 01\r"},
        {"no address anywhere", "\r:x", O::Done, kDone, std::nullopt, std::nullopt, "", ""},
        {"empty", "", O::Empty, kEmptyMessage, std::nullopt, std::nullopt, "", ""},
        {"byte above FF", "1200 3E 100", O::ByteTooLarge, kTooLarge + "1200 100", "00", "12", "", "", 1},
        {"field shown as written", "1200 01\r\n1201 02\r\n1202 fff0", O::ByteTooLarge,
         kTooLarge + "1202 FFF0", "00", "12", "", "", 3},
        {"more than 16 hex digits", "1200\n1200 123456789ABCDEF01",
         O::ByteTooLarge, kTooLarge + "1200 123456789ABCDEF01", "00", "12", "", "", 2},
    };
    // line counts from 1, with CR LF taken as one break; it stays 0 unless a ByteTooLarge case
    // names a line.
    for (const Case& c : cases) {
        const Assembly a = assemble_hex(c.listing);
        EXPECT_EQ(a.outcome, c.outcome) << c.what;
        EXPECT_EQ(a.message, c.message) << c.what;
        EXPECT_EQ(a.LoadAddH, c.H) << c.what;
        EXPECT_EQ(a.LoadAddL, c.L) << c.what;
        EXPECT_EQ(a.BinDATA, c.bytes) << c.what;
        EXPECT_EQ(a.listing, c.written) << c.what;
        EXPECT_EQ(a.line, c.line) << c.what;
    }
}

TEST(HexAsm, RefusalsNameTheLineTheAddressAndTheField) {
    using O = Assembly::Outcome;
    struct Case {
        const char* what;
        std::string listing;
        O outcome;
        int line;
        std::string address, field;
        unsigned expected;  // for a gap or an overlap
        std::optional<std::string> H, L;
    };
    // A three-digit field is NotAByte below 100 and ByteTooLarge from 100 up. For a gap or an
    // overlap, expected is where the line should have begun: 1200 plus three bytes gives 1203. The
    // load address comes from the first valid address even when a later line is refused, and stays
    // empty when the first address is bad.
    const Case cases[] = {
        {"not hex", "1200 3E 01 C9\n1203 G9", O::NotAByte, 2, "1203", "G9", 0, "00", "12"},
        {"a comma between bytes", "1200 3E,01", O::NotAByte, 1, "1200", "3E,01", 0, "00", "12"},
        {"three digits below 100", "1200 001", O::NotAByte, 1, "1200", "001", 0, "00", "12"},
        {"hex then other", "1200 3EZ", O::NotAByte, 1, "1200", "3EZ", 0, "00", "12"},
        {"the address-colon form", "1200: 3E 01 C9", O::AddressColon, 1, "1200", " 3E 01 C9", 0, "00", "12"},
        {"the address-colon form without a space", "1200 3E\r\n1201:01", O::AddressColon, 2, "1201", "01", 0,
         "00", "12"},
        {"a gap", "1200 3E 01 C9\r1300 00", O::AddressGap, 2, "1300", "1300", 0x1203, "00", "12"},
        {"a gap after a line without bytes", "1200\r1201 00", O::AddressGap, 2, "1201", "1201", 0x1200, "00", "12"},
        {"an overlap", "1200 3E 01 C9\r1201 00", O::AddressOverlap, 2, "1201", "1201", 0x1203, "00", "12"},
        {"past FFFF without wrapping", "FFFF 01\r10000 02", O::BadAddress, 2, "10000", "10000", 0, "FF", "FF"},
        {"an address that is not hex", "G200 00", O::BadAddress, 1, "G200", "G200", 0, std::nullopt, std::nullopt},
        {"a five-digit address", "12345 01", O::BadAddress, 1, "12345", "12345", 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Assembly a = assemble_hex(c.listing);
        EXPECT_EQ(a.outcome, c.outcome);
        EXPECT_EQ(a.line, c.line);
        EXPECT_EQ(a.address, c.address);
        EXPECT_EQ(a.field, c.field);
        EXPECT_EQ(a.expected, c.expected);
        EXPECT_EQ(a.LoadAddH, c.H);
        EXPECT_EQ(a.LoadAddL, c.L);
        // A refusal leaves no data and no written listing.
        EXPECT_EQ(a.BinDATA, "");
        EXPECT_EQ(a.listing, "");
    }
    // What the tool writes back for a line without bytes reads again as it.
    const Assembly again = assemble_hex("1200: 00\r1200 3E: 3E");
    EXPECT_EQ(again.outcome, O::Done);
    EXPECT_EQ(again.BinDATA, "\x3E");
}

TEST(HexAsm, ChecksumStartTakesTheFieldsWhole) {
    // The result is the second field times 256 plus the first, each read whole and not cut to a
    // byte. So "1FF" as the second field gives 0x1FF00, and as the first it adds 0x1FF to 0x1200.
    EXPECT_EQ(checksum_start("00", "12"), 0x1200);
    EXPECT_EQ(checksum_start("0", "12"), 0x1200);
    EXPECT_EQ(checksum_start("00", "1FF"), 0x1FF00);
    EXPECT_EQ(checksum_start("1FF", "12"), 0x13FF);
    EXPECT_EQ(checksum_start("", "ZZ"), 0);
}

TEST(HexAsm, ChecksumListing) {
    // Builds n bytes from a generator, so the cases can state long data briefly.
    auto run = [](std::size_t n, std::uint8_t (*byte)(std::size_t)) {
        std::string data;
        for (std::size_t i = 0; i < n; ++i) data += static_cast<char>(byte(i));
        return data;
    };
    const std::string ff128 = run(128, [](std::size_t) -> std::uint8_t { return 0xFF; });
    const std::string ramp200 = run(200, [](std::size_t i) { return static_cast<std::uint8_t>(i); });
    const std::string ones129 = run(129, [](std::size_t) -> std::uint8_t { return 1; });
    struct Case {
        const char* what;
        std::string data;
        long long start;
        std::string listing;
    };
    // One line per 128-byte block: its start and end addresses through Hex4, then the block's sum.
    // A full block's line ends in CR and a shorter last block's does not. 128 bytes of FF sum to
    // 0x7F80; from FFC0 the end, FFC0 + 7F, wraps to 003F; and a start of 1FF00 shows as FF00.
    const Case cases[] = {
        {"no bytes", "", 0x1200, ""},
        {"one byte", "\x07", 0x1200, "1200 - 1200 = 0007"},
        {"one full block", ff128, 0x1200, "1200 - 127F = 7F80\r"},
        {"a single byte after a block", ones129, 0x1200, "1200 - 127F = 0080\r1280 - 1280 = 0001"},
        // 0..127 sums to 1FC0, 128..199 to 2DFC.
        {"two blocks", ramp200, 0x1200, "1200 - 127F = 1FC0\r1280 - 12C7 = 2DFC"},
        {"past FFFF", ff128, 0xFFC0, "FFC0 - 003F = 7F80\r"},
        {"a start beyond 16 bits", "\x01", 0x1FF00, "FF00 - FF00 = 0001"},
    };
    for (const Case& c : cases) EXPECT_EQ(checksum_listing(bytes_of(c.data), c.start), c.listing) << c.what;
}
