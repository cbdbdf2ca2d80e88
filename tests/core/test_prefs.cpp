/*
 * Tests how preferences are read from text and written back as text, and how they move through a
 * file. parse_prefs turns a line-based text into a Prefs. format_prefs writes a Prefs as that
 * text, and read_prefs and write_prefs do the same through a path. Parse tests feed hand-made
 * texts and compare whole Prefs values, and format tests check the exact text written. Several
 * tests also check that parsing formatted text and formatting it again gives the same text. The
 * PrefsFile fixture gives each file test its own empty temporary folder, made in SetUp and removed
 * in TearDown.
 */
#include "settings/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using quenlo::Prefs;

namespace {

// Fills the first ten settings (six key lines, font, size, layout and the switch) and leaves every
// later member at its default, so each expected value differs from Prefs{} only in these fields.
Prefs make(std::array<std::string, 6> keys, std::string font, std::string size, std::string layout,
           bool on) {
    Prefs p;
    p.TenKey = std::move(keys);
    p.font = std::move(font);
    p.size = std::move(size);
    p.layout = std::move(layout);
    p.Tenk = on;
    return p;
}

const std::string kTenLines = "1\n2\n3\n4\n5\n6\nMonaco\n12\nレイアウト2\nTenKey=True\n";

TEST(PrefsParse, ReadsTheTenLinesLeniently) {
    // Exactly kMaxPrefsLine bytes, the longest line the reader still keeps. The case with one more
    // byte shows that such a line becomes unusable.
    const std::string longLine(quenlo::kMaxPrefsLine, 'x');
    // Each case gives the text, the cut flag passed to parse_prefs and the whole expected Prefs.
    // Breaks may be LF, CR LF or CR, and a leading byte order mark is skipped. Missing lines keep
    // their defaults. The switch is on only for a case-insensitive "TenKey=True" with nothing
    // after it. An unusable line reads as empty while the lines after it keep their positions.
    const struct {
        const char* what;
        std::string text;
        bool cut;
        Prefs expected;
    } cases[] = {
        {"empty file", "", false, Prefs{}},
        {"ten lines", kTenLines, false,
         make({"1", "2", "3", "4", "5", "6"}, "Monaco", "12", "レイアウト2", true)},
        {"no break after the last line", "1\n2\n3\n4\n5\n6\nOsaka\n9\n\nTenKey=True", false,
         make({"1", "2", "3", "4", "5", "6"}, "Osaka", "9", "", true)},
        {"CR LF breaks", "a\r\nb\r\n\r\n\r\n\r\n\r\nF\r\n10\r\nL\r\ntenkey=TRUE\r\n", false,
         make({"a", "b", "", "", "", ""}, "F", "10", "L", true)},
        {"CR breaks", "a\rb\r\r\r\r\rF\r10\rL\rTENKEY=true\r", false,
         make({"a", "b", "", "", "", ""}, "F", "10", "L", true)},
        {"byte order mark", "\xEF\xBB\xBF" "7\n", false, make({"7", "", "", "", "", ""}, "", "", "", false)},
        {"short file", "1\n2\n3\n", false, make({"1", "2", "3", "", "", ""}, "", "", "", false)},
        {"switch with a trailing space is off", "\n\n\n\n\n\n\n\n\nTenKey=True \n", false, Prefs{}},
        {"switch text other than True", "\n\n\n\n\n\n\n\n\nTenKey=Yes\n", false, Prefs{}},
        {"an eleventh line is the character set", kTenLines + "eu\n", false,
         [] {
             // make has no character set parameter, so the expected value is built in a lambda and
             // charset is set after it.
             Prefs p = make({"1", "2", "3", "4", "5", "6"}, "Monaco", "12", "レイアウト2", true);
             p.charset = "eu";
             return p;
         }()},
        {"invalid UTF-8 line is unusable, the others stay", "1\n\xFF\xFE\nZ\n\n\n\nMon\xE3\x81\n12\n", false,
         make({"1", "", "Z", "", "", ""}, "", "12", "", false)},
        {"overlong and surrogate forms are invalid", "\xC0\xAF\n\xED\xA0\x80\n\xF4\x90\x80\x80\nok\n", false,
         make({"", "", "", "ok", "", ""}, "", "", "", false)},
        {"binary bytes make a line unusable", std::string("a\0b\n\x01\nq\n", 8), false,
         make({"", "", "q", "", "", ""}, "", "", "", false)},
        {"a line at the length limit is kept", longLine + "\n", false,
         make({longLine, "", "", "", "", ""}, "", "", "", false)},
        {"a longer line is unusable", longLine + "y\n2\n", false,
         make({"", "2", "", "", "", ""}, "", "", "", false)},
        {"the unfinished last line of a cut text is dropped", "1\n2\n3", true,
         make({"1", "2", "", "", "", ""}, "", "", "", false)},
        {"a cut text ending on a break keeps its last line", "1\n2\n", true,
         make({"1", "2", "", "", "", ""}, "", "", "", false)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quenlo::parse_prefs(c.text, c.cut), c.expected) << c.what;
    }
}

TEST(PrefsFormat, WritesTenLinesInOrder) {
    // The switch line is written as "TenKey=True", the exact text the reader accepts, so kTenLines
    // round-trips byte for byte.
    EXPECT_EQ(quenlo::format_prefs(make({"1", "2", "3", "4", "5", "6"}, "Monaco", "12", "レイアウト2", true)),
              kTenLines);
    // A default Prefs gives nine empty lines and the off switch. No line past ten is written while
    // every later value is at its default.
    EXPECT_EQ(quenlo::format_prefs(Prefs{}), "\n\n\n\n\n\n\n\n\nTenKey=False\n");
    // The BASIC help switched off is line 13; lines 11 and 12 stay empty, their defaults.
    Prefs off;
    off.basic_assist = false;
    EXPECT_EQ(quenlo::format_prefs(off), "\n\n\n\n\n\n\n\n\nTenKey=False\n\n\nBasicAssist=False\n");
}

TEST(PrefsParse, LineThirteenSwitchesTheBasicHelpOffOnlyWhenItSaysSo) {
    const struct {
        std::string line;
        bool on;
    } cases[] = {
        {"BasicAssist=False", false}, {"basicassist=FALSE", false}, {"BasicAssist=True", true},
        {"", true}, {"off", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quenlo::parse_prefs(kTenLines + "\n\n" + c.line + "\n").basic_assist, c.on) << c.line;
    }
    EXPECT_TRUE(quenlo::parse_prefs(kTenLines).basic_assist);
}

TEST(PrefsFormat, MakesEveryValueALineThatReadsBack) {
    // Three-byte characters so that the length limit falls inside one.
    std::string longKana;
    while (longKana.size() < quenlo::kMaxPrefsLine + 10) longKana += "ア";
    // Each value goes into a key, the font and the layout. Breaks and control bytes other than tab
    // are dropped. Each invalid UTF-8 byte becomes one U+FFFD, so the incomplete "\xE3\x81" gives
    // two. A long value is cut to the largest multiple of three bytes within the limit: with a
    // limit of 1000 it would keep 999 bytes, which is 333 characters.
    const struct {
        const char* what;
        std::string value;
        std::string written;
    } cases[] = {
        {"line breaks dropped", "a\nb\r\nc\rd", "abcd"},
        {"controls dropped, tab kept", std::string("x\0y\x7F\tz", 6), "xy\tz"},
        {"invalid UTF-8 replaced", "a\xFF" "b\xE3\x81", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"long value shortened at a character boundary", longKana,
         longKana.substr(0, quenlo::kMaxPrefsLine - quenlo::kMaxPrefsLine % 3)},
        {"ordinary text unchanged", "Noto Sans Mono CJK JP", "Noto Sans Mono CJK JP"},
    };
    for (const auto& c : cases) {
        Prefs p;
        p.TenKey[1] = c.value;
        p.font = c.value;
        p.layout = c.value;
        const std::string text = quenlo::format_prefs(p);
        // Exactly ten breaks show that no value split into further lines, whatever it held.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10) << c.what;
        const Prefs back = quenlo::parse_prefs(text);
        EXPECT_EQ(back.TenKey[1], c.written) << c.what;
        EXPECT_EQ(back.font, c.written) << c.what;
        EXPECT_EQ(back.layout, c.written) << c.what;
    }
}

TEST(PrefsLaterLines, CharacterSetAndLanguageFollowTheTenLines) {
    // The text format_prefs gives for a default Prefs: nine empty lines and the off switch.
    const std::string ten = "\n\n\n\n\n\n\n\n\nTenKey=False\n";
    const struct {
        const char* what;
        std::string charset, language;
        std::string written;
        bool reads_back_as_given;
    } cases[] = {
        {"both default: ten lines", "", "", ten, true},
        {"a language only: line 11 stays empty", "", "en", ten + "\nen\n", true},
        {"a character set only: no line 12", "eu", "", ten + "eu\n", true},
        {"both", "ja", "ja", ten + "ja\nja\n", true},
        // Control characters are dropped: nothing is left to write.
        {"a language of control characters only: no line 12", "eu", "\x01\r", ten + "eu\n", false},
        {"both of control characters only: ten lines", "\x10", "\n", ten, false},
    };
    for (const auto& c : cases) {
        Prefs p;
        p.charset = c.charset;
        p.language = c.language;
        const std::string written = quenlo::format_prefs(p);
        EXPECT_EQ(written, c.written) << c.what;
        const Prefs back = quenlo::parse_prefs(written);
        if (c.reads_back_as_given) {
            EXPECT_EQ(back, p) << c.what;
        }
        // Even where back differs from p, formatting it again must give the same text.
        EXPECT_EQ(quenlo::format_prefs(back), written) << c.what;
    }
    // An older file of ten lines reads with both at their default.
    const Prefs old = quenlo::parse_prefs(kTenLines);
    EXPECT_EQ(old.charset, "");
    EXPECT_EQ(old.language, "");
}

TEST(PrefsLaterLines, RecentFilesTakeLinesFourteenToTwentyThree) {
    const std::string ten = "\n\n\n\n\n\n\n\n\nTenKey=False\n";
    const struct {
        const char* what;
        std::string language;
        std::vector<std::string> recent;
        std::string written;
    } cases[] = {
        {"none: ten lines", "", {}, ten},
        {"lines 11 to 13 empty before them", "", {"/a/b.mzt", "/c.txt"}, ten + "\n\n\n/a/b.mzt\n/c.txt\n"},
        {"after another setting's line", "en", {"/a.mzt"}, ten + "\nen\n\n/a.mzt\n"},
    };
    for (const auto& c : cases) {
        Prefs p;
        p.language = c.language;
        p.recent = c.recent;
        EXPECT_EQ(quenlo::format_prefs(p), c.written) << c.what;
        EXPECT_EQ(quenlo::parse_prefs(c.written), p) << c.what;
    }
    // Ten at most; a name no line can hold is left out.
    Prefs many;
    for (int i = 0; i < 12; ++i) many.recent.push_back("/f" + std::to_string(i));
    // Thirteen names, the second of which holds a break. The unfit name takes no slot: ten remain,
    // from "/f0" to "/f9", so "/f9" being last requires kMaxRecent to be ten.
    many.recent.insert(many.recent.begin() + 1, "/new\nline");
    const Prefs back = quenlo::parse_prefs(quenlo::format_prefs(many));
    ASSERT_EQ(back.recent.size(), quenlo::kMaxRecent);
    EXPECT_EQ(back.recent.front(), "/f0");
    EXPECT_EQ(back.recent.back(), "/f9");
    // An older file of ten lines has none; a line past 23 is not one.
    EXPECT_TRUE(quenlo::parse_prefs(kTenLines).recent.empty());
    EXPECT_TRUE(quenlo::parse_prefs(ten + std::string(13, '\n') + "/late\n").recent.empty());
}

TEST(PrefsFormat, FirstValueStartingWithAByteOrderMarkKeepsIt) {
    // The reader skips one byte order mark at the start of the file.
    Prefs p;
    // Reading skips one leading mark, so the round trip checks that format_prefs writes this value
    // so that the mark still reads back.
    p.TenKey[0] = "\xEF\xBB\xBF" "A";
    EXPECT_EQ(quenlo::parse_prefs(quenlo::format_prefs(p)), p);
}

TEST(PrefsFormat, RandomBytesAlwaysGiveTenReadableLines) {
    // The fixed seed makes the 200 rounds the same on every run.
    std::mt19937 rng(20240613);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        Prefs p;
        for (auto& k : p.TenKey) {
            // Keys get 0 to 11 random bytes and the font gets 40, so invalid UTF-8, controls and
            // breaks all occur.
            k.resize(static_cast<std::size_t>(byte(rng) % 12));
            for (char& ch : k) ch = static_cast<char>(byte(rng));
        }
        p.font.resize(40);
        for (char& ch : p.font) ch = static_cast<char>(byte(rng));
        p.Tenk = round % 2 == 0;
        const std::string text = quenlo::format_prefs(p);
        ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
        ASSERT_EQ(std::count(text.begin(), text.end(), '\r'), 0);
        // Writing what was read gives the same file: nothing is lost on the way.
        const Prefs back = quenlo::parse_prefs(text);
        // Formatting the parsed text reproduces it exactly, so format_prefs output is unchanged by
        // a parse and a second format.
        EXPECT_EQ(quenlo::format_prefs(back), text);
        EXPECT_EQ(back.Tenk, p.Tenk);
    }
}

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name combines the run's random seed and the test name, so tests do not share
        // a folder. remove_all first clears anything left from an earlier run.
        dir_ = fs::temp_directory_path() /
               ("quenlo_prefs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const fs::path& p, const std::string& bytes) {
        // Binary mode writes the bytes without line-ending translation. The temporary stream is
        // closed when the statement ends, before the test reads the file.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(PrefsFile, RoundTrip) {
    const fs::path file = dir_ / quenlo::kPrefsFileName;
    const Prefs p = make({"1", "", "ア", "4", "", "6"}, "Noto Sans Mono", "14pt", "レイアウト2", true);
    // A non-empty key after an empty one, a kana key and a font with spaces all survive the file.
    // The directory count after the read shows that write_prefs leaves nothing but the file in the
    // folder.
    ASSERT_TRUE(quenlo::write_prefs(file, p).ok());
    EXPECT_EQ(quenlo::read_prefs(file), p);
    // Only the file itself stays in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PrefsFile, MissingFileOrFolderGivesNothing) {
    // A missing path and a folder both give an empty optional rather than a default Prefs.
    EXPECT_FALSE(quenlo::read_prefs(dir_ / "absent.prefs").has_value());
    EXPECT_FALSE(quenlo::read_prefs(dir_).has_value());
}

TEST_F(PrefsFile, WriteIntoMissingFolderFailsAndLeavesNothing) {
    // The write fails and does not create the missing folders.
    EXPECT_FALSE(quenlo::write_prefs(dir_ / "no" / "such" / "Quenlo.prefs", Prefs{}).ok());
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(PrefsFile, HugeLineIsNotReadWhole) {
    // A 100 MB file: two good lines, then one line of zero bytes to the end.
    const fs::path file = dir_ / "huge.prefs";
    write(file, "A\nB\n");
    // resize_file pads with zero bytes up to 104857600 bytes, so everything after "B\n" is one
    // line of zeros. The result keeps only the two lines before it.
    fs::resize_file(file, 100u * 1024u * 1024u);
    const auto p = quenlo::read_prefs(file);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, make({"A", "B", "", "", "", ""}, "", "", "", false));
}

TEST_F(PrefsFile, TenGoodLinesBeforeAnOverlongTailStillCount) {
    const fs::path file = dir_ / "tail.prefs";
    // The unbroken tail is three times kMaxPrefsBytes long. The ten complete lines before it are
    // still returned, and nothing is taken from the tail.
    write(file, kTenLines + std::string(3 * quenlo::kMaxPrefsBytes, 'z'));
    EXPECT_EQ(quenlo::read_prefs(file),
              make({"1", "2", "3", "4", "5", "6"}, "Monaco", "12", "レイアウト2", true));
}

}  // namespace
