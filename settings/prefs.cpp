#include "settings/prefs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "charset/utf8.h"
#include "tape/file_io.h"

namespace quenlo {

namespace {

constexpr std::string_view kTenKeyOn = "TenKey=True";
constexpr std::string_view kTenKeyOff = "TenKey=False";
constexpr std::string_view kBasicAssistOff = "BasicAssist=False";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

unsigned char byte_at(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Length of the well-formed UTF-8 sequence starting at `i`, 0 when the bytes
// there are not one (overlong forms, surrogates and code points above
// U+10FFFF included).
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
    const unsigned char b0 = byte_at(s, i);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    const unsigned char b1 = byte_at(s, i + 1);
    if (b1 < lo || b1 > hi) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        const unsigned char b = byte_at(s, i + k);
        if (b < 0x80 || b > 0xBF) return 0;
    }
    return n;
}

// C0 controls and DEL; a tab is kept, it is harmless in a font name.
bool is_control(unsigned char b) { return (b < 0x20 && b != '\t') || b == 0x7F; }

bool usable_line(std::string_view line) {
    if (line.size() > kMaxPrefsLine) return false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = utf8_sequence(line, i);
        if (n == 0 || (n == 1 && is_control(byte_at(line, i)))) return false;
        i += n;
    }
    return true;
}

// The value as a line the reader takes back unchanged.
std::string writable(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t n = utf8_sequence(value, i);
        std::string_view piece;
        if (n == 0) {
            piece = kReplacement;
            i += 1;
        } else {
            piece = value.substr(i, n);
            i += n;
            if (n == 1 && is_control(byte_at(piece, 0))) continue;
        }
        if (out.size() + piece.size() > kMaxPrefsLine) break;
        out += piece;
    }
    return out;
}

std::vector<std::string_view> split_lines(std::string_view text, bool cut) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The text after the last line break is a last line without a break, or,
    // in a cut text, the beginning of a line that goes on beyond the cut.
    if (start < text.size() && !cut) lines.push_back(text.substr(start));
    return lines;
}

bool iequals_ascii(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

bool is_tenkey_on(std::string_view line) { return iequals_ascii(line, kTenKeyOn); }

Prefs parse_prefs(std::string_view text, bool cut) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const std::vector<std::string_view> lines = split_lines(text, cut);
    auto line = [&](std::size_t n) -> std::string {
        if (n >= lines.size() || !usable_line(lines[n])) return {};
        return std::string(lines[n]);
    };
    Prefs prefs;
    for (std::size_t i = 0; i < prefs.TenKey.size(); ++i) prefs.TenKey[i] = line(i);
    prefs.font = line(6);
    prefs.size = line(7);
    prefs.layout = line(8);
    prefs.Tenk = is_tenkey_on(line(9));
    prefs.charset = line(10);
    prefs.language = line(11);
    prefs.basic_assist = !iequals_ascii(line(12), kBasicAssistOff);
    for (std::size_t n = kFirstRecentLine - 1; n < kFirstRecentLine - 1 + kMaxRecent; ++n)
        if (!line(n).empty()) prefs.recent.push_back(line(n));
    return prefs;
}

std::string format_prefs(const Prefs& prefs) {
    std::string out;
    auto put = [&out](std::string_view value) {
        out += writable(value);
        out += '\n';
    };
    for (const std::string& key : prefs.TenKey) put(key);
    put(prefs.font);
    put(prefs.size);
    put(prefs.layout);
    put(prefs.Tenk ? kTenKeyOn : kTenKeyOff);
    // A file with nothing after the ten lines stays as it was before they came.
    // A value that holds only what cannot be written counts as empty.
    const std::string later[] = {writable(prefs.charset), writable(prefs.language),
                                 std::string(prefs.basic_assist ? std::string_view() : kBasicAssistOff)};
    auto last = std::end(later);
    while (last != std::begin(later) && std::prev(last)->empty()) --last;
    for (auto it = std::begin(later); it != last; ++it) put(*it);
    if (!prefs.recent.empty()) {
        while (static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) < kFirstRecentLine - 1)
            out += '\n';
        std::size_t written = 0;
        for (const std::string& file : prefs.recent) {
            // A name the reader would not take back is left out.
            if (written == kMaxRecent || writable(file) != file || file.empty()) continue;
            put(file);
            ++written;
        }
    }
    // The reader skips one byte order mark at the start of the file, so a
    // first value that begins with U+FEFF gets one in front to keep it.
    if (out.starts_with(kByteOrderMark)) out.insert(0, kByteOrderMark);
    return out;
}

std::optional<Prefs> read_prefs(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than the limit tells whether the file goes on beyond it.
    std::string text(kMaxPrefsBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    const bool cut = text.size() > kMaxPrefsBytes;
    if (cut) text.resize(kMaxPrefsBytes);
    return parse_prefs(text, cut);
}

Status write_prefs(const std::filesystem::path& path, const Prefs& prefs) {
    return write_file_atomic(path, format_prefs(prefs));
}

}  // namespace quenlo
