#pragma once
// What a listing holds, line by line, as the tokeniser reads it: the parts
// of each line (line number, keywords, strings, comments, DATA lists,
// numbers, special characters), the line-number targets of its jumps, and the
// problems that saving refuses (errors) or stores against the user's intent
// (warnings). The tokeniser stores the bytes this analysis makes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "charset/charset.h"
#include "charset/result.h"
#include "tape/keyword_scan.h"
#include "tape/keywords.h"

namespace quenlo {

inline constexpr unsigned long kMaxLineNumber = 65535;

enum class SpanKind : std::uint8_t {
    LineNumber,
    Keyword,   // a keyword token made of letters (PRINT, GOTO, LEFT$( ...)
    Operator,  // a token made of signs (=, <>, +, ↑ ...)
    Number,    // a numeric constant in code (12, 1.5, &HC7)
    String,    // a string literal with its quotes
    Comment,   // the text of a REM comment, its closing colon included
    Data,      // the items of a DATA list, its closing colon included
    Special,   // an MZ80 graphic symbol, kanji or escape; π in code
};

// Byte offsets in the line as typed; `end` is past the last byte.
struct Span {
    std::uint32_t begin;
    std::uint32_t end;
    SpanKind kind;
    friend bool operator==(const Span&, const Span&) = default;
};

enum class ProblemKind : std::uint8_t {
    // Errors: saving refuses the listing.
    NoCode,              // a character without an MZ80 code, or a byte that is not UTF-8
    NotInCode,           // a character that only strings, comments and DATA lists can hold
    LineNumberTooLarge,  // a stored line numbered above 65535
    ProgramTooLong,      // the body passes 65535 bytes with this line
    // Warnings: saving stores the line, the machine reads it otherwise.
    NoLineNumber,        // stored as line 0
    NotAscending,        // not greater than the line before; the machine sorts and replaces
    OnlySpaces,          // nothing but spaces after the line number: not stored
    NoSuchLine,          // a GOTO, GOSUB, THEN, ON or RESTORE target that no line has
    UnclosedString,      // a statement that is only a string nothing closes
};

bool is_error(ProblemKind kind);

struct Problem;
Problem make_problem(ProblemKind kind, std::size_t begin = 0, std::size_t end = 0);

struct Problem {
    ProblemKind kind = ProblemKind::NoCode;
    std::uint32_t begin = 0;  // bytes in the line as typed
    std::uint32_t end = 0;
    Error error{};            // errors: what saving reports, without the lines
    std::string number{};     // NoSuchLine: the target
    unsigned long previous = 0;  // NotAscending: the number of the stored line before
};

inline Problem make_problem(ProblemKind kind, std::size_t begin, std::size_t end) {
    Problem p;
    p.kind = kind;
    p.begin = static_cast<std::uint32_t>(begin);
    p.end = static_cast<std::uint32_t>(end);
    return p;
}

// A line number in code that a jump or RESTORE names.
struct Target {
    std::uint32_t begin;  // the digits, bytes in the line as typed
    std::uint32_t end;
    unsigned long number;  // saturated at 65536
    friend bool operator==(const Target&, const Target&) = default;
};

struct LineAnalysis {
    bool numbered = false;       // the line starts with digits
    unsigned long number = 0;    // their value (0 without), saturated at 65536
    std::uint32_t number_end = 0;  // bytes of the number in the line as typed
    std::string number_text;     // the digits as the tokeniser reads them, for a number
                                 // above kMaxLineNumber (empty for the others)
    Bytes text;                  // the tokenised statement
    bool empty_record = false;   // a number and one space: stored with no statement
    std::vector<Span> spans;     // in line order; a special character in a string, comment
                                 // or DATA list has its own span within theirs
    std::vector<Problem> problems;  // those this line shows by itself, errors first by position
    std::vector<Target> targets;

    bool stored() const { return !text.empty() || empty_record; }
    std::size_t record_size() const { return text.size() + 5; }
};

// What to find beyond the bytes and the errors.
enum Detail : unsigned {
    kBytesOnly = 0,
    kWarnings = 1,  // warnings of the line and its targets
    kSpans = 2,
    kEverything = kWarnings | kSpans,
};

// Analyses one line at a time. It keeps scratch space: one per thread.
class LineAnalyser {
public:
    // `set` is the character set the listing's text is stored in.
    explicit LineAnalyser(const KeywordTable& cmd, CharSet set = CharSet::Japanese);

    CharSet charset() const { return set_; }

    // A line as typed, without its line break; positions are in its bytes.
    LineAnalysis analyse(std::string_view line, unsigned detail = kEverything) const;

    // A line already normalised (moji_change, kana_change, tabs as spaces),
    // with positions in its own bytes, into `out`, whose buffers are reused.
    void analyse_normalised(std::string_view line, unsigned detail, LineAnalysis& out) const;

private:
    struct Walk;
    void code(std::string_view line, std::size_t begin, std::size_t end, Walk& walk) const;
    void text(std::string_view line, std::size_t begin, std::size_t end, Walk& walk) const;
    void describe_code(std::size_t begin, std::size_t out_begin, Walk& walk) const;

    KeywordScanner scanner_;
    CharSet set_;
    std::array<std::uint8_t, 128> token_length_{};  // bytes of each keyword text
    std::array<bool, 128> sign_token_{};            // tokens made of no letter
};

// A problem and where it is: 1-based listing line and character column.
struct ListingProblem {
    int line;
    int column;
    Problem problem;
};

// The problems that come from the lines together: order, targets, the size
// of the body. `line(i)` gives the analysis of listing line i + 1 for i below
// `count` (blank lines included); calls `report(i, problem)` for each, in
// line order.
template <class Line, class Report>
void cross_line_problems(std::size_t count, Line&& line, Report&& report);

// Every problem of a listing (UTF-8, CR, LF or CR LF line ends, a leading
// byte-order mark ignored), by line and column.
std::vector<ListingProblem> check_listing(std::string_view listing, const KeywordTable& cmd,
                                          CharSet set = CharSet::Japanese);

// The problem in English, without line or column ("the character "^" has no
// MZ80 code"); errors are worded as saving words them.
std::string problem_message(const Problem& problem);

// Whether a record of `record` bytes still fits after `body` bytes, with
// room for the end marker.
inline bool fits_in_body(std::size_t body, std::size_t record) { return body + record + 2 <= 65535; }

// The 1-based character column of the byte `offset` of `line`.
int column_of(std::string_view line, std::size_t offset);

// --- template definition ------------------------------------------------------

namespace analysis_detail {
// Line numbers of stored lines, one bit each.
class LineSet {
public:
    void add(unsigned long n) {
        if (n <= kMaxLineNumber) bits_[n >> 6] |= std::uint64_t{1} << (n & 63);
    }
    bool has(unsigned long n) const {
        return n <= kMaxLineNumber && ((bits_[n >> 6] >> (n & 63)) & 1) != 0;
    }

private:
    std::array<std::uint64_t, (kMaxLineNumber + 1) / 64> bits_{};
};
}  // namespace analysis_detail

template <class Line, class Report>
void cross_line_problems(std::size_t count, Line&& line, Report&& report) {
    auto set = std::make_unique<analysis_detail::LineSet>();
    for (std::size_t index = 0; index < count; ++index) {
        const auto& a = line(index);
        if (a.stored()) set->add(a.number);
    }
    std::size_t body = 0;
    bool too_long = false;
    bool any_before = false;
    unsigned long before = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const auto& a = line(index);
        if (a.stored()) {
            if (!too_long && !fits_in_body(body, a.record_size())) {
                too_long = true;
                Problem p = make_problem(ProblemKind::ProgramTooLong, 0, a.number_end);
                p.error.kind = ErrorKind::ProgramTooLong;
                report(index, p);
            }
            body += a.record_size();
            if (any_before && a.number <= before) {
                Problem p = make_problem(ProblemKind::NotAscending, 0, a.number_end);
                p.previous = before;
                report(index, p);
            }
            any_before = true;
            before = a.number;
            for (const Target& t : a.targets) {
                if (set->has(t.number)) continue;
                Problem p = make_problem(ProblemKind::NoSuchLine, t.begin, t.end);
                p.number = std::to_string(t.number);
                report(index, p);
            }
        }
    }
}

}  // namespace quenlo
