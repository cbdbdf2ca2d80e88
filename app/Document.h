#pragma once
// The document the main window shows: the listing, the tape header fields
// that belong to it, the file it came from, how it is saved, and whether it
// holds edits not yet written to a file. The name and the JoyPad rows of the
// header live in the controls of the MZ80 settings and settings windows;
// their changes count as edits all the same (watchHeaderEdits).
#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

#include "charset/charset.h"
#include "charset/result.h"

class QTextDocument;
class Window2;
class Window8;

class Document : public QObject {
    Q_OBJECT
public:
    // What "save" writes: the kind of file the document came from.
    enum class Kind { Text, Tape };

    explicit Document(QObject* parent = nullptr);

    // The listing: plain text whose lines the editor shows.
    QTextDocument* listing() const { return listing_; }
    // The listing as lines with LF between them.
    QString text() const;
    // The listing for the conversion library: UTF-8 with CR line ends.
    std::string textForLibrary() const;
    // Replaces the listing by a newly opened file's text (CR, LF or CR LF
    // line ends) and forgets the undo history.
    void load(const QString& text);
    // Replaces the listing by `text` as one undoable edit, like typing.
    void replace(const QString& text);

    // Header fields of the tape image the document becomes.
    quenlo::Bytes BinDATA;   // body bytes of a machine-code or binary document
    std::uint8_t LoadH = 0;  // load address, low byte
    std::uint8_t LoadL = 0;  // load address, high byte
    std::uint8_t ExeH = 0;   // execution address, low byte
    std::uint8_t ExeL = 0;   // execution address, high byte
    int FileType = 0;        // 0 binary, 1 machine code, 2 BASIC
    // The character set of the text: the one its tape was read in, or the
    // one chosen in the settings window.
    quenlo::CharSet charset = quenlo::CharSet::Japanese;
    // The 128 header bytes of the tape the document was opened from; empty
    // for a new or text document. Saving keeps from them what no field edits.
    quenlo::Bytes originalHeader;

    // The file the document was opened from or last saved to; empty for a
    // document that has none yet.
    QString path() const { return path_; }
    QString fileName() const;
    Kind kind() const { return kind_; }
    // `origin` names a document without a file of its own by where it came
    // from (the recording it was read from); it shows in the title.
    void setFile(const QString& path, Kind kind, const QString& origin = QString());
    // The name the title shows: the file's, else the origin's; empty for a new document.
    QString displayName() const { return path_.isEmpty() ? origin_ : fileName(); }
    // The line break text exports write: a text file's own, LF for the rest.
    QString lineEnd() const { return lineEnd_; }
    void setLineEnd(const QString& lineEnd) { lineEnd_ = lineEnd; }

    bool isModified() const;
    // Everything as it is now counts as saved (false) or as edited (true).
    void setModified(bool modified);
    // A header field changed.
    void headerEdited();

signals:
    void modificationChanged(bool modified);
    void fileChanged();

private:
    void notify();

    QTextDocument* listing_;
    QString origin_;
    QString path_;
    Kind kind_ = Kind::Text;
    QString lineEnd_ = QStringLiteral("\n");
    bool headerEdited_ = false;
    bool shownModified_ = false;
};

// Makes every change of the header's controls (file type, addresses, name,
// JoyPad rows) an edit of `document`, for as long as `document` lives.
void watchHeaderEdits(Document* document, Window2* settings, Window8* mz80);
