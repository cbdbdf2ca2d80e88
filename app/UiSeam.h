#pragma once
// Everything that waits for a person or reaches outside the application goes
// through here, so that tests can answer dialogs and read messages.
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class UiSeam {
public:
    // The answers to "save the edits first?".
    enum class SaveChoice { Save, Discard, Cancel };

    virtual ~UiSeam() = default;
    // File dialogs starting in `folder`; `filters` are Qt name filters
    // separated by ";;", the first one chosen. The chosen path, or an empty
    // string when cancelled.
    virtual QString openFileName(const QString& filters, const QString& folder) = 0;
    virtual QString saveFileName(const QString& filters, const QString& folder,
                                 const QString& proposedName) = 0;
    // A modal message box with the text (CR or LF between lines).
    virtual void message(const QString& text) = 0;
    // Unsaved edits are about to be replaced: save them, discard them, or
    // cancel what was about to happen.
    virtual SaveChoice askSave(const QString& text) = 0;
    // The system font dialog; nothing when cancelled.
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
    virtual void openUrl(const QUrl& url) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // A list to pick one line from, under `text`: its index, or -1 when cancelled.
    virtual int chooseItem(const QString& text, const QStringList& items);
};

// The seam in force: Qt's dialogs unless a test installed its own.
UiSeam& ui();
// Installs `seam` (not owned); nullptr restores Qt's dialogs.
void setUi(UiSeam* seam);
