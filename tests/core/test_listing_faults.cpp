// Listings and line records that used to read or build differently from
// what they hold: each case is the input and the listing, body or refusal
// it must give.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "charset/error_text.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/tokeniser.h"

using namespace quenlo;

namespace {

using ByteList = std::vector<std::uint8_t>;

// A line record: length, line number, text, 0x0D.
std::string rec(unsigned number, const std::string& text) {
    const std::size_t length = text.size() + 5;
    std::string r{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                  static_cast<char>(number & 0xFF), static_cast<char>(number >> 8)};
    return r + text + "\r";
}

const std::string kEnd(2, '\0');

std::string listing_of(const std::string& text, const KeywordTable& cmd) {
    std::string out;
    detokenise_line(ByteList(text.begin(), text.end()), cmd, out);
    return out;
}

std::string body_or_refusal(const std::string& listing) {
    const Result<Bytes> body = make_body(listing, set_comand());
    return body ? *body : "refused: " + english_message(body.error());
}

// The listing of a BASIC body as the reader shows it.
std::string listed(const std::string& body) {
    Header h;
    std::string tape = make_header(h) + body;
    const Result<TapeRead> read = read_tape({reinterpret_cast<const std::uint8_t*>(tape.data()), tape.size()},
                                            set_comand());
    return read ? read->listing : "unreadable";
}

}  // namespace

TEST(ListingFaults, ADataListEndsAtACarriageReturnInsideItsRecord) {
    // The usual table and one whose long text takes the other reading path.
    KeywordTable long_cmd = set_comand();
    long_cmd[0x7E] = "A KEYWORD LONGER THAN SIXTEEN BYTES";
    struct Case {
        const char* what;
        std::string text;  // a record's text after its line number
        std::string listing;
    };
    const Case cases[] = {
        {"a CR, then PRINT as a token", "\x81 1\r\x85 1\r", "DATA 1\rPRINT 1\r"},
        {"a CR inside quotes ends it too", "\x81\"A\r\x85\r", "DATA\"A\rPRINT\r"},
        {"a colon still ends it", "\x81 1:\x85\r", "DATA 1:PRINT\r"},
        {"a comment, as before", "\x80 A\r\x85\r", "REM A\rPRINT\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listing_of(c.text, set_comand()), c.listing);
        EXPECT_EQ(listing_of(c.text, long_cmd), c.listing);
    }
}

TEST(ListingFaults, BlankAndEmptyLinesRoundTrip) {
    struct Case {
        const char* what;
        std::string listing;
        std::string body;
    };
    const Case cases[] = {
        {"only spaces after the number", "10   \r20 END\r", rec(20, "\x8F") + kEnd},
        {"only a tab after the number", "10 \t\r", kEnd},
        {"only spaces, no number", "   \r20 END\r", rec(20, "\x8F") + kEnd},
        {"a number and its space: an empty record", "10 \r20 END\r", rec(10, "") + rec(20, "\x8F") + kEnd},
        {"a number alone", "10\r", kEnd},
        {"a space alone", " \r", kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(body_or_refusal(c.listing), c.body);
    }
    // An empty line record (length 5), as other tools write it, lists as its
    // number and a space and is written back the same.
    const std::string body = rec(10, "") + rec(20, "\x8F") + rec(30, "") + kEnd;
    EXPECT_EQ(listed(body), "10 \r20 END\r30 \r");
    EXPECT_EQ(body_or_refusal(listed(body)), body);
}

TEST(ListingFaults, BuildingTheListingOfABuiltTapeGivesTheSameTape) {
    const char* listings[] = {
        "10 PRINT \"\uFF27" "0T0\"",                 // Ｇ0T0
        "10 PRINT \"\uFF27\uFF10\uFF34\uFF10\"",     // Ｇ０Ｔ０
        "10 \uFF50" "0KE 1,2",                       // ｐ0KE
        "10 PRINT \"g0t0 G0TO got0 P0KE\"",
        "10 REM \uFF27" "0T0",
        "10 DATA \uFF27" "0T0,\uFF50" "0KE",
    };
    for (const char* listing : listings) {
        SCOPED_TRACE(listing);
        const std::string first = body_or_refusal(listing);
        ASSERT_EQ(first.rfind("refused", 0), std::string::npos) << first;
        EXPECT_EQ(body_or_refusal(listed(first)), first);
    }
}

TEST(ListingFaults, RefusalsNameTheCharacterAsTyped) {
    struct Case {
        const char* listing;
        std::string message;
        int line;
    };
    const std::string outside = " cannot stand outside a string, comment or DATA list";
    const Case cases[] = {
        {"10 A=\u3042", "BASIC line 10: the character \"\u3042\"" + outside, 1},          // あ, not ｱ
        {"10 END\r20 \u30AC=1", "BASIC line 20: the character \"\u30AC\"" + outside, 2},  // ガ, not ｶ
        {"10 X=1:\u30A2", "BASIC line 10: the character \"\u30A2\"" + outside, 1},         // ア
        {"10 PRINT \"\u672C\"", "BASIC line 10: the character \"\u672C\" has no MZ80 code", 1},
        // Characters that show nothing are named by their code point.
        {"10 PRINT \"A\u00A0B\"", "BASIC line 10: the character U+00A0 has no MZ80 code", 1},
        {"10 PRINT \"A\u00ADB\"", "BASIC line 10: the character U+00AD has no MZ80 code", 1},
        {"10 PRINT \"A\u2028B\"", "BASIC line 10: the character U+2028 has no MZ80 code", 1},
        {"10 PRINT \"A\u2060B\"", "BASIC line 10: the character U+2060 has no MZ80 code", 1},
        {"10 PRINT \"E\u0301\"", "BASIC line 10: the character U+0301 has no MZ80 code", 1},
        {"10 REM \u3000", "BASIC line 10: the character U+3000 has no MZ80 code", 1},
        {"10 A=1\u200B", "BASIC line 10: the character U+200B has no MZ80 code", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        const Result<Bytes> body = make_body(c.listing, set_comand());
        ASSERT_FALSE(body);
        EXPECT_EQ(english_message(body.error()), c.message);
        EXPECT_EQ(body.error().line, c.line);
    }
}
