#include "app/Window1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <vector>

#include "app/Controls.h"
#include "app/ErrorText.h"
#include "app/App.h"
#include "app/BasicAssist.h"
#include "app/MainMenuBar.h"
#include "app/QtText.h"
#include "app/UiSeam.h"
#include "charset/normalise.h"
#include "mz80/Window8.h"
#include "mz80/hex_text.h"
#include "settings/Preferences.h"
#include "settings/Window2.h"
#include "settings/Window3.h"
#include "settings/Window4.h"
#include "tape/file_io.h"
#include "tape/reader.h"
#include "tape/text_io.h"
#include "tape/tokeniser.h"

namespace {

const QString kInUse = QStringLiteral("そのファイルは他のアプリで使用されてます。");
const QString kAccessError = QStringLiteral("Error accessing file.");
const QString kDiscard =
    QStringLiteral("リストの変更はまだ保存されていません。変更を破棄して閉じますか？");
const QString kDiscardToOpen =
    QStringLiteral("リストの変更はまだ保存されていません。変更を破棄して開きますか？");

// The size of the main window's content, below its menu bar.
constexpr int kWidth = 700;
constexpr int kHeight = 664;
constexpr int kListingTop = 31;

// A library error in the user's words: the file or the listing line it
// concerns, then what went wrong.
QString describe(const quenlo::Error& error, const QString& fileName = QString()) {
    return ErrorText::describe(error, fileName);
}

// The line break a text file uses: the first one it holds, CR when none.
QString lineEndOf(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n')) return QStringLiteral("\n");
        if (text[i] == QLatin1Char('\r')) {
            const bool crlf = i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
            return crlf ? QStringLiteral("\r\n") : QStringLiteral("\r");
        }
    }
    return QStringLiteral("\r");
}

struct Decoded {
    QString text;
    QString how;  // for the status bar
};

// A text file's bytes: UTF-8 when they are valid UTF-8, else Shift_JIS when
// they are valid Shift_JIS (older Japanese text files), else UTF-8 with each
// invalid byte shown as U+FFFD.
Decoded decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return {text, QStringLiteral("UTF-8 として読み込みました")};
    QStringDecoder sjis("Shift_JIS", QStringConverter::Flag::Stateless);
    if (sjis.isValid()) {
        QString s = sjis.decode(bytes);
        if (!sjis.hasError() && !s.contains(QChar::ReplacementCharacter))
            return {s, QStringLiteral("Shift_JIS として読み込みました")};
    }
    return {text, QStringLiteral("UTF-8 として読めないバイトを U+FFFD で表示しています")};
}

}  // namespace

Window1::Window1() {
    setObjectName(QStringLiteral("Window1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setMinimumSize(64, 64);
    if (App* app = App::current()) setMenuBar(app->menus()->makeBar(this));

    central_ = new QWidget(this);
    setCentralWidget(central_);

    TextArea1 = new QPlainTextEdit(central_);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setGeometry(0, kListingTop, kWidth, kHeight - kListingTop);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextArea1->setTabChangesFocus(true);
    TextArea1->setFrameShape(QFrame::StyledPanel);

    PushButton1 = makeButton(central_, "PushButton1", QStringLiteral("開く"), {11, 5, 70, 20});
    PushButton2 = makeButton(central_, "PushButton2", QStringLiteral("保存"), {90, 5, 70, 20});
    PushButton3 = makeButton(central_, "PushButton3", QStringLiteral("設定"), {310, 5, 70, 20});
    PushButton4 = makeButton(central_, "PushButton4", QStringLiteral("特殊文字"), {406, 5, 70, 20});
    PushButton5 = makeButton(central_, "PushButton5", QStringLiteral("MZ80"), {191, 5, 70, 20});
    Search = new QLineEdit(central_);
    Search->setObjectName(QStringLiteral("Search"));
    Search->setGeometry(524, 4, 100, 22);
    PushButton6 = makeButton(central_, "PushButton6", QStringLiteral("検索"), {636, 5, 52, 20});

    setTabOrder(TextArea1, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, PushButton3);
    setTabOrder(PushButton3, PushButton4);
    setTabOrder(PushButton4, PushButton5);
    setTabOrder(PushButton5, Search);
    setTabOrder(Search, PushButton6);

    TextArea1->installEventFilter(this);
    central_->installEventFilter(this);
    // Files dropped on the window open; on the listing they would otherwise
    // be pasted as their path.
    setAcceptDrops(true);
    TextArea1->viewport()->installEventFilter(this);
    connect(PushButton1, &QPushButton::clicked, this, &Window1::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &Window1::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &Window1::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &Window1::PushButton4_Action);
    connect(PushButton5, &QPushButton::clicked, this, &Window1::PushButton5_Action);
    connect(PushButton6, &QPushButton::clicked, this, &Window1::PushButton6_Action);

    statusBar();
    assist_ = new BasicAssist(TextArea1, statusBar(), this);
    resize(kWidth, kHeight + (menuBar() ? menuBar()->sizeHint().height() : 0) +
                       statusBar()->sizeHint().height());
}

Window1* Window1::instance() { return WindowInstance<Window1>::shown(); }

Window1* Window1::existing() { return WindowInstance<Window1>::existing(); }

void Window1::Event_Open() {
    set_comand();
    chr = quenlo::make_chr_table();
    FileType = 2;
    Set_Pref();
    Window2::instanceHidden()->hide();
    Window8::instanceHidden()->hide();
}

void Window1::Event_Close() { Save_Pref(); }

bool Window1::may_discard_edits(const QString& question) {
    return !hasUnsavedEdits() || ui().confirmDiscard(question);
}

void Window1::closeEvent(QCloseEvent* event) {
    if (!may_discard_edits(kDiscard)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
    // The main window is the application: the other windows go with it.
    QCoreApplication::quit();
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TextArea1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto modifiers = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!modifiers && TextArea1_KeyDown(key->text())) return true;
    } else if (watched == TextArea1->viewport() && take_file_drop(event)) {
        return true;
    } else if (watched == central_ && event->type() == QEvent::Resize) {
        // The listing is anchored to all four edges.
        TextArea1->setGeometry(0, kListingTop, central_->width(),
                               std::max(0, central_->height() - kListingTop));
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Window1::TextArea1_KeyDown(const QString& key) {
    // The letter takes the place of the key as it is typed. (Letting the key
    // through and deleting it again on key-up breaks when a key repeats or
    // the insertion point moves in between.)
    if (!Tenk || key.isEmpty() || codePointCount(key) != 1) return false;
    int letter = -1;
    for (int i = 0; i < 6; ++i)
        if (codePointCount(TenKey[static_cast<std::size_t>(i)]) == 1 &&
            TenKey[static_cast<std::size_t>(i)].compare(key, Qt::CaseInsensitive) == 0)
            letter = i;
    if (letter < 0) return false;
    TextArea1->textCursor().insertText(toQt(chr[static_cast<std::size_t>(0x41 + letter)]));
    TextArea1->ensureCursorVisible();
    return true;
}

void Window1::PushButton1_Action() { Text_Open(); }

void Window1::PushButton2_Action() { Text_Save(); }

void Window1::PushButton3_Action() {
    Window2* w = Window2::instance();
    w->show();
    w->raise();
    w->activateWindow();
}

void Window1::PushButton4_Action() {
    Window3* w = Window3::instance();
    w->show();
    w->raise();
}

void Window1::PushButton5_Action() {
    Window8* w = Window8::instance();
    w->show();
    w->raise();
    w->activateWindow();
}

void Window1::PushButton6_Action() { Search_Text(); }

// --- Conversions: thin adapters over the library --------------------------

quenlo::Result<quenlo::Bytes> Window1::make_body() {
    if (FileType != 2) return BinDATA;
    return quenlo::make_body(listingUtf8(), cmd);
}

void Window1::set_comand() { cmd = quenlo::set_comand(); }

QString Window1::kanji(int code) const { return toQt(quenlo::kanji(code)); }
QString Window1::emoji(int code) const { return toQt(quenlo::emoji(code)); }
QString Window1::tokushu(int code) const { return toQt(quenlo::tokushu(code)); }
QString Window1::kigou(int code) const { return toQt(quenlo::kigou(code)); }

quenlo::Result<quenlo::Bytes> Window1::DQ_Change(const QString& statement) const {
    return quenlo::DQ_Change(toStd(statement), cmd);
}

quenlo::Bytes Window1::cmd_change(const QString& text) const {
    return quenlo::cmd_change(toStd(text), cmd);
}

QString Window1::moji_change(const QString& text) const { return toQt(quenlo::moji_change(toStd(text))); }
QString Window1::kana_change(const QString& text) const { return toQt(quenlo::kana_change(toStd(text))); }
QString Window1::REM_Check(const QString& statement) const {
    return toQt(quenlo::REM_Check(toStd(statement)));
}

quenlo::Header Window1::header_for(const QString& name, std::size_t length) {
    Window8* w8 = Window8::instanceHidden();
    const auto [low, high] = quenlo::header_load_address(FileType, toStd(w8->LoadAddH->text()),
                                                         toStd(w8->LoadAddL->text()));
    LoadH = low;
    LoadL = high;
    quenlo::Header h;
    h.FileType = FileType;
    h.name = toStd(name);
    h.length = static_cast<std::uint16_t>(length & 0xFFFF);
    h.LoadH = LoadH;
    h.LoadL = LoadL;
    h.ExeH = ExeH;
    h.ExeL = ExeL;
    h.joypad = Window2::instanceHidden()->joypad_rows();
    return h;
}

quenlo::Bytes Window1::make_header(const QString& name, int length) {
    return quenlo::make_header(header_for(name, static_cast<std::size_t>(std::max(length, 0))));
}

// --- Tape images -----------------------------------------------------------

void Window1::Open_File() {
    const QString path = ui().openFileName(QStringLiteral("text"));
    if (path.isEmpty()) return;
    Open_File_Path(path);
}

void Window1::apply_header(const quenlo::Header& h) {
    Window8* w8 = Window8::instanceHidden();
    FileType = h.FileType;
    w8->select_file_type(h.FileType);
    w8->FileName->setText(toQt(h.name));
    // The fields' own bindings set the same bytes; setting them here too keeps
    // them right when a field already showed that text.
    LoadH = h.LoadH;
    LoadL = h.LoadL;
    ExeH = h.ExeH;
    ExeL = h.ExeL;
    w8->LoadAddH->setText(toQt(quenlo::hex_digits(h.LoadH)));
    w8->LoadAddL->setText(toQt(quenlo::hex_digits(h.LoadL)));
    w8->ExeAddH->setText(toQt(quenlo::hex_digits(h.ExeH)));
    w8->ExeAddL->setText(toQt(quenlo::hex_digits(h.ExeL)));
    Window2::instanceHidden()->set_rows_from_header(h.joypad);
}

void Window1::Open_File_Path(const QString& path) {
    const quenlo::Result<quenlo::Bytes> file = quenlo::read_file(toPath(path));
    const QString fileName = QFileInfo(path).fileName();
    if (!file) {
        ui().message(describe(file.error(), fileName));
        return;
    }
    open_tape_image(*file, fileName);
}

bool Window1::may_replace_listing() { return may_discard_edits(kDiscardToOpen); }

void Window1::open_tape_image(const quenlo::Bytes& image, const QString& fileName) {
    const quenlo::Result<quenlo::TapeRead> read = quenlo::read_tape(bytesOf(image), cmd);
    if (!read) {
        ui().message(describe(read.error(), fileName));
        return;
    }
    // A file that ends before the first line of its first body leaves nothing
    // worth showing: the document stays as it was, not emptied.
    if (read->replace_listing && read->warning && read->listing.empty() && !read->BinDATA) {
        ui().message(describe(*read->warning, fileName) + QLatin1Char('\r') +
                     QStringLiteral("No line could be read; nothing was changed."));
        return;
    }
    for (const quenlo::Header& h : read->headers) apply_header(h);
    if (!read->headers.empty()) setWindowTitle(fileName);
    // A record of a type above 2 abandons the open: the headers before it
    // apply, the listing and the windows stay as they are.
    if (!read->replace_listing) {
        ui().message(describe(*read->warning, fileName) + QLatin1Char('\r') +
                     QStringLiteral("The file was not opened."));
        return;
    }
    if (read->BinDATA) BinDATA = *read->BinDATA;
    Window2::instanceHidden()->apply_editor_font(TextArea1);
    load_listing(toQt(read->listing), QStringLiteral("\r"));
    Window2::instanceHidden()->hide();
    if (Window4* pad = Window4::existing()) pad->hide();
    Window8::instanceHidden()->hide();
    if (read->warning) ui().message(describe(*read->warning, fileName));
}

quenlo::Result<quenlo::Bytes> Window1::tape_image() {
    const quenlo::Result<quenlo::Bytes> body = make_body();
    if (!body) return body.error();
    const QString name = Window8::instanceHidden()->FileName->text();
    return quenlo::make_tape(header_for(name, body->size()), *body);
}

void Window1::Save_File() {
    const quenlo::Result<quenlo::Bytes> tape = tape_image();
    if (!tape) {
        ui().message(describe(tape.error()));
        return;
    }
    const QString name = Window8::instanceHidden()->FileName->text();
    const QString path = ui().saveFileName(QStringLiteral("TEXT"), name);
    if (path.isEmpty()) return;
    if (write_file(path, *tape)) mark_saved();
}

// --- Text files ------------------------------------------------------------

void Window1::Text_Open() {
    const QString path = ui().openFileName(QStringLiteral("text"));
    if (path.isEmpty()) return;
    Text_Open_Path(path);
}

void Window1::Text_Open_Path(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return;
    if (static_cast<quint64>(info.size()) > quenlo::kMaxFileSize) {
        ui().message(kAccessError + QLatin1Char('\r') +
                     QStringLiteral("The file is larger than %1 MiB.").arg(quenlo::kMaxFileSize >> 20));
        return;
    }
    const quenlo::Result<quenlo::Bytes> file = quenlo::read_file(toPath(path));
    if (!file) {
        ui().message(kAccessError);
        return;
    }
    const Decoded decoded =
        decodeText(QByteArray(file->data(), static_cast<qsizetype>(file->size())));
    load_listing(decoded.text, lineEndOf(decoded.text));
    Window8::instanceHidden()->FileName->setText(
        toQt(quenlo::name_from_file_name(toStd(info.fileName()))));
    Window2::instanceHidden()->apply_editor_font(TextArea1);
    statusBar()->showMessage(QStringLiteral("%1: %2").arg(info.fileName(), decoded.how));
}

void Window1::write_text_file(const QString& proposedName, const QString& text) {
    const QString path = ui().saveFileName(QStringLiteral("TEXT"), proposedName);
    if (path.isEmpty()) return;
    if (write_file(path, toStd(text))) mark_saved();
}

bool Window1::write_file(const QString& path, std::string_view bytes) {
    if (quenlo::write_file_atomic(toPath(path), bytes, writeFailAfter)) return true;
    ui().message(kInUse);
    return false;
}

void Window1::Text_Save() {
    write_text_file(Window8::instanceHidden()->FileName->text() + QStringLiteral(".text"),
                    withLineEnd(listing(), lineEnd_));
}

void Window1::aki_Save() {
    const std::string escaped = quenlo::aki_escape(toStd(withLineEnd(listing(), lineEnd_)));
    write_text_file(Window8::instanceHidden()->FileName->text(), toQt(escaped));
}

// --- Files handed over by the desktop (command line, drop) -----------------

namespace {

// The first local file among the URLs a drag carries; empty when none.
QString firstLocalFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

void Window1::open_path(const QString& path) {
    if (!QFileInfo::exists(path)) {
        ui().message(describe(quenlo::Error{.kind = quenlo::ErrorKind::NoSuchFile}, QDir::toNativeSeparators(path)));
        return;
    }
    if (!may_discard_edits(kDiscardToOpen)) return;
    if (quenlo::is_tape_file_name(toStd(path)))
        Open_File_Path(path);
    else
        Text_Open_Path(path);
}

bool Window1::take_file_drop(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    // Drag-enter and drag-move events are drop events too.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = firstLocalFile(drop->mimeData());
    if (file.isEmpty()) return false;
    // Copy (or link), never move: a move would have the file manager delete
    // the file once it is dropped. A drag that offers only a move is refused
    // rather than left to the listing, which would paste the file's URL.
    const Qt::DropActions possible = drop->possibleActions();
    if (possible & Qt::CopyAction) {
        drop->setDropAction(Qt::CopyAction);
    } else if (possible & Qt::LinkAction) {
        drop->setDropAction(Qt::LinkAction);
    } else {
        drop->ignore();
        return true;
    }
    drop->accept();
    // Opened once the drop is over, so that a question or a message does not
    // hold up the program the file came from.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(this, [this, file] { open_path(file); }, Qt::QueuedConnection);
    return true;
}

void Window1::dragEnterEvent(QDragEnterEvent* event) {
    if (!take_file_drop(event)) QMainWindow::dragEnterEvent(event);
}

void Window1::dragMoveEvent(QDragMoveEvent* event) {
    if (!take_file_drop(event)) QMainWindow::dragMoveEvent(event);
}

void Window1::dropEvent(QDropEvent* event) {
    if (!take_file_drop(event)) QMainWindow::dropEvent(event);
}

// --- Preferences -----------------------------------------------------------

void Window1::Set_Pref() { ::Set_Pref(*this); }

void Window1::Save_Pref() { ::Save_Pref(*this); }

// --- Search and replacement ------------------------------------------------

void Window1::Search_Text() {
    const QString find = Search->text();
    if (find.isEmpty()) return;
    const QString text = listing();
    const qsizetype findLength = codePointCount(find);

    // Positions are 1-based characters; the search never starts or ends a
    // match inside a surrogate pair.
    qsizetype from = utf16Index(text, std::max(Start_Pos, 1) - 1);
    qsizetype found = -1;
    while ((found = text.indexOf(find, from, Qt::CaseInsensitive)) >= 0) {
        const qsizetype end = found + find.size();
        const bool splitsStart = found > 0 && text[found].isLowSurrogate() && text[found - 1].isHighSurrogate();
        const bool splitsEnd = end < text.size() && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate();
        if (!splitsStart && !splitsEnd) break;
        from = found + 1;
    }
    const qsizetype pos = found >= 0 ? codePointCount(text.left(found)) + 1 : 0;

    const qsizetype start = found >= 0 ? found : 0;
    const qsizetype length = utf16Index(text.mid(start), findLength);
    QTextCursor cursor(TextArea1->document());
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
    TextArea1->setTextCursor(cursor);
    TextArea1->setFocus(Qt::OtherFocusReason);

    // The line holding the found character becomes the first visible line.
    const QTextBlock block = TextArea1->document()->findBlock(static_cast<int>(start));
    TextArea1->verticalScrollBar()->setValue(pos > 0 ? block.firstLineNumber() : 0);

    const qsizetype next = pos + findLength;
    Start_Pos = next > codePointCount(text) ? 0 : static_cast<int>(next);
}

void Window1::replace_all(const QString& find, const QString& replacement) {
    if (find.isEmpty()) return;
    const QString text = listing();
    std::vector<qsizetype> found;
    qsizetype from = 0;
    qsizetype at;
    while ((at = text.indexOf(find, from, Qt::CaseInsensitive)) >= 0) {
        const qsizetype end = at + find.size();
        const bool splitsStart = at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
        const bool splitsEnd = end < text.size() && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate();
        if (splitsStart || splitsEnd) {
            from = at + 1;
            continue;
        }
        found.push_back(at);
        from = end;
    }
    if (found.empty()) return;

    QTextCursor cursor(TextArea1->document());
    cursor.beginEditBlock();
    // Each edit of the document costs more than copying a line, so the
    // occurrences on one line are replaced by one edit. An occurrence that
    // takes a line break with it removes and adds lines, which costs more
    // still, so a listing full of those is replaced whole.
    const bool takesBreaks = find.contains(QLatin1Char('\n'));
    if (takesBreaks && static_cast<qsizetype>(found.size()) * 40 > text.size()) {
        QString result;
        result.reserve(text.size() + static_cast<qsizetype>(found.size()) * (replacement.size() - find.size()));
        qsizetype copied = 0;
        for (const qsizetype f : found) {
            result += QStringView(text).mid(copied, f - copied);
            result += replacement;
            copied = f + find.size();
        }
        result += QStringView(text).mid(copied);
        const int keep = TextArea1->textCursor().position();
        cursor.select(QTextCursor::Document);
        cursor.insertText(result);
        QTextCursor caret(TextArea1->document());
        caret.setPosition(std::min(keep, static_cast<int>(result.size())));
        TextArea1->setTextCursor(caret);
    } else {
        // One edit per line, from its first occurrence to the end of its last.
        qsizetype shift = 0;  // how far earlier edits moved the text
        for (std::size_t i = 0; i < found.size();) {
            const qsizetype first = found[i];
            qsizetype end = first + find.size();
            QString edited = replacement;
            for (++i; i < found.size() && !takesBreaks; ++i) {
                const QStringView between = QStringView(text).mid(end, found[i] - end);
                if (between.contains(QLatin1Char('\n'))) break;
                edited += between;
                edited += replacement;
                end = found[i] + find.size();
            }
            cursor.setPosition(static_cast<int>(first + shift));
            cursor.setPosition(static_cast<int>(end + shift), QTextCursor::KeepAnchor);
            cursor.insertText(edited);
            shift += edited.size() - (end - first);
        }
    }
    cursor.endEditBlock();
}

// --- The listing -------------------------------------------------------------

QString Window1::listing() const {
    QString text = TextArea1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

std::string Window1::listingUtf8() const { return toStd(withLineEnd(listing(), QStringLiteral("\r"))); }

void Window1::replace_listing(const QString& text) {
    QTextCursor cursor(TextArea1->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(toLines(text));
    cursor.endEditBlock();
    lineEnd_ = QStringLiteral("\r");
}

void Window1::load_listing(const QString& text, const QString& lineEnd) {
    TextArea1->setPlainText(toLines(text));
    lineEnd_ = lineEnd;
    mark_saved();
}

void Window1::mark_saved() { TextArea1->document()->setModified(false); }

bool Window1::hasUnsavedEdits() const { return TextArea1->document()->isModified(); }

