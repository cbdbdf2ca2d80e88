#pragma once
// The JoyPad window's backdrops (700 × 557): the game pad above, its buttons
// labelled with the rows they select in the layout, and the MZ80 keyboard
// below, every button and key right under its hot spot.
#include "canvas.h"

namespace pictures {

inline constexpr QSize kBackdropSize{700, 557};

// `layout` 1 or 2.
void paint_backdrop(QPainter& p, int layout);

}  // namespace pictures
