#pragma once
// The pictures of the application: PNG files in its resource folder, each
// loaded on first use and kept for the rest of the run. A file that is missing
// or unreadable gives a null pixmap, and the next call tries again.
#include <QPixmap>
#include <QString>

#include "charset/charset.h"

namespace Pictures {

// "<application folder>/resources", else "<application folder>/../share/quenlo/resources"
// (an installed application); empty when neither exists.
QString resourceFolder();
// Points the lookup at `folder` (tests); an empty string restores the lookup
// beside the application. Forgets every picture loaded so far.
void setResourceFolder(const QString& folder);

// "<resource folder>/<name>.png".
QPixmap picture(const QString& name);

// The JoyPad window's backdrops for layouts 1 and 2.
QPixmap keyboad();
QPixmap keyboad2();
// The palette's button face for the half-width kana punctuation.
QPixmap blank();
// The key picture "P<row><bit>.png" for key picture index row × 10 + bit; a null
// pixmap for an index that names no key of the matrix.
QPixmap key_picture(int index);
// The palette glyph of an MZ80 code: "11".."16", "h60".."h7F", "C1".."FE";
// under the European set, a code whose character differs there is "eu_XX".
QPixmap glyph(int code, quenlo::CharSet set = quenlo::CharSet::Japanese);

}  // namespace Pictures
