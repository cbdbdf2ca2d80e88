#pragma once
// The lines of a listing as the tokeniser reads them, one at a time: as the
// file holds them, with their "{XX}" escapes read, and normalised.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charset/charset.h"

namespace quenlo {

class ListingLines {
public:
    // A leading byte-order mark is skipped. CR, LF and CR LF end a line.
    ListingLines(std::string_view listing, CharSet set);

    // Moves to the next line; false after the last.
    bool next();

    // Reads `typed`, one line without its break, as the current line.
    void read(std::string_view typed);

    int number() const { return number_; }  // 1-based
    // The line as the file holds it, without its line break.
    std::string_view typed() const { return typed_; }
    // The line with its escapes read (the typed line when it holds none).
    std::string_view unescaped() const { return unescaped_; }
    // The unescaped line normalised: moji_change, kana_change, tabs as spaces.
    std::string_view normalised() const { return normalised_; }
    bool escaped() const { return !escapes_.empty(); }

    // Where a byte offset of the unescaped line stands in the typed line: a
    // begin inside the text of an escape is the escape's brace, an end inside
    // it the end of the escape.
    std::size_t typed_begin(std::size_t unescaped) const { return typed_at(unescaped, false); }
    std::size_t typed_end(std::size_t unescaped) const { return typed_at(unescaped, true); }

private:
    struct Escape {
        std::uint32_t typed;      // its brace in the typed line
        std::uint32_t unescaped;  // its text in the unescaped line
        std::uint32_t size;       // bytes of its text
    };
    std::size_t typed_at(std::size_t unescaped, bool end) const;
    std::size_t find_break(std::size_t pos);

    std::string_view listing_;
    CharSet set_;
    std::size_t pos_ = 0;
    std::size_t cr_ = 0;  // the next CR at or after the reading, or the size
    std::size_t lf_ = 0;
    int number_ = 0;
    std::string_view typed_;
    std::string_view unescaped_;
    std::string_view normalised_;
    std::vector<Escape> escapes_;
    std::string unescaped_buffer_;
    std::string normalised_buffer_;
};

}  // namespace quenlo
