#pragma once
// The BASIC keyword table: token byte 0x80 + index → keyword text.
#include <array>
#include <string>
#include <string_view>

#include "charset/result.h"

namespace quenlo {

using KeywordTable = std::array<std::string, 129>;

// The table as the main window's `cmd` holds it ("REM" at 0, "PRINT" at 5 ...).
KeywordTable set_comand();

// The same table, built once.
const KeywordTable& keyword_table();

// Whether `cmd` holds the machine's table; at once when it is keyword_table().
bool is_keyword_table(const KeywordTable& cmd);

// Stands in the listing for the keyword REM while a line is tokenised; two
// full-width katakana, which the listing can no longer hold after kana_change.
inline constexpr std::string_view kRemMarker = "\u30EC\u30E0";  // レム

// Keyword texts → token bytes, letters compared without regard to case.
// CURSOR, THEN, RESET, CONT and VERIFY go first, then index 0..91 in order, so
// no keyword is cut up by a shorter one it contains. The REM marker also
// becomes the REM token 0x80. Text that no keyword matches stays as it is.
Bytes cmd_change(std::string_view text, const KeywordTable& cmd);

}  // namespace quenlo
