// moji_change for a listing of the European set, whose strings, comments and
// DATA lists may hold lower-case letters.
#include <string>
#include <string_view>

#include "charset/normalise.h"
#include "charset/normalise_origins.h"
#include "charset/utf8.h"

namespace quenlo {
namespace {

constexpr char32_t kFullDigit0 = 0xFF10;
constexpr char32_t kFullUpperA = 0xFF21;
constexpr char32_t kFullLowerA = 0xFF41;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool starts_with_folded(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (upper(text[pos + k]) != word[k]) return false;
    }
    return true;
}

// Text of a string, comment or DATA list: full-width digits and letters
// become ASCII, letters keeping their case; everything else stays.
void append_text(std::string_view text, std::string& out) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Decoded d = utf8_decode(text.substr(pos));
        const char32_t cp = d.cp;
        if (d.valid && cp >= kFullDigit0 && cp < kFullDigit0 + 10) {
            out += static_cast<char>('0' + (cp - kFullDigit0));
        } else if (d.valid && cp >= kFullUpperA && cp < kFullUpperA + 26) {
            out += static_cast<char>('A' + (cp - kFullUpperA));
        } else if (d.valid && cp >= kFullLowerA && cp < kFullLowerA + 26) {
            out += static_cast<char>('a' + (cp - kFullLowerA));
        } else {
            out.append(text.substr(pos, d.length));
        }
        pos += d.length;
    }
}

// The parts of one line, in order: `part(begin, end, text)` for code and for
// the text of a string, comment or DATA list. The parts are found as
// REM_Check and DQ_Change find them: a string runs to the next quote, a
// comment from REM to the first colon, a DATA list from DATA to the first
// colon outside quotes; each to the end of the line when nothing ends it.
template <class Part>
void for_each_part(std::string_view line, Part&& part) {
    std::size_t code_start = 0;
    std::size_t pos = 0;
    // The code before text_start, the text up to text_end; the reading goes
    // on at `resume` (after a closing quote, which is code again).
    auto code_then_text = [&](std::size_t text_start, std::size_t text_end, std::size_t resume) {
        part(code_start, text_start, false);
        part(text_start, text_end, true);
        code_start = text_end;
        pos = resume;
    };
    while (pos < line.size()) {
        if (line[pos] == '"') {
            const auto close = line.find('"', pos + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            code_then_text(pos + 1, end, end == line.size() ? end : end + 1);
        } else if (starts_with_folded(line, pos, "REM")) {
            const auto colon = line.find(':', pos + 3);
            const std::size_t end = colon == std::string_view::npos ? line.size() : colon;
            code_then_text(pos + 3, end, end);
        } else if (starts_with_folded(line, pos, "DATA")) {
            bool quoted = false;
            std::size_t end = pos + 4;
            while (end < line.size() && !(line[end] == ':' && !quoted)) {
                if (line[end] == '"') quoted = !quoted;
                ++end;
            }
            code_then_text(pos + 4, end, end);
        } else {
            ++pos;
        }
    }
    part(code_start, line.size(), false);
}

// One line: code goes through moji_change, text keeps its case.
void append_line(std::string_view line, std::string& out) {
    for_each_part(line, [&](std::size_t begin, std::size_t end, bool text) {
        const std::string_view piece = line.substr(begin, end - begin);
        if (text) append_text(piece, out);
        else out += moji_change(piece);
    });
}

}  // namespace

std::string moji_change(std::string_view text, CharSet set) {
    if (set == CharSet::Japanese) return moji_change(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto brk = text.find_first_of("\r\n", pos);
        const std::size_t end = brk == std::string_view::npos ? text.size() : brk;
        append_line(text.substr(pos, end - pos), out);
        if (end == text.size()) break;
        out += text[end];
        pos = end + 1;
    }
    return out;
}

void normalised_origins(std::string_view line, CharSet set, std::vector<std::uint32_t>& at) {
    if (set == CharSet::Japanese) {
        detail::japanese_origins(line, 0, at);
        return;
    }
    for_each_part(line, [&](std::size_t begin, std::size_t end, bool text) {
        const std::string_view piece = line.substr(begin, end - begin);
        if (text) detail::european_text_origins(piece, begin, at);
        else detail::japanese_origins(piece, begin, at);
    });
}

}  // namespace quenlo
