#pragma once
// The MZ80 characters of the special-character palette, by character set.
#include <vector>

#include "charset/charset.h"

namespace quenlo {

// The codes of palette buttons 1.. in order. Both sets have the 90 codes of
// the Japanese palette (11..16, 60..6F, 7F, 81..85, C1..FE), each showing
// its character in that set; the European set adds the graphics it has in
// place of the kanji and the kana (checkerboards, steep and shallow lines,
// circle pieces, fills, the face's eye and nose).
std::vector<int> palette_codes(CharSet set);

// Whether the character of `code` differs between the two sets, so that its
// picture differs too.
bool differs_between_sets(int code);

}  // namespace quenlo
