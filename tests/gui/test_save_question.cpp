// Unsaved work is never lost: every path that replaces the listing, and
// closing the window, asks first; Save writes the document as it came,
// Discard lets it go, Cancel keeps everything. Header edits count as edits,
// and the title and the status bar follow the document.
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <functional>

#include "app/App.h"
#include "app/FileFlows.h"
#include "app/MainMenuBar.h"
#include "main_window_fixture.h"
#include "mz80/Window8.h"
#include "settings/Window2.h"
#include "settings/Window4.h"

using namespace main_window_test;
using Choice = UiSeam::SaveChoice;

namespace {

const QString kOther = QStringLiteral("10 OTHER\n");
// tests/data/basic_hello.mzt: a BASIC image named HELLO.
const QString kHello = QStringLiteral("10 PRINT \"A\"\n20 REM A:PRINT 1\n");

// Each test drives the window through ui_. It enqueues in ui_.answers the file a dialog is to
// return and sets ui_.choice as the reply to the save question. It then reads back what was asked
// or shown from ui_.questions, ui_.messages, ui_.openFilters and ui_.saveFilters.
class SaveQuestion : public MainWindowTest {
protected:
    // Writes other.txt and copies the BASIC test image to other.mzt; mine.txt is only named here,
    // because editMine rewrites it before every case.
    void SetUp() override {
        MainWindowTest::SetUp();
        mine_ = path(QStringLiteral("mine.txt"));
        other_ = path(QStringLiteral("other.txt"));
        tape_ = path(QStringLiteral("other.mzt"));
        writeAll(other_, kOther.toUtf8());
        // The tape copy is what the "ファイル開く" path opens, so after it the listing must equal kHello
        // rather than kOther.
        writeAll(tape_, readAll(QStringLiteral(QUENLO_TEST_DATA "/basic_hello.mzt")));
    }
    // A fresh main window showing mine.txt, with one letter typed at its end.
    void editMine() {
        // Each case starts from a fresh window: an earlier case may have closed the window, or
        // kept its edit after a Cancel, which would add a second question.
        closeMainWindow();
        w_ = Window1::instance();
        // Rewritten every time because a Save answer in the previous case left "10 OLD\nX" in
        // mine.txt.
        writeAll(mine_, "10 OLD\n");
        // The open dialog raised by PushButton1 takes this queued path, so the window shows
        // mine.txt unmodified.
        ui_.answers.enqueue(mine_);
        QTest::mouseClick(w_->PushButton1, Qt::LeftButton);
        ASSERT_EQ(listing(), QStringLiteral("10 OLD\n"));
        ASSERT_FALSE(w_->isWindowModified());
        // Typing at the end makes the listing "10 OLD\nX", which is exactly what a Save answer
        // must write back.
        w_->TextArea1->moveCursor(QTextCursor::End);
        QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));
        ASSERT_TRUE(w_->hasUnsavedEdits());
        ASSERT_TRUE(w_->isWindowModified());
        // Clears what opening mine.txt recorded, so the case counts only its own question, dialogs
        // and messages.
        ui_.questions.clear();
        ui_.openFilters.clear();
        ui_.messages.clear();
    }

public:
    // Public so the Path lambdas, which receive a SaveQuestion*, can reach the file names.
    QString mine_, other_, tape_;
};

// A file manager's drop of `file` on the listing; the file opens once the
// drop is over.
void drop(Window1* w, const QString& file) {
    // Lives on the stack for the whole function; both events are sent synchronously, so the data
    // outlives them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPointF at(40, 40);
    // The enter event comes first, at the same point and on the same viewport, as it does in a
    // real drag.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->TextArea1->viewport(), &enter);
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->TextArea1->viewport(), &event);
    // Runs the open that the window starts after the drop, so callers can check the listing as
    // soon as drop returns.
    QCoreApplication::processEvents();
}

// Eight paths times three answers make 24 cases, each on a freshly edited mine.txt.
TEST_F(SaveQuestion, EveryPathAsksAndEachAnswerDoesWhatItSays) {
    struct Path {
        const char* name;
        bool dialog;      // a file dialog follows the question
        bool opensTape;   // the file it opens is other.mzt, not other.txt
        bool closes;      // it closes the window rather than opening a file
        std::function<void(SaveQuestion*, Window1*)> go;
    };
    // Taken once and captured by value, so the menu lambdas do not depend on the window they are
    // given.
    MainMenuBar* menus = App::current()->menus();
    const Path paths[] = {
        {"開く", true, false, false, [](SaveQuestion*, Window1* w) { QTest::mouseClick(w->PushButton1, Qt::LeftButton); }},
        {"開く..", true, false, false, [menus](SaveQuestion*, Window1*) { menus->FileOpen->trigger(); }},
        {"ファイル開く", true, true, false,
         [](SaveQuestion*, Window1*) { Window8::instanceHidden()->PushButton4->click(); }},
        {"a recent file", false, false, false,
         [menus](SaveQuestion* t, Window1* w) {
             // Puts other.txt first in the recent list, so the action at index 0 opens it and not
             // mine.txt.
             w->flows()->setRecentFiles({t->other_, t->mine_});
             menus->FileRecent->actions().at(0)->trigger();
         }},
        {"a drop", false, false, false, [](SaveQuestion* t, Window1* w) { drop(w, t->other_); }},
        {"the command line", false, false, false, [](SaveQuestion* t, Window1* w) { w->open_path(t->other_); }},
        {"closing the window", false, false, true, [](SaveQuestion*, Window1* w) { w->close(); }},
        {"Quit", false, false, true, [menus](SaveQuestion*, Window1*) { menus->FileQuit->trigger(); }},
    };
    for (const Path& p : paths) {
        for (const Choice choice : {Choice::Save, Choice::Discard, Choice::Cancel}) {
            // The answer is printed as its integer value, so a failure names both the path and the
            // choice.
            SCOPED_TRACE(testing::Message() << p.name << ", answer " << static_cast<int>(choice));
            editMine();
            ui_.choice = choice;
            // Only paths that show a file dialog get an answer. After a Cancel that answer goes
            // unused and is cleared below.
            if (p.dialog) ui_.answers.enqueue(p.opensTape ? tape_ : other_);
            p.go(this, w_);
            // Flushes deferred deletions so that a window closed by the path, if deleted later, is
            // gone before Window1::existing() is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            // Exactly one question per case; a second would mean the path asked twice or an
            // earlier case leaked an edit.
            ASSERT_EQ(ui_.questions.size(), 1);
            EXPECT_TRUE(ui_.questions[0].contains(QStringLiteral("mine.txt"))) << ui_.questions[0].toStdString();
            EXPECT_TRUE(ui_.messages.isEmpty()) << ui_.messages.join(u'|').toStdString();
            // Save writes mine.txt as it came, as text; the others leave it.
            EXPECT_EQ(readAll(mine_), choice == Choice::Save ? QByteArray("10 OLD\nX") : QByteArray("10 OLD\n"));
            // Cancel must leave everything as it was: the window, the edit, the unsaved flag, and
            // the title with its modified placeholder.
            if (choice == Choice::Cancel) {
                ASSERT_NE(Window1::existing(), nullptr);
                EXPECT_EQ(listing(), QStringLiteral("10 OLD\nX"));
                EXPECT_TRUE(w_->hasUnsavedEdits());
                EXPECT_EQ(w_->windowTitle(), QStringLiteral("mine.txt[*]"));
                EXPECT_TRUE(ui_.openFilters.isEmpty()) << "no dialog after a cancel";
                // Drops the unused dialog answer; otherwise the next editMine's open dialog would
                // take other_ before mine_.
                ui_.answers.clear();
            } else if (p.closes) {
                EXPECT_EQ(Window1::existing(), nullptr);
            } else {
                // Discard and Save both go on to open the file, so the listing, title and clean
                // state follow the new file.
                EXPECT_EQ(listing(), p.opensTape ? kHello : kOther);
                EXPECT_FALSE(w_->hasUnsavedEdits());
                EXPECT_EQ(w_->windowTitle(), p.opensTape ? QStringLiteral("other.mzt[*]") : QStringLiteral("other.txt[*]"));
            }
        }
    }
}

TEST_F(SaveQuestion, SaveWritesATapeForATape) {
    const QString mine = path(QStringLiteral("mine.mzt"));
    // Starts from a copy of the tape so the document is a tape with a file of its own.
    writeAll(mine, readAll(tape_));
    w_->open_path(mine);
    ASSERT_EQ(listing(), kHello);
    // A listing edit and a header edit: both go into the tape.
    w_->TextArea1->moveCursor(QTextCursor::End);
    QTest::keyClicks(w_->TextArea1, QStringLiteral("30 END"));
    // Ticking row 3 in the settings window is a header edit; the byte check below expects it in
    // the written tape.
    QTest::mouseClick(Window2::instanceHidden()->USE[3], Qt::LeftButton);
    ui_.choice = Choice::Save;
    // With Save chosen, the question writes mine.mzt in place before other.txt replaces the
    // listing.
    w_->open_path(other_);
    ASSERT_EQ(ui_.questions.size(), 1);
    EXPECT_TRUE(ui_.saveFilters.isEmpty()) << "its own file, no dialog";
    EXPECT_EQ(listing(), kOther);

    const QByteArray written = readAll(mine);
    // Checked before the bytes below are indexed, so a short file fails here instead of reading
    // out of range.
    ASSERT_GT(written.size(), 128);
    EXPECT_EQ(written[0], '\x02');
    // Row 3's check box must set the top bit of the byte at offset 0x23.
    EXPECT_NE(static_cast<unsigned char>(written[0x20 + 3]) & 0x80, 0) << "RIGHT is in use";
    ui_.questions.clear();
    // No question this time because the document, just opened from other.txt, is unmodified.
    w_->open_path(mine);
    EXPECT_TRUE(ui_.questions.isEmpty());
    // The typed "30 END" comes back as its own line, now ending in a line break.
    EXPECT_EQ(listing(), kHello + QStringLiteral("30 END\n"));
    EXPECT_TRUE(Window2::instanceHidden()->USE[3]->isChecked());
}

TEST_F(SaveQuestion, SaveOfADocumentWithoutAFileAsksWhereAndACancelKeepsIt) {
    // The cursor stays at the start, so typing X gives "X10 NEW", a document with no file behind
    // it.
    setListing(QStringLiteral("10 NEW"));
    QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));
    ui_.choice = Choice::Save;
    // No file chosen: nothing is replaced.
    w_->open_path(other_);
    // The save dialog offers a text filter, which shows the document is saved as text.
    EXPECT_EQ(ui_.saveFilters, QStringList{QStringLiteral("テキスト (*.txt *.bas);;すべてのファイル (*)")});
    EXPECT_EQ(listing(), QStringLiteral("X10 NEW"));
    EXPECT_TRUE(w_->hasUnsavedEdits());
    // A file chosen: written, then the other file opens.
    const QString chosen = path(QStringLiteral("new.txt"));
    // With a file chosen, the edit is written there first and only then does other.txt open.
    ui_.answers.enqueue(chosen);
    w_->open_path(other_);
    EXPECT_EQ(readAll(chosen), QByteArray("X10 NEW"));
    EXPECT_EQ(listing(), kOther);
}

TEST_F(SaveQuestion, HeaderEditsAreEditsOfTheDocument) {
    Window8* m = Window8::instanceHidden();
    Window2* settings = Window2::instanceHidden();
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"file type", [m] { QTest::mouseClick(m->FileType[1], Qt::LeftButton); }},
        {"name", [m] { QTest::keyClicks(m->FileName, QStringLiteral("Z")); }},
        {"load address, low byte", [m] { QTest::keyClicks(m->LoadAddH, QStringLiteral("1")); }},
        {"load address, high byte", [m] { QTest::keyClicks(m->LoadAddL, QStringLiteral("1")); }},
        {"execution address, low byte", [m] { QTest::keyClicks(m->ExeAddH, QStringLiteral("1")); }},
        {"execution address, high byte", [m] { QTest::keyClicks(m->ExeAddL, QStringLiteral("1")); }},
        {"a JoyPad row ticked", [settings] { QTest::mouseClick(settings->USE[5], Qt::LeftButton); }},
        {"a JoyPad key typed", [settings] { QTest::keyClicks(settings->PA[2], QStringLiteral("4")); }},
        {"a key picked on the JoyPad picture",
         [] {
             Window4* pad = Window4::instance();
             QTest::mouseClick(pad->Canvas1[0], Qt::LeftButton);
             QTest::mouseClick(pad->KeyCanvas[0][2], Qt::LeftButton);
         }},
    };
    // Each edit is tried on a freshly opened other.txt, so the document starts unmodified.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        ui_.answers.enqueue(other_);
        QTest::mouseClick(w_->PushButton1, Qt::LeftButton);
        ASSERT_FALSE(w_->hasUnsavedEdits());
        e.edit();
        EXPECT_TRUE(w_->hasUnsavedEdits());
        EXPECT_TRUE(w_->isWindowModified());
        // Quitting now asks.
        ui_.questions.clear();
        ui_.choice = Choice::Cancel;
        // Cancel keeps the window open for the next edit, and the single question proves the
        // header edit alone made the document dirty.
        w_->close();
        EXPECT_EQ(ui_.questions.size(), 1);
        // Marks the document clean so the next iteration's open is not stopped by a question
        // answered Cancel.
        w_->document()->setModified(false);
    }
}

TEST_F(SaveQuestion, TitleAndStatusBarFollowTheDocument) {
    MainMenuBar* menus = App::current()->menus();
    ui_.answers.enqueue(other_);
    menus->FileOpen->trigger();
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("other.txt[*]"));
    // The status bar names the file and its encoding once it opens.
    EXPECT_TRUE(w_->statusBar()->currentMessage().startsWith(QStringLiteral("other.txt: UTF-8")));
    w_->TextArea1->moveCursor(QTextCursor::Start);
    // X at the start makes the text "X10 OTHER\n", the bytes both saves below must write.
    QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));
    EXPECT_TRUE(w_->isWindowModified());

    // Ctrl+S: its own file, as text, without a dialog.
    EXPECT_EQ(menus->FileSaveDocument->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Save on a document with a file writes in place, with no save dialog, and clears the modified
    // mark.
    menus->FileSaveDocument->trigger();
    EXPECT_TRUE(ui_.saveFilters.isEmpty());
    EXPECT_EQ(readAll(other_), QByteArray("X10 OTHER\n"));
    EXPECT_FALSE(w_->isWindowModified());
    EXPECT_EQ(w_->statusBar()->currentMessage(), QStringLiteral("other.txt を保存しました"));

    // Ctrl+Shift+S: a new name, and the title takes it.
    const QString copy = path(QStringLiteral("copy.bas"));
    ui_.answers.enqueue(copy);
    menus->FileSaveDocumentAs->trigger();
    // The dialog opens in the folder of the file last used, which is the temp folder holding
    // other.txt.
    EXPECT_EQ(ui_.folders.last(), temp_.path()) << "the folder last used";
    EXPECT_EQ(readAll(copy), QByteArray("X10 OTHER\n"));
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("copy.bas[*]"));

    // A tape saved under a name typed without an extension gets ".mzt", and
    // the document is a tape from then on.
    Window8::instanceHidden()->FileName->setText(QStringLiteral("GAME"));
    ui_.answers.enqueue(path(QStringLiteral("GAME")));
    // Saves as a tape through the tape window's button. The queued name has no extension, so
    // "GAME" must become GAME.mzt.
    Window8::instanceHidden()->PushButton3->click();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("GAME.mzt"))));
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("GAME.mzt[*]"));
    EXPECT_EQ(w_->document()->kind(), Document::Kind::Tape);

    // A file that cannot be read leaves no earlier file's note behind.
    const QString broken = path(QStringLiteral("broken.mzt"));
    // A .mzt holding plain text cannot be read as a tape.
    writeAll(broken, "10 END");
    w_->open_path(broken);
    // One message reports the failure, and the status bar loses the earlier "を保存しました" note.
    EXPECT_EQ(ui_.messages.size(), 1);
    EXPECT_TRUE(w_->statusBar()->currentMessage().isEmpty());
}

}  // namespace
