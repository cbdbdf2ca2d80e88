// Library errors carry their kind and the facts that go with it, so that the
// windows and the command line can word them each in their own language.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>

#include "charset/error_text.h"
#include "charset/result.h"
#include "tape/file_io.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/tokeniser.h"

using namespace quenlo;

namespace {

// Views the string's bytes as unsigned values without copying.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Reads a file of the test data folder whole. A missing file fails the test and gives an empty
// string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QUENLO_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The error of a failed call, or of a reading that stopped early.
Error body_error(const std::string& listing) {
    // Builds with the default keyword table and set. If the build succeeds after all, the failure
    // is recorded and a default Error is returned, so the field comparisons fail instead of
    // reading an error that is not there.
    const Result<Bytes> r = make_body(listing, set_comand());
    EXPECT_FALSE(r.ok()) << listing;
    return r.ok() ? Error{} : r.error();
}

Error read_error(const std::string& file) {
    const Result<TapeRead> r = read_tape(bytes_of(file), set_comand());
    // A reading can fail outright, or succeed but carry a warning when it stopped early; either
    // one is returned as the error.
    if (!r) return r.error();
    EXPECT_TRUE(r->warning.has_value());
    // value_or keeps the test running with a default Error when no warning came.
    return r->warning.value_or(Error{});
}

TEST(Errors, CarryTheirKindAndWhere) {
    struct Case {
        const char* what;
        std::function<Error()> make;
        Error expected;
    };
    // Loaded once outside the table, so the case's lambda captures it by reference.
    const std::string second_type3 = fixture("type3_second.mzt");
    const Case cases[] = {
        {"a character without a code", [] { return body_error("10 END\n20 PRINT \"\u672C\""); },
         {.line = 2, .kind = ErrorKind::NoMz80Code, .basic_line = "20", .character = "\u672C"}},
        {"a kana outside a string", [] { return body_error("10 A=\uFF71"); },
         {.line = 1, .kind = ErrorKind::OnlyInText, .basic_line = "10", .character = "\uFF71"}},
        {"a byte that is not UTF-8", [] { return body_error("\n\n30 A\xC3"); },
         {.line = 3, .kind = ErrorKind::NotUtf8, .basic_line = "30", .number = 0xC3}},
        {"a line number above 65535", [] { return body_error("10 END\n99999 END"); },
         {.line = 2, .kind = ErrorKind::LineNumberTooLarge, .basic_line = "99999"}},
        {"a file shorter than a header", [] { return read_error(std::string(50, '\x02')); },
         {.kind = ErrorKind::NotTapeImage}},
        {"a cut line record", [] { return read_error(fixture("truncated_line.mzt")); },
         {.kind = ErrorKind::EndsInsideLineRecord, .byte = 138}},
        {"a second record of type 3", [&] { return read_error(second_type3); },
         {.kind = ErrorKind::NotRecordType, .record = 2, .number = 3}},
        {"a body over 65535 bytes",
         [] { return make_tape(Header{}, Bytes(kMaxBodySize + 1, 'A')).error(); },
         {.kind = ErrorKind::BodyTooLong, .number = kMaxBodySize + 1}},
        {"a missing file", [] { return read_file("/nonexistent/quenlo/x.mzt").error(); },
         {.kind = ErrorKind::CannotOpen, .os_error = ENOENT}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the case in each failure of its fields.
        SCOPED_TRACE(c.what);
        const Error e = c.make();
        EXPECT_EQ(e.kind, c.expected.kind);
        EXPECT_EQ(e.line, c.expected.line);
        EXPECT_EQ(e.basic_line, c.expected.basic_line);
        EXPECT_EQ(e.character, c.expected.character);
        EXPECT_EQ(e.record, c.expected.record);
        EXPECT_EQ(e.byte, c.expected.byte);
        EXPECT_EQ(e.number, c.expected.number);
        EXPECT_EQ(e.os_error, c.expected.os_error);
        // The sentence is the command line's; nothing is left in the old field.
        EXPECT_TRUE(e.message.empty()) << e.message;
    }
}

// code_point_name gives a U+ name with four hex digits for characters that cannot be seen when
// printed: spaces, tab, zero-width characters, variation selectors and DEL. It gives nothing for
// visible characters or empty text.
TEST(Errors, InvisibleCharactersAreNamedByCodePoint) {
    const struct {
        const char* character;
        std::optional<std::string> name;
    } cases[] = {
        {"\u3000", "U+3000"}, {"\t", "U+0009"},     {"\u200B", "U+200B"},
        {"\uFEFF", "U+FEFF"}, {"\uFE0F", "U+FE0F"}, {"\x7F", "U+007F"},
        {"\u672C", std::nullopt}, {"A", std::nullopt}, {"\u20AC", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(code_point_name(c.character), c.name) << c.character;
    Error e{.kind = ErrorKind::NoMz80Code, .basic_line = "40", .character = "\u3000"};
    // english_message puts that name in place of the character, so the ideographic space is
    // readable in the sentence.
    EXPECT_EQ(english_message(e), "BASIC line 40: the character U+3000 has no MZ80 code");
}

}  // namespace
