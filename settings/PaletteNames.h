#pragma once
// What the palette's buttons are called: the code, the character and its
// name ("C1 ▐ 右半分ブロック"), for tooltips and screen readers.
#include <QString>

#include "charset/charset.h"

// The name of the MZ80 character `code` (one of the palette's 90); empty for
// any other code.
QString palette_glyph_name(int code);
// "<code in two hex digits> <character> <name>".
QString palette_description(int code);
// The same for a code of `set`.
QString palette_description(int code, quenlo::CharSet set);
