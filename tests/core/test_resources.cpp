// The pictures the application loads from resources/: every file that the
// palette, the settings window and the JoyPad window ask for is a whole PNG
// of the size their layouts assume, with a twice-as-large "@2x" variant for
// high-density screens, and nothing else lies beside them.
#include <gtest/gtest.h>

#include "settings/palette_codes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(QUENLO_SOURCE_DIR) / "resources";

struct Picture {
    std::string name;  // without ".png"
    std::uint32_t width;
    std::uint32_t height;
    std::string group;  // pictures of one group show different things
};

std::string hex2(int code) {
    static const char* const digits = "0123456789ABCDEF";
    return {digits[code / 16], digits[code % 16]};
}

// The 219 pictures by their naming rules: glyphs named by the code in two
// upper-case hex digits ("h" before 0x60..0x7F, "eu_" for the European
// palette), key pictures "P" + matrix row + bit for every key of the matrix,
// and the two backdrops.
std::vector<Picture> expected_pictures() {
    std::vector<Picture> list;
    auto glyph = [&](const std::string& name) { list.push_back({name, 22, 22, "glyph"}); };
    for (int c = 0x11; c <= 0x16; ++c) glyph(hex2(c));
    for (int c = 0x60; c <= 0x6F; ++c) glyph("h" + hex2(c));
    glyph("h7F");
    for (int c = 0xC1; c <= 0xFE; ++c) glyph(hex2(c));
    list.push_back({"blank", 22, 22, "blank"});
    // The European palette's codes whose character differs there; a group of
    // their own, since some draw what a Japanese code draws (▓ is 70 there, C6 here).
    for (int c : quenlo::palette_codes(quenlo::CharSet::European)) {
        if (quenlo::differs_between_sets(c)) list.push_back({"eu_" + hex2(c), 22, 22, "European glyph"});
    }
    for (int row = 0; row <= 9; ++row) {
        for (int bit = 0; bit <= 7; ++bit) {
            if ((row == 8 && bit == 2) || (row == 9 && bit == 4)) continue;  // no key there
            list.push_back({"P" + std::to_string(row) + std::to_string(bit), 25, 25, "key"});
        }
    }
    list.push_back({"keyboad", 700, 557, "backdrop"});
    list.push_back({"keyboad2", 700, 557, "backdrop"});
    return list;
}

std::string file_name(const Picture& p, int scale) {
    return p.name + (scale == 2 ? "@2x" : "") + ".png";
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t crc32(const std::string& bytes, std::size_t from, std::size_t count) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i)
        c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t be32(const std::string& b, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(b[at + 3])};
}

struct PngCheck {
    std::string problem;  // empty when the file is a whole PNG
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Walks the chunks: the signature, IHDR first, every chunk's length and CRC,
// image data present, IEND last with nothing after it.
PngCheck check_png(const std::string& b) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    if (b.compare(0, 8, signature) != 0) return {"no PNG signature"};
    PngCheck result;
    bool sawData = false;
    std::size_t at = 8;
    for (int index = 0;; ++index) {
        if (at + 12 > b.size()) return {"file ends inside a chunk"};
        const std::uint32_t length = be32(b, at);
        const std::string type = b.substr(at + 4, 4);
        if (length > b.size() - at - 12) return {"chunk " + type + " runs past the end"};
        if (crc32(b, at + 4, length + 4) != be32(b, at + 8 + length)) return {"bad CRC in " + type};
        if (index == 0) {
            if (type != "IHDR" || length != 13) return {"IHDR is not the first chunk"};
            result.width = be32(b, at + 8);
            result.height = be32(b, at + 12);
        }
        if (type == "IDAT") sawData = true;
        at += 12 + length;
        if (type == "IEND") break;
    }
    if (!sawData) return {"no image data"};
    if (at != b.size()) return {"bytes after IEND"};
    return result;
}

TEST(Resources, EveryPictureIsAWholePngOfItsSizeAtBothScales) {
    for (const Picture& p : expected_pictures()) {
        for (int scale : {1, 2}) {
            const std::string name = file_name(p, scale);
            SCOPED_TRACE(name);
            const fs::path path = kResources / name;
            if (!fs::is_regular_file(path)) {
                ADD_FAILURE() << "missing";
                continue;
            }
            const PngCheck png = check_png(read_file(path));
            EXPECT_EQ(png.problem, "");
            EXPECT_EQ(png.width, p.width * static_cast<std::uint32_t>(scale));
            EXPECT_EQ(png.height, p.height * static_cast<std::uint32_t>(scale));
        }
    }
}

// A misspelt name ("h6f.png", "c1.png", "P82.png") is a picture the
// application never finds; leftovers would be installed for nothing.
TEST(Resources, TheFolderHoldsExactlyThesePictures) {
    const std::vector<Picture> pictures = expected_pictures();
    EXPECT_EQ(pictures.size(), 219u);
    std::set<std::string> expected;
    for (const Picture& p : pictures) {
        expected.insert(file_name(p, 1));
        expected.insert(file_name(p, 2));
    }
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(kResources)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            present.insert(entry.path().filename().string());
    }
    std::vector<std::string> missing, extra;
    for (const auto& n : expected)
        if (!present.count(n)) missing.push_back(n);
    for (const auto& n : present)
        if (!expected.count(n)) extra.push_back(n);
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(extra, std::vector<std::string>{});
}

// Two glyphs drawn alike are a character whose font was missing (both show
// the same box), two keys alike a legend lost, two backdrops alike a layout
// whose pad labels did not change.
TEST(Resources, PicturesOfDifferentThingsDiffer) {
    for (int scale : {1, 2}) {
        std::map<std::string, std::map<std::string, std::string>> seen;  // group → bytes → name
        for (const Picture& p : expected_pictures()) {
            const std::string name = file_name(p, scale);
            const std::string bytes = read_file(kResources / name);
            if (bytes.empty()) continue;  // reported by the test above
            const auto [it, fresh] = seen[p.group].emplace(bytes, name);
            EXPECT_TRUE(fresh) << name << " is the same picture as " << it->second;
        }
    }
}

// The checker itself: each kind of damage a committed file can suffer is
// caught, so a pass above means whole files.
TEST(Resources, DamagedPngsAreCaught) {
    const std::string good = read_file(kResources / "blank.png");
    ASSERT_EQ(check_png(good).problem, "");
    ASSERT_EQ(check_png(good).width, 22u);

    std::string badCrc = good;
    badCrc[16] = static_cast<char>(badCrc[16] ^ 0x01);  // a bit of the width in IHDR
    std::string badSignature = good;
    badSignature[1] = 'Q';
    // IHDR (8 + 25 bytes) moved behind the chunk that follows it, CRCs intact.
    const std::size_t secondLength = 12 + be32(good, 33);
    const std::string ihdrSecond =
        good.substr(0, 8) + good.substr(33, secondLength) + good.substr(8, 25) +
        good.substr(33 + secondLength);
    const std::size_t idat = good.find("IDAT") - 4;
    const struct {
        std::string bytes;
        std::string problem;
    } cases[] = {
        {good.substr(0, good.size() - 6), "file ends inside a chunk"},
        {good.substr(0, idat + 13), "chunk IDAT runs past the end"},
        {badCrc, "bad CRC in IHDR"},
        {badSignature, "no PNG signature"},
        {ihdrSecond, "IHDR is not the first chunk"},
        {good + "x", "bytes after IEND"},
        {"", "no PNG signature"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(check_png(c.bytes).problem, c.problem);
    }
}

}  // namespace
