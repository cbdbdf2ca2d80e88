// The main window: start-up, its controls and menus, the window-instance
// rule, the question about unsaved edits, and the ten-key letters.
#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/Window7.h"
#include "main_window_fixture.h"
#include "mz80/Window5.h"
#include "mz80/Window8.h"
#include "settings/Window2.h"

using namespace main_window_test;

namespace {

using Startup = MainWindowTest;

// Checks the state after start-up: file type 2, keyword and character tables filled, ten-key
// mapping off, and an empty listing. The "[*]" in the title is Qt's placeholder, and it stays
// hidden while isWindowModified() is false. The settings and MZ80 windows already exist but are
// not shown.
TEST_F(Startup, OpeningStepsFillTablesAndLeaveOnlyTheMainWindowShown) {
    EXPECT_TRUE(w_->isVisible());
    EXPECT_EQ(w_->FileType, 2);
    EXPECT_EQ(w_->cmd[5], "PRINT");
    EXPECT_EQ(w_->cmd[0], "REM");
    EXPECT_EQ(w_->chr[0x41], "A");
    EXPECT_EQ(w_->Start_Pos, 0);
    EXPECT_FALSE(w_->Tenk);
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("無題[*]"));
    EXPECT_FALSE(w_->isWindowModified());
    EXPECT_TRUE(listing().isEmpty());
    ASSERT_NE(Window2::existing(), nullptr);
    ASSERT_NE(Window8::existing(), nullptr);
    EXPECT_FALSE(Window2::existing()->isVisible());
    EXPECT_FALSE(Window8::existing()->isVisible());
}

// Each button is found by its objectName and must show the given caption at a fixed top-left
// corner, all in the top strip at y=5.
TEST_F(Startup, ControlsCarryTheirNamesCaptionsAndPlaces) {
    struct Row {
        const char* name;
        const char* caption;
        QPoint topLeft;
    };
    const Row rows[] = {
        {"PushButton1", "開く", {11, 5}},    {"PushButton2", "保存", {90, 5}},
        {"PushButton3", "設定", {310, 5}},   {"PushButton4", "特殊文字", {406, 5}},
        {"PushButton5", "MZ80", {191, 5}},   {"PushButton6", "検索", {636, 5}},
    };
    for (const Row& row : rows) {
        auto* button = w_->findChild<QPushButton*>(QString::fromUtf8(row.name));
        ASSERT_NE(button, nullptr) << row.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(row.caption)) << row.name;
        EXPECT_EQ(button->pos(), row.topLeft) << row.name;
    }
    auto* search = w_->findChild<QLineEdit*>(QStringLiteral("Search"));
    ASSERT_EQ(search, w_->Search);
    EXPECT_EQ(search->geometry(), QRect(524, 4, 100, 22));
    EXPECT_EQ(w_->TextArea1->objectName(), QStringLiteral("TextArea1"));
    // The text area fills the central widget below a 31-pixel strip: 664 - 31 = 633.
    // tabChangesFocus makes Tab move focus instead of inserting a tab character.
    EXPECT_EQ(w_->centralWidget()->size(), QSize(700, 664));
    EXPECT_EQ(w_->TextArea1->geometry(), QRect(0, 31, 700, 633));
    EXPECT_TRUE(w_->TextArea1->tabChangesFocus());
}

// processEvents delivers the resize, so the geometries read afterwards reflect it. The text area
// grows with the window, while button 6 keeps its fixed position.
TEST_F(Startup, ListingFollowsTheWindowEdges) {
    w_->resize(w_->width() + 100, w_->height() + 50);
    QCoreApplication::processEvents();
    const QSize area = w_->centralWidget()->size();
    EXPECT_EQ(w_->TextArea1->geometry(), QRect(0, 31, area.width(), area.height() - 31));
    EXPECT_EQ(w_->PushButton6->pos(), QPoint(636, 5));
}

// Each window is hidden before its button is clicked, so the visibility comes from the click. It
// is hidden again afterwards so that the second check starts from the same state.
TEST_F(Startup, ButtonsShowTheirWindows) {
    Window8::existing()->hide();
    QTest::mouseClick(w_->PushButton5, Qt::LeftButton);
    EXPECT_TRUE(Window8::existing()->isVisible());
    Window8::existing()->hide();

    Window2::existing()->hide();
    QTest::mouseClick(w_->PushButton3, Qt::LeftButton);
    EXPECT_TRUE(Window2::existing()->isVisible());
    Window2::existing()->hide();
}

// --- Menus ---------------------------------------------------------------

using Menus = MainWindowTest;

// The Help menu caption has no "&", unlike the other two. Each expected row gives objectName,
// caption (nullptr for a separator) and shortcut text.
TEST_F(Menus, MenuBarHoldsTheItemsInOrder) {
    QMenuBar* bar = w_->menuBar();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&ファイル"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&編集"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("ヘルプ"));

    struct Item {
        const char* name;
        const char* caption;  // nullptr for a separator
        const char* shortcut;
    };
    const std::vector<std::vector<Item>> expected = {
        {{"FileQuit", "&Quit", "Ctrl+Q"},
         {"FileOpen", "開く..", "Ctrl+O"},
         {"FileRecent", "最近使ったファイル", ""},
         {"FileSeparator1", nullptr, ""},
         {"FileSaveDocument", "上書き保存", "Ctrl+S"},
         {"FileSaveDocumentAs", "名前を付けて保存..", "Ctrl+Shift+S"},
         {"FileSave", "テキストで保存..", ""},
         {"FileSaveAs", "アスキーで保存..", ""},
         {"FileWavExport", "WAVで書き出し..", ""},
         {"FileWavImport", "WAVから読み込み..", ""}},
        {{"EditUndo", "&Undo", "Ctrl+Z"},
         {"EditRedo", "&Redo", "Ctrl+Shift+Z"},
         {"EditSeparator1", nullptr, ""},
         {"EditCut", "Cu&t", "Ctrl+X"},
         {"EditCopy", "&Copy", "Ctrl+C"},
         {"EditPaste", "&Paste", "Ctrl+V"},
         {"EditClear", "&Delete", ""},
         {"EditSeparator2", nullptr, ""},
         {"EditSelectAll", "Select &All", "Ctrl+A"},
         {"Moji_Change", "文字変換", ""},
         {"EditRenumber", "行番号の付け直し..", ""},
         {"EditSeparator3", nullptr, ""},
         {"EditFind", "検索..", "Ctrl+F"},
         {"EditFindNext", "次を検索", "F3"},
         {"EditFindPrevious", "前を検索", "Shift+F3"}},
        {{"help", "マニュアル", ""}},
    };
    for (std::size_t m = 0; m < expected.size(); ++m) {
        const QList<QAction*> items = menus[static_cast<qsizetype>(m)]->menu()->actions();
        // The sizes are asserted first so that the indexing in the inner loop stays in range. A
        // mismatch stops the test instead of reading past the list.
        ASSERT_EQ(static_cast<std::size_t>(items.size()), expected[m].size()) << "menu " << m;
        for (std::size_t i = 0; i < expected[m].size(); ++i) {
            const Item& want = expected[m][i];
            QAction* got = items[static_cast<qsizetype>(i)];
            EXPECT_EQ(got->objectName(), QString::fromUtf8(want.name));
            EXPECT_EQ(got->isSeparator(), want.caption == nullptr) << want.name;
            if (want.caption) {
                EXPECT_EQ(got->text(), QString::fromUtf8(want.caption)) << want.name;
            }
            // An empty shortcut string builds an empty QKeySequence, so items listed with "" must
            // have no shortcut at all.
            EXPECT_EQ(got->shortcut(), QKeySequence(QString::fromUtf8(want.shortcut))) << want.name;
        }
    }
}

// Nothing is queued in ui_.answers before the Open item is triggered. The test then expects the
// filter string recorded by the seam, no message, and the font family and size set just above left
// as they were.
TEST_F(Menus, ACancelledOpenLeavesTheFontAlone) {
    QFont font = w_->TextArea1->font();
    font.setFamily(QStringLiteral("DejaVu Serif"));
    font.setPointSize(17);
    w_->TextArea1->setFont(font);
    App::current()->menus()->FileOpen->trigger();
    EXPECT_EQ(ui_.openFilters, QStringList{QStringLiteral("テキスト (*.txt *.bas);;すべてのファイル (*)")});
    EXPECT_EQ(w_->TextArea1->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(w_->TextArea1->font().pointSize(), 17);
    EXPECT_TRUE(ui_.messages.isEmpty());
}

// Twelve files are opened through the Open button, each with its name queued first. Only ten stay
// in the list, newest first: f11 down to f2. f0 and f1 drop off.
TEST_F(Menus, RecentFilesAreItemsThatOpen) {
    MainMenuBar* menus = App::current()->menus();
    EXPECT_FALSE(menus->FileRecent->isEnabled());
    QStringList files;
    for (int i = 0; i < 12; ++i) {
        const QString file = path(QStringLiteral("f%1.txt").arg(i));
        writeAll(file, QStringLiteral("10 REM %1").arg(i).toUtf8());
        files.append(file);
        ui_.answers.enqueue(file);
        QTest::mouseClick(w_->PushButton1, Qt::LeftButton);
    }
    // The ten most recent, the last opened first.
    const QList<QAction*> items = menus->FileRecent->actions();
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 f11.txt"));
    // The tenth item's mnemonic goes on its last digit, "1&0", because there is no single-digit
    // key for it.
    EXPECT_EQ(items[9]->text(), QStringLiteral("1&0 f2.txt"));
    // Index 4 is the fifth newest: f11, f10, f9, f8, f7. Reopening f7 moves it to the front
    // without adding a duplicate, so the count stays at 10.
    items[4]->trigger();  // f7.txt
    EXPECT_EQ(listing(), QStringLiteral("10 REM 7"));
    EXPECT_EQ(menus->FileRecent->actions()[0]->text(), QStringLiteral("&1 f7.txt"));
    EXPECT_EQ(menus->FileRecent->actions().size(), 10);
    EXPECT_TRUE(ui_.messages.isEmpty());

    // A file gone since: said so, and no longer offered.
    QFile::remove(files[11]);
    // After f7 moved to the front, f11 sits at index 1. Its file has been deleted, so opening it
    // gives one message and drops it from the list (10 to 9). The listing opened before stays.
    menus->FileRecent->actions()[1]->trigger();  // f11.txt
    ASSERT_EQ(ui_.messages.size(), 1);
    EXPECT_TRUE(ui_.messages[0].contains(QStringLiteral("ファイルがありません")));
    EXPECT_EQ(menus->FileRecent->actions().size(), 9);
    EXPECT_EQ(listing(), QStringLiteral("10 REM 7"));
}

TEST_F(Menus, RedoItemRedoesWhatUndoTookBack) {
    setListing(QStringLiteral("10 END"));
    // The window is activated, the editor focused and events processed so that the typed key
    // reaches the editor.
    w_->activateWindow();
    w_->TextArea1->setFocus();
    QCoreApplication::processEvents();
    w_->TextArea1->moveCursor(QTextCursor::End);
    QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));
    MainMenuBar* menus = App::current()->menus();
    menus->EditUndo->trigger();
    EXPECT_EQ(listing(), QStringLiteral("10 END"));
    // aboutToShow is emitted by hand because the Edit menu updates its items' enabled states only
    // when it is about to show, and the menu is never opened here.
    emit menus->EditMenu->aboutToShow();
    EXPECT_TRUE(menus->EditRedo->isEnabled());
    menus->EditRedo->trigger();
    EXPECT_EQ(listing(), QStringLiteral("10 ENDX"));
}

// The manual is handed to the URL seam as a local file URL even though no such file need exist.
// Its name is percent-encoded as UTF-8 in the encoded form.
TEST_F(Menus, ManualIsOpenedAsAnEncodedFileUrlEvenWhenMissing) {
    App::current()->menus()->help->trigger();
    ASSERT_EQ(ui_.urls.size(), 1);
    const QUrl url = ui_.urls[0];
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(QFileInfo(url.toLocalFile()).fileName(), QStringLiteral("マニュアル.html"));
    const QString encoded = QString::fromLatin1(url.toEncoded());
    EXPECT_TRUE(encoded.startsWith(QStringLiteral("file:///"))) << encoded.toStdString();
    // マ is E3 83 9E in UTF-8.
    EXPECT_TRUE(encoded.endsWith(QStringLiteral("/%E3%83%9E%E3%83%8B%E3%83%A5%E3%82%A2%E3%83%AB.html")))
        << encoded.toStdString();
}

TEST_F(Menus, EditItemsActOnTheFocusedControlAndUndoAnOperation) {
    setListing(QStringLiteral("10 PRINT A"));
    w_->activateWindow();
    w_->TextArea1->setFocus();
    QCoreApplication::processEvents();
    // replace_all is one undoable operation: a single Undo restores "PRINT". Copy is disabled
    // because no text is selected after the replace.
    w_->replace_all(QStringLiteral("PRINT"), QStringLiteral("?"));
    ASSERT_EQ(listing(), QStringLiteral("10 ? A"));
    MainMenuBar* menus = App::current()->menus();
    emit menus->EditMenu->aboutToShow();
    EXPECT_TRUE(menus->EditUndo->isEnabled());
    EXPECT_FALSE(menus->EditCopy->isEnabled());
    menus->EditUndo->trigger();
    EXPECT_EQ(listing(), QStringLiteral("10 PRINT A"));

    menus->EditSelectAll->trigger();
    EXPECT_EQ(selection(), QStringLiteral("10 PRINT A"));
    emit menus->EditMenu->aboutToShow();
    EXPECT_TRUE(menus->EditCut->isEnabled());
    // With the whole text selected, Delete removes the selection and leaves the listing empty.
    menus->EditClear->trigger();
    EXPECT_TRUE(listing().isEmpty());
}

// --- Window instances and closing ----------------------------------------

using Lifetime = MainWindowTest;

// Triggering the item again while the window is open returns the same Window7 rather than a second
// one.
TEST_F(Lifetime, ClosedDialogsComeBackFreshWhileTheMz80WindowIsOnlyHidden) {
    App::current()->menus()->Moji_Change->trigger();
    Window7* first = Window7::existing();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    first->TextField1->setText(QStringLiteral("x"));
    App::current()->menus()->Moji_Change->trigger();
    EXPECT_EQ(Window7::existing(), first);
    first->close();
    // The closed window's deletion is a deferred delete. Flushing it here lets existing() report
    // that the window is gone before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window7::existing(), nullptr);
    // A window made after the close starts empty; the "x" typed into the old one does not carry
    // over.
    Window7* second = Window7::instance();
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->TextField1->text().isEmpty());
    second->close();

    Window5* sums = Window5::instance();
    EXPECT_TRUE(sums->isVisible());
    sums->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window5::existing(), nullptr);

    // The MZ80 window is only hidden on close: after the same flush, existing() still returns the
    // same pointer.
    Window8* mz80 = Window8::instance();
    mz80->show();
    mz80->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window8::existing(), mz80);
    EXPECT_FALSE(mz80->isVisible());
}

TEST_F(Lifetime, ClosingSavesPreferencesAndTheNextCommandMakesAFreshWindow) {
    const QString prefs = prefsPath();
    // The preferences file is removed first, so finding "7" at its start proves that closing wrote
    // it.
    QFile::remove(prefs);
    w_->TenKey[0] = QStringLiteral("7");
    setListing(QStringLiteral("10 END"));
    w_->FileType = 1;
    ASSERT_TRUE(w_->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window1::existing(), nullptr);
    EXPECT_TRUE(ui_.questions.isEmpty());  // nothing unsaved
    EXPECT_TRUE(readAll(prefs).startsWith("7")) << readAll(prefs).toStdString();

    // The save command needs a main window and creates a new one. w_ is pointed at it so that the
    // checks below, and the rest of the fixture, use the live window rather than the deleted one.
    App::current()->menus()->FileSave->trigger();  // needs the main window again
    Window1* fresh = Window1::existing();
    ASSERT_NE(fresh, nullptr);
    w_ = fresh;
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(fresh->TextArea1->toPlainText().isEmpty());
    // The new window is back at file type 2, so the FileType of 1 set before closing was not kept,
    // while TenKey[0] is read again from preferences.
    EXPECT_EQ(fresh->FileType, 2);
    EXPECT_EQ(fresh->cmd[5], "PRINT");
    EXPECT_EQ(fresh->TenKey[0], QStringLiteral("7"));  // loaded again
    EXPECT_EQ(ui_.saveFilters, QStringList{QStringLiteral("テキスト (*.txt *.bas);;すべてのファイル (*)")});
}

TEST_F(Lifetime, UnsavedEditsAskBeforeClosingAndCancelKeepsEverything) {
    using Choice = UiSeam::SaveChoice;
    struct Case {
        bool edited;
        Choice choice;
        bool closes;
        int questions;
    };
    // Columns: whether the text was edited, the answer to the save question, whether the window
    // ends up closed, and how many questions were asked. An unedited window closes without asking.
    const Case cases[] = {
        {false, Choice::Cancel, true, 0},
        {true, Choice::Cancel, false, 1},
        {true, Choice::Discard, true, 1},
        // Save with no file yet asks where; cancelling that keeps the window.
        {true, Choice::Save, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edited " << c.edited << " choice " << static_cast<int>(c.choice));
        // Every case starts from a new main window so that no edit or answer carries over from the
        // case before.
        closeMainWindow();
        w_ = Window1::instance();
        ui_.questions.clear();
        ui_.choice = c.choice;
        setListing(QStringLiteral("10 END"));
        // A real key click marks the document as edited. The listing set just above counts as
        // unedited, as the first case's zero questions show.
        if (c.edited) QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));
        const QString before = listing();
        App::current()->menus()->FileQuit->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ui_.questions.size(), c.questions);
        EXPECT_EQ(Window1::existing() == nullptr, c.closes);
        if (!c.closes) {
            EXPECT_EQ(listing(), before);
            EXPECT_TRUE(w_->hasUnsavedEdits());
        }
    }
}

// --- Ten-key -------------------------------------------------------------

using TenKey = MainWindowTest;

// The six TenKey entries map keypad keys to the letters A to F by index. Index 0 gives A and index
// 5 gives F. Matching ignores case, the highest matching index wins ("1" at indexes 0 and 2 gives
// C), and an entry of two characters never matches. The mapped letter replaces any selection; for
// example, "XYZ" with 1 to 2 selected and keypad 1 becomes "XAZ" with the cursor at 2.
TEST_F(TenKey, AssignedKeypadKeysTypeTheirLettersAndTheMainKeyboardTypesItsOwn) {
    struct Case {
        const char* name;
        std::array<const char*, 6> keys;
        bool on;
        const char* text;
        int selStart, selEnd;
        QChar typed;
        const char* result;
        int cursorAfter;
        bool keypad = true;  // typed on the numeric keypad
    };
    const Case cases[] = {
        {"digit gives A", {"1", "", "", "", "", ""}, true, "", 0, 0, '1', "A", 1},
        {"inserted at the insertion point", {"", "2", "", "", "", ""}, true, "XY", 1, 1, '2', "XBY", 2},
        {"replaces the selection", {"1", "", "", "", "", ""}, true, "XYZ", 1, 2, '1', "XAZ", 2},
        {"mapping off", {"1", "", "", "", "", ""}, false, "", 0, 0, '1', "1", 1},
        {"unassigned key", {"1", "", "", "", "", ""}, true, "XYZ", 1, 2, '5', "X5Z", 2},
        {"lower-case entry matches upper case", {"", "", "", "a", "", ""}, true, "", 0, 0, 'A', "D", 1},
        {"upper-case entry matches lower case", {"", "", "", "A", "", ""}, true, "", 0, 0, 'a', "D", 1},
        {"highest index wins", {"1", "", "1", "", "", ""}, true, "", 0, 0, '1', "C", 1},
        {"entry of two characters never matches", {"12", "", "", "", "", ""}, true, "", 0, 0, '1', "1", 1},
        {"last letter", {"", "", "", "", "", "."}, true, "", 0, 0, '.', "F", 1},
        // The same keys on the main keyboard type what they say: a BASIC
        // operator stays an operator with the mapping on.
        {"main-keyboard digit", {"1", "", "", "", "", ""}, true, "", 0, 0, '1', "1", 1, false},
        {"main-keyboard /", {"", "", "", "/", "", ""}, true, "A", 1, 1, '/', "A/", 2, false},
        {"main-keyboard *", {"", "", "", "", "*", ""}, true, "", 0, 0, '*', "*", 1, false},
        {"main-keyboard -", {"", "", "-", "", "", ""}, true, "", 0, 0, '-', "-", 1, false},
        {"main-keyboard +", {"", "+", "", "", "", ""}, true, "", 0, 0, '+', "+", 1, false},
        {"main-keyboard .", {"", "", "", "", "", "."}, true, "X", 0, 1, '.', ".", 1, false},
        {"keypad /", {"", "", "", "/", "", ""}, true, "", 0, 0, '/', "D", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < 6; ++i) w_->TenKey[i] = QString::fromUtf8(c.keys[i]);
        w_->Tenk = c.on;
        setListing(QString::fromUtf8(c.text));
        QTextCursor cursor = w_->TextArea1->textCursor();
        cursor.setPosition(c.selStart);
        cursor.setPosition(c.selEnd, QTextCursor::KeepAnchor);
        w_->TextArea1->setTextCursor(cursor);
        // Only Qt::KeypadModifier selects the mapping. The same character without it is typed as
        // itself, so "/" on the main keyboard stays "/" while keypad "/" gives D.
        QTest::keyClick(w_->TextArea1, c.typed.toLatin1(), c.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(listing(), QString::fromUtf8(c.result));
        EXPECT_EQ(w_->TextArea1->textCursor().position(), c.cursorAfter);
    }
}

TEST_F(TenKey, RepeatedKeyGivesOneLetterPerPressAndUndoes) {
    w_->TenKey = {QStringLiteral("1"), {}, {}, {}, {}, {}};
    w_->Tenk = true;
    setListing(QStringLiteral("10 "));
    w_->TextArea1->moveCursor(QTextCursor::End);
    // A held key: several presses, one release.
    for (int i = 0; i < 3; ++i) {
        // The presses after the first carry the autorepeat flag, as a held key sends them. Each
        // press still types one letter, and a single release follows.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::KeypadModifier, QStringLiteral("1"), i > 0);
        QCoreApplication::sendEvent(w_->TextArea1, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::KeypadModifier, QStringLiteral("1"));
    QCoreApplication::sendEvent(w_->TextArea1, &release);
    EXPECT_EQ(listing(), QStringLiteral("10 AAA"));
    EXPECT_TRUE(w_->hasUnsavedEdits());
    // One undo removes all three letters, so the repeated insertions form a single undo step.
    w_->TextArea1->undo();
    EXPECT_EQ(listing(), QStringLiteral("10 "));
}

TEST_F(TenKey, ShortcutsWithControlAreLeftToTheEditor) {
    w_->TenKey = {QStringLiteral("a"), {}, {}, {}, {}, {}};
    w_->Tenk = true;
    setListing(QStringLiteral("xyz"));
    // Ctrl+A reaches the editor as select-all even though "a" is mapped and the mapping is on, so
    // the text is unchanged and fully selected.
    QTest::keyClick(w_->TextArea1, Qt::Key_A, Qt::ControlModifier);  // select all
    EXPECT_EQ(listing(), QStringLiteral("xyz"));
    EXPECT_EQ(selection(), QStringLiteral("xyz"));
}

}  // namespace
