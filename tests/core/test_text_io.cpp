#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "charset/chr_table.h"
#include "tape/text_io.h"

using namespace quenlo;

namespace {

// The escape export as it is described: for each code in order, replace every
// occurrence of its table text, letters compared without regard to case, in
// the result of the code before.
std::string escape_code_by_code(std::string text) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::vector<int> codes;
    for (int c = 0x11; c <= 0x16; ++c) codes.push_back(c);
    for (int c = 0x60; c <= 0x6F; ++c) codes.push_back(c);
    for (int c = 0x7E; c <= 0xFE; ++c) codes.push_back(c);
    for (int code : codes) {
        const std::string entry(chr(code));
        if (entry.empty()) continue;
        char escape[5];
        std::snprintf(escape, sizeof escape, "{%02X}", code);
        std::string out;
        const std::string folded = lower(text);
        const std::string needle = lower(entry);
        std::size_t from = 0;
        for (std::size_t at; (at = folded.find(needle, from)) != std::string::npos; from = at + needle.size()) {
            out += text.substr(from, at - from);
            out += escape;
        }
        out += text.substr(from);
        text = out;
    }
    return text;
}

}  // namespace

TEST(TextIo, NameFromFileName) {
    struct Case {
        const char* file;
        const char* name;
    };
    const Case cases[] = {
        {"prog.bas.txt", "prog"}, {".hidden", ""},           {"README", "README"},
        {"GAME.text", "GAME"},    {"dir.d/prog.txt", "prog"}, {"/tmp/x/ゲーム.txt", "ゲーム"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(name_from_file_name(c.file), c.name) << c.file;
}

TEST(TextIo, EscapeExport) {
    struct Case {
        std::string listing;
        std::string written;
    };
    const Case cases[] = {
        {"\uFF71", "{91}"},                   // half-width kana a is code 0x91
        {"\uFF91", "{B1}"},
        {"\u2590", "{C1}"},                   // graphic code 0xC1
        {"\u32A6\U0001F152", "{11}{16}"},
        {"\u237E\u2AE9", "{60}{6F}"},
        {"\u00A3\u25E5", "{7E}{FE}"},
        {"_", "{C4}"},
        {"&hc7 &HC7 &Hc7 &hC7", "{C7} {C7} {C7} {C7}"},
        {"&hca&hd6&hd7&hd8&hf9", "{CA}{D6}{D7}{D8}{F9}"},
        {"&h", "&h"},
        {"\u263A\uFE0E", "{68}"},
        {"\u263A", "\u263A"},                 // without the selector it is no table text
        // Codes 0x5E, 0x5F, 0x70..0x7D, 0xFF and ASCII stay as they are.
        {"\u2191\u2190\u65E5\u5186\u00A5\u03C0", "\u2191\u2190\u65E5\u5186\u00A5\u03C0"},
        {"10 PRINT \"ABC\"\r20 END\r", "10 PRINT \"ABC\"\r20 END\r"},
        {"10 PRINT \"\uFF71\u2590\"\r", "10 PRINT \"{91}{C1}\"\r"},
        {"\u672C", "\u672C"},                 // no MZ80 code
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(aki_escape(c.listing), c.written) << c.listing;
}

TEST(TextIo, EscapeExportIsCodeByCodeReplacement) {
    // Listings made of table texts, near misses and plain characters.
    std::vector<std::string> pieces = {"A", " ", "\r", "&", "h", "H", "c", "C", "7", "&h", "&hc",
                                       "&HC", "\u263A", "\uFE0E", "{", "}", "\u672C"};
    for (int code = 0; code < 256; ++code) {
        if (!chr(code).empty()) pieces.emplace_back(chr(code));
    }
    std::uint32_t seed = 2024;
    for (int round = 0; round < 400; ++round) {
        std::string listing;
        for (int i = 0; i < 30; ++i) {
            seed = seed * 1664525u + 1013904223u;
            listing += pieces[(seed >> 8) % pieces.size()];
        }
        ASSERT_EQ(aki_escape(listing), escape_code_by_code(listing)) << listing;
    }
}

TEST(TextIo, TapeImagesAreKnownByTheEndOfTheirName) {
    struct Case {
        const char* file;
        bool tape;
    };
    const Case cases[] = {
        {"GAME.mzt", true},          {"GAME.mzf", true},         {"GAME.m12", true},
        {"GAME.MZT", true},          {"game.Mzf", true},         {"game.M12", true},
        {"/home/mz/テープ/ゲーム.mzt", true}, {"a.b.mzt", true},  {".mzt", true},
        {"GAME.txt", false},         {"GAME.mzt.txt", false},    {"GAME.text", false},
        {"GAME.mz", false},          {"GAME.mztx", false},       {"GAMEmzt", false},
        {"GAME.m13", false},         {"GAME.mzt ", false},       {"tapes.mzt/readme", false},
        {"mzt", false},              {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_tape_file_name(c.file), c.tape) << c.file;
}
