#pragma once
// Library errors worded for the windows, in the interface language.
#include <QCoreApplication>
#include <QString>

#include "charset/result.h"

class ErrorText {
    Q_DECLARE_TR_FUNCTIONS(ErrorText)

public:
    // The message for `error`: the file it concerns (when named), the line of
    // the listing and the BASIC line, then what went wrong.
    static QString describe(const quenlo::Error& error, const QString& fileName = QString());

    // What went wrong, without the file or the line.
    static QString what(const quenlo::Error& error);

    // The system's reason for an error number, in the interface language.
    static QString osReason(int osError);
};
