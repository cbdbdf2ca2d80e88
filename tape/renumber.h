#pragma once
// Renumbering the lines of a listing together with the targets that name
// them (GOTO, GOSUB, THEN n, ON … GOTO/GOSUB lists, RESTORE n).
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tape/keywords.h"

namespace quenlo {

struct RenumberOptions {
    unsigned long start = 10;
    unsigned long step = 10;
    // Listing lines to renumber, 1-based and inclusive; 0 and 0: all of them.
    int first_line = 0;
    int last_line = 0;
};

// One replacement in one listing line: bytes [begin, end) of the line as
// typed become `text`.
struct LineEdit {
    int line;  // 1-based listing line
    std::size_t begin;
    std::size_t end;
    std::string text;
};

// A target that names no line; it is left as it is.
struct UnresolvedTarget {
    int line;    // 1-based listing line
    int column;  // 1-based character
    unsigned long number;
};

struct Renumbering {
    std::vector<LineEdit> edits;  // in listing order, left to right in a line
    std::vector<UnresolvedTarget> unresolved;
};

// Why nothing was renumbered.
struct RenumberRefusal {
    enum Kind {
        BadStep,        // a step of 0, or a start above 65535
        BeyondMax,      // the last new number would pass 65535 (`number`)
        OutOfOrder,     // a renumbered line would not stay between its neighbours
        NothingToDo,    // no stored line in the range
    } kind;
    unsigned long number = 0;   // BeyondMax: the number it would reach
    int line = 0;               // OutOfOrder: the listing line of the neighbour
    unsigned long neighbour = 0;  // OutOfOrder: that neighbour's number
};

// The edits that renumber the stored lines of the range (lines that hold a
// statement; a line without a number gets one in front) and rewrite every
// target in code that names a renumbered line. Strings, comments and DATA
// lists are never touched. With equal old numbers, a target names the last
// such line, as on the machine.
std::variant<Renumbering, RenumberRefusal> renumber(std::string_view listing, const KeywordTable& cmd,
                                                    const RenumberOptions& options);

// The listing with the edits made (line ends kept as they are).
std::string apply_edits(std::string_view listing, const std::vector<LineEdit>& edits);

// The refusal in English ("the last line would be numbered 65540, above 65535").
std::string refusal_message(const RenumberRefusal& refusal);

// The lines of a text as the tokeniser cuts them: at CR, LF or CR LF. Each
// line is given without its break, with its byte offset in the text.
struct TextLine {
    std::string_view text;
    std::size_t offset;
};
std::vector<TextLine> split_lines(std::string_view text);

}  // namespace quenlo
