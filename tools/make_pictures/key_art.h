#pragma once
// Key caps of the MZ80 keyboard: the 78 key pictures (25 × 25) and the caps
// of the keyboard in the JoyPad window's backdrop.
#include <QRectF>
#include <QString>

#include "canvas.h"

namespace pictures {

inline constexpr QSize kKeySize{25, 25};

// "P" + row digit + bit digit, e.g. "P51" (without ".png").
QString key_file_name(int pa, int pb);

// A key cap with its legend filling `rect`. `small` picks the short legend
// that a 25 × 25 picture has room for (the side of a SHIFT key, for example).
void paint_key(QPainter& p, const QRectF& rect, int pa, int pb, bool small);

}  // namespace pictures
