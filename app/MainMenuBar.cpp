#include "app/MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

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

QMenu* menu(const char* name, const QString& caption) {
    auto* m = new QMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// What an edit command can do on the focused control.
struct EditState {
    bool undo = false, cut = false, copy = false, paste = false, clear = false, all = false;
};

EditState editState(QWidget* w) {
    EditState s;
    const bool clipboardText = !QApplication::clipboard()->text().isEmpty();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        const bool selection = plain->textCursor().hasSelection();
        const bool writable = !plain->isReadOnly();
        s.undo = writable && plain->document()->isUndoAvailable();
        s.cut = s.clear = writable && selection;
        s.copy = selection;
        s.paste = writable && plain->canPaste();
        s.all = !plain->document()->isEmpty();
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const bool selection = line->hasSelectedText();
        const bool writable = !line->isReadOnly();
        s.undo = writable && line->isUndoAvailable();
        s.cut = s.clear = writable && selection && line->echoMode() == QLineEdit::Normal;
        s.copy = selection && line->echoMode() == QLineEdit::Normal;
        s.paste = writable && clipboardText;
        s.all = !line->text().isEmpty();
    }
    return s;
}

}  // namespace

MainMenuBar::MainMenuBar(QObject* parent) : QObject(parent) {
    const auto cmd = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    FileMenu = menu("FileMenu", QStringLiteral("&ファイル"));
    FileQuit = item(FileMenu, "FileQuit", QStringLiteral("&Quit"), cmd(Qt::Key_Q));
    FileQuit->setMenuRole(QAction::QuitRole);
    FileOpen = item(FileMenu, "FileOpen", QStringLiteral("開く.."));
    FileSave = item(FileMenu, "FileSave", QStringLiteral("テキストで保存.."));
    FileSaveAs = item(FileMenu, "FileSaveAs", QStringLiteral("アスキーで保存.."));
    FileWavExport = item(FileMenu, "FileWavExport", tr("WAVで書き出し.."));
    FileWavImport = item(FileMenu, "FileWavImport", tr("WAVから読み込み.."));

    EditMenu = menu("EditMenu", QStringLiteral("&編集"));
    EditUndo = item(EditMenu, "EditUndo", QStringLiteral("&Undo"), cmd(Qt::Key_Z));
    EditSeparator1 = separator(EditMenu, "EditSeparator1");
    EditCut = item(EditMenu, "EditCut", QStringLiteral("Cu&t"), cmd(Qt::Key_X));
    EditCopy = item(EditMenu, "EditCopy", QStringLiteral("&Copy"), cmd(Qt::Key_C));
    EditPaste = item(EditMenu, "EditPaste", QStringLiteral("&Paste"), cmd(Qt::Key_V));
    EditClear = item(EditMenu, "EditClear", QStringLiteral("&Delete"));
    EditSeparator2 = separator(EditMenu, "EditSeparator2");
    EditSelectAll = item(EditMenu, "EditSelectAll", QStringLiteral("Select &All"), cmd(Qt::Key_A));
    Moji_Change = item(EditMenu, "Moji_Change", QStringLiteral("文字変換"));
    EditRenumber = item(EditMenu, "EditRenumber", tr("行番号の付け直し.."));

    HelpMenu = menu("HelpMenu", QStringLiteral("ヘルプ"));
    help = item(HelpMenu, "help", QStringLiteral("マニュアル"));

    // A text control that has the focus takes its own edit shortcuts first;
    // the items serve the mouse and keys that no control took.
    for (QAction* a : {EditUndo, EditCut, EditCopy, EditPaste, EditClear, EditSelectAll})
        connect(a, &QAction::triggered, this, [this, a] { runEdit(a); });
    connect(EditMenu, &QMenu::aboutToShow, this, &MainMenuBar::updateEditItems);

    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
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
    if (!w || qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) w = lastFocus_;
    return w;
}

void MainMenuBar::updateEditItems() {
    const EditState s = editState(editTarget());
    EditUndo->setEnabled(s.undo);
    EditCut->setEnabled(s.cut);
    EditCopy->setEnabled(s.copy);
    EditPaste->setEnabled(s.paste);
    EditClear->setEnabled(s.clear);
    EditSelectAll->setEnabled(s.all);
}

void MainMenuBar::runEdit(QAction* action) {
    QWidget* w = editTarget();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (action == EditUndo) plain->undo();
        else if (action == EditCut) plain->cut();
        else if (action == EditCopy) plain->copy();
        else if (action == EditPaste) plain->paste();
        else if (action == EditClear && !plain->isReadOnly()) plain->textCursor().removeSelectedText();
        else if (action == EditSelectAll) plain->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (action == EditUndo) line->undo();
        else if (action == EditCut) line->cut();
        else if (action == EditCopy) line->copy();
        else if (action == EditPaste) line->paste();
        else if (action == EditClear && !line->isReadOnly() && line->hasSelectedText()) line->del();
        else if (action == EditSelectAll) line->selectAll();
    }
}
