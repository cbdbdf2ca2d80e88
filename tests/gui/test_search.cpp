// Search from the main window's field, and the replace-all dialog.
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/Window7.h"
#include "main_window_fixture.h"

using namespace main_window_test;

namespace {

class SearchTest : public MainWindowTest {
protected:
    // One press of "検索"; returns the selection it left.
    QString search() {
        QTest::mouseClick(w_->PushButton6, Qt::LeftButton);
        return selection();
    }
    int selStart() const { return w_->TextArea1->textCursor().selectionStart(); }
    QString status() const { return w_->statusBar()->currentMessage(); }
};

TEST_F(SearchTest, FindsEachOccurrenceInTurnAndGoesRoundSayingSo) {
    setListing(QStringLiteral("10 PRINT A\n20 PRINT B"));
    w_->Search->setText(QStringLiteral("print"));
    struct Step {
        int selStart;
        int startPosAfter;
        const char* status;
    };
    const Step steps[] = {
        {3, 9, "2 件中 1 件目"},    // the first PRINT, characters 4..8
        {14, 20, "2 件中 2 件目"},  // the second, after the line break
        // Nothing after it: round to the first, and the status bar says so.
        {3, 9, "2 件中 1 件目（末尾まで検索したので先頭に戻りました）"},
        {14, 20, "2 件中 2 件目"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.status);
        EXPECT_EQ(search(), QStringLiteral("PRINT"));
        EXPECT_EQ(selStart(), step.selStart);
        EXPECT_EQ(w_->Start_Pos, step.startPosAfter);
        EXPECT_EQ(status(), QString::fromUtf8(step.status));
        EXPECT_TRUE(w_->TextArea1->hasFocus() || !w_->isActiveWindow());
    }
}

TEST_F(SearchTest, NotFoundSelectsNothingAndSaysSo) {
    setListing(QStringLiteral("10 PRINT A\n20 GOTO 10"));
    QTextCursor cursor = w_->TextArea1->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    w_->TextArea1->setTextCursor(cursor);
    w_->Start_Pos = 7;
    w_->Search->setText(QStringLiteral("gosub"));
    EXPECT_EQ(search(), QString());
    EXPECT_EQ(w_->TextArea1->textCursor().position(), 6);
    EXPECT_EQ(w_->Start_Pos, 7);
    EXPECT_EQ(status(), QStringLiteral("「gosub」は見つかりません"));
}

TEST_F(SearchTest, OccurrenceAtTheVeryEndStartsAgainFromTheBeginning) {
    setListing(QStringLiteral("AB\nCD"));
    w_->Search->setText(QStringLiteral("cd"));
    EXPECT_EQ(search(), QStringLiteral("CD"));
    EXPECT_EQ(w_->Start_Pos, 0);
    EXPECT_EQ(search(), QStringLiteral("CD"));
    EXPECT_EQ(status(), QStringLiteral("1 件中 1 件目"));  // from the start: no going round
}

TEST_F(SearchTest, PositionsCountCharactersNotUtf16Units) {
    // 𠮷 (U+20BB7) is two UTF-16 units but one character.
    setListing(QStringLiteral("𠮷A𠮷A"));
    w_->Search->setText(QStringLiteral("a"));
    EXPECT_EQ(search(), QStringLiteral("A"));
    EXPECT_EQ(w_->Start_Pos, 3);
    EXPECT_EQ(search(), QStringLiteral("A"));
    EXPECT_EQ(selStart(), 5);
    EXPECT_EQ(w_->Start_Pos, 0);  // 5 > four characters
    w_->Search->setText(QStringLiteral("𠮷a"));
    EXPECT_EQ(search(), QStringLiteral("𠮷A"));
    EXPECT_EQ(w_->Start_Pos, 3);
}

TEST_F(SearchTest, EmptySearchTextDoesNothing) {
    setListing(QStringLiteral("10 PRINT"));
    QTextCursor cursor = w_->TextArea1->textCursor();
    cursor.setPosition(4);
    w_->TextArea1->setTextCursor(cursor);
    w_->Start_Pos = 3;
    search();
    EXPECT_EQ(w_->TextArea1->textCursor().position(), 4);
    EXPECT_FALSE(w_->TextArea1->textCursor().hasSelection());
    EXPECT_EQ(w_->Start_Pos, 3);
}

TEST_F(SearchTest, FoundLineBecomesTheFirstVisibleLine) {
    // Every fourth line is long enough to wrap in the editor.
    QString text;
    for (int i = 0; i < 300; ++i) {
        text += QStringLiteral("%1 REM LINE").arg(i * 10);
        if (i % 4 == 0) text += QString(300, QLatin1Char('.'));
        text += QLatin1Char('\n');
    }
    text.replace(QStringLiteral("1500 REM LINE"), QStringLiteral("1500 END"));
    setListing(text);
    w_->Search->setText(QStringLiteral("end"));
    EXPECT_EQ(search(), QStringLiteral("END"));
    const QTextCursor top = w_->TextArea1->cursorForPosition(QPoint(4, 4));
    EXPECT_EQ(top.blockNumber(), 150);
    EXPECT_EQ(top.positionInBlock(), 0);

    // Nothing found leaves the view where it was.
    w_->Search->setText(QStringLiteral("nothing"));
    search();
    EXPECT_EQ(w_->TextArea1->cursorForPosition(QPoint(4, 4)).blockNumber(), 150);
}

TEST_F(SearchTest, ReturnF3AndShiftF3Search) {
    setListing(QStringLiteral("10 GOTO 20\n20 GOTO 30\n30 GOTO 10"));
    MainMenuBar* menus = App::current()->menus();
    w_->Search->setText(QStringLiteral("goto"));
    QTest::keyClick(w_->Search, Qt::Key_Return);
    EXPECT_EQ(selStart(), 3);
    menus->EditFindNext->trigger();  // F3
    EXPECT_EQ(selStart(), 14);
    menus->EditFindPrevious->trigger();  // Shift+F3
    EXPECT_EQ(selStart(), 3);
    menus->EditFindPrevious->trigger();  // before the first: round to the last
    EXPECT_EQ(selStart(), 25);
    EXPECT_EQ(status(), QStringLiteral("3 件中 3 件目（先頭まで検索したので末尾に戻りました）"));
    menus->EditFindNext->trigger();  // on from there: round to the first
    EXPECT_EQ(selStart(), 3);
    EXPECT_EQ(menus->EditFindNext->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(menus->EditFindPrevious->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));

    // Ctrl+F: the search field, its text ready to be typed over.
    w_->TextArea1->setFocus();
    menus->EditFind->trigger();
    EXPECT_EQ(menus->EditFind->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(w_->Search->selectedText(), QStringLiteral("goto"));
    EXPECT_TRUE(w_->Search->hasFocus() || !w_->isActiveWindow());
}

TEST_F(SearchTest, TheDialogSearchesForItsOwnField) {
    setListing(QStringLiteral("10 PRINT A\n20 GOTO 10"));
    w_->Search->setText(QStringLiteral("goto"));
    App::current()->menus()->Moji_Change->trigger();
    Window7* dialog = Window7::existing();
    ASSERT_NE(dialog, nullptr);
    dialog->TextField3->setText(QStringLiteral("PRINT"));
    QTest::mouseClick(dialog->PushButton2, Qt::LeftButton);
    EXPECT_EQ(selection(), QStringLiteral("PRINT"));
    dialog->TextField3->setText(QStringLiteral("10"));
    QTest::keyClick(dialog->TextField3, Qt::Key_Return);
    EXPECT_EQ(selection(), QStringLiteral("10"));
    EXPECT_EQ(selStart(), 19);  // on from the PRINT found before
    dialog->TextField3->setText(QStringLiteral("nowhere"));
    QTest::mouseClick(dialog->PushButton2, Qt::LeftButton);
    EXPECT_EQ(selection(), QString());
    EXPECT_EQ(status(), QStringLiteral("「nowhere」は見つかりません"));
    dialog->close();
}

// --- Replace-all -----------------------------------------------------------

using ReplaceTest = MainWindowTest;

TEST_F(ReplaceTest, ReplacesEveryOccurrenceLeftToRightIgnoringCase) {
    struct Case {
        const char* listing;
        const char* find;
        const char* replacement;
        const char* result;
        int count;
    };
    const Case cases[] = {
        {"10 PRINT \"◯◯\"\n20 ◯", "◯", "●", "10 PRINT \"●●\"\n20 ●", 3},
        {"Aa aA", "A", "B", "BB BB", 4},
        {"10 PRINT A\n20 print B", "print", "?", "10 ? A\n20 ? B", 2},
        {"AAAA", "AA", "A", "AA", 2},       // non-overlapping, on the original text
        {"ABAB", "B", "BB", "ABBABB", 2},    // a replacement is not searched again
        {"10 END", "GOTO", "X", "10 END", 0},  // no occurrence
        {"10 END", "", "X", "10 END", 0},      // empty find text does nothing
        {"𠮷x𠮷", "X", "", "𠮷𠮷", 1},
        {"line1\nline2", "1\nl", "-", "line-ine2", 1},  // across a line break
        // In a long listing only the lines that hold an occurrence are edited.
        {"10 REM ..................................................\n20 GOTO 10\n30 goto 20",
         "GOTO", "GOSUB", "10 REM ..................................................\n20 GOSUB 10\n30 GOSUB 20", 2},
        {"10 REM ..................................................\n20 PRINT \"𠮷x𠮷\"", "X", "",
         "10 REM ..................................................\n20 PRINT \"𠮷𠮷\"", 1},
    };
    App::current()->menus()->Moji_Change->trigger();
    Window7* dialog = Window7::existing();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        setListing(QString::fromUtf8(c.listing));
        dialog->TextField1->setText(QString::fromUtf8(c.find));
        dialog->TextField2->setText(QString::fromUtf8(c.replacement));
        QTest::mouseClick(dialog->PushButton1, Qt::LeftButton);
        EXPECT_EQ(listing(), QString::fromUtf8(c.result));
        EXPECT_EQ(w_->statusBar()->currentMessage(), QStringLiteral("%1 件置換しました").arg(c.count));
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_TRUE(ui_.messages.isEmpty());
    dialog->close();
}

TEST_F(ReplaceTest, ReplaceAllIsOneUndoStep) {
    const QString original = QStringLiteral("10 PRINT A:PRINT B\n20 PRINT C");
    const QString pad = QStringLiteral("\n100 REM ") + QString(200, QLatin1Char('.'));
    struct Case {
        const char* find;
        const char* replacement;
        const char* result;
    };
    // Occurrences within lines are replaced line by line; occurrences that
    // take a line break are replaced whole when dense, one by one when sparse.
    const Case cases[] = {
        {"PRINT", "?", "10 ? A:? B\n20 ? C"},
        {"B\n20 ", "B:", "10 PRINT A:PRINT B:PRINT C"},
    };
    for (const QString& tail : {QString(), pad}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.find + std::to_string(tail.size()));
            const QString result = QString::fromUtf8(c.result);
            setListing(original + tail);
            w_->TextArea1->moveCursor(QTextCursor::End);
            QTest::keyClicks(w_->TextArea1, QStringLiteral("Z"));
            w_->replace_all(QString::fromUtf8(c.find), QString::fromUtf8(c.replacement));
            EXPECT_EQ(listing(), result + tail + QStringLiteral("Z"));
            EXPECT_TRUE(w_->hasUnsavedEdits());
            w_->TextArea1->undo();
            EXPECT_EQ(listing(), original + tail + QStringLiteral("Z"));
            w_->TextArea1->redo();
            EXPECT_EQ(listing(), result + tail + QStringLiteral("Z"));
        }
    }
}

// Its speed is measured by the replace-all benchmark; here, that a listing of
// a megabyte is replaced whole and comes back whole with one undo.
TEST_F(ReplaceTest, ReplaceAllOverAMegabyteListingReplacesEveryOneAndUndoesAtOnce) {
    QString text;
    const QString line = QStringLiteral("10 PRINT \"HELLO\":GOTO 10\n");
    while (text.size() < 1024 * 1024) text += line;
    setListing(text);
    w_->replace_all(QStringLiteral("goto"), QStringLiteral("GOSUB"));
    EXPECT_TRUE(listing().startsWith(QStringLiteral("10 PRINT \"HELLO\":GOSUB 10\n")));
    EXPECT_FALSE(listing().contains(QStringLiteral("GOTO")));
    EXPECT_EQ(listing().count(QStringLiteral("GOSUB")), text.count(QStringLiteral("GOTO")));
    w_->TextArea1->undo();
    EXPECT_EQ(listing(), text);
}

}  // namespace
