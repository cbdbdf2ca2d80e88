/*
 * Builds the main window: the listing editor under a fixed row of buttons and a search box, and
 * routes their actions to FileFlows, ListingSearch, BasicAssist and the conversion library. An
 * event filter on the editor, its viewport and the central widget handles keypad letters, file
 * drops and resizing. Event_Open loads the command table, the character table, the preferences and
 * the character set, and sets up the settings and MZ80 windows hidden. Closing the window asks
 * about unsaved edits, saves the preferences and quits the application.
 */
#include "app/Window1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

#include "app/App.h"
#include "app/BasicAssist.h"
#include "app/Controls.h"
#include "app/FileFlows.h"
#include "app/MainMenuBar.h"
#include "app/QtText.h"
#include "charset/normalise.h"
#include "mz80/Window8.h"
#include "settings/CaptionFit.h"
#include "settings/Preferences.h"
#include "settings/Window2.h"
#include "settings/Window3.h"
#include "tape/reader.h"
#include "tape/tokeniser.h"

namespace {

// The size of the main window's content, below its menu bar.
constexpr int kWidth = 700;
// kListingTop leaves room above the listing for the buttons (y 5 to 25) and the search box (y 4 to
// 26).
constexpr int kHeight = 664;
constexpr int kListingTop = 31;

}  // namespace

Window1::Window1() : doc_(new Document(this)) {
    setObjectName(QStringLiteral("Window1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(64, 64);
    // Without an App there is no menu bar, and the height added for it below is 0.
    if (App* app = App::current()) setMenuBar(app->menus()->makeBar(this));

    central_ = new QWidget(this);
    setCentralWidget(central_);

    TextArea1 = new QPlainTextEdit(central_);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setDocument(doc_->listing());
    // The editor outlives the document object when the window goes.
    doc_->listing()->setParent(TextArea1);
    TextArea1->setGeometry(0, kListingTop, kWidth, kHeight - kListingTop);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextArea1->setTabChangesFocus(true);
    TextArea1->setFrameShape(QFrame::StyledPanel);
    // Searching and replacing work on TextArea1's document.
    search_ = ListingSearch(TextArea1);

    PushButton1 = makeButton(central_, "PushButton1", tr("開く"), {11, 5, 70, 20});
    PushButton2 = makeButton(central_, "PushButton2", tr("保存"), {90, 5, 70, 20});
    PushButton3 = makeButton(central_, "PushButton3", tr("設定"), {310, 5, 70, 20});
    PushButton4 = makeButton(central_, "PushButton4", tr("特殊文字"), {406, 5, 70, 20});
    PushButton5 = makeButton(central_, "PushButton5", tr("MZ80"), {191, 5, 70, 20});
    Search = new QLineEdit(central_);
    Search->setObjectName(QStringLiteral("Search"));
    Search->setGeometry(524, 4, 100, 22);
    PushButton6 = makeButton(central_, "PushButton6", tr("検索"), {636, 5, 52, 20});
    // A caption longer in another language widens its button, up to the next control.
    fitCaption(PushButton1, PushButton2->x() - 4);
    // Each limit is the next control's x minus 4. The chain follows x order (1, 2, 5, 3, 4,
    // Search), not the number order; for example, PushButton1 may widen only up to x 86.
    fitCaption(PushButton2, PushButton5->x() - 4);
    fitCaption(PushButton5, PushButton3->x() - 4);
    fitCaption(PushButton3, PushButton4->x() - 4);
    fitCaption(PushButton4, Search->x() - 4);

    describeControl(TextArea1, tr("リスト"), tr("BASIC のリストや 16 進リスト。ここで編集します"));
    describeControl(PushButton1, tr("開く"), tr("テキストファイルを開いてリストに読み込みます (Ctrl+O)"));
    describeControl(PushButton2, tr("保存"), tr("リストをテキストファイルに保存します"));
    describeControl(PushButton3, tr("設定"), tr("JoyPad の割り当てとフォントの設定を開きます"));
    describeControl(PushButton4, tr("特殊文字"), tr("MZ80 の特殊文字を入力するパレットを開きます"));
    describeControl(PushButton5, tr("MZ80"), tr("ファイル型・アドレス・ファイル名と、テープイメージの読み書き"));
    describeControl(Search, tr("検索する文字"), tr("リストから探す文字。Return で検索します (Ctrl+F)"));
    describeControl(PushButton6, tr("検索"), tr("次を検索します (F3、前は Shift+F3)"));

    setTabOrder(TextArea1, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, PushButton3);
    setTabOrder(PushButton3, PushButton4);
    setTabOrder(PushButton4, PushButton5);
    setTabOrder(PushButton5, Search);
    setTabOrder(Search, PushButton6);

    // Key presses come from the editor and resizes from the central widget. Drops arrive on the
    // editor's viewport, which needs its own filter.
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
    connect(Search, &QLineEdit::returnPressed, this, &Window1::Search_Text);

    // FileFlows is given the window and handles opening, saving, recent files and folders for it.
    flows_ = new FileFlows(*this);
    connect(doc_, &Document::modificationChanged, this, &QWidget::setWindowModified);
    connect(doc_, &Document::fileChanged, this, &Window1::update_title);
    if (App* app = App::current()) {
        MainMenuBar* menus = app->menus();
        connect(flows_, &FileFlows::recentFilesChanged, menus, &MainMenuBar::setRecentFiles);
        // The recent-files menu starts empty until FileFlows reports a list.
        menus->setRecentFiles({});
    }
    update_title();

    // statusBar() creates the bar, so it exists before BasicAssist is given it.
    statusBar();
    assist_ = new BasicAssist(TextArea1, statusBar(), this);
    // The menu bar and status bar heights are added, so the content area below the menu is kWidth
    // by kHeight.
    resize(kWidth, kHeight + (menuBar() ? menuBar()->sizeHint().height() : 0) +
                       statusBar()->sizeHint().height());
}

Window1* Window1::instance() { return WindowInstance<Window1>::shown(); }

Window1* Window1::existing() { return WindowInstance<Window1>::existing(); }

void Window1::Event_Open() {
    set_comand();
    // chr is built here with the default set; set_charset at the end rebuilds it for the chosen
    // set.
    chr = quenlo::make_chr_table();
    set_file_type(2);
    Set_Pref();
    Window2* settings = Window2::instanceHidden();
    settings->hide();
    Window8* mz80 = Window8::instanceHidden();
    mz80->hide();
    settings->apply_editor_font(TextArea1);
    // Edits to the header fields in the settings and MZ80 windows are watched against this
    // document.
    watchHeaderEdits(doc_, settings, mz80);
    // A new document is written in the chosen set; automatic writes Japanese.
    set_charset(quenlo::charset_for_writing(settings->charset_choice()));
}

void Window1::Event_Close() { Save_Pref(); }

void Window1::update_title() {
    const QString name = doc_->displayName().isEmpty() ? tr("無題") : doc_->displayName();
    // "[*]" is where Qt shows the modified mark set by setWindowModified.
    setWindowTitle(name + QStringLiteral("[*]"));
    setWindowModified(doc_->isModified());
}

void Window1::closeEvent(QCloseEvent* event) {
    // maybeSave returns false when the user cancels or the save fails; the window then stays open.
    if (!flows_->maybeSave()) {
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
        // Only the numeric keypad types letters: the main keyboard always
        // types what its keys say, operators included.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is left out of the mask, so a shifted keypad key still reaches TextArea1_KeyDown;
        // Ctrl, Alt or Meta let the key through unchanged.
        const auto modifiers = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Returning true swallows the key, so only the letter is typed.
        if (!modifiers && (key->modifiers() & Qt::KeypadModifier) && TextArea1_KeyDown(key->text()))
            return true;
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
    // TenKey entries that are not one character are skipped. The match ignores case, and when two
    // entries match, the later index wins.
    for (int i = 0; i < 6; ++i)
        if (codePointCount(TenKey[static_cast<std::size_t>(i)]) == 1 &&
            TenKey[static_cast<std::size_t>(i)].compare(key, Qt::CaseInsensitive) == 0)
            letter = i;
    if (letter < 0) return false;
    // The entry of chr at 0x41 plus the matched index is typed; for example, TenKey[2] gives
    // chr[0x43].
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
    // Only file type 2 (BASIC) is tokenised from the listing; any other type returns BinDATA as it
    // stands.
    if (FileType != 2) return BinDATA;
    return quenlo::make_body(listingUtf8(), cmd, charset);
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

quenlo::Bytes Window1::make_header(const QString& name, int length) {
    // A negative length is clamped to 0 before it reaches the header.
    return quenlo::make_header(flows_->header_for(name, static_cast<std::size_t>(std::max(length, 0))),
                               charset);
}

// --- Files: thin adapters over the file flows --------------------------------

void Window1::set_charset(quenlo::CharSet set) {
    charset = set;
    chr = quenlo::make_chr_table(set);
    // The search matches case only for the European set; otherwise case is ignored.
    search_.setLetterCase(set == quenlo::CharSet::European ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // The palette is updated only if it has already been made.
    if (Window3* palette = Window3::existing()) palette->show_charset(set);
    assist_->setCharSet(set);
}

void Window1::set_file_type(int type) {
    FileType = type;
    // BasicAssist's BASIC checks are on only for file type 2.
    assist_->setBasic(type == 2);
}

QString Window1::charset_caption(quenlo::CharSet set) {
    return set == quenlo::CharSet::European ? tr("ヨーロッパ版 MZ-80K") : tr("日本語版 MZ80");
}

void Window1::Open_File() { flows_->openTape(); }

void Window1::Open_File_Path(const QString& path) { flows_->readTape(path); }

void Window1::Save_File() { flows_->saveTape(); }

void Window1::Text_Open() { flows_->openText(); }

// True when there are no unsaved edits, or they were saved or discarded; false when cancelled.
bool Window1::may_replace_listing() { return flows_->maybeSave(); }

void Window1::open_tape_image(const quenlo::Bytes& image, const QString& fileName) {
    flows_->readTapeImage(image, fileName, QString());
}

quenlo::Result<quenlo::Bytes> Window1::tape_image() {
    // The body is made first, so the header records its real size; a tokenising error is returned
    // as it is.
    const quenlo::Result<quenlo::Bytes> body = make_body();
    if (!body) return body.error();
    const QString name = Window8::instanceHidden()->FileName->text();
    return quenlo::make_tape(flows_->header_for(name, body->size()), *body, charset);
}

void Window1::Text_Open_Path(const QString& path) { flows_->readText(path); }

void Window1::Text_Save() { flows_->saveText(); }

void Window1::aki_Save() { flows_->saveEscaped(); }

void Window1::open_path(const QString& path) { flows_->openPath(path); }

namespace {

// The first local file among the URLs a drag carries; empty when none.
QString firstLocalFile(const QMimeData* data) {
    // Only local files count; other URLs are skipped, and the first local one is taken.
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

bool Window1::take_file_drop(QEvent* event) {
    const QEvent::Type type = event->type();
    // Any other event is left to the default handling.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    // Drag-enter and drag-move events are drop events too.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = firstLocalFile(drop->mimeData());
    // A drag with no local file is left to the editor or window, so text drags still work.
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
    // The same decision is made on enter, move and drop, so the cursor shows what the drop will
    // do.
    drop->accept();
    // Opened once the drop is over, so that a question or a message does not
    // hold up the program the file came from.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(this, [this, file] { open_path(file); }, Qt::QueuedConnection);
    return true;
}

void Window1::dragEnterEvent(QDragEnterEvent* event) {
    // Drops on the window outside the listing go through the same checks as those on the listing.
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

void Window1::Search_Text() { search_for(Search->text()); }

void Window1::search_for(const QString& find, bool backwards) {
    // An empty search text is still searched for, but it does not replace the text F3 repeats.
    if (!find.isEmpty()) lastFind_ = find;
    // The message from the search is shown in the status bar. Start_Pos is handed to ListingSearch
    // as where to start.
    statusBar()->showMessage(backwards ? search_.findPrevious(find, Start_Pos)
                                       : search_.findNext(find, Start_Pos));
}

void Window1::search_again(bool backwards) {
    // The last non-empty search text takes precedence over what is now in the box.
    search_for(lastFind_.isEmpty() ? Search->text() : lastFind_, backwards);
}

void Window1::focus_search() {
    activateWindow();
    Search->setFocus(Qt::ShortcutFocusReason);
    Search->selectAll();
}

int Window1::replace_all(const QString& find, const QString& replacement) {
    const int count = search_.replaceAll(find, replacement);
    // %n picks the plural form for the count.
    statusBar()->showMessage(tr("%n 件置換しました", nullptr, count));
    return count;
}

// --- The listing -------------------------------------------------------------

QString Window1::listing() const { return doc_->text(); }

// The text as the conversion library takes it, as opposed to listing(), which returns the QString.
std::string Window1::listingUtf8() const { return doc_->textForLibrary(); }

void Window1::replace_listing(const QString& text) { doc_->replace(text); }

bool Window1::hasUnsavedEdits() const { return doc_->isModified(); }
