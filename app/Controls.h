#pragma once
// Controls placed at fixed positions, named for the tests and the debugger.
#include <QPushButton>
#include <QRect>
#include <QString>

inline QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect where) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(where);
    return button;
}

// The short name a screen reader says for `control`, and the longer tooltip.
inline void describeControl(QWidget* control, const QString& name, const QString& tip) {
    control->setAccessibleName(name);
    control->setToolTip(tip);
}
