/*
 * Builds the File, Edit and Help menus once, with object names on every menu and item, and hands
 * out menu bars that show those same menus. The seven standard Edit items call runEdit, which
 * applies the command to the widget from editTarget. Opening the Edit menu re-enables those items
 * from that widget's state through editState. A handler on the application's focus changes feeds
 * lastFocus_, the fallback target when the focus sits on a menu. The recent-files submenu is
 * rebuilt whole from each list given to setRecentFiles.
 */
#include "app/MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// The default empty key sequence leaves an item without a shortcut.
QAction* item(QMenu* menu, const char* name, const QString& caption,
              const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

QAction* separator(QMenu* menu, const char* name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Menus are made without a parent. The destructor deletes them, because a QMenuBar does not take
// ownership of the menus it shows.
QMenu* menu(const char* name, const QString& caption) {
    auto* m = new QMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// What an edit command can do on the focused control.
struct EditState {
    bool undo = false, redo = false, cut = false, copy = false, paste = false, clear = false, all = false;
};

// A null target, or any widget other than a QPlainTextEdit or QLineEdit, gives all false, which
// disables every Edit item.
EditState editState(QWidget* w) {
    EditState s;
    const bool clipboardText = !QApplication::clipboard()->text().isEmpty();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        const bool selection = plain->textCursor().hasSelection();
        const bool writable = !plain->isReadOnly();
        s.undo = writable && plain->document()->isUndoAvailable();
        s.redo = writable && plain->document()->isRedoAvailable();
        s.cut = s.clear = writable && selection;
        s.copy = selection;
        s.paste = writable && plain->canPaste();
        // Select All needs text but not a writable editor.
        s.all = !plain->document()->isEmpty();
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const bool selection = line->hasSelectedText();
        const bool writable = !line->isReadOnly();
        s.undo = writable && line->isUndoAvailable();
        s.redo = writable && line->isRedoAvailable();
        // In a line edit whose echo mode is not Normal, such as a password field, the menu offers
        // no cut, copy or delete.
        s.cut = s.clear = writable && selection && line->echoMode() == QLineEdit::Normal;
        s.copy = selection && line->echoMode() == QLineEdit::Normal;
        s.paste = writable && clipboardText;
        s.all = !line->text().isEmpty();
    }
    return s;
}

}  // namespace

MainMenuBar::MainMenuBar(QObject* parent) : QObject(parent) {
    FileMenu = menu("FileMenu", tr("&ファイル"));
    FileQuit = item(FileMenu, "FileQuit", tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // QuitRole lets Qt move the item into the platform's application menu where one exists.
    FileQuit->setMenuRole(QAction::QuitRole);
    FileOpen = item(FileMenu, "FileOpen", tr("開く.."), QKeySequence(Qt::CTRL | Qt::Key_O));
    FileRecent = new QMenu(tr("最近使ったファイル"), FileMenu);
    FileRecent->setObjectName(QStringLiteral("FileRecent"));
    FileMenu->addMenu(FileRecent)->setObjectName(QStringLiteral("FileRecent"));
    FileSeparator1 = separator(FileMenu, "FileSeparator1");
    FileSaveDocument = item(FileMenu, "FileSaveDocument", tr("上書き保存"), QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSaveDocumentAs = item(FileMenu, "FileSaveDocumentAs", tr("名前を付けて保存.."),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    FileSave = item(FileMenu, "FileSave", tr("テキストで保存.."));
    FileSaveAs = item(FileMenu, "FileSaveAs", tr("アスキーで保存.."));
    FileWavExport = item(FileMenu, "FileWavExport", tr("WAVで書き出し.."));
    FileWavImport = item(FileMenu, "FileWavImport", tr("WAVから読み込み.."));

    EditMenu = menu("EditMenu", tr("&編集"));
    EditUndo = item(EditMenu, "EditUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EditRedo = item(EditMenu, "EditRedo", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EditSeparator1 = separator(EditMenu, "EditSeparator1");
    EditCut = item(EditMenu, "EditCut", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    EditCopy = item(EditMenu, "EditCopy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    EditPaste = item(EditMenu, "EditPaste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    EditClear = item(EditMenu, "EditClear", tr("&Delete"));
    EditSeparator2 = separator(EditMenu, "EditSeparator2");
    EditSelectAll = item(EditMenu, "EditSelectAll", tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    Moji_Change = item(EditMenu, "Moji_Change", tr("文字変換"));
    EditRenumber = item(EditMenu, "EditRenumber", tr("行番号の付け直し.."));
    EditSeparator3 = separator(EditMenu, "EditSeparator3");
    EditFind = item(EditMenu, "EditFind", tr("検索.."), QKeySequence(Qt::CTRL | Qt::Key_F));
    EditFindNext = item(EditMenu, "EditFindNext", tr("次を検索"), QKeySequence(Qt::Key_F3));
    EditFindPrevious = item(EditMenu, "EditFindPrevious", tr("前を検索"), QKeySequence(Qt::SHIFT | Qt::Key_F3));

    HelpMenu = menu("HelpMenu", tr("ヘルプ"));
    help = item(HelpMenu, "help", tr("マニュアル"));

    // A text control that has the focus takes its own edit shortcuts first;
    // the items serve the mouse and keys that no control took.
    for (QAction* a : {EditUndo, EditRedo, EditCut, EditCopy, EditPaste, EditClear, EditSelectAll})
        connect(a, &QAction::triggered, this, [this, a] { runEdit(a); });
    // Enabled states are worked out only when the Edit menu is about to open.
    connect(EditMenu, &QMenu::aboutToShow, this, &MainMenuBar::updateEditItems);

    // Without a QApplication no focus handler is connected. lastFocus_ then stays null, and only
    // the widget focused at the time is used.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // A null focus keeps the previous target, as do menus and the menu bar.
            if (now && !qobject_cast<QMenu*>(now) && !qobject_cast<QMenuBar*>(now))
                lastFocus_ = now;
        });
    }
}

MainMenuBar::~MainMenuBar() {
    delete FileMenu;
    delete EditMenu;
    delete HelpMenu;
}

// Each call makes a new bar over the same menus, so every window's bar shows the same actions and
// their states.
QMenuBar* MainMenuBar::makeBar(QWidget* parent) const {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("MainMenuBar"));
    bar->addMenu(FileMenu);
    bar->addMenu(EditMenu);
    bar->addMenu(HelpMenu);
    return bar;
}

QWidget* MainMenuBar::editTarget() const {
    QWidget* w = QApplication::focusWidget();
    // lastFocus_ is a QPointer, so a destroyed widget yields null here rather than a dangling
    // pointer.
    if (!w || qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) w = lastFocus_;
    return w;
}

void MainMenuBar::updateEditItems() {
    const EditState s = editState(editTarget());
    EditUndo->setEnabled(s.undo);
    EditRedo->setEnabled(s.redo);
    EditCut->setEnabled(s.cut);
    EditCopy->setEnabled(s.copy);
    EditPaste->setEnabled(s.paste);
    EditClear->setEnabled(s.clear);
    EditSelectAll->setEnabled(s.all);
}

void MainMenuBar::runEdit(QAction* action) {
    QWidget* w = editTarget();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        // Delete removes the selection through the cursor; with no selection the text stays as it
        // is.
        if (action == EditUndo) plain->undo();
        else if (action == EditRedo) plain->redo();
        else if (action == EditCut) plain->cut();
        else if (action == EditCopy) plain->copy();
        else if (action == EditPaste) plain->paste();
        else if (action == EditClear && !plain->isReadOnly()) plain->textCursor().removeSelectedText();
        else if (action == EditSelectAll) plain->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // Delete checks for a selection because QLineEdit::del removes the character after the
        // cursor when nothing is selected.
        if (action == EditUndo) line->undo();
        else if (action == EditRedo) line->redo();
        else if (action == EditCut) line->cut();
        else if (action == EditCopy) line->copy();
        else if (action == EditPaste) line->paste();
        else if (action == EditClear && !line->isReadOnly() && line->hasSelectedText()) line->del();
        else if (action == EditSelectAll) line->selectAll();
    }
}

void MainMenuBar::setRecentFiles(const QStringList& files) {
    // clear() deletes the items the menu made earlier, along with their connections.
    FileRecent->clear();
    int n = 0;
    for (const QString& path : files) {
        // At most kMaxRecent paths are shown. n counts them, and a list with none leaves the
        // submenu disabled.
        if (n == kMaxRecent) break;
        ++n;
        // "&1" … "&9", then "1&0": a key for each item.
        const QString number = n < 10 ? QStringLiteral("&%1").arg(n) : QStringLiteral("1&0");
        QAction* a = FileRecent->addAction(QStringLiteral("%1 %2").arg(number, QFileInfo(path).fileName()));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setStatusTip(QDir::toNativeSeparators(path));
        // Each item emits the full path it was made for, not the shortened caption.
        connect(a, &QAction::triggered, this, [this, path] { emit recentFileChosen(path); });
    }
    FileRecent->setEnabled(n > 0);
}
