/*
 * Renumbers the statement lines of a text listing and rewrites the targets that name them, giving
 * a list of edits rather than a new text. renumber splits the listing with split_lines and
 * analyses each line. It then numbers the stored lines of the chosen range and checks them against
 * the nearest stored lines outside it. Last, it maps every old number to its new one to emit edits
 * and unresolved targets. apply_edits replays those edits over the same split, so it needs them in
 * listing order.
 */
#include "tape/renumber.h"

#include <algorithm>
#include <unordered_map>

#include "charset/utf8.h"
#include "tape/analysis.h"

namespace quenlo {
namespace {

// Fills only the fields the kind reports; the others stay 0.
RenumberRefusal refusal(RenumberRefusal::Kind kind, unsigned long number = 0, int line = 0,
                        unsigned long neighbour = 0) {
    RenumberRefusal r{kind};
    r.number = number;
    r.line = line;
    r.neighbour = neighbour;
    return r;
}

// Working state for one listing line; in_range and new_number are set only for stored lines inside
// the chosen range.
struct Line {
    TextLine typed;
    std::size_t skip = 0;  // a byte-order mark in front of the first line
    LineAnalysis analysis;
    bool in_range = false;
    unsigned long new_number = 0;
};

}  // namespace

std::vector<TextLine> split_lines(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t pos = 0;
    // Example: "A\r\nB\nC" gives "A" at 0, "B" at 3 and "C" at 5; a break at the very end adds no
    // empty line.
    while (pos < text.size()) {
        const auto brk = text.find_first_of("\r\n", pos);
        const std::size_t end = brk == std::string_view::npos ? text.size() : brk;
        lines.push_back({text.substr(pos, end - pos), pos});
        pos = end == text.size() ? end : end + 1;
        // A CR directly followed by LF is one break, not two.
        if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return lines;
}

std::variant<Renumbering, RenumberRefusal> renumber(std::string_view listing, const KeywordTable& cmd,
                                                    const RenumberOptions& options) {
    // Checked before any analysis, so a bad step never costs a pass over the listing.
    if (options.step == 0 || options.start > kMaxLineNumber) {
        return refusal(RenumberRefusal::BadStep);
    }
    const LineAnalyser analyser(cmd);
    std::vector<Line> lines;
    for (const TextLine& t : split_lines(listing)) {
        Line line;
        line.typed = t;
        // The mark is skipped only on the first line; skip is added back to every byte position,
        // so edits address the line as typed.
        if (t.offset == 0 && t.text.starts_with(kByteOrderMark)) line.skip = kByteOrderMark.size();
        line.analysis = analyser.analyse(t.text.substr(line.skip), kWarnings);
        lines.push_back(std::move(line));
    }
    // A first or last of 0 stands for the first or last listing line.
    const int first = options.first_line > 0 ? options.first_line : 1;
    const int last = options.last_line > 0 ? options.last_line : static_cast<int>(lines.size());

    // New numbers in listing order.
    auto in_range = [&](std::size_t i) {
        const int n = static_cast<int>(i) + 1;
        return n >= first && n <= last && lines[i].analysis.stored();
    };
    unsigned long long count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) count += in_range(i) ? 1 : 0;
    if (count == 0) return refusal(RenumberRefusal::NothingToDo);
    // Worked in unsigned long long: start 10, step 10 and 5 lines give 50.
    const unsigned long long highest = options.start + options.step * (count - 1);
    if (highest > kMaxLineNumber) {
        return refusal(RenumberRefusal::BeyondMax,
                       static_cast<unsigned long>(std::min<unsigned long long>(highest, 4294967295ULL)));
    }
    unsigned long next = options.start;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!in_range(i)) continue;
        lines[i].in_range = true;
        lines[i].new_number = next;
        next += options.step;
    }

    // A range must stay between the stored lines around it.
    const auto first_in = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.in_range; });
    const auto last_in = std::find_if(lines.rbegin(), lines.rend(), [](const Line& l) { return l.in_range; });
    // Only the nearest stored line before the range is checked, because the loop breaks after it;
    // rend - before is its 1-based listing line.
    for (auto before = std::make_reverse_iterator(first_in); before != lines.rend(); ++before) {
        if (!before->analysis.stored()) continue;
        if (before->analysis.number >= first_in->new_number) {
            return refusal(RenumberRefusal::OutOfOrder, 0, static_cast<int>(lines.rend() - before),
                           before->analysis.number);
        }
        break;
    }
    // last_in.base() is one past the last line of the range, so this finds the nearest stored line
    // after it.
    for (auto after = last_in.base(); after != lines.end(); ++after) {
        if (!after->analysis.stored()) continue;
        if (after->analysis.number <= last_in->new_number) {
            return refusal(RenumberRefusal::OutOfOrder, 0, static_cast<int>(after - lines.begin()) + 1,
                           after->analysis.number);
        }
        break;
    }

    // Old number → the number of the line it names now; the last of equal
    // numbers is the one the machine keeps.
    std::unordered_map<unsigned long, unsigned long> renamed;
    for (const Line& line : lines) {
        if (!line.analysis.stored()) continue;
        // Later lines overwrite earlier ones, so the last of equal numbers wins. Lines outside the
        // range map to themselves, which resolves their targets without editing them.
        renamed[line.analysis.number] = line.in_range ? line.new_number : line.analysis.number;
    }

    Renumbering result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const int n = static_cast<int>(i) + 1;
        const std::size_t skip = line.skip;
        // A number that stays the same keeps its digits as typed ("05").
        if (line.in_range && !(line.analysis.numbered && line.new_number == line.analysis.number)) {
            const std::string number = std::to_string(line.new_number);
            if (line.analysis.numbered) {
                result.edits.push_back({n, skip, skip + line.analysis.number_end, number});
            } else {
                // An unnumbered line gets its number and a space inserted just after any
                // byte-order mark.
                result.edits.push_back({n, skip, skip, number + " "});
            }
        }
        // A target's edits follow the line's number edit, keeping each line's edits left to right.
        for (const Target& t : line.analysis.targets) {
            const auto found = renamed.find(t.number);
            if (found == renamed.end()) {
                result.unresolved.push_back(
                    {n, column_of(line.typed.text, skip + t.begin), t.number});
                continue;
            }
            // A target whose line keeps its number is left as typed.
            if (found->second != t.number) {
                result.edits.push_back({n, skip + t.begin, skip + t.end, std::to_string(found->second)});
            }
        }
    }
    return result;
}

std::string apply_edits(std::string_view listing, const std::vector<LineEdit>& edits) {
    const std::vector<TextLine> lines = split_lines(listing);
    std::string out;
    out.reserve(listing.size() + edits.size() * 2);
    std::size_t copied = 0;
    for (const LineEdit& e : edits) {
        // Edit positions are relative to the line; the line's offset turns them into listing
        // offsets. Because copied only moves forward, the edits must be sorted and must not
        // overlap.
        const std::size_t line_start = lines[static_cast<std::size_t>(e.line - 1)].offset;
        out.append(listing.substr(copied, line_start + e.begin - copied));
        out += e.text;
        copied = line_start + e.end;
    }
    out.append(listing.substr(copied));
    return out;
}

std::string refusal_message(const RenumberRefusal& r) {
    switch (r.kind) {
        case RenumberRefusal::BadStep:
            return "the start must be 0 to 65535 and the step 1 or more";
        case RenumberRefusal::BeyondMax:
            return "the lines would be numbered up to " + std::to_string(r.number) +
                   ", above 65535";
        case RenumberRefusal::OutOfOrder:
            return "the new numbers would not stay between the lines around them (line " +
                   std::to_string(r.neighbour) + " at listing line " + std::to_string(r.line) + ")";
        case RenumberRefusal::NothingToDo:
            return "there is no numbered statement to renumber";
    }
    // Reached only for a kind outside the enum; it gives an empty message.
    return {};
}

}  // namespace quenlo
