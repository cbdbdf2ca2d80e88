// The BASIC colours, problem marks, moves and renumbering of the listing
// editor, driven through the real main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <QPaintEvent>
#include <QRegion>

#include <algorithm>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "app/BasicAssist.h"
#include "app/BasicHighlighter.h"
#include "app/RenumberDialog.h"
#include "mz80/Window8.h"
#include "settings/Window2.h"
#include "tests/gui/main_window_fixture.h"

using main_window_test::MainWindowTest;
using quenlo::SpanKind;

namespace {

// Fixture on the shared main window whose helpers read back what the listing editor shows: the
// highlighter's formats and marks per line, the counts label, and where the cursor is.
class BasicAssistTest : public MainWindowTest {
protected:
    BasicHighlighter* highlighter() const { return w_->basicAssist()->highlighter(); }
    QTextBlock block(int n) const { return w_->TextArea1->document()->findBlockByNumber(n); }

    // The format the editor shows at `text` (its first character) in line `line`.
    QTextCharFormat formatOf(int line, const QString& text) const {
        const QTextBlock b = block(line);
        const int at = static_cast<int>(b.text().indexOf(text));
        EXPECT_GE(at, 0) << text.toStdString();
        QTextCharFormat found;
        // The layout's format ranges are the colours and marks the highlighter laid over the line;
        // the last range covering the character wins, and a character outside every range yields a
        // default format.
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (at >= r.start && at < r.start + r.length) found = r.format;
        return found;
    }

    // Puts a plain cursor, with no selection, `into` characters past the first occurrence of
    // `text` in block `line`; the text must be there.
    void putCursor(int line, const QString& text, int into = 0) {
        QTextCursor c(block(line));
        c.setPosition(block(line).position() + static_cast<int>(block(line).text().indexOf(text)) + into);
        w_->TextArea1->setTextCursor(c);
    }

    QString counts() const { return w_->basicAssist()->counts()->text(); }

    // The 1-based lines that carry an error mark.
    std::vector<int> errorLines() const {
        std::vector<int> lines;
        for (QTextBlock b = w_->TextArea1->document()->begin(); b.isValid(); b = b.next())
            for (const BasicHighlighter::Mark& m : highlighter()->marks(b))
                if (quenlo::is_error(m.problem.kind)) {
                    lines.push_back(b.blockNumber() + 1);
                    // One entry per line, however many errors that line carries.
                    break;
                }
        return lines;
    }

    // Whether any line of the listing shows a colour or a mark.
    bool anyFormat() const {
        for (QTextBlock b = w_->TextArea1->document()->begin(); b.isValid(); b = b.next())
            if (!b.layout()->formats().isEmpty()) return true;
        return false;
    }

    // The choice of the settings window's character set box.
    static void chooseCharset(const char* word) {
        QComboBox* box = Window2::instanceHidden()->CharSetBox;
        box->setCurrentIndex(box->findData(QString::fromLatin1(word)));
        // Setting the index from code does not emit activated, so the signal is sent by hand to
        // reach the handler a person's choice would reach.
        emit box->activated(box->currentIndex());
    }

    // Test data path under the directory the build passes in as QUENLO_TEST_DATA.
    static QString fixture(const char* name) { return QStringLiteral(QUENLO_TEST_DATA "/") + QString::fromUtf8(name); }
};

const QString kListing = QStringLiteral("10 PRINT \"AB▐\":REM NOTE\r20 DATA 1,2:GOTO 99\r30 A=^");

TEST_F(BasicAssistTest, ColoursAndMarksShowInTheEditor) {
    setListing(kListing);
    struct Case {
        int line;
        const char* text;
        SpanKind kind;
    };
    // Each case names a line, the first piece of text whose format is read at its first character,
    // and the kind whose colour must be there.
    const Case colours[] = {
        {0, "10", SpanKind::LineNumber}, {0, "PRINT", SpanKind::Keyword}, {0, "\"AB", SpanKind::String},
        {0, "▐", SpanKind::Special},     {0, " NOTE", SpanKind::Comment}, {1, " 1,2:", SpanKind::Data},
        {1, "99", SpanKind::Number},      {2, "=", SpanKind::Operator},
    };
    for (const Case& c : colours) {
        const QTextCharFormat f = formatOf(c.line, QString::fromUtf8(c.text));
        EXPECT_EQ(f.foreground().color(), highlighter()->colour(c.kind)) << c.text;
    }
    EXPECT_EQ(formatOf(0, QStringLiteral("PRINT")).fontWeight(), QFont::Bold);

    struct Mark {
        int line;
        const char* text;
        QColor colour;
    };
    // Marks are wavy underlines whose colour tells a warning from an error: the missing target 99
    // is a warning and the caret is an error.
    const Mark marks[] = {
        {1, "99", highlighter()->warningColour()},
        {2, "^", highlighter()->errorColour()},
    };
    for (const Mark& m : marks) {
        const QTextCharFormat f = formatOf(m.line, QString::fromUtf8(m.text));
        EXPECT_EQ(f.underlineStyle(), QTextCharFormat::WaveUnderline) << m.text;
        EXPECT_EQ(f.underlineColor(), m.colour) << m.text;
    }
    EXPECT_NE(highlighter()->errorColour(), highlighter()->warningColour());
    EXPECT_EQ(formatOf(0, QStringLiteral("PRINT")).underlineStyle(), QTextCharFormat::NoUnderline);
    // One error (the caret) and one warning (GOTO 99), which is what kListing should produce.
    EXPECT_EQ(counts(), QStringLiteral("エラー 1 件、警告 1 件"));
    EXPECT_TRUE(w_->basicAssist()->counts()->isVisibleTo(w_));
}

TEST_F(BasicAssistTest, TypingUpdatesTheMarksOfOtherLines) {
    setListing(kListing);
    QTextCursor end(w_->TextArea1->document());
    end.movePosition(QTextCursor::End);
    w_->TextArea1->setTextCursor(end);
    QTest::keyClick(w_->TextArea1, Qt::Key_Return);
    QTest::keyClicks(w_->TextArea1, QStringLiteral("99 END"));
    // Line indices are 0-based here: 1 is "20 DATA ...", and 3 is the newly typed "99 END".
    EXPECT_EQ(formatOf(1, QStringLiteral("99")).underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_EQ(formatOf(3, QStringLiteral("END")).foreground().color(), highlighter()->colour(SpanKind::Keyword));
    EXPECT_EQ(counts(), QStringLiteral("エラー 1 件、警告 0 件"));

    // A smaller number below line 99 is out of order.
    QTest::keyClick(w_->TextArea1, Qt::Key_Return);
    QTest::keyClicks(w_->TextArea1, QStringLiteral("50 STOP"));
    // 50 follows 99, so the order check marks the new line number as a warning.
    EXPECT_EQ(formatOf(4, QStringLiteral("50")).underlineColor(), highlighter()->warningColour());
    EXPECT_EQ(counts(), QStringLiteral("エラー 1 件、警告 1 件"));
}

TEST_F(BasicAssistTest, TooltipsWordTheProblem) {
    setListing(kListing);
    struct Case {
        int line;
        const char* text;
        const char* words;
    };
    const Case cases[] = {
        {2, "^", "エラー: 文字「^」には MZ80 の文字コードがありません。"},
        {1, "99", "警告: 行番号 99 の行がありません。"},
    };
    for (const Case& c : cases) {
        putCursor(c.line, QString::fromUtf8(c.text));
        const QRect r = w_->TextArea1->cursorRect();
        const QPoint at(r.left() + 3, r.center().y());
        // The help event goes to the viewport just inside the left edge of the cursor rectangle,
        // that is, over the first character of the problem text.
        QHelpEvent help(QEvent::ToolTip, at, w_->TextArea1->viewport()->mapToGlobal(at));
        QApplication::sendEvent(w_->TextArea1->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.words)) << c.text;
        QToolTip::hideText();
    }
}

TEST_F(BasicAssistTest, F8AndShiftF8GoRoundTheProblems) {
    setListing(kListing);
    w_->TextArea1->setTextCursor(QTextCursor(w_->TextArea1->document()));
    const char* forwards[] = {"99", "^", "99"};
    for (const char* want : forwards) {
        QTest::keyClick(w_->TextArea1, Qt::Key_F8);
        EXPECT_EQ(selection(), QString::fromUtf8(want));
    }
    // Shift+F8 walks backwards: from the first problem it wraps to the last one (the caret), then
    // comes back to 99.
    QTest::keyClick(w_->TextArea1, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(selection(), QStringLiteral("^"));
    QTest::keyClick(w_->TextArea1, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(selection(), QStringLiteral("99"));
}

TEST_F(BasicAssistTest, JumpsToTargetsAndLineNumbers) {
    setListing(QStringLiteral("10 GOSUB 30\r20 ON X GOTO 10,30\r30 RETURN\r30 END"));
    // The machine keeps the last of equal numbers.
    putCursor(0, QStringLiteral("30"), 1);
    // The cursor sits inside the 30 of GOSUB 30. F12 follows it to block 3, the second line
    // numbered 30, and not to block 2.
    QTest::keyClick(w_->TextArea1, Qt::Key_F12);
    EXPECT_EQ(w_->TextArea1->textCursor().blockNumber(), 3);

    putCursor(1, QStringLiteral("10"));
    const QRect r = w_->TextArea1->cursorRect();
    // The rectangle of the 10 in "GOTO 10" is taken first, then the cursor is moved away, so a
    // Ctrl+click that works must move it back to block 0.
    w_->TextArea1->setTextCursor(QTextCursor(block(3)));
    QTest::mouseClick(w_->TextArea1->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center() + QPoint(2, 0));
    EXPECT_EQ(w_->TextArea1->textCursor().blockNumber(), 0);

    struct Case {
        const char* typed;
        int block;  // -1: no such line, the cursor stays
    };
    // Typing 30 goes to block 3, again the last line with that number; 77 names no line, so the
    // cursor stays in block 2 and the status bar names the number.
    const Case lines[] = {{"20", 1}, {"30", 3}, {"77", -1}};
    for (const Case& c : lines) {
        w_->TextArea1->setTextCursor(QTextCursor(block(2)));
        QTest::keyClick(w_->TextArea1, Qt::Key_G, Qt::ControlModifier);
        auto* dialog = w_->findChild<QDialog*>(QStringLiteral("GoToLineDialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("LineNumber"))->setText(QString::fromUtf8(c.typed));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        delete dialog;
        EXPECT_EQ(w_->TextArea1->textCursor().blockNumber(), c.block < 0 ? 2 : c.block) << c.typed;
        if (c.block < 0) {
            EXPECT_TRUE(w_->statusBar()->currentMessage().contains(QStringLiteral("77")));
        }
    }
}

// Relative luminance as in the WCAG formula: each sRGB channel is linearised, then weighted toward
// green.
double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// WCAG contrast ratio, with the lighter colour on top: black on white gives 1.05 / 0.05 = 21, and
// equal colours give 1.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

TEST_F(BasicAssistTest, ColoursStayReadableOnLightAndDarkPalettes) {
    setListing(kListing);
    struct Case {
        const char* name;
        QColor base;
        QColor text;
    };
    // A light palette and two dark ones. Every span, error and warning colour must reach a ratio
    // of at least 3 against the base of each.
    const Case palettes[] = {
        {"light", QColor(255, 255, 255), QColor(0, 0, 0)},
        {"dark", QColor(30, 30, 30), QColor(220, 220, 220)},
        {"dark blue", QColor(0, 43, 54), QColor(147, 161, 161)},
    };
    for (const Case& c : palettes) {
        QPalette p = w_->TextArea1->palette();
        p.setColor(QPalette::Base, c.base);
        p.setColor(QPalette::Text, c.text);
        w_->TextArea1->setPalette(p);
        for (SpanKind kind : {SpanKind::LineNumber, SpanKind::Keyword, SpanKind::Operator, SpanKind::Number,
                              SpanKind::String, SpanKind::Comment, SpanKind::Data, SpanKind::Special}) {
            EXPECT_GE(contrast(highlighter()->colour(kind), c.base), 3.0)
                << c.name << " kind " << static_cast<int>(kind);
        }
        EXPECT_GE(contrast(highlighter()->errorColour(), c.base), 3.0) << c.name;
        EXPECT_GE(contrast(highlighter()->warningColour(), c.base), 3.0) << c.name;
        // The editor shows the colours of the palette it has now.
        EXPECT_EQ(formatOf(0, QStringLiteral("PRINT")).foreground().color(), highlighter()->colour(SpanKind::Keyword))
            << c.name;
    }
}

// Switching BASIC help off in the settings must remove colours, marks, the counts label and F8
// navigation. After saving, the preference is the 13th line of the preferences file.
TEST_F(BasicAssistTest, TheSettingsWindowSwitchesItOffAndThePreferencesKeepIt) {
    setListing(kListing);
    Window2* settings = Window2::instanceHidden();
    ASSERT_TRUE(settings->CheckBasic->isChecked());
    settings->CheckBasic->click();
    EXPECT_FALSE(w_->basicAssist()->isEnabled());
    EXPECT_TRUE(block(0).layout()->formats().isEmpty());
    EXPECT_FALSE(w_->basicAssist()->counts()->isVisibleTo(w_));
    w_->TextArea1->setTextCursor(QTextCursor(w_->TextArea1->document()));
    QTest::keyClick(w_->TextArea1, Qt::Key_F8);
    EXPECT_EQ(selection(), QString());

    settings->PushButton1->click();  // "設定保存"
    const QList<QByteArray> lines = main_window_test::readAll(path(QStringLiteral("Quenlo.prefs"))).split('\n');
    // lines[12] is the 13th line; at least 13 lines must exist before it is indexed.
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[12], "BasicAssist=False");

    // A new main window reads the preference.
    main_window_test::closeMainWindow();
    // A fresh main window must read BasicAssist=False at start-up; switching it back on must
    // re-mark the listing straight away.
    w_ = Window1::instance();
    setListing(kListing);
    EXPECT_FALSE(w_->basicAssist()->isEnabled());
    EXPECT_FALSE(Window2::instanceHidden()->CheckBasic->isChecked());
    Window2::instanceHidden()->CheckBasic->click();
    EXPECT_TRUE(w_->basicAssist()->isEnabled());
    EXPECT_EQ(formatOf(2, QStringLiteral("^")).underlineStyle(), QTextCharFormat::WaveUnderline);
}

// Searches the actions of each top-level menu for the action named EditRenumber; returns nullptr
// if no menu has it.
QAction* renumberItem(QMenuBar* bar) {
    for (QAction* menu : bar->actions())
        if (menu->menu())
            for (QAction* a : menu->menu()->actions())
                if (a->objectName() == QStringLiteral("EditRenumber")) return a;
    return nullptr;
}

// Triggers the menu item and looks up the dialog by object name among the window's children;
// nullptr if either is missing.
RenumberDialog* openRenumber(Window1* w) {
    QAction* item = renumberItem(w->menuBar());
    if (!item) return nullptr;
    item->trigger();
    return w->findChild<RenumberDialog*>(QStringLiteral("RenumberDialog"));
}

// Start 100, step 5 maps 5→100, 7→105 and 9→110. References in GOSUB, ON…GOTO and RESTORE follow,
// the "GOTO 5" inside the string stays as it is, and a single undo restores the original.
TEST_F(BasicAssistTest, RenumberFromTheEditMenuIsOneUndoStep) {
    const QString before = QStringLiteral("5 GOSUB 7:PRINT \"GOTO 5\"\n7 ON X GOTO 5,9\n9 RESTORE 7");
    setListing(before);
    RenumberDialog* dialog = openRenumber(w_);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->StartField->value(), 10);
    EXPECT_EQ(dialog->StepField->value(), 10);
    EXPECT_TRUE(dialog->WholeListing->isChecked());
    EXPECT_FALSE(dialog->SelectedLines->isEnabled());
    dialog->StartField->setValue(100);
    dialog->StepField->setValue(5);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(listing(), QStringLiteral("100 GOSUB 105:PRINT \"GOTO 5\"\n105 ON X GOTO 100,110\n110 RESTORE 105"));
    EXPECT_TRUE(ui_.messages.isEmpty());
    w_->TextArea1->undo();
    EXPECT_EQ(listing(), before);
    // Runs pending deferred deletions now, within this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(BasicAssistTest, RenumberingTheSelectionRefusesWhatWouldBreakTheOrder) {
    const QString before = QStringLiteral("10 A=1\n20 B=2\n30 C=3\n40 GOTO 30:GOTO 50");
    struct Case {
        int start;
        int step;
        const char* after;    // nullptr: refused
        const char* message;  // what the person is told, if anything
    };
    const Case cases[] = {
        {5, 1, nullptr, "付け直すと、リストの 1 行目（行番号 10）と順序が合わなくなるため、付け直しませんでした。"},
        {35, 10, nullptr, "付け直すと、リストの 4 行目（行番号 40）と順序が合わなくなるため、付け直しませんでした。"},
        {60000, 6000, nullptr, "行番号が 66000 まで進み、65535 を超えるため、付け直しませんでした。"},
        {21, 9, "10 A=1\n21 B=2\n30 C=3\n40 GOTO 30:GOTO 50",
         "次の飛び先は、その行番号の行がないため、そのままにしました。\nリストの 4 行目 17 文字目: 行番号 50"},
        {22, 3, "10 A=1\n22 B=2\n25 C=3\n40 GOTO 25:GOTO 50",
         "次の飛び先は、その行番号の行がないため、そのままにしました。\nリストの 4 行目 17 文字目: 行番号 50"},
    };
    for (const Case& c : cases) {
        setListing(before);
        // Lines 2 and 3, selected from the middle of one to the start of the next but one.
        QTextCursor select(block(1));
        select.setPosition(block(1).position() + 2);
        select.setPosition(block(3).position(), QTextCursor::KeepAnchor);
        w_->TextArea1->setTextCursor(select);
        ui_.messages.clear();
        RenumberDialog* dialog = openRenumber(w_);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->SelectedLines->isChecked());
        dialog->StartField->setValue(c.start);
        dialog->StepField->setValue(c.step);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // A refused case must leave the listing exactly as it was, and each case must produce
        // exactly one message.
        EXPECT_EQ(listing(), c.after ? QString::fromUtf8(c.after) : before) << c.start;
        ASSERT_EQ(ui_.messages.size(), 1) << c.start;
        EXPECT_EQ(ui_.messages[0], QString::fromUtf8(c.message));
        // A refusal leaves the dialog open to try other numbers.
        EXPECT_EQ(dialog->isVisible(), c.after == nullptr) << c.start;
        delete dialog;
    }
}

}  // namespace

namespace {

// A listing longer than any tape record's program pauses the help (and costs
// no colouring); back at a program's length it resumes.
TEST_F(BasicAssistTest, AListingTooLongForATapePausesTheHelp) {
    // "10 GOTO 99\n" is 11 characters. Because the loop runs while the size is at most the limit,
    // it stops at the first length that exceeds kMaxCharacters.
    QString big;
    while (big.size() <= BasicAssist::kMaxCharacters) big += QStringLiteral("10 GOTO 99\n");
    setListing(big);
    EXPECT_TRUE(w_->basicAssist()->isPaused());
    EXPECT_TRUE(block(0).layout()->formats().isEmpty());
    EXPECT_EQ(counts(), QStringLiteral("リストが長すぎるため、BASIC 支援を休止しています"));
    setListing(kListing);
    EXPECT_FALSE(w_->basicAssist()->isPaused());
    EXPECT_EQ(formatOf(2, QStringLiteral("^")).underlineColor(), highlighter()->errorColour());
    EXPECT_EQ(counts(), QStringLiteral("エラー 1 件、警告 1 件"));
}

}  // namespace

namespace {

// The marks are those of the document's character set: lower-case letters
// in strings are text under both sets, ß has a code only in the European
// set and the half-width ｱ only in the Japanese one; the first error line is
// the one saving refuses.
TEST_F(BasicAssistTest, MarksFollowTheDocumentsCharacterSet) {
    const QString listing = QStringLiteral("10 PRINT \"Bang\"\n20 PRINT \"Stra\u00DFe\"\n30 PRINT \"\uFF71\"");
    struct Case {
        const char* how;
        std::function<void()> choose;
        quenlo::CharSet set;
        std::vector<int> errors;
    };
    const Case cases[] = {
        {"settings: European", [] { chooseCharset("eu"); }, quenlo::CharSet::European, {3}},
        {"settings: Japanese", [] { chooseCharset("ja"); }, quenlo::CharSet::Japanese, {2}},
        {"a European tape opened",
         [this] {
             chooseCharset("auto");
             openTape(fixture("charset/eu_duck_shoot.mzt"));
         },
         quenlo::CharSet::European, {3}},
        {"a Japanese tape opened", [this] { openTape(fixture("charset/ja_game.mzt")); }, quenlo::CharSet::Japanese, {2}},
    };
    for (const Case& c : cases) {
        // A listing in place when the set changes, and one put in after it,
        // follow the set. (An opened tape replaces the listing.)
        setListing(listing);
        c.choose();
        EXPECT_EQ(w_->charset, c.set) << c.how;
        // Opening a tape replaces the listing, so the marks on the listing already in place are
        // checked only when it survived the change.
        if (this->listing() == listing) {
            EXPECT_EQ(errorLines(), c.errors) << c.how;
        }
        setListing(listing);
        EXPECT_EQ(errorLines(), c.errors) << c.how;
        EXPECT_EQ(counts(), QStringLiteral("エラー 1 件、警告 0 件")) << c.how;
        // Building the tape body must fail, and the error it reports must be on the same first
        // error line the editor marks.
        const quenlo::Result<quenlo::Bytes> body = w_->make_body();
        ASSERT_FALSE(body) << c.how;
        EXPECT_EQ(body.error().line, c.errors.front()) << c.how;
        EXPECT_EQ(formatOf(0, QStringLiteral("Bang")).underlineStyle(), QTextCharFormat::NoUnderline) << c.how;
    }
    EXPECT_TRUE(ui_.messages.isEmpty()) << ui_.messages.join(u'\n').toStdString();
    // Resets the character set to automatic so later tests do not inherit the last choice.
    chooseCharset("auto");
}

// A hex listing of machine code is neither coloured nor checked: opened from
// a machine-code tape, written back by "機械語作成", or shown while the file
// type is not BASIC; choosing BASIC again colours the listing.
TEST_F(BasicAssistTest, HexListingsAreNeitherColouredNorMarked) {
    Window8* mz80 = Window8::instanceHidden();
    struct Case {
        const char* how;
        std::function<void()> make;
        int type;
    };
    // Machine code from a tape and from the build button both leave file type 1; clicking the
    // first file-type button leaves type 0. Only the build button should produce a message.
    const Case cases[] = {
        {"a machine-code tape opened", [this] { openTape(fixture("machine_20.mzt")); }, 1},
        {"機械語作成",
         [this, mz80] {
             setListing(QStringLiteral("1200 3E 01 C9\n1203 21 00 d0"));
             QTest::mouseClick(mz80->PushButton1, Qt::LeftButton);
         },
         1},
        {"the binary file type chosen",
         [this, mz80] {
             setListing(QStringLiteral("1200 3E 01 C9 ^"));
             mz80->FileType[0]->click();
         },
         0},
    };
    for (const Case& c : cases) {
        // Each case starts from a BASIC document whose listing is coloured.
        mz80->FileType[2]->setChecked(true);
        setListing(kListing);
        ASSERT_TRUE(anyFormat()) << c.how;
        c.make();
        // The file type must have changed as expected, and the help must be inactive: no formats,
        // no counts, and no F8 target even after a line BASIC would mark.
        EXPECT_EQ(w_->FileType, c.type) << c.how;
        EXPECT_FALSE(w_->basicAssist()->isActive()) << c.how;
        EXPECT_FALSE(anyFormat()) << c.how;
        EXPECT_FALSE(w_->basicAssist()->counts()->isVisibleTo(w_)) << c.how;
        // Typing a line that BASIC would mark changes nothing.
        QTextCursor end(w_->TextArea1->document());
        end.movePosition(QTextCursor::End);
        w_->TextArea1->setTextCursor(end);
        QTest::keyClick(w_->TextArea1, Qt::Key_Return);
        QTest::keyClicks(w_->TextArea1, QStringLiteral("10 GOTO 99:A=^"));
        EXPECT_FALSE(anyFormat()) << c.how;
        w_->TextArea1->setTextCursor(QTextCursor(w_->TextArea1->document()));
        QTest::keyClick(w_->TextArea1, Qt::Key_F8);
        EXPECT_EQ(selection(), QString()) << c.how;
    }
    // The only message in the whole loop is the one from the build button's case.
    EXPECT_EQ(ui_.messages, QStringList{QStringLiteral("機械語作成終了しました")});

    // BASIC again: the listing is coloured and checked.
    mz80->FileType[2]->click();
    EXPECT_TRUE(w_->basicAssist()->isActive());
    EXPECT_EQ(formatOf(1, QStringLiteral("GOTO")).foreground().color(), highlighter()->colour(SpanKind::Keyword));
    EXPECT_TRUE(w_->basicAssist()->counts()->isVisibleTo(w_));
    // And a BASIC tape opened after a machine-code one.
    openTape(fixture("machine_20.mzt"));
    ASSERT_FALSE(anyFormat());
    openTape(fixture("basic_hello.mzt"));
    EXPECT_TRUE(w_->basicAssist()->isActive());
    EXPECT_TRUE(anyFormat());
}

}  // namespace

namespace {

// Collects what a widget repaints.
class PaintedRegion : public QObject {
public:
    // Watches paint events through an event filter; the widget must outlive this object because
    // the destructor removes the filter.
    explicit PaintedRegion(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintedRegion() override { widget_->removeEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the paint go on, so recording never changes what is drawn.
        return false;
    }

private:
    QWidget* widget_;
};

// A key typed or deleted in a coloured line colours that line again; the
// view repaints the lines that changed, not all of it.
TEST_F(BasicAssistTest, AKeyRepaintsTheLinesItChangesNotTheView) {
    QString text;
    // Sixty lines, each jumping to the next. Block 4 is "50 PRINT "A":GOTO 60", and only the last
    // line's GOTO 610 lacks a target.
    for (int n = 1; n <= 60; ++n) text += QStringLiteral("%1 PRINT \"A\":GOTO %2\n").arg(n * 10).arg(n * 10 + 10);
    setListing(text);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w_));
    QWidget* view = w_->TextArea1->viewport();
    const int lineHeight = w_->TextArea1->cursorRect().height();
    struct Case {
        const char* what;
        std::function<void()> key;
    };
    const Case cases[] = {
        {"a letter", [this] { QTest::keyClick(w_->TextArea1, Qt::Key_7); }},
        {"a backspace at the line's end", [this] { QTest::keyClick(w_->TextArea1, Qt::Key_Backspace); }},
    };
    for (const Case& c : cases) {
        QTextCursor end(block(4));
        end.movePosition(QTextCursor::EndOfBlock);
        w_->TextArea1->setTextCursor(end);
        // Pending paints are flushed before recording starts, so only the repaint caused by the
        // key is measured.
        QCoreApplication::processEvents();
        PaintedRegion painted(view);
        c.key();
        QCoreApplication::processEvents();
        ASSERT_FALSE(painted.region.isEmpty()) << c.what;
        // At most three lines high, and under half the view, rather than a repaint of the whole
        // viewport.
        EXPECT_LE(painted.region.boundingRect().height(), 3 * lineHeight) << c.what;
        EXPECT_LT(painted.region.boundingRect().height(), view->height() / 2) << c.what;
    }
    EXPECT_EQ(block(4).text(), QStringLiteral("50 PRINT \"A\":GOTO 60"));
}

}  // namespace

namespace {

// The marks after any edit are those of the whole listing checked afresh:
// a keystroke looks only at its own line unless a line number comes or goes,
// and that must not leave a mark behind or miss one.
TEST_F(BasicAssistTest, MarksAfterEveryKeyAreThoseOfTheWholeListing) {
    QString text;
    for (int n = 1; n <= 24; ++n)
        text += QStringLiteral("%1 IF X=%2 THEN %3:GOSUB %4:PRINT \"A\"\n").arg(n * 10).arg(n).arg(n * 10 + 20).arg(250 - n * 10);
    setListing(text);
    // The digits appear twice, so they are drawn twice as often, which makes edits to line numbers
    // and targets more likely.
    const QString alphabet = QStringLiteral("0123456789 0123456789 GOTO\":^");
    std::mt19937 random(20261213);
    // The seed is fixed, so every run replays the same 400 edits; a failure therefore repeats.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    QTextDocument* doc = w_->TextArea1->document();
    for (int step = 0; step < 400; ++step) {
        QTextCursor at(doc);
        // characterCount includes the final paragraph separator, so every pick from 0 to count−1
        // is a valid position.
        at.setPosition(pick(doc->characterCount()));
        w_->TextArea1->setTextCursor(at);
        // Of 11 outcomes: 6 type one character, 2 backspace, 1 delete, 1 return, and 1 pastes two
        // lines, one of which adds a line number.
        const int action = pick(11);
        QString what;
        if (action < 6) {
            const QChar c = alphabet[pick(static_cast<int>(alphabet.size()))];
            QTest::keyClicks(w_->TextArea1, QString(c));
            what = QStringLiteral("type ") + c;
        } else if (action < 8) {
            QTest::keyClick(w_->TextArea1, Qt::Key_Backspace);
            what = QStringLiteral("backspace");
        } else if (action < 9) {
            QTest::keyClick(w_->TextArea1, Qt::Key_Delete);
            what = QStringLiteral("delete");
        } else if (action < 10) {
            QTest::keyClick(w_->TextArea1, Qt::Key_Return);
            what = QStringLiteral("return");
        } else {
            w_->TextArea1->insertPlainText(QStringLiteral("5 GOTO 30\n45 RESTORE 4"));  // as a paste
            what = QStringLiteral("paste");
        }
        using Found = std::tuple<int, quenlo::ProblemKind, std::uint32_t, std::uint32_t>;
        std::vector<Found> shown;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (const BasicHighlighter::Mark& m : highlighter()->marks(b))
                shown.emplace_back(b.blockNumber() + 1, m.problem.kind, m.problem.begin, m.problem.end);
        std::vector<Found> checked;
        int errors = 0;
        // The reference check runs over the whole listing with the window's current command set
        // and character set. Sorting both sides means only the set of problems is compared, not
        // the order of the blocks.
        for (const quenlo::ListingProblem& p : quenlo::check_listing(w_->listingUtf8(), w_->cmd, w_->charset)) {
            checked.emplace_back(p.line, p.problem.kind, p.problem.begin, p.problem.end);
            errors += quenlo::is_error(p.problem.kind) ? 1 : 0;
        }
        std::sort(shown.begin(), shown.end());
        std::sort(checked.begin(), checked.end());
        // ASSERT stops at the first mismatch and prints the step, the edit, its position and the
        // full listing, so the case can be replayed.
        ASSERT_EQ(shown, checked) << "step " << step << ": " << what.toStdString() << " at " << at.position() << "\n"
                                  << w_->listing().toStdString();
        ASSERT_EQ(highlighter()->errorCount(), errors) << "step " << step;
        ASSERT_EQ(highlighter()->errorCount() + highlighter()->warningCount(), static_cast<int>(checked.size()))
            << "step " << step;
    }
}

}  // namespace
