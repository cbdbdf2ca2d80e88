#include "tape/tokeniser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charset/chr_table.h"
#include "charset/normalise.h"
#include "charset/utf8.h"
#include "tape/keyword_scan.h"
#include "tape/text_io.h"

namespace quenlo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr unsigned long kMaxLineNumber = 65535;

// A listing line cut into its line number and its statement.
struct NumberedLine {
    std::string_view number;     // the digits that make the line number
    std::string_view statement;
};

// The line number is the text before the first space. When that text is not
// only digits, the number is its leading digits and the statement starts
// right after them, so nothing typed is lost ("10PRINT" is 10 PRINT).
NumberedLine split_number(std::string_view line) {
    const auto space = line.find(' ');
    const std::string_view head = line.substr(0, space);
    std::size_t digits = 0;
    while (digits < head.size() && head[digits] >= '0' && head[digits] <= '9') ++digits;
    if (digits == head.size() && space != std::string_view::npos) {
        return {head, line.substr(space + 1)};
    }
    return {head.substr(0, digits), line.substr(digits)};
}

// The line number's value, saturated above 65535 so that huge numbers are
// still refused rather than wrapped.
unsigned long line_number(std::string_view digits) {
    unsigned long v = 0;
    for (char c : digits) {
        v = v * 10 + static_cast<unsigned long>(c - '0');
        if (v > kMaxLineNumber) return kMaxLineNumber + 1;
    }
    return v;
}

// The statement with its REM markers as tokens: each comment runs from its
// REM to the first colon and is stored as character codes, the rest as code.
Status tokenise_statement(std::string_view marked, const KeywordScanner& scanner, Bytes& out,
                          CharSet set) {
    auto marker = marked.find(kRemMarker);
    if (Status s = dq_change_into(marked.substr(0, marker), scanner, out, set); !s) return s;
    while (marker != std::string_view::npos) {
        const std::size_t start = marker + kRemMarker.size();
        marker = marked.find(kRemMarker, start);
        const std::string_view field = marked.substr(start, marker - start);
        out += static_cast<char>(0x80);
        const auto colon = field.find(':');
        const std::size_t comment_end = colon == std::string_view::npos ? field.size() : colon + 1;
        if (Status s = encode_text_into(field.substr(0, comment_end), out, set); !s) return s;
        if (Status s = dq_change_into(field.substr(comment_end), scanner, out, set); !s) return s;
    }
    return ok_status();
}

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

// Whether the tokeniser takes `typed`, one line as the user typed it.
bool line_is_taken(std::string_view typed, const KeywordScanner& scanner, CharSet set) {
    std::string normalised = kana_change(moji_change(typed, set));
    for (char& c : normalised) {
        if (c == '\t') c = ' ';
    }
    std::string marked;
    Bytes text;
    rem_check_into(split_number(normalised).statement, marked);
    return tokenise_statement(marked, scanner, text, set).ok();
}

// The character of a refused line as the user typed it (あ, not the ｱ the
// normalisation made of it): the last character of the shortest beginning of
// the line that is refused too. Reading is left to right, so no character
// before the refused one is refused in a shorter beginning.
std::optional<std::string> typed_character(std::string_view typed, const KeywordScanner& scanner,
                                           CharSet set) {
    std::vector<std::size_t> ends;  // the end of each character
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t length = std::max<std::size_t>(utf8_decode(typed.substr(i)).length, 1);
        i = std::min(typed.size(), i + length);
        ends.push_back(i);
    }
    if (ends.empty() || line_is_taken(typed, scanner, set)) return std::nullopt;
    // The first character whose beginning of the line is refused.
    std::size_t low = 0, high = ends.size() - 1;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (line_is_taken(typed.substr(0, ends[mid]), scanner, set)) low = mid + 1;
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
    const KeywordScanner scanner(cmd);
    Bytes body;
    body.reserve(listing.size() + 2);
    Bytes text;
    std::string marked;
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

        const NumberedLine numbered = split_number(line);
        // A statement of only spaces stores nothing; an empty one after a
        // number and its space is an empty line record, as other tools write.
        const bool blank = numbered.statement.find_first_not_of(' ') == std::string_view::npos;
        if (blank && !numbered.statement.empty()) continue;
        const bool empty_record = blank && !numbered.number.empty() && line.size() > numbered.number.size();
        const unsigned long number = line_number(numbered.number);
        text.clear();
        rem_check_into(numbered.statement, marked);
        const Status s = tokenise_statement(marked, scanner, text, set);
        if (!s) {
            Error e = s.error();
            if (!e.character.empty()) {
                if (auto typed = typed_character(nth_line(listing, listing_line), scanner, set)) e.character = *typed;
            }
            e.line = listing_line;
            e.basic_line = number > kMaxLineNumber ? std::string(numbered.number) : std::to_string(number);
            return e;
        }
        if (text.empty() && !empty_record) continue;
        if (number > kMaxLineNumber) {
            return Error{.line = listing_line,
                         .kind = ErrorKind::LineNumberTooLarge,
                         .basic_line = std::string(numbered.number)};
        }
        const std::size_t length = 2 + 2 + text.size() + 1;
        // The end marker 00 00 must fit too.
        if (body.size() + length + 2 > kMaxBodySize) {
            return Error{.line = listing_line, .kind = ErrorKind::ProgramTooLong};
        }
        body += static_cast<char>(length & 0xFF);
        body += static_cast<char>(length >> 8);
        body += static_cast<char>(number & 0xFF);
        body += static_cast<char>(number >> 8);
        body += text;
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
