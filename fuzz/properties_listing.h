#pragma once
// Properties of the work on listings beyond the plain conversions: the two
// character sets and their detection, the analysis behind the problem marks
// and `mz80tape check`, and renumbering.
#include <variant>

#include "charset/charset_detect.h"
#include "charset/utf8.h"
#include "fuzz/properties.h"
#include "tape/analysis.h"
#include "tape/renumber.h"

namespace quenlo::fuzz {

namespace detail {

// The set an input's first byte picks, and the rest of the input.
inline std::pair<CharSet, Input> take_set(Input in) {
    if (in.empty()) return {CharSet::Japanese, in};
    return {(in[0] & 1) ? CharSet::European : CharSet::Japanese, in.subspan(1)};
}

}  // namespace detail

// Both sets: the detection reads any file within its bytes and the same way
// each time, and the automatic choice is its verdict; a tape read in a set
// and a listing written in a set keep the body fixpoint in that set.
inline Broken check_charset(Input in) {
    using namespace detail;
    if (in.empty()) return std::nullopt;
    const auto [set, rest] = take_set(in);
    const CharSetEvidence evidence = tape_charset_evidence(rest);
    if (evidence.european < 0 || evidence.japanese < 0) return "negative evidence";
    if (evidence != tape_charset_evidence(rest)) return "the same file tells two different things";
    if (charset_for_reading(CharSetChoice::Automatic, rest) != evidence.verdict())
        return "the automatic choice is not the evidence's verdict";
    if (charset_for_reading(CharSetChoice::Japanese, rest) != CharSet::Japanese ||
        charset_for_reading(CharSetChoice::European, rest) != CharSet::European)
        return "a chosen set is not the one read in";

    const std::string word(charset_word(set));
    // The first byte's second bit: the rest as a tape image read in the set,
    // or as a listing written in it.
    if (in[0] & 2) {
        auto read = read_tape(rest, keywords(), set);
        if (!read || !read->replace_listing || read->BinDATA) return std::nullopt;
        if (!valid_utf8(read->listing)) return word + ": the listing of a tape is not UTF-8";
        if (auto body = make_body(read->listing, keywords(), set)) {
            if (auto bad = check_body_fixpoint(*body, set)) return word + ", a tape read: " + *bad;
        }
        return std::nullopt;
    }
    // A listing says what it has to say in a few lines; the room is for tapes.
    const std::string_view listing = as_text(rest.first(std::min<std::size_t>(rest.size(), 128)));
    const Result<Bytes> body = make_body(listing, keywords(), set);
    if (auto bad = check_agrees_with_saving(listing, set, body)) return word + ": " + *bad;
    if (body) {
        if (auto bad = check_body_fixpoint(*body, set)) return word + ", a listing written: " + *bad;
    }
    return std::nullopt;
}

// The analysis of each line, as the editor colours and marks it: every span
// and problem lies in its line on character boundaries, spans in order
// without overlapping, targets inside the line. (That the check of a whole
// listing agrees with saving is a property of the tokeniser and charset
// targets, which save anyway.)
inline Broken check_check(Input in) {
    using namespace detail;
    const auto [set, rest] = take_set(in);
    std::string_view listing = as_text(rest);
    if (listing.starts_with(kByteOrderMark)) listing.remove_prefix(kByteOrderMark.size());
    const std::vector<TextLine> lines = split_lines(listing);

    const LineAnalyser analyser(keywords(), set);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i].text;
        const LineAnalysis a = analyser.analyse(line);
        const std::vector<bool> starts = character_starts(line);
        const auto starts_character = [&](std::size_t at) { return at < starts.size() && starts[at]; };
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        // A special character inside a string, comment or DATA list has a
        // span of its own within theirs; no other spans overlap.
        std::size_t after = 0;
        std::optional<Span> outer;
        for (const Span& s : a.spans) {
            if (s.end <= s.begin || s.end > line.size()) return where + "an empty span or one past the line";
            if (!starts_character(s.begin) || !starts_character(s.end))
                return where + "a span that cuts a character";
            const bool inside = s.kind == SpanKind::Special && outer && s.begin >= outer->begin && s.end <= outer->end;
            if (inside) continue;
            if (s.begin < after) return where + "spans out of order or overlapping";
            after = s.end;
            outer = s;
        }
        for (const Problem& p : a.problems) {
            if (p.begin > p.end || p.end > line.size()) return where + "a problem past the line";
            if (!starts_character(p.begin) || !starts_character(p.end))
                return where + "a problem that cuts a character";
        }
        for (const Target& t : a.targets) {
            if (t.begin >= t.end || t.end > line.size()) return where + "a target past the line";
        }
    }

    return std::nullopt;
}

// Renumbering: the lines stay as many, and renumbering the result again with
// the same start, step and range changes nothing more.
inline Broken check_renumber(Input in) {
    using namespace detail;
    if (in.size() < 3) return std::nullopt;
    RenumberOptions options;
    options.start = 1u + in[0] * 7u;
    options.step = 1u + in[1] % 50u;
    // Every other input renumbers a range of lines rather than all of them.
    if (in[2] & 1) {
        options.first_line = 1 + (in[2] >> 1) % 8;
        options.last_line = options.first_line + (in[2] >> 4) % 8;
    }
    const std::string_view listing = as_text(in.subspan(3));
    const auto result = renumber(listing, keywords(), options);
    if (const auto* refusal = std::get_if<RenumberRefusal>(&result)) {
        if (refusal->kind == RenumberRefusal::BadStep) return "a good start and step refused";
        return std::nullopt;
    }
    const Renumbering& first = std::get<Renumbering>(result);
    const std::vector<TextLine> lines = split_lines(listing);
    int line = 0;
    std::size_t after = 0;
    for (const LineEdit& e : first.edits) {
        if (e.line < 1 || static_cast<std::size_t>(e.line) > lines.size()) return "an edit on no line";
        if (e.line == line && e.begin < after) return "edits of a line out of order";
        if (e.line < line) return "edits out of line order";
        if (e.begin > e.end || e.end > lines[static_cast<std::size_t>(e.line) - 1].text.size())
            return "an edit past its line";
        line = e.line;
        after = e.end;
    }
    const std::string once = apply_edits(listing, first.edits);
    if (split_lines(once).size() != lines.size()) return "renumbering changes the number of lines";
    const auto again = renumber(once, keywords(), options);
    if (std::holds_alternative<RenumberRefusal>(again)) return "a renumbered listing is refused the same renumbering";
    const std::string twice = apply_edits(once, std::get<Renumbering>(again).edits);
    if (twice != once) return "renumbering twice changes more than once:\n  " + hex_dump(once, 200) + "\n  " + hex_dump(twice, 200);
    return std::nullopt;
}

}  // namespace quenlo::fuzz
