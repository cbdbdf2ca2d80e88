#pragma once
// Everything that waits for a person or reaches outside the application goes
// through here, so that tests can answer dialogs and read messages.
#include <QString>
#include <QStringList>
#include <QUrl>

class UiSeam {
public:
    virtual ~UiSeam() = default;
    // File dialogs: the chosen path, or an empty string when cancelled.
    virtual QString openFileName(const QString& filterName) = 0;
    virtual QString saveFileName(const QString& filterName, const QString& proposedName) = 0;
    // A modal message box with the text (CR or LF between lines).
    virtual void message(const QString& text) = 0;
    // "Discard the unsaved edits?" — true to discard, false to cancel.
    virtual bool confirmDiscard(const QString& text) = 0;
    virtual void openUrl(const QUrl& url) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // A list to pick one line from, under `text`: its index, or -1 when cancelled.
    virtual int chooseItem(const QString& text, const QStringList& items);
};

// The seam in force: Qt's dialogs unless a test installed its own.
UiSeam& ui();
// Installs `seam` (not owned); nullptr restores Qt's dialogs.
void setUi(UiSeam* seam);
