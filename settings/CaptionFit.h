#pragma once
// Controls keep their laid-out sizes, except that one whose caption would be
// cut in the font in use grows to the right, just enough and no further than
// `maxRight`.
#include <QWidget>
#include <algorithm>

inline void fitCaption(QWidget* control, int maxRight) {
    const int needed = control->sizeHint().width();
    if (needed <= control->width()) return;
    control->resize(std::max(control->width(), std::min(needed, maxRight - control->x())), control->height());
}
