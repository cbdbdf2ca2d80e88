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
