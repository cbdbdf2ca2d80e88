// mz80tape check and renumber: the listing analysis and renumbering of the
// editor, for build scripts and other editors.
#include <nlohmann/json.hpp>
#include <variant>

#include "cli/cli_io.h"
#include "cli/commands.h"
#include "tape/analysis.h"
#include "tape/keywords.h"
#include "tape/renumber.h"

namespace quenlo::cli {

namespace {

// A problem counts as an error exactly when is_error says so for its kind; every other kind prints
// as a warning, which alone does not fail the check.
const char* severity(const Problem& p) { return is_error(p.kind) ? "error" : "warning"; }

// A name for each kind that scripts can rely on.
const char* kind_name(ProblemKind kind) {
    // These words appear as "kind" in the JSON output, so changing one changes what scripts see;
    // each ProblemKind needs its own case here.
    switch (kind) {
        case ProblemKind::NoCode: return "no-code";
        case ProblemKind::NotInCode: return "only-in-text";
        case ProblemKind::LineNumberTooLarge: return "line-number-too-large";
        case ProblemKind::ProgramTooLong: return "program-too-long";
        case ProblemKind::NoLineNumber: return "no-line-number";
        case ProblemKind::NotAscending: return "not-ascending";
        case ProblemKind::OnlySpaces: return "only-spaces";
        case ProblemKind::NoSuchLine: return "no-such-line";
        case ProblemKind::UnclosedString: return "unclosed-string";
    }
    // Reached only for a value outside the listed kinds, which gets an empty name.
    return "";
}

}  // namespace

int run_check(const std::string& listing, bool json, CharSetChoice charset) {
    Result<Bytes> text = read_input(listing);
    if (!text) return report(input_label(listing), text.error());
    const std::string label = input_label(listing);
    // The listing is checked in the set that charset_for_writing picks, the same choice build and
    // escape make for a listing.
    const std::vector<ListingProblem> problems = check_listing(*text, set_comand(), charset_for_writing(charset));

    bool any_error = false;
    std::string out;
    if (json) {
        // ordered_json keeps the keys in the order they are given here, from file first to message
        // last.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const ListingProblem& p : problems) {
            list.push_back({{"file", label},
                            {"line", p.line},
                            {"column", p.column},
                            {"severity", severity(p.problem)},
                            {"kind", kind_name(p.problem.kind)},
                            {"message", problem_message(p.problem)}});
        }
        out = list.dump(2) + "\n";
    } else {
        for (const ListingProblem& p : problems) {
            out += label + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
                   severity(p.problem) + ": " + problem_message(p.problem) + "\n";
        }
    }
    // The exit status looks at every problem: one error makes it kExitBadInput and warnings alone
    // leave kExitOk, and it is returned only after the output is written.
    for (const ListingProblem& p : problems) any_error = any_error || is_error(p.problem.kind);
    if (!write_stdout(out)) return report("mz80tape", Error{.kind = ErrorKind::CannotWriteStandardOutput});
    return any_error ? kExitBadInput : kExitOk;
}

int run_renumber(const std::string& listing, const std::string& out, unsigned long start,
                 unsigned long step) {
    Result<Bytes> text = read_input(listing);
    if (!text) return report(input_label(listing), text.error());
    RenumberOptions options;
    options.start = start;
    options.step = step;
    // renumber yields either a refusal or a Renumbering of edits; on a refusal the output file is
    // not touched.
    const auto result = renumber(*text, set_comand(), options);
    if (const auto* refusal = std::get_if<RenumberRefusal>(&result)) {
        return report(input_label(listing),
                      Error{.message = "nothing was renumbered: " + refusal_message(*refusal)});
    }
    const Renumbering& done = std::get<Renumbering>(result);
    // The edits are applied to the text as it was read, and only the result is written, so a
    // failed write is reported under the output's name.
    const Status written = write_output(out, apply_edits(*text, done.edits));
    if (!written) return report(output_label(out), written.error());
    std::string kept;
    // Targets naming a missing line keep their number; each gets a FILE:LINE:COLUMN warning on
    // standard error after the output is written, and the exit status stays kExitOk.
    for (const UnresolvedTarget& t : done.unresolved) {
        kept += input_label(listing) + ":" + std::to_string(t.line) + ":" + std::to_string(t.column) +
                ": warning: there is no line " + std::to_string(t.number) + "; the target was left as it is\n";
    }
    std::fputs(kept.c_str(), stderr);
    return kExitOk;
}

}  // namespace quenlo::cli
