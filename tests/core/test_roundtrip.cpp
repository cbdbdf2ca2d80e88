// Round trips over generated listings: what the tokeniser writes, the reader
// reads back as the normalised listing, and the listing read from a body
// tokenises to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "charset/error_text.h"
#include "charset/chr_table.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/tokeniser.h"

using namespace quenlo;

namespace {

// A piece of a listing as typed, and as it reads back once normalised.
struct Piece {
    std::string typed;
    std::string normal;
};

class ListingGenerator {
public:
    explicit ListingGenerator(unsigned seed) : rng_(seed), cmd_(set_comand()) {
        for (int code = 0; code < 256; ++code) {
            const std::string_view text = chr(code);
            // CR ends a line; quotes, colons and the ampersand of the escapes
            // are placed by the generator itself.
            if (text.empty() || text == "\r" || text == "\"" || text == ":" || text == "&") {
                continue;
            }
            text_chars_.push_back({std::string(text), std::string(text)});
        }
        // Kana as an input method types them.
        const Piece kana[] = {
            {"\u304B", "\uFF76"},          {"\u30AB", "\uFF76"},          // か カ
            {"\u304C", "\uFF76\uFF9E"},    {"\u30AC", "\uFF76\uFF9E"},    // が ガ
            {"\u3071", "\uFF8A\uFF9F"},    {"\u30D1", "\uFF8A\uFF9F"},    // ぱ パ
            {"\u3089", "\uFF97"},          {"\u30ED", "\uFF9B"},          // ら ロ
            {"\u30F4", "\uFF73\uFF9E"},    {"\u30FC", "\uFF70"},          // ヴ ー
            {"\u3002", "\uFF61"},          {"\u30A2", "\uFF71"},          // 。 ア
            {"a", "A"},                    {"\uFF5A", "Z"},               // a ｚ
            {"\uFF11", "1"},               {"&HC7", "&hc7"},
        };
        for (const auto& k : kana) text_chars_.push_back(k);
        for (int index = 2; index < 129; ++index) {
            if (!cmd_[index].empty()) keywords_.push_back(cmd_[index]);
        }
    }

    const KeywordTable& cmd() const { return cmd_; }

    // A listing of a few lines: as typed, and as it reads back.
    Piece listing() {
        Piece out;
        const int lines = pick(1, 12);
        for (int i = 0; i < lines; ++i) {
            Piece statement;
            do statement = this->statement();
            while (!acceptable(statement.normal));
            // Spaces at the end of a line stay; a tab is one.
            if (chance(5)) add(statement, Piece{chance(2) ? "\t" : " ", " "});
            const int number = pick(0, 65535);
            const std::string digits = std::to_string(number);
            out.typed += (chance(4) ? "00" : "") + digits + " " + statement.typed;
            out.typed += line_ends_[pick(0, 2)];
            out.normal += digits + " " + statement.normal + "\r";
        }
        return out;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int one_in) { return pick(1, one_in) == 1; }

    template <class T>
    const T& any(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(pick(0, static_cast<int>(v.size()) - 1))];
    }

    static void add(Piece& to, const Piece& p) {
        to.typed += p.typed;
        to.normal += p.normal;
    }
    static void add(Piece& to, const std::string& same) { add(to, Piece{same, same}); }

    // Normalisation would change these where the generator put them apart
    // ("G0" + "T0").
    static bool acceptable(const std::string& normal) {
        if (normal.empty()) return false;
        for (const char* m : {"G0T0", "GOT0", "G0TO", "P0KE"}) {
            if (normal.find(m) != std::string::npos) return false;
        }
        return true;
    }

    Piece text(int max, std::string_view banned) {
        Piece out;
        const int n = pick(0, max);
        for (int i = 0; i < n; ++i) {
            const Piece& c = any(text_chars_);
            if (c.normal.find_first_of(banned) != std::string::npos) continue;
            add(out, c);
        }
        return out;
    }

    // Code: keywords, names, numbers, operators, π and the escapes. Letters
    // and digits of neighbouring pieces are kept apart by a space, so no REM
    // or DATA forms by chance.
    Piece code() {
        Piece out;
        const int n = pick(0, 6);
        for (int i = 0; i < n; ++i) {
            Piece p;
            switch (pick(0, 6)) {
                case 0:
                case 1: {
                    const std::string& k = any(keywords_);
                    p = {chance(2) ? lower(k) : k, k};
                    break;
                }
                case 2: p = {"x1", "X1"}; break;
                case 3: p = {std::to_string(pick(0, 999)), ""}; p.normal = p.typed; break;
                case 4: p = {std::string(1, "(),;#+*"[pick(0, 6)]), ""}; p.normal = p.typed; break;
                case 5: p = {"\u03C0", "\u03C0"}; break;
                default: {
                    // In code the escapes keep their upper case.
                    const char* escapes[] = {"&hc7", "&HCA", "&hD6", "&Hd7", "&hd8", "&hf9"};
                    p.typed = escapes[pick(0, 5)];
                    p.normal = upper(p.typed);
                }
            }
            if (!out.normal.empty() && alnum(out.normal.back()) && alnum(p.normal.front())) {
                add(out, " ");
            } else if (chance(3)) {
                add(out, " ");
            }
            add(out, p);
        }
        return out;
    }

    Piece statement() {
        Piece out;
        const int segments = pick(1, 4);
        for (int s = 0; s < segments; ++s) {
            if (s > 0) add(out, ":");
            const bool last = s == segments - 1;
            switch (pick(0, 4)) {
                case 0: add(out, code()); break;
                case 1: {
                    add(out, code());
                    add(out, "\"");
                    add(out, text(8, "\""));
                    // An unclosed string can only end the statement.
                    if (!last || chance(3)) add(out, "\"");
                    else return out;
                    add(out, code());
                    break;
                }
                case 2: {
                    add(out, Piece{chance(2) ? "rem" : "REM", "REM"});
                    add(out, text(10, ":"));
                    break;
                }
                case 3: {
                    add(out, code());
                    add(out, Piece{chance(2) ? "data" : "DATA", "DATA"});
                    const int items = pick(0, 3);
                    for (int i = 0; i < items; ++i) {
                        if (i > 0) add(out, ",");
                        if (chance(2)) {
                            add(out, "\"");
                            add(out, text(5, "\""));
                            add(out, "\"");
                        } else {
                            add(out, text(5, ":\","));
                        }
                    }
                    break;
                }
                default: {
                    // Signs between the keywords, as characters of the code.
                    const std::string signs = "!#$%'()*+,-./;<=>?@[\\]";
                    const int n = pick(1, 3);
                    for (int i = 0; i < n; ++i) add(out, std::string(1, signs[pick(0, static_cast<int>(signs.size()) - 1)]));
                }
            }
        }
        return out;
    }

    static bool alnum(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }
    static std::string lower(std::string s) {
        for (char& c : s) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return s;
    }
    static std::string upper(std::string s) {
        for (char& c : s) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return s;
    }

    std::mt19937 rng_;
    KeywordTable cmd_;
    std::vector<Piece> text_chars_;
    std::vector<std::string> keywords_;
    const std::vector<std::string> line_ends_ = {"\r", "\n", "\r\n"};
};

std::span<const std::uint8_t> bytes_of(const Bytes& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.data()), b.size()};
}

TEST(RoundTrip, TapesReadBackAsTheNormalisedListingAndBodiesAreStable) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        ListingGenerator gen(seed);
        const Piece listing = gen.listing();
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + listing.typed);

        const auto body = make_body(listing.typed, gen.cmd());
        ASSERT_TRUE(body.ok()) << english_message(body.error()) << " (line " << body.error().line << ")";
        Header header;
        header.name = "ROUNDTRIP";
        const auto tape = make_tape(header, *body);
        ASSERT_TRUE(tape.ok()) << english_message(tape.error());

        const auto read = read_tape(bytes_of(*tape), gen.cmd());
        ASSERT_TRUE(read.ok()) << english_message(read.error());
        EXPECT_FALSE(read->warning.has_value());
        ASSERT_EQ(read->headers.size(), 1u);
        EXPECT_EQ(read->headers[0].length, body->size());
        EXPECT_EQ(read->listing, listing.normal);

        const auto again = make_body(read->listing, gen.cmd());
        ASSERT_TRUE(again.ok()) << english_message(again.error());
        EXPECT_EQ(*again, *body);
    }
}

// A character that cannot be stored, put anywhere a listing holds text, is
// refused on its line; the lines before it do not matter.
TEST(RoundTrip, AnUnstorableCharacterIsRefusedOnItsLine) {
    const std::string bad[] = {"\u672C", "\u3000", "^", "~", "\x01", "\u263A"};
    for (unsigned seed = 1; seed <= 100; ++seed) {
        ListingGenerator gen(seed);
        const Piece listing = gen.listing();
        // Count the lines of the normal form (CR only) and spoil the last one
        // at its end, which is inside a string, comment, DATA list or code.
        std::string normal = listing.normal;
        const auto lines = static_cast<int>(std::count(normal.begin(), normal.end(), '\r'));
        std::string spoiler = bad[seed % std::size(bad)];
        // An apostrophe and an ideographic space are typed for one space.
        if (normal[normal.size() - 2] == '\'' && spoiler == "\u3000") spoiler = "^";
        normal.insert(normal.size() - 1, spoiler);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + normal);
        const auto body = make_body(normal, gen.cmd());
        ASSERT_FALSE(body.ok());
        EXPECT_EQ(body.error().line, lines);
        EXPECT_NE(english_message(body.error()).find("BASIC line "), std::string::npos);
    }
}

}  // namespace
