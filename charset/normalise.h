#pragma once
// Bringing a typed listing into the forms the code tables know.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charset/charset.h"
#include "charset/result.h"
#include "tape/keywords.h"

namespace quenlo {

// Full-width digits and letters to ASCII, every letter to upper case, the
// misspellings G0T0 GOT0 G0TO P0KE, the six "&hc7" escapes to lower case,
// "ア" to "ｱ". Applies to any text (the hex listing too).
std::string moji_change(std::string_view text);
// The same for a listing of the set: under the European set the letters of
// string literals, comments and DATA lists keep their case (full-width ones
// become ASCII of the same case), since that set has lower-case letters; code
// is made upper case as on both machines.
std::string moji_change(std::string_view text, CharSet set);

// Hiragana and full-width katakana (plain, voiced, semi-voiced, the ra row,
// ヴ ゔ ゎ ヮ), the long-vowel mark and 。、・ to the half-width forms.
std::string kana_change(std::string_view text);

// One line of a listing of the set as the tokeniser reads it: moji_change,
// then kana_change, and tabs as spaces, written into `buffer` (scratch space
// that keeps its size from line to line); the view is into `buffer`.
std::string_view normalise_line(std::string_view line, CharSet set, std::string& buffer);

// The bytes that one character of a line (or one byte that starts none)
// becomes in normalise_line when it stands alone.
std::size_t normalised_size(std::string_view character);

// For each byte that normalise_line makes of `line` under the set, the offset
// in `line` of the character it comes from, appended to `at`. A rewrite of
// several characters (G0T0) counts as its characters standing alone, so the
// count may differ from the normalised line's bytes.
void normalised_origins(std::string_view line, CharSet set, std::vector<std::uint32_t>& at);

// One statement (a line without its number): every keyword REM outside string
// literals, comments and DATA lists becomes kRemMarker. A comment runs from
// its REM to the first colon; a DATA list from DATA to the first colon outside
// double quotes.
std::string REM_Check(std::string_view statement);

// One statement part without REM markers, after moji_change and kana_change:
// code is tokenised (π as 0xFF, the six escapes kept in upper case), string
// literals and DATA lists are stored as character codes, an unclosed string
// at the end is kept without adding a quote. Refuses a character that cannot
// be stored faithfully (Error::line is 0; the tokeniser fills it in).
Result<Bytes> DQ_Change(std::string_view statement, const KeywordTable& cmd,
                        CharSet set = CharSet::Japanese);

}  // namespace quenlo
