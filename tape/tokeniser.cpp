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
#include "tape/text_io.h"

namespace quenlo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line ends of a text. Each of CR and LF is searched again only once the
// reading has passed it, so the text is read once whichever ends it uses.
class LineEnds {
public:
    explicit LineEnds(std::string_view text)
        : text_(text), cr_(find('\r', 0)), lf_(find('\n', 0)) {}

    // The first CR or LF at or after `pos`, or the size of the text.
    std::size_t next(std::size_t pos) {
        if (cr_ < pos) cr_ = find('\r', pos);
        if (lf_ < pos) lf_ = find('\n', pos);
        return std::min(cr_, lf_);
    }

private:
    std::size_t find(char c, std::size_t pos) const {
        const auto at = text_.find(c, pos);
        return at == std::string_view::npos ? text_.size() : at;
    }

    std::string_view text_;
    std::size_t cr_;
    std::size_t lf_;
};

// The `index`-th line (1-based) of `text`, lines ended as LineEnds ends them.
std::string_view nth_line(std::string_view text, int index) {
    LineEnds ends(text);
    std::size_t pos = 0;
    for (int line = 1; pos <= text.size(); ++line) {
        const std::size_t brk = ends.next(pos);
        if (line == index) return text.substr(pos, brk - pos);
        if (brk == text.size()) break;
        pos = brk + 1;
        if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return {};
}

// Whether the tokeniser takes the characters of `typed`, one line as the
// user typed it.
bool line_is_taken(std::string_view typed, const LineAnalyser& analyser) {
    std::string normalised = kana_change(moji_change(typed, analyser.charset()));
    for (char& c : normalised) {
        if (c == '\t') c = ' ';
    }
    LineAnalysis analysis;
    analyser.analyse_normalised(normalised, kBytesOnly, analysis);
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
    if (listing.starts_with(kByteOrderMark)) listing.remove_prefix(kByteOrderMark.size());
    // The "{XX}" escapes of a listing sent through plain-ASCII channels.
    std::string unescaped;
    if (listing.find('{') != std::string_view::npos) {
        unescaped = unescape_codes(listing, set);
        listing = unescaped;
    }
    // No rewrite of the normalisation reaches across a line end, so the
    // listing is normalised as a whole rather than line by line.
    std::string normalised = kana_change(moji_change(listing, set));
    // Tabs count as spaces.
    for (auto tab = normalised.find('\t'); tab != std::string::npos;
         tab = normalised.find('\t', tab + 1)) {
        normalised[tab] = ' ';
    }
    const std::string_view lines = normalised;
    LineEnds ends(lines);
    const LineAnalyser analyser(cmd, set);
    Bytes body;
    body.reserve(listing.size() + 2);
    LineAnalysis analysis;
    int listing_line = 0;
    std::size_t pos = 0;
    while (pos < lines.size()) {
        ++listing_line;
        // CR, LF and CR LF all end a line; the empty lines that other
        // combinations leave are dropped below like any blank line.
        const std::size_t brk = ends.next(pos);
        // Spaces at the end of a line are kept: the reader shows a line's
        // spaces as the record holds them, so dropping one here would change
        // the bytes of a tape that is opened and saved unchanged.
        const std::string_view line = lines.substr(pos, brk - pos);
        if (brk == lines.size()) {
            pos = lines.size();
        } else {
            pos = brk + 1;
            if (lines[brk] == '\r' && pos < lines.size() && lines[pos] == '\n') ++pos;
        }

        analyser.analyse_normalised(line, kBytesOnly, analysis);
        const auto error = std::find_if(analysis.problems.begin(), analysis.problems.end(),
                                        [](const Problem& p) { return is_error(p.kind); });
        if (error != analysis.problems.end()) {
            Error e = error->error;
            if (!e.character.empty()) {
                if (auto typed = typed_character(nth_line(listing, listing_line), analyser)) e.character = *typed;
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
        body += static_cast<char>(length & 0xFF);
        body += static_cast<char>(length >> 8);
        body += static_cast<char>(number & 0xFF);
        body += static_cast<char>(number >> 8);
        body += analysis.text;
        body += '\r';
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
