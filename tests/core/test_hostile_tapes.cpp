// Tape images nobody should have written: lengths that point past the end,
// type bytes above 2, 0xFF everywhere, strings left open, empty bodies and
// files at and beyond the 16 MiB limit. Each gives its one result, and the
// large ones are read in one pass (a quadratic reading would not finish).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "charset/error_text.h"
#include "tape/file_io.h"
#include "tests/support/test_files.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/tokeniser.h"

using namespace quenlo;
namespace fs = std::filesystem;

namespace {

std::string hostile(const std::string& name) {
    std::ifstream in(std::string(QUENLO_TEST_DATA) + "/hostile/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string raw(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

std::string header(int type, const std::string& name = "T", std::uint8_t LoadH = 0x06, std::uint8_t LoadL = 0x48) {
    Header h;
    h.FileType = type;
    h.name = name;
    h.LoadH = LoadH;
    h.LoadL = LoadL;
    return make_header(h);
}

// The file in a buffer of exactly its size, so that a read past its end is a
// read outside the allocation (AddressSanitizer reports it).
Result<TapeRead> read_exact(const std::string& file) {
    const std::vector<std::uint8_t> exact(file.begin(), file.end());
    return read_tape(exact, set_comand());
}

TapeRead read_ok(const std::string& file) {
    Result<TapeRead> r = read_exact(file);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : english_message(r.error()));
    return r.ok() ? *r : TapeRead{};
}

std::vector<std::string> names(const TapeRead& read) {
    std::vector<std::string> out;
    for (const Header& h : read.headers) out.push_back(h.name);
    return out;
}

std::string warning_of(const TapeRead& read) { return read.warning ? english_message(*read.warning) : ""; }

std::string not_a_tape_type(int record, int type) {
    return "record " + std::to_string(record) + " has the file type " + std::to_string(type) +
           ", which is not a tape record type (0, 1 or 2)";
}

std::string cut_in_record(std::size_t at) {
    return "the file ends inside the line record at byte " + std::to_string(at) +
           "; the lines before it were read";
}

std::string cut_before_marker(std::size_t at) {
    return "the file ends at byte " + std::to_string(at) +
           " before the end marker of the BASIC program; the lines before it were read";
}

// What one hostile image must give.
struct Expected {
    std::string listing;  // checked only where the listing replaces the editor's
    std::vector<std::string> names;
    bool replace_listing;
    std::string warning;  // empty: none
};

void expect_read(const std::string& what, const std::string& file, const Expected& e) {
    SCOPED_TRACE(what);
    const TapeRead read = read_ok(file);
    EXPECT_EQ(read.replace_listing, e.replace_listing);
    if (e.replace_listing) {
        EXPECT_EQ(read.listing, e.listing);
    }
    EXPECT_EQ(names(read), e.names);
    EXPECT_EQ(warning_of(read), e.warning);
    EXPECT_FALSE(read.BinDATA);
}

using quenlo::testing::bytes_read_so_far;

}  // namespace

TEST(HostileTapes, FixturesGiveTheirResults) {
    struct Case {
        const char* file;
        Expected expected;
    };
    const Case cases[] = {
        {"length_past_end.mzt", {"10 PRINT \"A\"\r", {"CUT"}, true, cut_in_record(138)}},
        {"length_past_end_first.mzt", {"", {"CUT"}, true, cut_in_record(128)}},
        {"type_above_2_after_good.mzt", {"", {"HELLO", "SECOND"}, false, not_a_tape_type(3, 255)}},
        {"all_ff.mzt", {"", {}, false, not_a_tape_type(1, 255)}},
        {"unclosed_last_line.mzt", {"10 PRINT \"A\"\r20 PRINT\"A:B\r", {"OPEN"}, true, ""}},
        {"end_marker_only.mzt", {"", {"EMPTY"}, true, ""}},
    };
    for (const Case& c : cases) expect_read(c.file, hostile(c.file), c.expected);
}

TEST(HostileTapes, RecordLengthsAtAndPastTheEnd) {
    const std::string end10 = raw({0x06, 0x00, 0x0A, 0x00, 0x8F, 0x0D});  // 10 END
    struct Case {
        const char* what;
        std::string body;
        Expected expected;
    };
    const Case cases[] = {
        {"one byte more than the file holds", raw({0x07, 0x00, 0x0A, 0x00, 0x8F, 0x0D}),
         {"", {"T"}, true, cut_in_record(128)}},
        {"the last record ends with the file", end10, {"10 END\r", {"T"}, true, cut_before_marker(134)}},
        {"half an end marker", end10 + raw({0x00}), {"10 END\r", {"T"}, true, cut_before_marker(134)}},
        {"65535 after a good line", end10 + raw({0xFF, 0xFF, 0x14, 0x00}) + std::string(100, '\x85'),
         {"10 END\r", {"T"}, true, cut_in_record(134)}},
        {"a length of 1 at the very end", end10 + raw({0x01, 0x00}),
         {"10 END\r", {"T"}, true, cut_in_record(134)}},
        {"past the end in the second BASIC record",
         end10 + raw({0x00, 0x00}) + header(2, "TWO") + raw({0x08, 0x00, 0x14, 0x00, 0x8F, 0x0D}),
         {"10 END\r", {"T", "TWO"}, true, cut_in_record(264)}},
    };
    for (const Case& c : cases) expect_read(c.what, header(2) + c.body, c.expected);
}

TEST(HostileTapes, TypeAboveTwoAfterGoodRecords) {
    const std::string good = header(2, "GOOD") + raw({0x06, 0x00, 0x0A, 0x00, 0x8F, 0x0D, 0x00, 0x00});
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> names;
        int type;
    };
    const Case cases[] = {
        {"a whole header of type 3", good + header(3, "BAD") + raw({0x00, 0x00}), {"GOOD"}, 3},
        {"type 0x80 after two good records", good + good + header(0x80, "BAD"), {"GOOD", "GOOD"}, 0x80},
        {"a type byte 0xFF where a header should start, header-long", good + raw({0xFF}) + std::string(127, '\0'),
         {"GOOD"}, 0xFF},
        {"0xFF padding after the end marker", good + std::string(300, '\xFF'), {"GOOD"}, 0xFF},
    };
    for (const Case& c : cases) {
        const int record = static_cast<int>(c.names.size()) + 1;
        expect_read(c.what, c.file, {"", c.names, false, not_a_tape_type(record, c.type)});
    }
}

TEST(HostileTapes, FFEverywhere) {
    // As a whole file: the first type byte abandons the open at once.
    for (std::size_t size : {std::size_t{1}, std::size_t{127}, std::size_t{128}, std::size_t{129},
                             std::size_t{65536}, kMaxFileSize}) {
        expect_read("0xFF x " + std::to_string(size), std::string(size, '\xFF'),
                    {"", {}, false, not_a_tape_type(1, 255)});
    }

    // Behind a BASIC header: 256 records of 65535 bytes, each line 65535 and
    // 65531 bytes of 0xFF (pi in code, no CR), then a length the rest of the
    // file cannot hold.
    const std::size_t body = kMaxFileSize - kHeaderSize;
    const TapeRead basic = read_ok(header(2) + std::string(body, '\xFF'));
    ASSERT_TRUE(basic.replace_listing);
    const std::string pi = "\u03C0";
    EXPECT_EQ(basic.listing.size(), 256u * (6u + 65531u * pi.size()));
    EXPECT_EQ(basic.listing.substr(0, 6 + 2 * pi.size()), "65535 " + pi + pi);
    EXPECT_EQ(basic.listing.find('\r'), std::string::npos);
    EXPECT_EQ(warning_of(basic), cut_in_record(kHeaderSize + 256u * 65535u));

    // Behind a machine-code header: every byte in the hex listing.
    const TapeRead mc = read_ok(header(1, "MC", 0x00, 0x12) + std::string(body, '\xFF'));
    ASSERT_TRUE(mc.BinDATA);
    EXPECT_EQ(mc.BinDATA->size(), body);
    const std::size_t lines = (body + 15) / 16;
    EXPECT_EQ(mc.listing.size(), lines * 4 + body * 3 + (lines - 1));
    EXPECT_EQ(mc.listing.substr(0, 10), "1200 FF FF");
    EXPECT_FALSE(mc.warning);
}

TEST(HostileTapes, StringsAndCommentsLeftOpenEndWithTheirRecord) {
    const std::string marker = raw({0x00, 0x00});
    struct Case {
        const char* what;
        std::string body;
        std::string listing;
        std::string warning;
    };
    const Case cases[] = {
        // Carried over, the string would take the end marker and the header
        // after it as text.
        {"a string, then the end marker and another record",
         raw({0x08, 0x00, 0x0A, 0x00, 0x85, 0x22, 0x41, 0x0D}) + marker + header(2, "NEXT") +
             raw({0x06, 0x00, 0x14, 0x00, 0x8F, 0x0D}) + marker,
         "10 PRINT\"A\r20 END\r", ""},
        // Carried over, the string would be closed by the next record's
        // length byte (0x22) and read that record out of step.
        {"a string, then a record 0x22 bytes long",
         raw({0x08, 0x00, 0x0A, 0x00, 0x85, 0x22, 0x41, 0x0D, 0x22, 0x00, 0x14, 0x00, 0x8F}) + std::string(28, ' ') +
             raw({0x0D}) + marker,
         "10 PRINT\"A\r20 END" + std::string(28, ' ') + "\r", ""},
        {"a string without its CR", raw({0x07, 0x00, 0x0A, 0x00, 0x22, 0x41, 0x42}) + marker, "10 \"AB", ""},
        {"a comment without a colon", raw({0x08, 0x00, 0x0A, 0x00, 0x80, 0x22, 0x85, 0x0D}) + marker,
         "10 REM\"\uFF65\r", ""},
        {"a quote opened in a DATA list", raw({0x09, 0x00, 0x0A, 0x00, 0x81, 0x22, 0x3A, 0x85, 0x0D}) + marker,
         "10 DATA\":\uFF65\r", ""},
        {"the file ends inside the open string", raw({0x20, 0x00, 0x0A, 0x00, 0x22, 0x41, 0x42}), "",
         cut_in_record(128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TapeRead read = read_ok(header(2) + c.body);
        EXPECT_EQ(read.listing, c.listing);
        EXPECT_EQ(warning_of(read), c.warning);
    }

    // What the tokeniser writes for an open string in the last line reads
    // back as typed.
    const Result<Bytes> body = make_body("10 PRINT \"A\"\r20 PRINT \"AB:C", set_comand());
    ASSERT_TRUE(body.ok()) << english_message(body.error());
    EXPECT_EQ(read_ok(header(2) + *body).listing, "10 PRINT \"A\"\r20 PRINT \"AB:C\r");
}

TEST(HostileTapes, BodiesOfOnlyTheEndMarker) {
    const std::string marker = raw({0x00, 0x00});
    struct Case {
        const char* what;
        std::string file;
        Expected expected;
    };
    Header claims;
    claims.name = "CLAIMS";
    claims.length = 5000;  // the reader takes no length from the header
    const Case cases[] = {
        {"one record", header(2, "E") + marker, {"", {"E"}, true, ""}},
        {"a length field that claims more", make_header(claims) + marker, {"", {"CLAIMS"}, true, ""}},
        {"twice", header(2, "A") + marker + header(2, "B") + marker, {"", {"A", "B"}, true, ""}},
        {"then a good record", header(2, "A") + marker + header(2, "B") + raw({0x06, 0x00, 0x0A, 0x00, 0x8F, 0x0D}) + marker,
         {"10 END\r", {"A", "B"}, true, ""}},
        {"then three stray bytes", header(2, "E") + marker + raw({0x01, 0x02, 0x03}),
         {"", {"E"}, true, "the 3 bytes from byte 130 after the last record are too few for a header and were left out"}},
    };
    for (const Case& c : cases) expect_read(c.what, c.file, c.expected);
}

TEST(HostileTapes, SixteenMiBOfTheSmallestRecordsReadInOnePass) {
    // Records of 4 bytes (a line number, no text) and of 5 (a quote that
    // opens a string no byte closes): millions of lines, each standing alone.
    struct Case {
        const char* what;
        std::string text;  // the record's text after its line number
    };
    const Case cases[] = {{"line numbers only", ""}, {"a quote each", "\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t record = 4 + c.text.size();
        const std::size_t count = (kMaxFileSize - kHeaderSize - 2) / record;
        std::string file = header(2);
        file.reserve(kMaxFileSize);
        std::size_t expected = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned line = static_cast<unsigned>(i & 0xFFFF);
            file += raw({static_cast<int>(record), 0x00, static_cast<int>(line & 0xFF), static_cast<int>(line >> 8)});
            file += c.text;
            expected += std::to_string(line).size() + 1 + c.text.size();
        }
        file += raw({0x00, 0x00});
        ASSERT_LE(file.size(), kMaxFileSize);
        const TapeRead read = read_ok(file);
        EXPECT_EQ(read.listing.size(), expected);
        const std::string first_two = "0 " + c.text + "1 " + c.text;
        EXPECT_EQ(read.listing.substr(0, first_two.size()), first_two);
        EXPECT_FALSE(read.warning);
    }
}

TEST(HostileTapes, AFileBeyond16MiBIsRefusedWithoutBeingRead) {
    const fs::path dir = fs::temp_directory_path() / ("quenlo_hostile_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path huge = dir / "huge.mzt";
    {
        std::ofstream out(huge, std::ios::binary);
        out << header(2);
    }
    fs::resize_file(huge, kMaxFileSize + 1);  // sparse: no 16 MiB written

    const std::optional<long long> before = bytes_read_so_far();
    const Result<Bytes> r = read_file(huge);
    const std::optional<long long> after = bytes_read_so_far();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(english_message(r.error()), "the file is larger than 16 MiB");
    if (before && after) {
        EXPECT_LT(*after - *before, 64 * 1024) << "bytes read to refuse the file";
    }

    // One byte less is read whole: the zeros after the header are an end
    // marker, then a header of type 0 (its name 16 NUL characters, one per
    // byte) whose body runs to the end.
    fs::resize_file(huge, kMaxFileSize);
    const Result<Bytes> whole = read_file(huge);
    ASSERT_TRUE(whole.ok());
    const TapeRead read = read_ok(*whole);
    EXPECT_EQ(names(read), (std::vector<std::string>{"T", std::string(16, '\0')}));
    ASSERT_TRUE(read.BinDATA);
    EXPECT_EQ(read.BinDATA->size(), kMaxFileSize - 2 * kHeaderSize - 2);
    fs::remove_all(dir);
}
