#include "tape/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/tokeniser.h"

using namespace quenlo;

namespace {

const KeywordTable kCmd = set_comand();

char letter(SpanKind k) {
    switch (k) {
        case SpanKind::LineNumber: return 'n';
        case SpanKind::Keyword: return 'k';
        case SpanKind::Operator: return 'o';
        case SpanKind::Number: return '0';
        case SpanKind::String: return 's';
        case SpanKind::Comment: return 'c';
        case SpanKind::Data: return 'd';
        case SpanKind::Special: return 'x';
    }
    return '?';
}

// The spans as "kind(text)" in line order, so a case reads like the line.
std::string spans_of(std::string_view line, CharSet set = CharSet::Japanese) {
    const LineAnalysis a = LineAnalyser(kCmd, set).analyse(line);
    std::string out;
    for (const Span& s : a.spans) {
        if (!out.empty()) out += ' ';
        out += letter(s.kind);
        out += '(';
        out += line.substr(s.begin, s.end - s.begin);
        out += ')';
    }
    return out;
}

struct SpanCase {
    std::string line;
    std::string spans;
};

TEST(LineAnalysis, SpansOfTypicalAndTrickyLines) {
    const SpanCase cases[] = {
        {"10 PRINT \"A\"", "n(10) k(PRINT) s(\"A\")"},
        {"10 print \"a\"", "n(10) k(print) s(\"a\")"},
        // REM inside a string is text; outside it starts a comment up to the colon.
        {"20 PRINT \"REM\":REM HI", "n(20) k(PRINT) s(\"REM\") k(REM) c( HI)"},
        {"20 REM A:PRINT 1", "n(20) k(REM) c( A:) k(PRINT) 0(1)"},
        {"20 REM A:REM B", "n(20) k(REM) c( A:) k(REM) c( B)"},
        // A DATA list runs to its first colon outside quotes.
        {"30 DATA 1,\"A:B\",3:PRINT X", "n(30) k(DATA) d( 1,\"A:B\",3:) k(PRINT)"},
        {"30 DATA \"GOTO 10\"", "n(30) k(DATA) d( \"GOTO 10\")"},
        // Keywords are found glued to names and numbers, as the machine stores them.
        {"40 FORI=1TO10", "n(40) k(FOR) o(=) 0(1) k(TO) 0(10)"},
        {"50 TOTAL=A1+2", "n(50) k(TO) o(=) o(+) 0(2)"},
        {"50 PREMIUM", "n(50) k(REM) c(IUM)"},
        // &HC7 in code is a number; in a string it is the graphic symbol 0xC7.
        {"60 A=&HC7", "n(60) o(=) 0(&HC7)"},
        {"60 a=&hc7:PRINT \"&hc7\"", "n(60) o(=) 0(&hc7) k(PRINT) s(\"&hc7\") x(&hc7)"},
        // π in code is the constant 0xFF.
        {"70 X=SIN(π/180)", "n(70) o(=) k(SIN() x(π) o(/) 0(180)"},
        {"70 X=2↑3.5", "n(70) o(=) 0(2) o(↑) 0(3.5)"},
        {"80 PRINT\"ｱ▐ ↑\"", "n(80) k(PRINT) s(\"ｱ▐ ↑\") x(▐) x(↑)"},
        // Full-width text keeps its own places.
        {"９０ ＰＲＩＮＴ １", "n(９０) k(ＰＲＩＮＴ) 0(１)"},
        {"95 PRINT \"がガ\";LEFT$(A$,2)", "n(95) k(PRINT) s(\"がガ\") k(LEFT$() 0(2)"},
        {"100 ON X GOTO 200,300", "n(100) k(ON) k(GOTO) 0(200) 0(300)"},
        {"PRINT 1", "k(PRINT) 0(1)"},
        {"10PRINT", "n(10) k(PRINT)"},
        // Nothing after DATA or REM: no empty list or comment.
        {"20 B=DATA", "n(20) o(=) k(DATA)"},
        {"20 REM", "n(20) k(REM)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spans_of(c.line), c.spans) << c.line;
    }
}

// Under the European set the text of strings, comments and DATA lists is
// normalised otherwise than code: full-width signs and the ideographic space
// stay as they are, and spans after them must still fall where typed.
TEST(LineAnalysis, SpansOfEuropeanTextKeepTheirPlaces) {
    const SpanCase cases[] = {
        {"10 PRINT \"a\u3000b\":X=1", "n(10) k(PRINT) s(\"a\u3000b\") x(\u3000) o(=) 0(1)"},
        {"10 PRINT \"'\u3000\":GOTO 5", "n(10) k(PRINT) s(\"'\u3000\") x(\u3000) k(GOTO) 0(5)"},
        {"20 REM \uFF01\uFF41\u3042:A=2", "n(20) k(REM) c( \uFF01\uFF41\u3042:) x(\uFF01) o(=) 0(2)"},
        {"30 DATA \"\uFF01\",x:PRINT 3", "n(30) k(DATA) d( \"\uFF01\",x:) x(\uFF01) k(PRINT) 0(3)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spans_of(c.line, CharSet::European), c.spans) << c.line;
    }
}

// Problems as "column kind" where kind is the message's start.
std::string problems_of(std::string_view line) {
    const LineAnalysis a = LineAnalyser(kCmd).analyse(line);
    std::string out;
    for (const Problem& p : a.problems) {
        if (!out.empty()) out += " | ";
        out += std::to_string(column_of(line, p.begin)) + (is_error(p.kind) ? " E " : " W ") +
               problem_message(p);
    }
    return out;
}

TEST(LineAnalysis, ProblemsOfOneLine) {
    const SpanCase cases[] = {
        {"10 PRINT \"A\"", ""},
        {"10 PRINT ^", "10 E the character \"^\" has no MZ80 code"},
        {"10 PRINT ｱ", "10 E the character \"ｱ\" cannot stand outside a string, comment or DATA list"},
        {"10 PRINT \"本\"", "11 E the character \"本\" has no MZ80 code"},
        // Columns count characters of the line as typed.
        {"１０ PRINT \"本\"", "11 E the character \"本\" has no MZ80 code"},
        {"10 PRINT \"ガ本\"", "12 E the character \"本\" has no MZ80 code"},
        {"10 ^:ｱ", "4 E the character \"^\" has no MZ80 code | "
                   "6 E the character \"ｱ\" cannot stand outside a string, comment or DATA list"},
        {"10 REM {", "8 E the character \"{\" has no MZ80 code"},
        {"70000 PRINT", "1 E the line number 70000 is above 65535"},
        {"70000", ""},  // not stored, so not refused
        {"PRINT 1", "1 W the line has no line number; it is stored as line 0"},
        {"10  ", "4 W the line holds only spaces after its number; it is not stored"},
        {"10 ", ""},  // an empty line record
        {"   ", ""},  // nothing stored, nothing numbered
        {"１０ ＾", "4 E the character \"＾\" has no MZ80 code"},  // named as typed
        {"10 \"ABC", "4 W the statement is only a string that nothing closes"},
        {"10 A=1: \"ABC", "9 W the statement is only a string that nothing closes"},
        {"10 PRINT \"ABC", ""},
        {"10 \"ABC\"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(problems_of(c.line), c.spans) << c.line;
    }
}

TEST(LineAnalysis, TargetsOfEveryKind) {
    struct Case {
        std::string line;
        std::vector<unsigned long> targets;
    };
    const Case cases[] = {
        {"10 GOTO 100", {100}},
        {"10 GOSUB100:GOTO 20", {100, 20}},
        {"10 IF A THEN 300", {300}},
        {"10 IF A THEN PRINT 300", {}},
        {"10 ON X GOTO 100, 200 ,300", {100, 200, 300}},
        {"10 ON X GOSUB 100,200:PRINT 1,2", {100, 200}},
        {"10 GOTO 100,200", {100}},  // a list only after ON
        {"10 RESTORE 900", {900}},
        {"10 RESTORE", {}},
        {"10 PRINT \"GOTO 100\":REM GOTO 200", {}},
        {"10 DATA GOTO 100", {}},
        {"10 GOTO A1", {}},
        {"10 ＧＯＴＯ １２", {12}},
    };
    for (const auto& c : cases) {
        const LineAnalysis a = LineAnalyser(kCmd).analyse(c.line);
        std::vector<unsigned long> got;
        for (const Target& t : a.targets) got.push_back(t.number);
        EXPECT_EQ(got, c.targets) << c.line;
    }
    // The places are those of the digits as typed.
    const std::string line = "10 ＧＯＴＯ １２";
    const LineAnalysis a = LineAnalyser(kCmd).analyse(line);
    ASSERT_EQ(a.targets.size(), 1u);
    EXPECT_EQ(line.substr(a.targets[0].begin, a.targets[0].end - a.targets[0].begin), "１２");
}

std::string check_text(std::string_view listing) {
    std::string out;
    for (const ListingProblem& p : check_listing(listing, kCmd)) {
        out += std::to_string(p.line) + ":" + std::to_string(p.column) +
               (is_error(p.problem.kind) ? " E " : " W ") + problem_message(p.problem) + "\n";
    }
    return out;
}

TEST(CheckListing, ProblemsAcrossLines) {
    const SpanCase cases[] = {
        {"10 GOTO 20\r20 END\r", ""},
        {"10 GOTO 30\r20 END", "1:9 W there is no line 30\n"},
        // A line with no statement is not stored, so it is no target.
        {"10 GOTO 20\r20\r", "1:9 W there is no line 20\n"},
        // A number and its space is an empty line record: stored, so a target.
        {"10 GOTO 20\r20 \r", ""},
        {"10 GOTO 20\r20   \r", "1:9 W there is no line 20\n2:4 W the line holds only spaces after its number; it is not stored\n"},
        {"10 ON X GOSUB 20,30,40\r20 RESTORE 50\r30 IF A THEN 10",
         "1:21 W there is no line 40\n2:12 W there is no line 50\n"},
        {"20 A=1\n10 B=2\r\n10 C=3",
         "2:1 W the line number is not greater than 20 before it; the machine sorts the lines "
         "and keeps the last of equal numbers\n"
         "3:1 W the line number is not greater than 10 before it; the machine sorts the lines "
         "and keeps the last of equal numbers\n"},
        // Blank lines count as listing lines; the order skips them.
        {"10 A=1\r\r\r20 B=2\r\r5 GOTO 99",
         "6:1 W the line number is not greater than 20 before it; the machine sorts the lines "
         "and keeps the last of equal numbers\n6:8 W there is no line 99\n"},
        {"\xEF\xBB\xBF" "10 PRINT ^", "1:10 E the character \"^\" has no MZ80 code\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_text(c.line), c.spans) << c.line;
    }
}

// "{XX}" escapes are read as saving reads them; a column still counts the
// characters as typed, an escape's brace standing for the character it gives.
TEST(CheckListing, ReadsEscapesAsSavingDoes) {
    struct Case {
        std::string listing;
        std::string problems;
        std::string same_as;  // the listing without escapes that saves the same bytes
    };
    const Case cases[] = {
        // In a string an escape is the character: nothing to report.
        {"10 PRINT \"{C4}{5e}\"", "", "10 PRINT \"_\u2191\""},
        // Outside one, the character it gives is refused where the escape stands.
        {"10 A={C4}", "1:6 E the character \"_\" cannot stand outside a string, comment or DATA list\n", ""},
        // Columns after an escape, whether its character takes one byte or two (π).
        {"10 PRINT \"{C4}\":GOTO 99", "1:22 W there is no line 99\n", "10 PRINT \"_\":GOTO 99"},
        {"10 A={FF}+^", "1:11 E the character \"^\" has no MZ80 code\n", ""},
        // A target typed as escapes is placed at its first brace.
        {"10 A={FF}\r20 GOTO {31}5", "2:9 W there is no line 15\n", "10 A=\u03C0\r20 GOTO 15"},
        // What is no escape stays as typed, and so does a line break's code.
        {"10 PRINT \"{ZZ}{0D}\"",
         "1:11 E the character \"{\" has no MZ80 code\n1:14 E the character \"}\" has no MZ80 code\n"
         "1:15 E the character \"{\" has no MZ80 code\n1:18 E the character \"}\" has no MZ80 code\n",
         ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_text(c.listing), c.problems) << c.listing;
        const auto body = make_body(c.listing, kCmd);
        const auto problems = check_listing(c.listing, kCmd);
        const auto error = std::find_if(problems.begin(), problems.end(),
                                        [](const ListingProblem& p) { return is_error(p.problem.kind); });
        if (body.ok()) {
            EXPECT_EQ(error, problems.end()) << c.listing;
        } else {
            ASSERT_NE(error, problems.end()) << c.listing;
            EXPECT_EQ(error->line, body.error().line) << c.listing;
            EXPECT_EQ(problem_message(error->problem), problem_message(Problem{
                error->problem.kind, 0, 0, Error{.kind = body.error().kind, .character = body.error().character}}))
                << c.listing;
        }
        if (!c.same_as.empty()) {
            ASSERT_TRUE(body.ok()) << c.listing;
            EXPECT_EQ(*body, *make_body(c.same_as, kCmd)) << c.listing;
        }
    }
}

TEST(CheckListing, ProgramTooLongAtTheLineThatPassesTheLimit) {
    // Records of 5 + 200 bytes: 319 fit in 65533 bytes, the 320th does not.
    std::string listing;
    for (int i = 1; i <= 330; ++i) listing += std::to_string(i) + " " + std::string(200, 'A') + "\r";
    const auto problems = check_listing(listing, kCmd);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 320);
    EXPECT_EQ(problems[0].problem.kind, ProblemKind::ProgramTooLong);
    const auto body = make_body(listing, kCmd);
    ASSERT_FALSE(body.ok());
    EXPECT_EQ(body.error().line, 320);
}

// Every listing Quenlo's own tests keep: check finds an error exactly where
// saving refuses, on the same line.
TEST(CheckListing, AgreesWithSavingOnEveryFixture) {
    namespace fs = std::filesystem;
    std::vector<std::string> listings;
    const fs::path source = QUENLO_SOURCE_DIR;
    for (const fs::path& dir : {source / "tests/data", source / "tests/data/hostile",
                               source / "fuzz/corpus/tokeniser", source / "tests/regressions/tokeniser",
                               source / "fuzz/corpus/tape_reader", source / "fuzz/corpus/escape"}) {
        if (!fs::exists(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            const std::string data = quenlo::testing::slurp(e.path());
            const auto ext = e.path().extension();
            if (ext == ".mzt") {
                const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
                const auto read = read_tape(bytes, kCmd);
                if (read.ok() && read->replace_listing) listings.push_back(read->listing);
            } else {
                listings.push_back(data);
            }
        }
    }
    ASSERT_GT(listings.size(), 20u);
    int refused = 0;
    for (const std::string& listing : listings) {
        const auto body = make_body(listing, kCmd);
        const auto problems = check_listing(listing, kCmd);
        const auto error = std::find_if(problems.begin(), problems.end(),
                                        [](const ListingProblem& p) { return is_error(p.problem.kind); });
        if (body.ok()) {
            EXPECT_EQ(error, problems.end()) << listing << "\n" << problem_message(error->problem);
        } else {
            ++refused;
            ASSERT_NE(error, problems.end()) << listing;
            EXPECT_EQ(error->line, body.error().line) << listing;
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
