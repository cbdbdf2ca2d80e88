/*
 * Tests the tape image reader. detokenise_line lists the text of one BASIC line record through a
 * keyword table, and hex_listing prints a machine-code body. read_tape walks a whole image of
 * 128-byte headers and bodies into a TapeRead, which holds the listing, headers, BinDATA, warning,
 * trailing_bytes and replace_listing. Helpers build images in memory from a Header and body bytes,
 * or load fixture files from the QUENLO_TEST_DATA folder. Cases cover the decoding rules, how
 * reading stops on cut or odd files with the warning it gives, and that tables with long keyword
 * texts list the same.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "charset/error_text.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"

using namespace quenlo;

namespace {

using ByteList = std::vector<std::uint8_t>;

std::span<const std::uint8_t> bytes_of(const std::string& s) {
    // Views the string's bytes in place, so the span is valid only while s lives. Each caller uses
    // it at once.
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string fixture(const std::string& name) {
    // Reads the fixture whole in binary mode. A missing file fails the test and yields an empty
    // string.
    std::ifstream in(std::string(QUENLO_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string detokenised(const ByteList& text) {
    std::string out;
    // Lists one record's text with the usual table from set_comand into a fresh string.
    detokenise_line(text, set_comand(), out);
    return out;
}

// A BASIC header for the given body; the reader takes no length from it.
std::string basic_tape(const ByteList& body, const std::string& name = "T") {
    // make_header gives the 128-byte header, and the body bytes follow it directly.
    Header h;
    h.FileType = 2;
    h.name = name;
    h.length = static_cast<std::uint16_t>(body.size());
    h.LoadH = 0x06;
    h.LoadL = 0x48;
    return make_header(h) + std::string(body.begin(), body.end());
}

// The byte passed as LoadL becomes the high byte of the listed address: passing 0x00 and 0x12
// lists from 1200 in HeaderFieldsAndBinData. type defaults to 1.
std::string machine_tape(const ByteList& body, std::uint8_t LoadH, std::uint8_t LoadL, int type = 1) {
    Header h;
    h.FileType = type;
    h.name = "MC";
    h.LoadH = LoadH;
    h.LoadL = LoadL;
    return make_header(h) + std::string(body.begin(), body.end());
}

TapeRead read_ok(const std::string& file) {
    // On failure the English message goes into the test output and an empty TapeRead is returned,
    // so the caller's checks still run.
    Result<TapeRead> read = read_tape(bytes_of(file), set_comand());
    EXPECT_TRUE(read.ok()) << (read.ok() ? "" : english_message(read.error()));
    return read.ok() ? *read : TapeRead{};
}

}  // namespace

TEST(Detokeniser, TextOfOneLineRecord) {
    struct Case {
        const char* what;
        ByteList text;  // after the line number, closing 0x0D included
        std::string listing;
    };
    // Each case pairs the text after the line number with its expected listing, and the record's
    // CR stays as "\r". Keywords print with no added spaces, some bytes are dropped outside
    // strings but shown inside them, and an open string or comment ends with its record. DATA
    // lists keep characters up to a colon outside quotes.
    const Case cases[] = {
        {"tokens and a string", {0x85, 0x20, 0x22, 0x41, 0x22, 0x0D}, "PRINT \"A\"\r"},
        {"a colon ends a comment", {0x80, 0x20, 0x41, 0x3A, 0x85, 0x20, 0x31, 0x0D}, "REM A:PRINT 1\r"},
        {"no spaces are added", {0x85, 0x41, 0xB6, 0x31, 0x0D}, "PRINTA=1\r"},
        {"dropped outside", {0x41, 0x5E, 0x01, 0x7F, 0xDC, 0xA8, 0x42, 0x0D}, "AB\r"},
        {"inside a string", {0x22, 0x5E, 0xC0, 0x80, 0x85, 0xFF, 0x01, 0x22, 0x0D},
         "\"\u2191  \uFF65\u03C0\"\r"},
        {"a quote in a comment", {0x80, 0x22, 0x41, 0x3A, 0x85, 0x0D}, "REM\"A:PRINT\r"},
        {"a REM token inside a comment is a space", {0x80, 0x41, 0x80, 0x42, 0x0D}, "REMA B\r"},
        {"CURSOR and DEF FN", {0xF2, 0x31, 0x3A, 0x96, 0x41, 0x0D}, "CURSOR1:DEF FNA\r"},
        // A string or comment left open ends with its record.
        {"unclosed string", {0x85, 0x22, 0x41, 0x85, 0x0D}, "PRINT\"A\uFF65\r"},
        {"unclosed string, no CR", {0x22, 0x41}, "\"A"},
        {"unclosed comment", {0x80, 0x41, 0x85}, "REMA\uFF65"},
        // The constant pi in code is 0xFF.
        {"pi in code", {0x58, 0xBE, 0xFF, 0xBF, 0x31, 0x38, 0x30, 0x0D}, "X*\u03C0/180\r"},
        // DATA lists hold characters, not tokens.
        {"DATA with a minus", {0x81, 0x20, 0x31, 0x37, 0x2C, 0x2D, 0x34, 0x31, 0x0D}, "DATA 17,-41\r"},
        {"DATA with kana", {0x81, 0x91, 0x92, 0x2C, 0x90, 0x0D}, "DATA\uFF71\uFF72,\uFF70\r"},
        {"DATA ends at a colon", {0x81, 0x31, 0x3A, 0x85, 0xB1, 0x0D}, "DATA1:PRINT<>\r"},
        {"DATA: a quoted colon is text",
         {0x81, 0x22, 0x41, 0x3A, 0x91, 0x22, 0x2C, 0x91, 0x3A, 0x8F, 0x0D},
         "DATA\"A:\uFF71\",\uFF71:END\r"},
        {"DATA: 80 and C0 as a space, FF as pi", {0x81, 0x80, 0xC0, 0xFF, 0x5E, 0x0D}, "DATA  \u03C0\u2191\r"},
        {"DATA runs to the end of the record", {0x81, 0x22, 0x3A, 0x85}, "DATA\":\uFF65"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(detokenised(c.text), c.listing) << c.what;
}

TEST(Detokeniser, AppendsToWhatIsThere) {
    std::string out = "10 ";
    // detokenise_line appends, so a line number already in out stays in front of the text.
    detokenise_line(ByteList{0x8F, 0x0D}, set_comand(), out);
    EXPECT_EQ(out, "10 END\r");
}

TEST(HexListing, SixteenBytesALine) {
    ByteList twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back(static_cast<std::uint8_t>(i));
    ByteList sixteen(twenty.begin(), twenty.begin() + 16);
    struct Case {
        ByteList body;
        std::uint16_t load;
        std::string listing;
    };
    // Each line is a four-digit hex address, then up to sixteen upper-case hex bytes, with lines
    // joined by CR and no CR after the last. An empty body gives only the address. Addresses wrap
    // at 16 bits: 0xFFF8 + 16 = 0x10008, which lists as 0008.
    const Case cases[] = {
        {{}, 0x1200, "1200"},
        {{0xAB}, 0x0006, "0006 AB"},
        {sixteen, 0x1200, "1200 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"},
        {twenty, 0x1200,
         "1200 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r1210 10 11 12 13"},
        {twenty, 0xFFF8,
         "FFF8 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r0008 10 11 12 13"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex_listing(c.body, c.load), c.listing);
}

TEST(TapeReader, Fixtures) {
    struct Case {
        const char* tape;
        const char* listing;
        std::size_t headers;
    };
    const Case cases[] = {
        {"basic_hello.mzt", "basic_hello.listing", 1},
        {"basic_real.mzt", "basic_real.listing", 1},
        {"machine_20.mzt", "machine_20.listing", 1},
    };
    // Each fixture holds one record, so the whole listing must match its saved listing, replace
    // the current one and give no warning.
    for (const Case& c : cases) {
        const TapeRead read = read_ok(fixture(c.tape));
        EXPECT_EQ(read.listing, fixture(c.listing)) << c.tape;
        EXPECT_EQ(read.headers.size(), c.headers) << c.tape;
        EXPECT_TRUE(read.replace_listing) << c.tape;
        EXPECT_FALSE(read.warning) << c.tape;
    }
}

TEST(TapeReader, HeaderFieldsAndBinData) {
    const TapeRead basic = read_ok(fixture("basic_hello.mzt"));
    ASSERT_EQ(basic.headers.size(), 1u);
    const Header& h = basic.headers[0];
    EXPECT_EQ(h.FileType, 2);
    EXPECT_EQ(h.name, "HELLO");
    EXPECT_EQ(h.length, 24);
    EXPECT_EQ(h.LoadH, 0x06);
    EXPECT_EQ(h.LoadL, 0x48);
    // The joypad rows are read from the header as stored in the fixture.
    EXPECT_EQ(h.joypad[0], (JoyPadRow{true, 5, 3}));
    EXPECT_EQ(h.joypad[5], (JoyPadRow{false, 2, 1}));
    EXPECT_FALSE(basic.BinDATA);  // a BASIC image leaves BinDATA as it was

    const TapeRead mc = read_ok(fixture("machine_20.mzt"));
    ASSERT_TRUE(mc.BinDATA);
    EXPECT_EQ(mc.BinDATA->size(), 20u);
    EXPECT_EQ((*mc.BinDATA)[19], '\x13');

    // A machine record with no body still sets BinDATA, though empty, and lists only its address.
    const TapeRead empty = read_ok(machine_tape({}, 0x00, 0x12));
    EXPECT_EQ(empty.listing, "1200");
    ASSERT_TRUE(empty.BinDATA);
    EXPECT_TRUE(empty.BinDATA->empty());
}

TEST(TapeReader, SeveralRecords) {
    const TapeRead two = read_ok(fixture("two_records.mzt"));
    // Listings of consecutive BASIC records are joined.
    EXPECT_EQ(two.listing, fixture("basic_hello.listing") + "30 END\r");
    ASSERT_EQ(two.headers.size(), 2u);
    EXPECT_EQ(two.headers[1].name, "SECOND");

    // A record that is not BASIC ends the reading; its hex listing replaces
    // the lines read before.
    const TapeRead mixed = read_ok(fixture("basic_then_machine.mzt"));
    EXPECT_EQ(mixed.listing, fixture("machine_20.listing"));
    EXPECT_EQ(mixed.headers.size(), 2u);
    ASSERT_TRUE(mixed.BinDATA);
    EXPECT_EQ(mixed.BinDATA->size(), 20u);

    // The body of a machine-code record runs to the end: a BASIC header after
    // it is body bytes.
    const std::string mc_then_basic = machine_tape({1, 2}, 0, 0x12) + basic_tape({0, 0});
    const TapeRead one = read_ok(mc_then_basic);
    EXPECT_EQ(one.headers.size(), 1u);
    EXPECT_EQ(one.BinDATA->size(), 2u + 130u);
}

TEST(TapeReader, FileTypeAboveTwoAbandonsTheOpen) {
    // A first record of type 3 keeps nothing and asks the caller not to replace the listing.
    const TapeRead first = read_ok(machine_tape({1, 2, 3}, 0, 0x12, 3));
    EXPECT_FALSE(first.replace_listing);
    EXPECT_TRUE(first.headers.empty());
    EXPECT_FALSE(first.BinDATA);

    const TapeRead second = read_ok(fixture("type3_second.mzt"));
    EXPECT_FALSE(second.replace_listing);
    ASSERT_EQ(second.headers.size(), 1u);  // the first record still applies
    EXPECT_EQ(second.headers[0].name, "HELLO");
    ASSERT_TRUE(second.warning);
    // On a later record the earlier headers stay and the warning names the record and its type.
    EXPECT_EQ(english_message(*second.warning), "record 2 has the file type 3, which is not a tape record type (0, 1 or 2)");

    // The type byte is looked at before the header is complete.
    EXPECT_FALSE(read_ok(std::string("\xFF\x41", 2)).replace_listing);
}

TEST(TapeReader, EmptyAndTooShortFiles) {
    // An empty file is no error: it gives an empty listing that still replaces the current one.
    const TapeRead empty = read_ok("");
    EXPECT_TRUE(empty.replace_listing);
    EXPECT_EQ(empty.listing, "");
    EXPECT_TRUE(empty.headers.empty());

    // Files of 1 to 127 bytes, whatever they hold, fail as too short for a header.
    for (const std::string& file : {fixture("short.mzt"), std::string(1, '\x02'), std::string(127, '\0')}) {
        const Result<TapeRead> read = read_tape(bytes_of(file), set_comand());
        ASSERT_FALSE(read.ok()) << file.size();
        EXPECT_EQ(english_message(read.error()), "not a tape image: the file is shorter than a 128-byte header");
    }
}

TEST(TapeReader, StopsWhereTheFileEnds) {
    const std::string hello = fixture("basic_hello.mzt");
    const std::string first_line = "10 PRINT \"A\"\r";
    struct Case {
        const char* what;
        std::string file;
        std::string listing;
        std::string warning;
    };
    // The listing keeps only whole lines read before the cut, the warning gives the byte where
    // reading stopped, and no bytes count as trailing. Lengths 2 with one byte of line number ends
    // inside the record at 128.
    const Case cases[] = {
        {"inside the second line record", fixture("truncated_line.mzt"), first_line,
         "the file ends inside the line record at byte 138; the lines before it were read"},
        {"inside a record length", hello.substr(0, 139), first_line,
         "the file ends at byte 138 before the end marker of the BASIC program; the lines before it were read"},
        {"before the end marker", hello.substr(0, 150), fixture("basic_hello.listing"),
         "the file ends at byte 150 before the end marker of the BASIC program; the lines before it were read"},
        {"right after the header", hello.substr(0, 128), "",
         "the file ends at byte 128 before the end marker of the BASIC program; the lines before it were read"},
        {"a short record inside its line number", basic_tape({0x02, 0x00, 0x0A}), "",
         "the file ends inside the line record at byte 128; the lines before it were read"},
    };
    for (const Case& c : cases) {
        const TapeRead read = read_ok(c.file);
        EXPECT_EQ(read.listing, c.listing) << c.what;
        ASSERT_TRUE(read.warning) << c.what;
        EXPECT_EQ(english_message(*read.warning), c.warning) << c.what;
        EXPECT_TRUE(read.replace_listing) << c.what;
        EXPECT_EQ(read.trailing_bytes, 0u) << c.what;
    }
}

TEST(TapeReader, BytesTooFewForAHeaderAfterTheLastRecordAreLeftOut) {
    const std::string hello = fixture("basic_hello.mzt");  // 152 bytes
    const std::string listing = fixture("basic_hello.listing");
    struct Case {
        const char* what;
        std::string file;
        std::size_t trailing;
        std::string warning;
    };
    // Fewer than 128 bytes after the last complete record form no header. They are counted in
    // trailing_bytes and named in the warning, in its singular form for one byte, while the
    // listing is kept.
    const Case cases[] = {
        {"one pad byte 0x1A", hello + "\x1A", 1,
         "the byte at 152 after the last record is too short for a header and was left out"},
        {"a lone 0xFF", hello + "\xFF", 1,
         "the byte at 152 after the last record is too short for a header and was left out"},
        {"a block of pad bytes", hello + std::string(127, '\x1A'), 127,
         "the 127 bytes from byte 152 after the last record are too few for a header and were left out"},
        {"the start of a second header", hello + hello.substr(0, 100), 100,
         "the 100 bytes from byte 152 after the last record are too few for a header and were left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TapeRead read = read_ok(c.file);
        EXPECT_TRUE(read.replace_listing);
        EXPECT_EQ(read.listing, listing);
        EXPECT_EQ(read.headers.size(), 1u);
        EXPECT_EQ(read.trailing_bytes, c.trailing);
        ASSERT_TRUE(read.warning);
        EXPECT_EQ(english_message(*read.warning), c.warning);
    }
    // 128 bytes or more make a header: a type above 2 there is a real record,
    // which abandons the open as before.
    const TapeRead real = read_ok(hello + std::string(128, '\x1A'));
    EXPECT_FALSE(real.replace_listing);
    EXPECT_EQ(real.trailing_bytes, 0u);
    EXPECT_EQ(real.listing, listing);
    EXPECT_EQ(english_message(*real.warning), "record 2 has the file type 26, which is not a tape record type (0, 1 or 2)");
}

TEST(TapeReader, EveryCutOfATapeReadsAPrefixOfItsListing) {
    // Every prefix of a valid image: never past the end, and what is listed
    // is the whole lines before the cut.
    const std::string full = fixture("two_records.mzt");
    const std::string listing = read_ok(full).listing;
    // For every cut from 128 bytes up to one short of the whole, the listing is a prefix of the
    // full listing and ends on CR.
    for (std::size_t n = 128; n < full.size(); ++n) {
        const TapeRead read = read_ok(full.substr(0, n));
        EXPECT_EQ(listing.compare(0, read.listing.size(), read.listing), 0) << n;
        EXPECT_TRUE(read.listing.empty() || read.listing.back() == '\r') << n;
        // 152 is where the first record ends: a whole record, no warning.
        EXPECT_EQ(read.warning.has_value(), n != 152) << n;
    }
}

TEST(TapeReader, LineRecordsOfOddLengths) {
    // Lengths 1 to 4 read the line number and no text: no line break follows,
    // and the next two bytes are the next record length.
    const TapeRead shorts = read_ok(basic_tape(
        {0x01, 0x00, 0x0A, 0x00, 0x04, 0x00, 0x14, 0x00, 0x06, 0x00, 0x1E, 0x00, 0x8F, 0x0D, 0x00, 0x00}));
    EXPECT_EQ(shorts.listing, "10 20 30 END\r");
    EXPECT_FALSE(shorts.warning);

    // An unclosed string ends with its record: the next record is read in step.
    const TapeRead open = read_ok(basic_tape({0x08, 0x00, 0x0A, 0x00, 0x22, 0x41, 0x42, 0x0D,
                                              0x06, 0x00, 0x14, 0x00, 0x8F, 0x0D, 0x00, 0x00}));
    EXPECT_EQ(open.listing, "10 \"AB\r20 END\r");

    // Line numbers are shown as they are, unordered, up to 65535.
    const TapeRead numbers = read_ok(basic_tape(
        {0x06, 0x00, 0xFF, 0xFF, 0x8F, 0x0D, 0x06, 0x00, 0x00, 0x00, 0x8F, 0x0D, 0x00, 0x00}));
    EXPECT_EQ(numbers.listing, "65535 END\r0 END\r");
}

TEST(TapeReader, ByteFoundInsideStringsOfTheRecordNotBeyond) {
    // A record whose text holds a CR before its end: the CR shows, the rest
    // of the record is still read under the code rules.
    const TapeRead read = read_ok(basic_tape({0x09, 0x00, 0x0A, 0x00, 0x41, 0x0D, 0x8F, 0x42, 0x0D, 0x00, 0x00}));
    EXPECT_EQ(read.listing, "10 A\rENDB\r");
}

TEST(TapeReader, LongKeywordTextsReadTheSame) {
    // A keyword table with a text too long for the quick path must list the
    // same as the usual one wherever that text does not occur.
    KeywordTable long_cmd = set_comand();
    long_cmd[0x7E] = "A KEYWORD LONGER THAN SIXTEEN BYTES";
    // The longest text the quick path takes, 16 bytes, in the place of 0xFD.
    KeywordTable wide_cmd = set_comand();
    wide_cmd[0x7D] = "SIXTEEN BYTES 16";
    std::string wide_lines;
    std::uint32_t seed = 12345;
    // A linear congruential generator makes the text the same on every run, and bits 16 to 23 of
    // the state give each byte.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    ByteList body;
    // More than 64 KiB of records, the longest record possible among them.
    for (int line = 0; line < 5000; ++line) {
        ByteList text;
        const int length = line == 2500 ? 65535 - 5 : next() % 40;
        for (int i = 0; i < length; ++i) {
            std::uint8_t b = next();
            if (b == 0xFE) b = 0x22;
            text.push_back(b);
        }
        text.push_back(0x0D);
        const std::size_t size = text.size() + 4;
        // Length and line number are each stored low byte first.
        body.insert(body.end(), {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                                 static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(line >> 8)});
        body.insert(body.end(), text.begin(), text.end());
        std::string usual, slow;
        detokenise_line(text, set_comand(), usual);
        detokenise_line(text, long_cmd, slow);
        ASSERT_EQ(usual, slow) << line;
        // The expected listing for the wide table is built line by line as the line number, a
        // space and the detokenised text, so any 0xFD bytes use the 16-byte text.
        wide_lines += std::to_string(line & 0xFFFF) + " ";
        detokenise_line(text, wide_cmd, wide_lines);
    }
    // The body must exceed 131072 bytes, so reading has to get past several 64 KiB boundaries.
    ASSERT_GT(body.size(), 2u * 65536u);
    // A zero length after the last record is the program's end marker, so no warning is expected.
    body.push_back(0);
    body.push_back(0);
    const std::string tape = basic_tape(body);
    const Result<TapeRead> usual = read_tape(bytes_of(tape), set_comand());
    const Result<TapeRead> slow = read_tape(bytes_of(tape), long_cmd);
    ASSERT_TRUE(usual.ok() && slow.ok());
    EXPECT_EQ(usual->listing, slow->listing);
    EXPECT_FALSE(usual->warning);
    const Result<TapeRead> wide = read_tape(bytes_of(tape), wide_cmd);
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ(wide->listing, wide_lines);

    std::string out;
    // Where 0xFE does occur, the long text is listed whole.
    detokenise_line(ByteList{0xFE, 0x0D}, long_cmd, out);
    EXPECT_EQ(out, "A KEYWORD LONGER THAN SIXTEEN BYTES\r");
}
