#pragma once
// The palette glyphs (22 × 22): each MZ80 character of the palette drawn from
// its text in the character code table, on a dark character cell.
#include <QString>

#include <vector>

#include "canvas.h"
#include "charset/charset.h"

namespace pictures {

inline constexpr QSize kGlyphSize{22, 22};

// The codes of the palette that have a glyph picture, in ascending order:
// 0x11..0x16, 0x60..0x6F, 0x7F and 0xC1..0xFE.
std::vector<int> glyph_codes();

// "11".."16", "h60".."h6F", "h7F", "C1".."FE" (without ".png").
QString glyph_file_name(int code);

// A glyph ready to paint; `problem` tells why there is none (no installed
// font has the character), `font` which font drew it.
struct GlyphDrawing {
    Paint paint;
    QString font;
    QString problem;
};
GlyphDrawing glyph_drawing(int code, quenlo::CharSet set = quenlo::CharSet::Japanese);

}  // namespace pictures
