#pragma once
// The preferences file: lines by position — the six ten-key texts, the
// editor font name and size, the keyboard layout name, the ten-key switch as
// "TenKey=True" or "TenKey=False", then the character set, the interface
// language and the switch of the editor's BASIC colours and problem marks
// ("BasicAssist=False" turns them off); lines 14 to 23 the recent files.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charset/result.h"

namespace quenlo {

inline constexpr std::string_view kPrefsFileName = "Quenlo.prefs";
// No more than this is read from the file: ten short lines never come near it.
inline constexpr std::size_t kMaxPrefsBytes = 64u * 1024u;
// A line longer than this holds no usable setting; the writer shortens a value
// to it, so whatever it writes reads back whole.
inline constexpr std::size_t kMaxPrefsLine = 4096u;
// The recent files take lines 14 to 23.
inline constexpr std::size_t kFirstRecentLine = 14;
inline constexpr std::size_t kMaxRecent = 10;

struct Prefs {
    std::array<std::string, 6> TenKey;  // lines 1..6, keys for the letters A..F
    std::string font;                   // line 7, empty = keep the default
    std::string size;                   // line 8, empty = keep the default
    std::string layout;                 // line 9, the layout name
    bool Tenk = false;                  // line 10
    // Lines after the tenth; empty is the default, as is a missing line.
    std::string charset;                // line 11: "auto", "ja" or "eu"
    std::string language;               // line 12: "auto", "ja" or "en"
    bool basic_assist = true;           // line 13: BASIC colours and problem marks in the editor
    std::vector<std::string> recent;    // lines 14..23, most recent first
    friend bool operator==(const Prefs&, const Prefs&) = default;
};

// The lines of `text` (LF, CR LF or CR between them, a UTF-8 byte order
// mark allowed). A missing line is empty. A line that is not valid UTF-8,
// holds control characters or is longer than kMaxPrefsLine counts as empty,
// so that whatever the file holds, each setting is either usable or default.
// `cut` says the text is only the beginning of a larger file: its last,
// unfinished line is then not used.
Prefs parse_prefs(std::string_view text, bool cut = false);

// The ten lines, each ended by LF, then the later lines up to the last one
// that is not empty, the recent files from line 14 on (lines before 14 that
// nothing fills are empty). Values are made writable first: invalid
// UTF-8 becomes U+FFFD, line breaks and other control characters are dropped,
// and a value is shortened to kMaxPrefsLine bytes at a character boundary.
std::string format_prefs(const Prefs& prefs);

// The file read as parse_prefs reads text, no more than kMaxPrefsBytes of it;
// nothing when it cannot be opened.
std::optional<Prefs> read_prefs(const std::filesystem::path& path);

// format_prefs written through a temporary file and a rename, so the file is
// either the old one or ten complete new lines.
Status write_prefs(const std::filesystem::path& path, const Prefs& prefs);

// Whether line 10 switches the ten-key on: "TenKey=True" in any letter case.
bool is_tenkey_on(std::string_view line);

}  // namespace quenlo
