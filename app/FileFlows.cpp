/*
 * Opening and saving for the main window. Each open asks maybeSave first, then a reader fills the
 * Document and the hidden settings windows from the file. Each save builds the bytes, writes them
 * through writeFile, and then saved() marks the document clean. Tape images go to the tape
 * library, which returns headers, a listing and optional body bytes. Text files are decoded as
 * UTF-8 first and as Shift_JIS second. Both opened and saved end in remember, which keeps
 * lastFolder_ and recent_ in step; startFolder reads them back for the next dialog.
 */
#include "app/FileFlows.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

#include "app/Document.h"
#include "app/ErrorText.h"
#include "app/QtText.h"
#include "app/UiSeam.h"
#include "app/Window1.h"
#include "charset/charset_detect.h"
#include "mz80/Window8.h"
#include "mz80/hex_text.h"
#include "settings/Window2.h"
#include "settings/Window4.h"
#include "tape/file_io.h"
#include "tape/reader.h"
#include "tape/text_io.h"
#include "tape/tokeniser.h"

namespace {

// The line break a text file uses: the first one it holds, LF when none.
QString lineEndOf(const QString& text) {
    // Only the first break decides. For example, "A\r\nB\nC" gives CR LF even though a later line
    // uses LF.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n')) return QStringLiteral("\n");
        if (text[i] == QLatin1Char('\r')) {
            // A CR at the very end has no character after it, so it counts as a lone CR.
            const bool crlf = i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
            return crlf ? QStringLiteral("\r\n") : QStringLiteral("\r");
        }
    }
    return QStringLiteral("\n");
}

enum class Decoding { Utf8, ShiftJis, Replaced };

struct Decoded {
    QString text;
    Decoding how;
};

// A text file's bytes: UTF-8 when they are valid UTF-8, else Shift_JIS when
// they are valid Shift_JIS (older Japanese text files), else UTF-8 with each
// invalid byte shown as U+FFFD.
Decoded decodeText(const QByteArray& bytes) {
    // One stateless decode covers the whole array, so hasError reflects every byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return {text, Decoding::Utf8};
    QStringDecoder sjis("Shift_JIS", QStringConverter::Flag::Stateless);
    // When no Shift_JIS codec is available, only the UTF-8 attempt remains.
    if (sjis.isValid()) {
        QString s = sjis.decode(bytes);
        // A Shift_JIS result that holds a replacement character is refused as well, even when no
        // error was flagged.
        if (!sjis.hasError() && !s.contains(QChar::ReplacementCharacter)) return {s, Decoding::ShiftJis};
    }
    // The fallback keeps the UTF-8 attempt, in which each invalid byte became U+FFFD.
    return {text, Decoding::Replaced};
}

QString tapeFilter() { return FileFlows::tr("MZ80 テープ (*.mzt *.mzf *.m12)"); }
QString textFilter() { return FileFlows::tr("テキスト (*.txt *.bas)"); }
QString allFilter() { return FileFlows::tr("すべてのファイル (*)"); }
// The dialog's filter string: the given filter, then ";;", then the all-files filter.
QString filters(const QString& first) { return first + QStringLiteral(";;") + allFilter(); }

QString inUse() { return FileFlows::tr("そのファイルは他のアプリで使用されてます。"); }
QString accessError() { return FileFlows::tr("Error accessing file."); }

QString describe(const quenlo::Error& error, const QString& fileName = QString()) {
    return ErrorText::describe(error, fileName);
}

}  // namespace

FileFlows::FileFlows(Window1& window) : QObject(&window), w_(window) {}

// --- The question ------------------------------------------------------------

bool FileFlows::maybeSave() {
    if (!w_.document()->isModified()) return true;
    const QString name = w_.document()->fileName().isEmpty() ? tr("無題") : w_.document()->fileName();
    // Save returns save()'s own result. A failed or cancelled save therefore keeps the listing,
    // just as Cancel does.
    switch (ui().askSave(tr("「%1」の変更はまだ保存されていません。保存しますか？").arg(name))) {
    case UiSeam::SaveChoice::Save: return save();
    case UiSeam::SaveChoice::Discard: return true;
    case UiSeam::SaveChoice::Cancel: return false;
    }
    return false;
}

// --- Opening -------------------------------------------------------------------

void FileFlows::openText() {
    // The question comes before the dialog, so cancelling it shows no dialog. An empty path means
    // the dialog was cancelled.
    if (!maybeSave()) return;
    const QString path = ui().openFileName(filters(textFilter()), startFolder());
    if (!path.isEmpty()) readText(path);
}

void FileFlows::openTape() {
    if (!maybeSave()) return;
    const QString path = ui().openFileName(filters(tapeFilter()), startFolder());
    if (!path.isEmpty()) readTape(path);
}

void FileFlows::openPath(const QString& path) {
    // A missing file is reported before any question about unsaved edits. The recent list changes,
    // and the signal fires, only when an entry was actually removed.
    if (!QFileInfo(path).isFile()) {
        ui().message(describe(quenlo::Error{.kind = quenlo::ErrorKind::NoSuchFile}, QDir::toNativeSeparators(path)));
        // Entries are compared as absolute paths, the form in which remember stores them.
        if (recent_.removeAll(QFileInfo(path).absoluteFilePath()) > 0) emit recentFilesChanged(recent_);
        return;
    }
    if (!maybeSave()) return;
    // A file too short or too odd for a tape header is still read as a tape
    // when its name says so: the reader then says what is wrong with it.
    const quenlo::Result<quenlo::Bytes> file = quenlo::read_file(toPath(path));
    // A file that cannot be read goes to the tape reader only when its name says tape. Otherwise
    // it goes to the text reader, which reports the failure.
    const bool tape = (file && quenlo::looks_like_tape(bytesOf(*file))) ||
                      quenlo::is_tape_file_name(toStd(path));
    if (tape)
        readTape(path);
    else
        readText(path);
}

// Called once per header the reader returned, in order. For an image with several records, the
// fields end up holding the last header's values.
void FileFlows::apply_header(const quenlo::Header& h) {
    Window8* w8 = Window8::instanceHidden();
    Document& doc = *w_.document();
    w_.set_file_type(h.FileType);
    w8->select_file_type(h.FileType);
    w8->FileName->setText(toQt(h.name));
    doc.originalHeader = h.original;
    // The fields' own bindings set the same bytes; setting them here too keeps
    // them right when a field already showed that text.
    doc.LoadH = h.LoadH;
    doc.LoadL = h.LoadL;
    doc.ExeH = h.ExeH;
    doc.ExeL = h.ExeL;
    w8->LoadAddH->setText(toQt(quenlo::hex_digits(h.LoadH)));
    w8->LoadAddL->setText(toQt(quenlo::hex_digits(h.LoadL)));
    w8->ExeAddH->setText(toQt(quenlo::hex_digits(h.ExeH)));
    w8->ExeAddL->setText(toQt(quenlo::hex_digits(h.ExeL)));
    Window2::instanceHidden()->set_rows_from_header(h.joypad);
}

bool FileFlows::readTape(const QString& path) {
    // The old note is cleared first, so a failure leaves no stale status message.
    w_.statusBar()->clearMessage();
    const QString fileName = QFileInfo(path).fileName();
    const quenlo::Result<quenlo::Bytes> file = quenlo::read_file(toPath(path));
    if (!file) {
        ui().message(describe(file.error(), fileName));
        return false;
    }
    return readTapeImage(*file, fileName, path);
}

bool FileFlows::readTapeImage(const quenlo::Bytes& image, const QString& fileName, const QString& path) {
    w_.statusBar()->clearMessage();
    const quenlo::CharSetChoice choice = Window2::instanceHidden()->charset_choice();
    // The character set comes from the settings choice together with the image bytes. The same set
    // goes to the window and is named in the status note.
    const quenlo::CharSet set = quenlo::charset_for_reading(choice, bytesOf(image));
    const quenlo::Result<quenlo::TapeRead> read = quenlo::read_tape(bytesOf(image), w_.cmd, set);
    if (!read) {
        ui().message(describe(read.error(), fileName));
        return false;
    }
    // A file that ends before the first line of its first body leaves nothing
    // worth showing: the document stays as it was, not emptied.
    if (read->replace_listing && read->warning && read->listing.empty() && !read->BinDATA) {
        ui().message(describe(*read->warning, fileName) + QLatin1Char('\r') +
                     tr("1 行も読めなかったので、何も変えていません。"));
        return false;
    }
    // A record of a type above 2 abandons the open: the headers before it
    // apply, the listing and the windows stay as they are.
    w_.set_charset(set);
    for (const quenlo::Header& h : read->headers) apply_header(h);
    if (!read->replace_listing) {
        ui().message(describe(*read->warning, fileName) + QLatin1Char('\r') + tr("ファイルは開きませんでした。"));
        return false;
    }
    Document& doc = *w_.document();
    // Only an image that carried body bytes replaces BinDATA. Otherwise the previous bytes stay.
    if (read->BinDATA) doc.BinDATA = *read->BinDATA;
    Window2::instanceHidden()->apply_editor_font(w_.TextArea1);
    doc.load(toQt(read->listing));
    // A listing read from tape has LF line ends, so text exports of it use LF.
    doc.setLineEnd(QStringLiteral("\n"));
    // An image that came from elsewhere (a recording) has no file of its own
    // yet: saving it asks for one.
    if (path.isEmpty()) {
        doc.setFile(QString(), Document::Kind::Tape, fileName);
    } else {
        doc.setFile(QFileInfo(path).absoluteFilePath(), Document::Kind::Tape);
    }
    // This comes after apply_header and load. Changes to the header controls count as edits
    // through watchHeaderEdits, and marking clean here clears them.
    doc.setModified(false);
    Window2::instanceHidden()->hide();
    // The pad window is hidden only when one already exists.
    if (Window4* pad = Window4::existing()) pad->hide();
    Window8::instanceHidden()->hide();
    const QString note = tr("%1: %2の文字で読み込みました%3")
                             .arg(fileName, Window1::charset_caption(set),
                                  choice == quenlo::CharSetChoice::Automatic ? tr("（自動判定）") : QString());
    // An image without a path has nothing to put in the recent files, so only the note is shown.
    if (path.isEmpty()) {
        w_.statusBar()->showMessage(note);
    } else {
        opened(path, note);
    }
    // A warning that came with a successful read is shown after the listing is in place.
    if (read->warning) ui().message(describe(*read->warning, fileName));
    return true;
}

bool FileFlows::readText(const QString& path) {
    w_.statusBar()->clearMessage();
    const QFileInfo info(path);
    if (!info.exists()) return false;
    // The size is checked before reading. The shift by 20 turns the byte limit into whole MiB for
    // the message.
    if (static_cast<quint64>(info.size()) > quenlo::kMaxFileSize) {
        ui().message(accessError() + QLatin1Char('\r') +
                     tr("ファイルが %1 MiB より大きいためです。").arg(quenlo::kMaxFileSize >> 20));
        return false;
    }
    const quenlo::Result<quenlo::Bytes> file = quenlo::read_file(toPath(path));
    if (!file) {
        ui().message(accessError());
        return false;
    }
    const Decoded decoded = decodeText(QByteArray(file->data(), static_cast<qsizetype>(file->size())));
    Document& doc = *w_.document();
    doc.load(decoded.text);
    // The line end is taken from the decoded text, because load normalises CR and CR LF. After
    // that, doc.text() would always show LF.
    doc.setLineEnd(lineEndOf(decoded.text));
    // A text has no tape behind it: the chosen set, and a header of its own.
    doc.originalHeader.clear();
    // There are no tape bytes to detect from, so the set follows the settings choice alone.
    w_.set_charset(quenlo::charset_for_writing(Window2::instanceHidden()->charset_choice()));
    Window8::instanceHidden()->FileName->setText(toQt(quenlo::name_from_file_name(toStd(info.fileName()))));
    Window2::instanceHidden()->apply_editor_font(w_.TextArea1);
    doc.setFile(info.absoluteFilePath(), Document::Kind::Text);
    doc.setModified(false);
    QString how;
    switch (decoded.how) {
    case Decoding::Utf8: how = tr("UTF-8 として読み込みました"); break;
    case Decoding::ShiftJis: how = tr("Shift_JIS として読み込みました"); break;
    case Decoding::Replaced: how = tr("UTF-8 として読めないバイトを U+FFFD で表示しています"); break;
    }
    opened(path, tr("%1: %2").arg(info.fileName(), how));
    return true;
}

void FileFlows::opened(const QString& path, const QString& note) {
    remember(path);
    w_.statusBar()->showMessage(note);
}

// --- Saving --------------------------------------------------------------------

bool FileFlows::save() {
    // A document with no path goes to saveAs. A text document writes text, and a tape document
    // builds the image first. A failed build has already shown its message and returns false.
    const Document& doc = *w_.document();
    if (doc.path().isEmpty()) return saveAs();
    if (doc.kind() == Document::Kind::Text) return writeText(doc.path());
    const std::optional<quenlo::Bytes> tape = buildTape();
    return tape && writeTape(doc.path(), *tape);
}

bool FileFlows::saveAs() {
    return w_.document()->kind() == Document::Kind::Tape ? saveTape() : saveText();
}

quenlo::Header FileFlows::header_for(const QString& name, std::size_t length) {
    Window8* w8 = Window8::instanceHidden();
    Document& doc = *w_.document();
    // The load address is derived from the file type and the two hex fields of the MZ80 window.
    auto [low, high] =
        quenlo::header_load_address(doc.FileType, toStd(w8->LoadAddH->text()), toStd(w8->LoadAddL->text()));
    // A BASIC program opened from a tape keeps the load address it came with.
    if (doc.FileType == 2 && doc.originalHeader.size() == quenlo::kHeaderSize) {
        low = static_cast<std::uint8_t>(doc.originalHeader[0x14]);
        high = static_cast<std::uint8_t>(doc.originalHeader[0x15]);
    }
    // LoadH holds the low byte and LoadL the high one, as the Document fields state.
    doc.LoadH = low;
    doc.LoadL = high;
    quenlo::Header h;
    h.FileType = doc.FileType;
    h.name = toStd(name);
    // The length is cut to 16 bits, so 70000 would become 4464.
    h.length = static_cast<std::uint16_t>(length & 0xFFFF);
    h.LoadH = doc.LoadH;
    h.LoadL = doc.LoadL;
    h.ExeH = doc.ExeH;
    h.ExeL = doc.ExeL;
    h.joypad = Window2::instanceHidden()->joypad_rows();
    // The original bytes let make_tape keep what no field edits.
    h.original = doc.originalHeader;
    return h;
}

std::optional<quenlo::Bytes> FileFlows::buildTape() {
    const quenlo::Result<quenlo::Bytes> body = w_.make_body();
    if (!body) {
        // A body error names no file, since the document may have none yet.
        ui().message(describe(body.error()));
        return std::nullopt;
    }
    const QString name = Window8::instanceHidden()->FileName->text();
    // The tape name comes from the MZ80 window's field, and the character set from the document.
    const quenlo::Result<quenlo::Bytes> tape = quenlo::make_tape(header_for(name, body->size()), *body, w_.document()->charset);
    if (!tape) {
        ui().message(describe(tape.error()));
        return std::nullopt;
    }
    return *tape;
}

bool FileFlows::saveTape() {
    // A listing that cannot become a tape is refused before a name is asked for.
    const std::optional<quenlo::Bytes> tape = buildTape();
    if (!tape) return false;
    const QString name = Window8::instanceHidden()->FileName->text();
    QString path = ui().saveFileName(filters(tapeFilter()), startFolder(), name);
    if (path.isEmpty()) return false;
    // A name typed without an extension gets the tape's; an existing file
    // chosen as it is keeps its name.
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo::exists(path)) path += QStringLiteral(".mzt");
    return writeTape(path, *tape);
}

bool FileFlows::writeTape(const QString& path, const quenlo::Bytes& tape) {
    if (!writeFile(path, tape)) return false;
    // After this write the document is a tape document at this path, even if it came from text.
    // Later saves then write tape.
    w_.document()->setFile(QFileInfo(path).absoluteFilePath(), Document::Kind::Tape);
    saved(path);
    return true;
}

bool FileFlows::saveText() {
    // The proposed name is the tape name with ".txt" added.
    const QString proposed = Window8::instanceHidden()->FileName->text() + QStringLiteral(".txt");
    const QString path = ui().saveFileName(filters(textFilter()), startFolder(), proposed);
    if (path.isEmpty()) return false;
    return writeText(path);
}

bool FileFlows::writeText(const QString& path) {
    const Document& doc = *w_.document();
    // withLineEnd turns the LF-joined listing back into the document's own break, so a CR LF file
    // is saved as CR LF.
    if (!writeFile(path, toStd(withLineEnd(doc.text(), doc.lineEnd())))) return false;
    w_.document()->setFile(QFileInfo(path).absoluteFilePath(), Document::Kind::Text);
    saved(path);
    return true;
}

void FileFlows::saveEscaped() {
    const Document& doc = *w_.document();
    // Escaping runs before the dialog, so a listing that cannot be escaped is refused before any
    // name is asked for.
    const quenlo::Result<std::string> escaped = quenlo::aki_escape(toStd(withLineEnd(doc.text(), doc.lineEnd())), doc.charset);
    if (!escaped) {
        ui().message(describe(escaped.error()));
        return;
    }
    const QString proposed = Window8::instanceHidden()->FileName->text() + QStringLiteral(".txt");
    const QString path = ui().saveFileName(filters(textFilter()), startFolder(), proposed);
    if (path.isEmpty()) return;
    // An export, not the document: reading it back gives the escapes as
    // text, so the edits still count as unsaved.
    if (!writeFile(path, *escaped)) return;
    // Only the folder is remembered. The recent files and the modified state stay as they were.
    lastFolder_ = QFileInfo(path).absolutePath();
    w_.statusBar()->showMessage(tr("%1 に書き出しました").arg(QFileInfo(path).fileName()));
}

bool FileFlows::writeFile(const QString& path, std::string_view bytes) {
    // Returns true when the atomic write succeeded; otherwise it shows the message and returns
    // false.
    if (quenlo::write_file_atomic(toPath(path), bytes, w_.writeFailAfter)) return true;
    ui().message(inUse());
    return false;
}

void FileFlows::saved(const QString& path) {
    // The document is marked clean only after writeFile has succeeded, since every caller returns
    // early on failure.
    w_.document()->setModified(false);
    remember(path);
    w_.statusBar()->showMessage(tr("%1 を保存しました").arg(QFileInfo(path).fileName()));
}

// --- Folders and recent files ----------------------------------------------------

QString FileFlows::startFolder() const {
    // The order is the last folder used, then the folder of the most recent file, then the home
    // folder.
    if (!lastFolder_.isEmpty()) return lastFolder_;
    if (!recent_.isEmpty()) return QFileInfo(recent_.first()).absolutePath();
    return QDir::homePath();
}

void FileFlows::rememberFolder(const QString& path) { lastFolder_ = QFileInfo(path).absolutePath(); }

void FileFlows::remember(const QString& path) {
    const QFileInfo info(path);
    lastFolder_ = info.absolutePath();
    // An existing entry moves to the front instead of being listed twice. With [a, b, c],
    // remembering b gives [b, a, c].
    QStringList files = recent_;
    files.removeAll(info.absoluteFilePath());
    files.prepend(info.absoluteFilePath());
    setRecentFiles(files);
}

void FileFlows::setRecentFiles(const QStringList& files) {
    QStringList kept;
    for (const QString& f : files)
        if (!f.isEmpty() && !kept.contains(f) && kept.size() < kMaxRecent) kept.append(f);
    // An unchanged list sends no signal. Reopening the file that is already first therefore emits
    // nothing.
    if (kept == recent_) return;
    recent_ = kept;
    emit recentFilesChanged(recent_);
}
