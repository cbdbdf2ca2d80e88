#include "tape/renumber.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tape/analysis.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/tokeniser.h"

using namespace quenlo;

namespace {

const KeywordTable kCmd = set_comand();

std::string renumbered(std::string_view listing, RenumberOptions options,
                       std::vector<UnresolvedTarget>* unresolved = nullptr) {
    auto result = renumber(listing, kCmd, options);
    if (auto* refusal = std::get_if<RenumberRefusal>(&result)) {
        return "refused: " + refusal_message(*refusal);
    }
    auto& done = std::get<Renumbering>(result);
    if (unresolved) *unresolved = done.unresolved;
    return apply_edits(listing, done.edits);
}

struct Case {
    std::string listing;
    RenumberOptions options;
    std::string expected;
};

TEST(Renumber, EveryTargetKindFollowsItsLine) {
    const Case cases[] = {
        {"5 GOTO 7\r7 GOSUB 5\r", {}, "10 GOTO 20\r20 GOSUB 10\r"},
        {"1 IF A THEN 3\r3 RESTORE 1", {100, 5}, "100 IF A THEN 105\r105 RESTORE 100"},
        {"1 ON X GOTO 2, 3 ,1\n2 ON Y GOSUB 3,2\n3 END\n", {},
         "10 ON X GOTO 20, 30 ,10\n20 ON Y GOSUB 30,20\n30 END\n"},
        // Targets glued to their keyword, and several on one line.
        {"1 GOTO2:GOSUB3\r\n2 END\r\n3 RETURN", {},
         "10 GOTO20:GOSUB30\r\n20 END\r\n30 RETURN"},
        // Strings, comments and DATA lists stay as they are.
        {"1 PRINT \"GOTO 1\":GOTO 1:REM GOTO 1\r2 DATA GOTO 1,\"1\"", {},
         "10 PRINT \"GOTO 1\":GOTO 10:REM GOTO 1\r20 DATA GOTO 1,\"1\""},
        // Blank lines and lines without a statement keep their place and text.
        {"1 A=1\r\r99\r2 GOTO 1", {}, "10 A=1\r\r99\r20 GOTO 10"},
        // A line without a number gets one; a target to nowhere stays.
        {"PRINT 1\r5 GOTO 77", {}, "10 PRINT 1\r20 GOTO 77"},
        // Full-width digits become ASCII where they change.
        {"１ GOTO １", {}, "10 GOTO 10"},
        // Of equal numbers the last is the line the machine keeps.
        {"1 A=1\r1 B=2\r2 GOTO 1", {}, "10 A=1\r20 B=2\r30 GOTO 20"},
        // The selected lines only; targets elsewhere follow them.
        {"10 GOTO 20\r20 A=1\r21 B=2\r30 GOTO 21", {22, 2, 2, 3},
         "10 GOTO 22\r22 A=1\r24 B=2\r30 GOTO 24"},
        {"65535 END", {65535, 1}, "65535 END"},
        // A number that stays the same keeps its digits as typed, so that
        // renumbering again changes nothing more.
        {"05 GOTO 010\r010 RESTORE 05\r15 GOTO 5", {5, 5}, "05 GOTO 010\r010 RESTORE 05\r15 GOTO 5"},
        {"1 GOTO 05\r2 GOTO 10", {5, 5}, "5 GOTO 05\r10 GOTO 10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(renumbered(c.listing, c.options), c.expected) << c.listing;
    }
}

TEST(Renumber, TargetsThatNameNoLineAreListed) {
    std::vector<UnresolvedTarget> unresolved;
    const std::string out = renumbered("1 GOTO 5\r2 ON X GOSUB 1,9", {}, &unresolved);
    EXPECT_EQ(out, "10 GOTO 5\r20 ON X GOSUB 10,9");
    ASSERT_EQ(unresolved.size(), 2u);
    EXPECT_EQ(unresolved[0].line, 1);
    EXPECT_EQ(unresolved[0].column, 8);
    EXPECT_EQ(unresolved[0].number, 5u);
    EXPECT_EQ(unresolved[1].line, 2);
    EXPECT_EQ(unresolved[1].column, 16);
    EXPECT_EQ(unresolved[1].number, 9u);
}

TEST(Renumber, RefusalsChangeNothing) {
    const std::string listing = "10 A=1\r20 B=2\r30 C=3\r40 D=4";
    const Case cases[] = {
        {listing, {60000, 2000}, "refused: the lines would be numbered up to 66000, above 65535"},
        {listing, {10, 0}, "refused: the start must be 0 to 65535 and the step 1 or more"},
        {listing, {70000, 10}, "refused: the start must be 0 to 65535 and the step 1 or more"},
        // A selection must stay between the lines around it.
        {listing, {5, 10, 2, 3},
         "refused: the new numbers would not stay between the lines around them (line 10 at "
         "listing line 1)"},
        {listing, {35, 10, 2, 3},
         "refused: the new numbers would not stay between the lines around them (line 40 at "
         "listing line 4)"},
        {listing, {10, 10, 2, 3},
         "refused: the new numbers would not stay between the lines around them (line 10 at "
         "listing line 1)"},
        {listing, {11, 29, 2, 3},
         "refused: the new numbers would not stay between the lines around them (line 40 at "
         "listing line 4)"},
        {"\r\r", {}, "refused: there is no numbered statement to renumber"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(renumbered(c.listing, c.options), c.expected)
            << c.options.start << " " << c.options.step;
    }
    // The edge that still fits.
    EXPECT_EQ(renumbered(listing, {11, 9, 2, 3}), "10 A=1\r11 B=2\r20 C=3\r40 D=4");
}

// The lines of a tape's listing: number, then the text with every target
// replaced by its number through `map` (identity when empty).
struct ReadLine {
    unsigned long number;
    std::string text;  // the statement with targets blanked out
    std::vector<unsigned long> targets;
};

std::vector<ReadLine> read_back(const std::string& listing) {
    const auto body = make_body(listing, kCmd);
    EXPECT_TRUE(body.ok()) << body.error().message;
    Header h;
    h.FileType = 2;
    const Bytes tape = make_header(h) + *body;
    const auto read =
        read_tape(std::span(reinterpret_cast<const std::uint8_t*>(tape.data()), tape.size()), kCmd);
    EXPECT_TRUE(read.ok());
    std::vector<ReadLine> lines;
    const LineAnalyser analyser(kCmd);
    for (const TextLine& t : split_lines(read->listing)) {
        const LineAnalysis a = analyser.analyse(t.text);
        ReadLine line{a.number, std::string(t.text.substr(a.number_end)), {}};
        std::size_t shift = a.number_end;
        for (auto it = a.targets.rbegin(); it != a.targets.rend(); ++it) {
            line.text.replace(it->begin - shift, it->end - it->begin, "#");
        }
        for (const Target& target : a.targets) line.targets.push_back(target.number);
        lines.push_back(line);
    }
    return lines;
}

// A real program renumbered and read back from its tape: every line keeps
// its text, and every target names the new number of the line it named.
TEST(Renumber, ARealProgramKeepsItsMeaning) {
    const std::string listing = quenlo::testing::slurp(std::string(QUENLO_TEST_DATA) + "/basic_game.listing");
    for (const RenumberOptions options : {RenumberOptions{}, RenumberOptions{1000, 1},
                                          RenumberOptions{2, 7}}) {
        auto result = renumber(listing, kCmd, options);
        ASSERT_TRUE(std::holds_alternative<Renumbering>(result));
        EXPECT_TRUE(std::get<Renumbering>(result).unresolved.empty());
        const std::string after = apply_edits(listing, std::get<Renumbering>(result).edits);
        const auto before_lines = read_back(listing);
        const auto after_lines = read_back(after);
        ASSERT_EQ(before_lines.size(), after_lines.size());
        std::map<unsigned long, unsigned long> new_number;
        for (std::size_t i = 0; i < before_lines.size(); ++i) {
            new_number[before_lines[i].number] = after_lines[i].number;
            EXPECT_EQ(after_lines[i].number, options.start + options.step * i);
        }
        std::size_t targets = 0;
        for (std::size_t i = 0; i < before_lines.size(); ++i) {
            EXPECT_EQ(before_lines[i].text, after_lines[i].text);
            ASSERT_EQ(before_lines[i].targets.size(), after_lines[i].targets.size());
            for (std::size_t k = 0; k < before_lines[i].targets.size(); ++k) {
                EXPECT_EQ(new_number.at(before_lines[i].targets[k]), after_lines[i].targets[k]);
                ++targets;
            }
        }
        // RESTORE twice, THEN four times, GOTO twice, GOSUB once, ON lists of three and two.
        EXPECT_EQ(targets, 14u);
    }
}

}  // namespace
