#include "tape/analysis.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <span>

#include "charset/byte_scan.h"
#include "charset/chr_table.h"
#include "charset/error_text.h"
#include "charset/normalise.h"
#include "charset/utf8.h"
#include "tape/listing_lines.h"
#include "tape/renumber.h"

namespace quenlo {
namespace {

constexpr unsigned char kRemToken = 0x80;
constexpr unsigned char kDataToken = 0x81;
constexpr unsigned char kGotoToken = 0x89;
constexpr unsigned char kGosubToken = 0x8B;
constexpr unsigned char kOnToken = 0x90;
constexpr unsigned char kRestoreToken = 0x98;
constexpr unsigned char kThenToken = 0xAD;
constexpr unsigned char kPiCode = 0xFF;  // π in code; no keyword has this byte

// Targets and numbers are read with this ceiling, far above any line number.
constexpr unsigned long kSaturated = 999999999;

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_letter(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool is_hex(unsigned char c) { return is_digit(c) || (c >= 'A' && c <= 'F'); }

unsigned long value_of(std::string_view digits, unsigned long ceiling) {
    unsigned long v = 0;
    for (char c : digits) {
        v = v * 10 + static_cast<unsigned long>(c - '0');
        if (v > ceiling) return ceiling + 1;
    }
    return v;
}

// The line number is the text before the first space. When that text is not
// only digits, the number is its leading digits and the statement starts
// right after them, so nothing typed is lost ("10PRINT" is 10 PRINT).
struct NumberedLine {
    std::string_view number;
    std::string_view statement;
};

NumberedLine split_number(std::string_view line) {
    const auto space = line.find(' ');
    const std::string_view head = line.substr(0, space);
    std::size_t digits = 0;
    while (digits < head.size() && is_digit(static_cast<unsigned char>(head[digits]))) ++digits;
    if (digits == head.size() && space != std::string_view::npos) {
        return {head, line.substr(space + 1)};
    }
    return {head.substr(0, digits), line.substr(digits)};
}

// The six escapes as the normalisation leaves them in strings and comments.
constexpr std::string_view kEscapes[] = {"&hc7", "&hca", "&hd6", "&hd7", "&hd8", "&hf9"};

// The character starting at `pos` of a string, comment or DATA list: its
// bytes, and whether it is special: a graphic symbol, kanji or escape, not
// ASCII or kana.
struct TextCharacter {
    std::size_t length;
    bool special;
};

TextCharacter character_at(std::string_view text, std::size_t pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
        if (b == '_') return {1, true};  // the graphic symbol 0xC4
        if (b == '&') {
            for (std::string_view e : kEscapes) {
                if (text.substr(pos, e.size()) == e) return {e.size(), true};
            }
        }
        return {1, false};
    }
    const Decoded d = utf8_decode(text.substr(pos));
    const bool kana = d.valid && d.cp >= 0xFF61 && d.cp <= 0xFF9F;
    return {d.length, !kana};
}

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// For each byte of the normalised line, the offset of the character it came
// from in the line as typed, and the line's size at the end. Each character
// is normalised by itself: only an apostrophe before an ideographic space
// changes its length together with its neighbour.
class Origins {
public:
    Origins(std::string_view line, std::size_t normalised_bytes, CharSet set) {
        at_.reserve(normalised_bytes + 1);
        normalised_origins(line, set, at_);
        // Should the pieces ever not add up, positions are clamped to the line.
        at_.resize(normalised_bytes, static_cast<std::uint32_t>(line.size()));
        at_.push_back(static_cast<std::uint32_t>(line.size()));
    }

    std::uint32_t begin(std::uint32_t b) const { return at_[std::min<std::size_t>(b, at_.size() - 1)]; }
    // An end inside the bytes of one typed character ends after that character.
    std::uint32_t end(std::uint32_t e) const {
        if (e == 0) return 0;
        e = static_cast<std::uint32_t>(std::min<std::size_t>(e, at_.size() - 1));
        while (e + 1 < at_.size() && at_[e] == at_[e - 1]) ++e;
        return at_[e];
    }

private:
    std::vector<std::uint32_t> at_;
};

template <class T>
void remap(T& item, const Origins& o) {
    item.begin = o.begin(item.begin);
    item.end = o.end(item.end);
}

// A refusal names the character as typed (あ, not the ｱ it became).
void remap_problem(Problem& p, const Origins& o, std::string_view typed) {
    remap(p, o);
    if (!p.error.character.empty() && p.end > p.begin && p.end <= typed.size()) {
        p.error.character.assign(typed.substr(p.begin, p.end - p.begin));
    }
}

}  // namespace

bool is_error(ProblemKind kind) {
    switch (kind) {
        case ProblemKind::NoCode:
        case ProblemKind::NotInCode:
        case ProblemKind::LineNumberTooLarge:
        case ProblemKind::ProgramTooLong:
            return true;
        default:
            return false;
    }
}

// What the walk over one statement knows so far.
struct LineAnalyser::Walk {
    LineAnalysis& a;
    unsigned detail;
    bool blank = true;   // the statement so far is only spaces
    bool on = false;     // an ON stands earlier in the statement
    enum class Expect { Nothing, Target, ListTarget, ListComma } expect = Expect::Nothing;

    // Saving needs no more of a line than its first error.
    bool done() const { return detail == kBytesOnly && !a.problems.empty(); }

    void span(std::size_t begin, std::size_t end, SpanKind kind) {
        // A DATA or REM at the end of a line has nothing to colour.
        if ((detail & kSpans) && end > begin) {
            a.spans.push_back(
                {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), kind});
        }
    }
    void new_statement() {
        blank = true;
        on = false;
        expect = Expect::Nothing;
    }
};

LineAnalyser::LineAnalyser(const KeywordTable& cmd, CharSet set) : scanner_(cmd), set_(set) {
    for (std::size_t i = 0; i < token_length_.size(); ++i) {
        const std::string& k = cmd[i];
        token_length_[i] = static_cast<std::uint8_t>(std::min<std::size_t>(k.size(), 255));
        sign_token_[i] = std::none_of(k.begin(), k.end(), [](char c) {
            return is_letter(KeywordScanner::fold(static_cast<unsigned char>(c)));
        });
    }
}

void LineAnalyser::text(std::string_view line, std::size_t begin, std::size_t end,
                        Walk& walk) const {
    for (std::size_t pos = begin; pos < end;) {
        const auto bad = chr_encode_checked(line.substr(pos, end - pos), walk.a.text, set_);
        if (!bad) break;
        const std::size_t at = pos + bad->offset;
        Problem p = make_problem(ProblemKind::NoCode, static_cast<std::uint32_t>(at),
                  static_cast<std::uint32_t>(at + bad->character.size()));
        p.error = character_error(bad->character, false);
        walk.a.problems.push_back(std::move(p));
        if (walk.done()) return;
        walk.a.text += bad->character;
        pos = at + bad->character.size();
    }
    if (walk.detail & kSpans) {
        for (std::size_t pos = begin; pos < end;) {
            const TextCharacter c = character_at(line.substr(0, end), pos);
            if (c.special) walk.span(pos, pos + c.length, SpanKind::Special);
            pos += c.length;
        }
    }
}

void LineAnalyser::code(std::string_view line, std::size_t begin, std::size_t end,
                        Walk& walk) const {
    for (std::size_t pos = begin;;) {
        const std::size_t out_begin = walk.a.text.size();
        const auto bad = append_code_checked(line.substr(pos, end - pos), scanner_, walk.a.text, set_);
        if (walk.detail != kBytesOnly) describe_code(pos, out_begin, walk);
        if (!bad) return;
        const std::size_t at = pos + bad->offset;
        Problem p = make_problem(bad->has_code ? ProblemKind::NotInCode : ProblemKind::NoCode, at,
                                 at + bad->length);
        p.error = character_error(line.substr(at, bad->length), bad->has_code);
        walk.a.problems.push_back(std::move(p));
        if (walk.done()) return;
        // Saving stops here; the analysis goes on as if the bytes were stored.
        walk.a.text += line.substr(at, bad->length);
        walk.blank = false;
        walk.expect = Walk::Expect::Nothing;
        pos = at + bad->length;
    }
}

// Reads the tokens that code made from `line` at `begin`, the bytes of
// walk.a.text from `out_begin`: a token byte stands for its keyword's text,
// 0xFF for π, any other byte for itself.
void LineAnalyser::describe_code(std::size_t begin, std::size_t out_begin,
                                 Walk& walk) const {
    using Expect = Walk::Expect;
    const std::string_view out = std::string_view(walk.a.text).substr(out_begin);
    // Where the byte `i` of `out` stands in the line: a token stands for its
    // keyword's text, π for its two bytes, any other byte for itself. Found
    // only where a span or a target needs it, reading on from the last.
    std::size_t p = begin;
    std::size_t p_index = 0;
    auto pos = [&](std::size_t i) {
        for (; p_index < i; ++p_index) {
            const auto c = static_cast<unsigned char>(out[p_index]);
            p += c < 0x80 ? 1 : c == kPiCode ? 2 : token_length_[c - 0x80];
        }
        return p;
    };
    auto span = [&](std::size_t i, std::size_t n, SpanKind kind) {
        if (walk.detail & kSpans) {
            const std::size_t at = pos(i);
            walk.span(at, at + n, kind);
        }
    };
    bool in_name = false;  // the bytes before were a variable name
    for (std::size_t i = 0; i < out.size();) {
        if (!(walk.detail & kSpans) && walk.expect == Expect::Nothing) {
            // Expecting no target, the bytes change nothing but `blank` up to
            // the next token that may name one (GOTO, GOSUB, THEN, RESTORE,
            // ON) or colon; each of those ends a variable name.
            const std::size_t j = find_byte(
                out, i,
                [](ByteBlock x, ByteBlock) {
                    auto is = [&x](std::uint8_t c) { return reinterpret_cast<ByteBlock>(x == c); };
                    return is(kGotoToken) | is(kGosubToken) | is(kThenToken) | is(kRestoreToken) |
                           is(kOnToken) | is(':');
                },
                [](unsigned char c) {
                    return c == kGotoToken || c == kGosubToken || c == kThenToken || c == kRestoreToken ||
                           c == kOnToken || c == ':';
                },
                [](std::size_t) { return true; });
            for (std::size_t k = i; walk.blank && k < j; ++k) walk.blank = out[k] == ' ';
            if (j == out.size()) break;
            i = j;
        }
        const auto b = static_cast<unsigned char>(out[i]);
        if (b >= 0x80) {
            if (b == kPiCode) {
                span(i, 2, SpanKind::Special);
                walk.expect = Expect::Nothing;
            } else {
                span(i, token_length_[b - 0x80], sign_token_[b - 0x80] ? SpanKind::Operator : SpanKind::Keyword);
                if (b == kOnToken) walk.on = true;
                if (b == kGotoToken || b == kGosubToken) {
                    walk.expect = walk.on ? Expect::ListTarget : Expect::Target;
                } else if (b == kThenToken || b == kRestoreToken) {
                    walk.expect = Expect::Target;
                } else {
                    walk.expect = Expect::Nothing;
                }
            }
            walk.blank = false;
            in_name = false;
            ++i;
            continue;
        }
        if (b == ' ') {
            ++i;
            continue;
        }
        if (b == ':') {
            walk.new_statement();
            in_name = false;
            ++i;
            continue;
        }
        walk.blank = false;
        const bool starts_number =
            is_digit(b) || (b == '.' && i + 1 < out.size() && is_digit(static_cast<unsigned char>(out[i + 1])));
        if (starts_number && !in_name) {
            std::size_t j = i;
            bool only_digits = true;
            while (j < out.size() && (is_digit(static_cast<unsigned char>(out[j])) || out[j] == '.')) {
                only_digits = only_digits && out[j] != '.';
                ++j;
            }
            if (j + 1 < out.size() && out[j] == 'E' && is_digit(static_cast<unsigned char>(out[j + 1]))) {
                for (j += 1; j < out.size() && is_digit(static_cast<unsigned char>(out[j])); ++j) {
                }
                only_digits = false;
            }
            const std::size_t n = j - i;
            span(i, n, SpanKind::Number);
            if (walk.expect != Expect::Nothing && walk.expect != Expect::ListComma && only_digits) {
                const std::size_t at = pos(i);
                walk.a.targets.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(at + n),
                                          value_of(out.substr(i, n), kSaturated)});
                walk.expect = walk.expect == Expect::ListTarget ? Expect::ListComma : Expect::Nothing;
            } else {
                walk.expect = Expect::Nothing;
            }
            i = j;
            continue;
        }
        if (b == '&' && i + 1 < out.size() && out[i + 1] == 'H') {
            std::size_t j = i + 2;
            while (j < out.size() && is_hex(static_cast<unsigned char>(out[j]))) ++j;
            span(i, j - i, SpanKind::Number);
            i = j;
            walk.expect = Expect::Nothing;
            in_name = false;
            continue;
        }
        walk.expect = b == ',' && walk.expect == Expect::ListComma ? Expect::ListTarget : Expect::Nothing;
        in_name = is_letter(b) || (in_name && (is_digit(b) || b == '$'));
        ++i;
    }
}

void LineAnalyser::analyse_normalised(std::string_view line, unsigned detail,
                                      LineAnalysis& a) const {
    a.text.clear();
    a.spans.clear();
    a.problems.clear();
    a.targets.clear();
    a.empty_record = false;
    const NumberedLine split = split_number(line);
    a.numbered = !split.number.empty();
    a.number = value_of(split.number, kMaxLineNumber);
    // Saving names the digits only of a number above the largest.
    if (a.number > kMaxLineNumber) {
        a.number_text.assign(split.number);
    } else {
        a.number_text.clear();
    }
    a.number_end = static_cast<std::uint32_t>(split.number.size());

    Walk walk{a, detail};
    if (a.numbered) walk.span(0, a.number_end, SpanKind::LineNumber);
    const std::string_view statement = split.statement;
    const std::size_t base = static_cast<std::size_t>(statement.data() - line.data());
    // A statement of only spaces stores nothing; an empty one after a number
    // and its space is an empty line record, as other tools write.
    const bool blank = statement.find_first_not_of(' ') == std::string_view::npos;
    a.empty_record = blank && a.numbered && line.size() > split.number.size() && statement.empty();
    if (blank && !statement.empty()) {
        if ((detail & kWarnings) && a.numbered) {
            a.problems.push_back(make_problem(ProblemKind::OnlySpaces, base, line.size()));
        }
        return;
    }
    for (std::size_t pos = 0; pos < statement.size();) {
        const StatementPart part = next_part(statement, pos, true);
        const std::size_t b = base + part.begin;
        const std::size_t e = base + part.end;
        switch (part.kind) {
            case StatementPart::Code:
                code(line, b, e, walk);
                break;
            case StatementPart::String: {
                const bool closed = e - b >= 2 && line[e - 1] == '"';
                if (!closed && walk.blank && (detail & kWarnings)) {
                    a.problems.push_back(make_problem(ProblemKind::UnclosedString, b, e));
                }
                walk.span(b, e, SpanKind::String);
                text(line, b, e, walk);
                walk.blank = false;
                walk.expect = Walk::Expect::Nothing;
                break;
            }
            case StatementPart::Data:
            case StatementPart::Comment: {
                const bool data = part.kind == StatementPart::Data;
                const std::size_t word = data ? 4 : 3;  // DATA, REM
                walk.span(b, b + word, SpanKind::Keyword);
                walk.span(b + word, e, data ? SpanKind::Data : SpanKind::Comment);
                a.text += static_cast<char>(data ? kDataToken : kRemToken);
                text(line, b + word, e, walk);
                walk.new_statement();
                break;
            }
        }
        pos = part.end;
        if (walk.done()) break;
    }

    if (a.stored() && a.number > kMaxLineNumber) {
        Problem p = make_problem(ProblemKind::LineNumberTooLarge, 0, a.number_end);
        p.error = Error{.kind = ErrorKind::LineNumberTooLarge, .basic_line = a.number_text};
        a.problems.push_back(std::move(p));
    }
    if ((detail & kWarnings) && a.stored()) {
        if (!a.numbered) {
            const auto space = line.find(' ');
            a.problems.push_back(make_problem(ProblemKind::NoLineNumber, 0,
                                              space == std::string_view::npos ? line.size() : space));
        }
    }
}

LineAnalysis LineAnalyser::analyse(std::string_view line, unsigned detail) const {
    LineAnalysis a;
    // Room for the spans of a usual line at once rather than by doubling.
    if (detail & kSpans) a.spans.reserve(16);
    std::string buffer;
    const std::string_view normalised = normalise_line(line, set_, buffer);
    analyse_normalised(normalised, detail, a);
    // ASCII keeps its length and places through the normalisation.
    if (is_ascii(line)) return a;
    const Origins o(line, normalised.size(), set_);
    a.number_end = o.end(a.number_end);
    for (Span& s : a.spans) remap(s, o);
    for (Problem& p : a.problems) remap_problem(p, o, line);
    for (Target& t : a.targets) remap(t, o);
    return a;
}

int column_of(std::string_view line, std::size_t offset) {
    int column = 1;
    for (std::size_t pos = 0; pos < offset && pos < line.size(); ++column) {
        pos += utf8_decode(line.substr(pos)).length;
    }
    return column;
}

std::string problem_message(const Problem& p) {
    switch (p.kind) {
        case ProblemKind::NoCode:
        case ProblemKind::NotInCode:
        case ProblemKind::LineNumberTooLarge:
        case ProblemKind::ProgramTooLong:
            return english_message(p.error);
        case ProblemKind::NoLineNumber:
            return "the line has no line number; it is stored as line 0";
        case ProblemKind::NotAscending:
            return "the line number is not greater than " + std::to_string(p.previous) +
                   " before it; the machine sorts the lines and keeps the last of equal numbers";
        case ProblemKind::OnlySpaces:
            return "the line holds only spaces after its number; it is not stored";
        case ProblemKind::NoSuchLine:
            return "there is no line " + p.number;
        case ProblemKind::UnclosedString:
            return "the statement is only a string that nothing closes";
    }
    return {};
}

namespace {

// What the problems across lines need of a line, kept for every line of a
// listing while the lines themselves are read one at a time.
struct LineFacts {
    bool is_stored = false;
    unsigned long number = 0;
    std::uint32_t number_end = 0;
    std::uint32_t record = 0;           // record_size()
    std::uint32_t first_target = 0;     // its targets in the listing's list
    std::uint32_t targets_end = 0;
    std::uint32_t normalised_bytes = 0;
    std::string_view typed;

    bool stored() const { return is_stored; }
    std::size_t record_size() const { return record; }
};

// A line's facts with its targets, as cross_line_problems reads a line.
struct LineView {
    const LineFacts& facts;
    std::span<const Target> targets;
    unsigned long number;
    std::uint32_t number_end;

    bool stored() const { return facts.stored(); }
    std::size_t record_size() const { return facts.record_size(); }
};

// Places in a line's normalised text, as positions in the line as typed.
class Placer {
public:
    Placer(std::string_view typed, std::string_view unescaped, std::size_t normalised_bytes,
           const ListingLines* escapes, CharSet set)
        : typed_(typed), unescaped_(unescaped), escapes_(escapes) {
        // ASCII keeps its length and places through the normalisation.
        if (!is_ascii(unescaped)) origins_.emplace(unescaped, normalised_bytes, set);
    }

    ListingProblem place(int line, Problem p) const {
        if (origins_) remap_problem(p, *origins_, unescaped_);
        if (escapes_ != nullptr) {
            p.begin = static_cast<std::uint32_t>(escapes_->typed_begin(p.begin));
            p.end = static_cast<std::uint32_t>(escapes_->typed_end(p.end));
        }
        return {line, column_of(typed_, p.begin), std::move(p)};
    }

private:
    std::string_view typed_;
    std::string_view unescaped_;
    const ListingLines* escapes_;
    std::optional<Origins> origins_;
};

}  // namespace

std::vector<ListingProblem> check_listing(std::string_view listing, const KeywordTable& cmd,
                                          CharSet set) {
    const LineAnalyser analyser(cmd, set);
    std::vector<LineFacts> facts;
    std::vector<Target> targets;
    std::vector<ListingProblem> found;
    LineAnalysis a;
    // Lines are read as the tokeniser reads them, escapes included; the
    // problems each line shows by itself are placed while the line is at hand.
    ListingLines lines(listing, set);
    while (lines.next()) {
        analyser.analyse_normalised(lines.normalised(), kWarnings, a);
        LineFacts f;
        f.is_stored = a.stored();
        f.number = a.number;
        f.number_end = a.number_end;
        f.record = static_cast<std::uint32_t>(a.record_size());
        f.first_target = static_cast<std::uint32_t>(targets.size());
        targets.insert(targets.end(), a.targets.begin(), a.targets.end());
        f.targets_end = static_cast<std::uint32_t>(targets.size());
        f.normalised_bytes = static_cast<std::uint32_t>(lines.normalised().size());
        f.typed = lines.typed();
        facts.push_back(f);
        if (a.problems.empty()) continue;
        const Placer placer(lines.typed(), lines.unescaped(), lines.normalised().size(),
                            lines.escaped() ? &lines : nullptr, set);
        // The line's analysis is read afresh for the next line: its problems move.
        for (Problem& p : a.problems) found.push_back(placer.place(lines.number(), std::move(p)));
    }

    // Problems across lines are few; their line is read again to place them.
    auto report = [&](std::size_t index, const Problem& p) {
        const LineFacts& f = facts[index];
        ListingLines again({}, set);
        again.read(f.typed);
        const Placer placer(f.typed, again.unescaped(), f.normalised_bytes,
                            again.escaped() ? &again : nullptr, set);
        found.push_back(placer.place(static_cast<int>(index + 1), p));
    };
    cross_line_problems(
        facts.size(),
        [&](std::size_t i) {
            const LineFacts& f = facts[i];
            return LineView{f, std::span<const Target>(targets).subspan(f.first_target, f.targets_end - f.first_target),
                            f.number, f.number_end};
        },
        report);
    // Sorted by place through their indices: a problem is heavy to move, and
    // a listing of bad characters has thousands.
    std::vector<std::uint32_t> order(found.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
        const ListingProblem& p = found[x];
        const ListingProblem& q = found[y];
        return p.line != q.line ? p.line < q.line : p.column < q.column;
    });
    std::vector<ListingProblem> sorted;
    sorted.reserve(found.size());
    for (const std::uint32_t i : order) sorted.push_back(std::move(found[i]));
    return sorted;
}

}  // namespace quenlo
