// Search from the main window's field, and the replace-all dialog.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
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
};

TEST_F(SearchTest, PrintSequenceWrapsAsTheStartPositionSays) {
    setListing(QStringLiteral("10 PRINT A\n20 PRINT B"));
    w_->Search->setText(QStringLiteral("print"));
    struct Step {
        int selStart;
        const char* selected;
        int startPosAfter;
    };
    const Step steps[] = {
        {3, "PRINT", 9},   // the first PRINT, characters 4..8
        {14, "PRINT", 20},  // the second, after the line break
        {0, "10 PR", 5},   // nothing from 20 on: the first five characters
        {14, "PRINT", 20},  // from 5 the first PRINT is behind
    };
    for (const Step& step : steps) {
        EXPECT_EQ(search(), QString::fromUtf8(step.selected));
        EXPECT_EQ(selStart(), step.selStart);
        EXPECT_EQ(w_->Start_Pos, step.startPosAfter);
        EXPECT_TRUE(w_->TextArea1->hasFocus() || !w_->isActiveWindow());
    }
}

TEST_F(SearchTest, OccurrenceAtTheVeryEndStartsAgainFromTheBeginning) {
    setListing(QStringLiteral("AB\nCD"));
    w_->Search->setText(QStringLiteral("cd"));
    EXPECT_EQ(search(), QStringLiteral("CD"));
    EXPECT_EQ(w_->Start_Pos, 0);
    EXPECT_EQ(search(), QStringLiteral("CD"));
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

    // Nothing found: the first Len(find) characters, whole pairs.
    w_->Search->setText(QStringLiteral("xy"));
    EXPECT_EQ(search(), QStringLiteral("𠮷A"));
    EXPECT_EQ(w_->Start_Pos, 2);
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

    // Nothing found scrolls back to the top.
    w_->Search->setText(QStringLiteral("nothing"));
    search();
    EXPECT_EQ(w_->TextArea1->cursorForPosition(QPoint(4, 4)).blockNumber(), 0);
}

TEST_F(SearchTest, SearchInTheDialogUsesTheMainWindowsField) {
    setListing(QStringLiteral("10 PRINT A\n20 GOTO 10"));
    w_->Search->setText(QStringLiteral("goto"));
    App::current()->menus()->Moji_Change->trigger();
    Window7* dialog = Window7::existing();
    ASSERT_NE(dialog, nullptr);
    dialog->TextField3->setText(QStringLiteral("PRINT"));
    QTest::mouseClick(dialog->PushButton2, Qt::LeftButton);
    EXPECT_EQ(selection(), QStringLiteral("GOTO"));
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
    };
    const Case cases[] = {
        {"10 PRINT \"◯◯\"\n20 ◯", "◯", "●", "10 PRINT \"●●\"\n20 ●"},
        {"Aa aA", "A", "B", "BB BB"},
        {"10 PRINT A\n20 print B", "print", "?", "10 ? A\n20 ? B"},
        {"AAAA", "AA", "A", "AA"},       // non-overlapping, on the original text
        {"ABAB", "B", "BB", "ABBABB"},    // a replacement is not searched again
        {"10 END", "GOTO", "X", "10 END"},  // no occurrence
        {"10 END", "", "X", "10 END"},      // empty find text does nothing
        {"𠮷x𠮷", "X", "", "𠮷𠮷"},
        {"line1\nline2", "1\nl", "-", "line-ine2"},  // across a line break
        // In a long listing only the lines that hold an occurrence are edited.
        {"10 REM ..................................................\n20 GOTO 10\n30 goto 20",
         "GOTO", "GOSUB", "10 REM ..................................................\n20 GOSUB 10\n30 GOSUB 20"},
        {"10 REM ..................................................\n20 PRINT \"𠮷x𠮷\"", "X", "",
         "10 REM ..................................................\n20 PRINT \"𠮷𠮷\""},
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

TEST_F(ReplaceTest, ReplaceAllOverAMegabyteListingIsQuick) {
    QString text;
    const QString line = QStringLiteral("10 PRINT \"HELLO\":GOTO 10\n");
    while (text.size() < 1024 * 1024) text += line;
    setListing(text);
    QElapsedTimer timer;
    timer.start();
    w_->replace_all(QStringLiteral("goto"), QStringLiteral("GOSUB"));
    const qint64 ms = timer.elapsed();
    EXPECT_TRUE(listing().startsWith(QStringLiteral("10 PRINT \"HELLO\":GOSUB 10\n")));
    EXPECT_FALSE(listing().contains(QStringLiteral("GOTO")));
    // Generous against a loaded machine; the target is 200 ms.
    EXPECT_LT(ms, 2000);
    RecordProperty("replace_all_ms", static_cast<int>(ms));
}

}  // namespace
