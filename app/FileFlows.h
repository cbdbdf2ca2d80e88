#pragma once
// Opening and saving the main window's document. Every path that replaces the
// listing asks first, with one question, when it holds unsaved edits; "save"
// writes the document as it came, a tape image for a tape image and text for
// text. The title, the status bar, the recent files and the folder the file
// dialogs start in follow every open and save.
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <string_view>

#include "charset/result.h"
#include "tape/header.h"

class Window1;

class FileFlows : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecent = 10;

    explicit FileFlows(Window1& window);

    // Unsaved edits: asks whether to save them first. False when the person
    // cancelled, or the save did not happen; true when the listing may go.
    bool maybeSave();

    // "開く": a text file chosen in the dialog.
    void openText();
    // "ファイル開く": a tape image chosen in the dialog.
    void openTape();
    // A file named on the command line, dropped, or picked from the recent
    // files: a tape image when its bytes make a tape header (or its name says
    // so), otherwise text.
    void openPath(const QString& path);
    // The readers after the question and the dialog; true when the listing
    // was replaced.
    bool readTape(const QString& path);
    bool readText(const QString& path);
    // The tape reader on an image already in memory, read from `path` or,
    // when `path` is empty, from elsewhere (a recording); `fileName` names it
    // in messages and the title.
    bool readTapeImage(const quenlo::Bytes& image, const QString& fileName, const QString& path);

    // Saves the document as it came, to its own file; asks for a file when
    // it has none.
    bool save();
    // Saves the document as it came, to a file chosen in the dialog.
    bool saveAs();
    // "ファイル作成": a tape image of the document.
    bool saveTape();
    // "保存": the listing as a text file.
    bool saveText();
    // "アスキーで保存..": the listing with the special characters as escapes.
    void saveEscaped();

    // The header of a tape image of the document, `length` body bytes long;
    // sets the document's load address as the header stores it.
    quenlo::Header header_for(const QString& name, std::size_t length);

    // The folder the file dialogs start in: the one last used.
    QString startFolder() const;
    // Remembers the folder of a file chosen in a dialog of another flow.
    void rememberFolder(const QString& path);

    // Most recent first, at most kMaxRecent.
    QStringList recentFiles() const { return recent_; }
    void setRecentFiles(const QStringList& files);

signals:
    void recentFilesChanged(const QStringList& files);

private:
    void apply_header(const quenlo::Header& header);
    // The document as a tape image; nothing (and a message) when the listing
    // cannot become one.
    std::optional<quenlo::Bytes> buildTape();
    bool writeTape(const QString& path, const quenlo::Bytes& tape);
    bool writeText(const QString& path);
    // Writes through a temporary file and a rename; on failure the old file
    // stays as it was and the person is told.
    bool writeFile(const QString& path, std::string_view bytes);
    // The folder and the recent files after a file was opened or saved.
    void remember(const QString& path);
    void opened(const QString& path, const QString& note);
    void saved(const QString& path);

    Window1& w_;
    QString lastFolder_;
    QStringList recent_;
};
