// Programs as European and Japanese machines store them (tests/data/charset,
// written by tools/make_charset_fixtures.py): which set each reads in, its
// listing, and the whole file written back from that listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "charset/charset_detect.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/tokeniser.h"

using namespace quenlo;

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened is reported as a test failure and
// gives an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Views the string's bytes as unsigned values without copying; the view is valid only while the
// string lives.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// One tape of the fixture folder: its path, its file name without the extension (which also
// locates its listing), and its set.
struct Program {
    fs::path tape;
    std::string stem;
    CharSet set;  // the set it was written in
};

// Every tape of the folder; those of European machines are named eu_*.
std::vector<Program> programs() {
    std::vector<Program> found;
    for (const auto& entry : fs::directory_iterator(fs::path(QUENLO_TEST_DATA) / "charset")) {
        if (entry.path().extension() != ".mzt") continue;
        const std::string stem = entry.path().stem().string();
        // The eu_ prefix of the file name is the only source of the expected set; every other tape
        // counts as Japanese.
        found.push_back({entry.path(), stem,
                         stem.starts_with("eu_") ? CharSet::European : CharSet::Japanese});
    }
    // Directory order is unspecified, so sorting by stem keeps the order of cases and of failure
    // reports the same from run to run.
    std::sort(found.begin(), found.end(), [](const Program& a, const Program& b) { return a.stem < b.stem; });
    return found;
}

TEST(CharsetFixtures, ThereAreProgramsOfBothSets) {
    const auto all = programs();
    const auto european = std::count_if(all.begin(), all.end(),
                                        [](const Program& p) { return p.set == CharSet::European; });
    // At least 16 European and 6 Japanese tapes must be present, so an empty or wrong folder fails
    // instead of passing with nothing checked.
    EXPECT_GE(european, 16);
    EXPECT_GE(static_cast<long>(all.size()) - european, 6);
}

// A program whose text holds no code that the sets show differently (all
// capitals) reads the same in both; every other one in its own set.
TEST(CharsetFixtures, EachProgramReadsInTheSetItWasWrittenIn) {
    const KeywordTable cmd = set_comand();
    for (const Program& p : programs()) {
        const std::string file = slurp(p.tape);
        const CharSetEvidence e = tape_charset_evidence(bytes_of(file));
        // Evidence equal to a default-constructed one means the text weighs for neither set. In
        // that case the listing must not depend on the set.
        if (e == CharSetEvidence{}) {
            EXPECT_EQ(read_tape(bytes_of(file), cmd, CharSet::European)->listing,
                      read_tape(bytes_of(file), cmd, CharSet::Japanese)->listing)
                << p.stem;
            continue;
        }
        // Otherwise, the automatic choice must find the set given by the file name.
        EXPECT_EQ(charset_for_reading(CharSetChoice::Automatic, bytes_of(file)), p.set)
            << p.stem << ": European " << e.european << ", Japanese " << e.japanese;
    }
}

TEST(CharsetFixtures, TheAutomaticSetListsEachProgramAsItWasWritten) {
    const KeywordTable cmd = set_comand();
    for (const Program& p : programs()) {
        const std::string file = slurp(p.tape);
        // The expected listing lies beside the tape, with the same stem and a .listing extension.
        const std::string expected = slurp(fs::path(p.tape).replace_extension(".listing"));
        const CharSet set = charset_for_reading(CharSetChoice::Automatic, bytes_of(file));
        const Result<TapeRead> read = read_tape(bytes_of(file), cmd, set);
        ASSERT_TRUE(read) << p.stem;
        // A reading that stopped early carries a warning, so every fixture must be read whole.
        EXPECT_FALSE(read->warning) << p.stem;
        EXPECT_EQ(read->listing, expected) << p.stem;
    }
}

TEST(CharsetFixtures, TheListingAndTheKeptHeaderWriteTheSameFile) {
    const KeywordTable cmd = set_comand();
    for (const Program& p : programs()) {
        const std::string file = slurp(p.tape);
        const CharSet set = charset_for_reading(CharSetChoice::Automatic, bytes_of(file));
        const Result<TapeRead> read = read_tape(bytes_of(file), cmd, set);
        // Exactly one header is required, because the tape is rebuilt from that kept header.
        ASSERT_TRUE(read && read->headers.size() == 1) << p.stem;
        const Result<Bytes> body = make_body(read->listing, cmd, set);
        ASSERT_TRUE(body) << p.stem << ": " << body.error().message;
        const Result<Bytes> tape = make_tape(read->headers[0], *body, set);
        ASSERT_TRUE(tape) << p.stem;
        // The listing, rebuilt into a body and joined to the kept header, must give the file back
        // byte for byte. This checks the reader, the tokeniser and the header writer together.
        EXPECT_TRUE(*tape == file) << p.stem;
    }
}

}  // namespace
