// Replays, through the fuzz targets' own property checks, the seed inputs of
// every target (fuzz/corpus/<target>/) and every input a fuzzer once broke
// (tests/regressions/<target>/).
#include "fuzz/targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using quenlo::fuzz::kTargets;

namespace {

const fs::path kSource = QUENLO_SOURCE_DIR;

std::vector<std::uint8_t> slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool is_target(const std::string& name) {
    return std::any_of(kTargets.begin(), kTargets.end(),
                       [&](const auto& t) { return t.name == name; });
}

// Both folders hold one folder per target and nothing else, so that a
// misspelt folder cannot hide its inputs from the replay.
TEST(FuzzRegressions, EveryFolderNamesATarget) {
    for (const auto* root : {"fuzz/corpus", "tests/regressions"}) {
        if (!fs::exists(kSource / root)) continue;
        for (const auto& entry : fs::directory_iterator(kSource / root)) {
            if (entry.is_regular_file() && entry.path().filename() == "README.md") continue;
            EXPECT_TRUE(entry.is_directory() && is_target(entry.path().filename().string()))
                << entry.path();
        }
    }
}

TEST(FuzzRegressions, EveryTargetHasSeeds) {
    for (const auto& t : kTargets) {
        const auto dir = kSource / "fuzz/corpus" / std::string(t.name);
        EXPECT_TRUE(fs::is_directory(dir) && !fs::is_empty(dir)) << dir;
    }
}

TEST(FuzzRegressions, SeedsAndFindingsKeepTheirProperties) {
    for (const auto& t : kTargets) {
        for (const auto* root : {"fuzz/corpus", "tests/regressions"}) {
            const auto dir = kSource / root / std::string(t.name);
            if (!fs::is_directory(dir)) continue;
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (!entry.is_regular_file()) continue;
                const auto bytes = slurp(entry.path());
                const auto broken = t.check({bytes.data(), bytes.size()});
                EXPECT_FALSE(broken) << entry.path() << ": " << broken.value_or("");
            }
        }
    }
}

// The checks themselves must be able to fail: inputs that break a property.
TEST(FuzzRegressions, ChecksSeeWhatIsBroken) {
    using namespace std::string_literals;
    namespace d = quenlo::fuzz::detail;
    struct Utf8Row { std::string bytes; bool valid; };
    const std::vector<Utf8Row> utf8 = {
        {"", true}, {"A\r", true}, {"\u3042\U0001F177", true},
        {"\x80", false},              // stray continuation byte
        {"\xC0\x80", false},          // overlong NUL
        {"\xE3\x81", false},          // cut short
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
    };
    for (const auto& row : utf8) EXPECT_EQ(d::valid_utf8(row.bytes), row.valid) << d::hex_dump(row.bytes);

    struct BodyRow { std::string body; bool good; };
    const std::vector<BodyRow> bodies = {
        {"\0\0"s, true},
        {"\x0A\0\x0A\0\x85 \"A\"\r\0\0"s, true},
        {""s, false},                                  // no end marker
        {"\x0A\0\x0A\0\x85 \"A\"\r"s, false},        // record without end marker
        {"\x0A\0\x0A\0\x85 \"A\"X\0\0"s, false},     // record not closed by CR
        {"\x05\0\x0A\0\r\0\0"s, true},               // an empty line record
        {"\x04\0\x0A\0\r\0\0"s, false},              // a length that leaves no room for the CR
        {"\x0A\0\x0A\0\x85\r\"A\"\r\0\0"s, false},    // CR inside the record
        {"\0\0\0\0"s, false},                          // bytes after the end marker
        {"\x0B\0\x0A\0\x85 \"A\"\r\0\0"s, false},    // length past the end marker
    };
    for (const auto& row : bodies)
        EXPECT_EQ(!d::check_body_shape(row.body), row.good) << d::hex_dump(row.body);

    // 0x5E outside strings has no listing form, so its body cannot come back.
    EXPECT_FALSE(quenlo::fuzz::check_body_fixpoint("\x0A\0\x0A\0\x85 \"A\"\r\0\0"s));
    EXPECT_TRUE(quenlo::fuzz::check_body_fixpoint("\x07\0\x0A\0A\x5E\r\0\0"s));

    // What the cassette reader found, whole and in stretches: one good file,
    // then one thing wrong with it at a time.
    using quenlo::BlockKind;
    using quenlo::CopyUsed;
    using quenlo::Damage;
    using quenlo::FoundFile;
    FoundFile good;
    good.file.header = std::string(128, '\0');
    good.file.header[0x12] = 2;  // a body of 2 bytes
    good.file.body = "AB";
    good.header_copy = good.body_copy = CopyUsed::First;
    EXPECT_FALSE(d::check_found_files({good}, {good}));
    struct FoundRow { const char* what; void (*spoil)(FoundFile&); };
    const std::vector<FoundRow> found = {
        {"header of 127 bytes", [](FoundFile& f) { f.file.header.pop_back(); }},
        {"body longer than its header says", [](FoundFile& f) { f.file.body += 'C'; }},
        {"damage past the checksum", [](FoundFile& f) {
             f.body_copy = CopyUsed::None;
             f.damage.push_back(Damage{BlockKind::Body, 4, 0});
         }},
        {"an unrepaired body without damage", [](FoundFile& f) { f.body_copy = CopyUsed::None; }},
    };
    for (const auto& row : found) {
        FoundFile spoilt = good;
        row.spoil(spoilt);
        EXPECT_TRUE(d::check_found_files({spoilt}, {spoilt})) << row.what;
    }
    FoundFile other = good;
    other.file.body = "AC";
    EXPECT_TRUE(d::check_found_files({good}, {other})) << "stretches read another body";
    EXPECT_TRUE(d::check_found_files({good}, {})) << "stretches found fewer files";
}

}  // namespace
