#include "tape/tokeniser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charset/chr_table.h"
#include "charset/normalise.h"
#include "charset/utf8.h"
#include "tape/analysis.h"
#include "tape/listing_lines.h"

namespace quenlo {
namespace {

// Whether the tokeniser takes the characters of `typed`, one line as the
// user typed it.
bool line_is_taken(std::string_view typed, const LineAnalyser& analyser) {
    std::string buffer;
    LineAnalysis analysis;
    analyser.analyse_normalised(normalise_line(typed, analyser.charset(), buffer), kBytesOnly, analysis);
    return std::none_of(analysis.problems.begin(), analysis.problems.end(), [](const Problem& p) {
        return p.kind == ProblemKind::NoCode || p.kind == ProblemKind::NotInCode;
    });
}

// The character of a refused line as the user typed it (あ, not the ｱ the
// normalisation made of it): the last character of the shortest beginning of
// the line that is refused too. Reading is left to right, so no character
// before the refused one is refused in a shorter beginning.
std::optional<std::string> typed_character(std::string_view typed, const LineAnalyser& analyser) {
    std::vector<std::size_t> ends;  // the end of each character
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t length = std::max<std::size_t>(utf8_decode(typed.substr(i)).length, 1);
        i = std::min(typed.size(), i + length);
        ends.push_back(i);
    }
    if (ends.empty() || line_is_taken(typed, analyser)) return std::nullopt;
    // The first character whose beginning of the line is refused.
    std::size_t low = 0, high = ends.size() - 1;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (line_is_taken(typed.substr(0, ends[mid]), analyser)) low = mid + 1;
        else high = mid;
    }
    const std::size_t begin = low == 0 ? 0 : ends[low - 1];
    return std::string(typed.substr(begin, ends[low] - begin));
}

}  // namespace

Result<Bytes> make_body(std::string_view listing, const KeywordTable& cmd, CharSet set) {
    // Each line is read with its "{XX}" escapes (a listing sent through
    // plain-ASCII channels) and normalised by itself: no escape stands for a
    // line break and no rewrite of the normalisation reaches across one.
    ListingLines lines(listing, set);
    const LineAnalyser analyser(cmd, set);
    Bytes body;
    body.reserve(listing.size() + 2);
    LineAnalysis analysis;
    while (lines.next()) {
        const int listing_line = lines.number();
        // Spaces at the end of a line are kept: the reader shows a line's
        // spaces as the record holds them, so dropping one here would change
        // the bytes of a tape that is opened and saved unchanged.
        analyser.analyse_normalised(lines.normalised(), kBytesOnly, analysis);
        const auto error = std::find_if(analysis.problems.begin(), analysis.problems.end(),
                                        [](const Problem& p) { return is_error(p.kind); });
        if (error != analysis.problems.end()) {
            Error e = error->error;
            if (!e.character.empty()) {
                if (auto typed = typed_character(lines.unescaped(), analyser)) e.character = *typed;
            }
            e.line = listing_line;
            if (e.kind != ErrorKind::LineNumberTooLarge) {
                e.basic_line = analysis.number > kMaxLineNumber ? analysis.number_text
                                                                : std::to_string(analysis.number);
            }
            return e;
        }
        if (!analysis.stored()) continue;
        const std::size_t length = analysis.record_size();
        if (!fits_in_body(body.size(), length)) {
            return Error{.line = listing_line, .kind = ErrorKind::ProgramTooLong};
        }
        const unsigned long number = analysis.number;
        const char head[4] = {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                              static_cast<char>(number & 0xFF), static_cast<char>(number >> 8)};
        body.append(head, 4).append(analysis.text).push_back('\r');
    }
    body += '\0';
    body += '\0';
    return body;
}

Result<Bytes> make_tape(Header header, std::string_view body, CharSet set) {
    if (body.size() > kMaxBodySize) {
        return Error{.kind = ErrorKind::BodyTooLong, .number = body.size()};
    }
    header.length = static_cast<std::uint16_t>(body.size());
    Bytes tape = make_header(header, set);
    tape += body;
    return tape;
}

}  // namespace quenlo
