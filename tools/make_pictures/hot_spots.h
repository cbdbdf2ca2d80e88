#pragma once
// Where the JoyPad window lays its transparent hot spots over the backdrop
// (700 × 557), so that every pad button and key cap is drawn right under its
// hot spot, and which row of the JoyPad assignment each pad hot spot selects.
#include <QRect>
#include <QString>

namespace pictures {

inline constexpr int kPadSpotCount = 16;

// Pad hot spot `index` (0..15) and the row it selects in layout 1 or 2.
QRect pad_spot(int index);
int pad_row(int index, int layout);

// Row names as the pad buttons show them: "UP", "DOWN", "LEFT", "RIGHT",
// then "1" .. "12" for rows 4 .. 15.
QString row_label(int row);

// Hot spot of the key at matrix row `pa`, bit `pb`; a null rect where the
// window has none (row 9, bit 4).
QRect key_spot(int pa, int pb);

}  // namespace pictures
