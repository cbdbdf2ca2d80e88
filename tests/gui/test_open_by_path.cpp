// Files handed to the main window by the desktop: "quenlo FILE" and files
// dropped on the window or its listing. A tape image is known by its name,
// anything else is imported as text.
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include "main_window_fixture.h"
#include "mz80/Window8.h"
#include "settings/Window2.h"

using namespace main_window_test;

namespace {

// tests/data/basic_hello.mzt: a BASIC image named HELLO.
const QString kHelloListing = QStringLiteral("10 PRINT \"A\"\n20 REM A:PRINT 1\n");

// Reads the image from the test data folder on every call; SetUp fails the test at once when this
// comes back empty, so an absent file cannot pass as some other kind of open.
QByteArray helloTape() {
    return readAll(QStringLiteral(QUENLO_TEST_DATA "/basic_hello.mzt"));
}

// A file manager's drag onto `target`: the drag enters with the action it
// proposes (a move when it may), and when a widget takes it the drop follows.
// The action the drop ended with; Qt::IgnoreAction when nothing took it.
Qt::DropAction dragAndDrop(QWidget* target, const QMimeData& data, Qt::DropActions possible) {
    // The proposal prefers move, then copy, then link. For example, CopyAction|LinkAction proposes
    // a copy, and MoveAction alone proposes a move, which the "a move only" case expects the
    // target to refuse.
    const Qt::DropAction proposed = (possible & Qt::MoveAction)   ? Qt::MoveAction
                                    : (possible & Qt::CopyAction) ? Qt::CopyAction
                                                                  : Qt::LinkAction;
    // The enter and the drop share this one point, so the drop arrives where the enter was judged.
    const QPointF at(40, 40);
    QDragEnterEvent enter(at.toPoint(), possible, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(proposed);
    QCoreApplication::sendEvent(target, &enter);
    // A refused enter ends the drag with no drop, as a real drag would, and the caller sees
    // IgnoreAction.
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(at, possible, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop starts from whatever action the target chose while accepting the enter. A target
    // that turned a proposed move into a copy therefore sees that copy again here.
    drop.setDropAction(enter.dropAction());
    QCoreApplication::sendEvent(target, &drop);
    // Only an accepted drop reports its action; a drop that reached the target and was refused
    // also counts as IgnoreAction.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Every test here goes through open_path or a drop, then reads the results back through w_,
// through m_->FileName and through the font named in pad_->Text_Font.
class OpenByPath : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Both windows are fetched hidden; expectTapeOpened checks that an open leaves m_ hidden.
        m_ = Window8::instanceHidden();
        pad_ = Window2::instanceHidden();
        ASSERT_FALSE(helloTape().isEmpty());
        reset();
    }
    // A document that every open would change: listing, title, name and font.
    void reset() {
        setListing(QStringLiteral("old"));
        w_->setWindowTitle(QString());
        m_->FileName->setText(QStringLiteral("before"));
        QFont font = w_->TextArea1->font();
        // No installed font has this family name. An open that applies pad_->Text_Font changes it,
        // and expectUnchanged can tell that no font was applied.
        font.setFamily(QStringLiteral("Quenlo Test No Such Font"));
        w_->TextArea1->setFont(font);
        w_->statusBar()->clearMessage();
        // Clearing the modified flag and the recorded messages and questions makes the counts in
        // each case start at zero. reset runs in SetUp and again before every table case.
        w_->document()->setModified(false);
        ui_.messages.clear();
        ui_.questions.clear();
    }
    // Returns the full path that open_path takes and that the drop tests turn into file URLs.
    QString writeFile(const QString& name, const QByteArray& content) {
        const QString p = path(name);
        writeAll(p, content);
        return p;
    }
    // The document is the HELLO image, opened as "ファイル開く" opens it.
    void expectTapeOpened(const QString& fileName) {
        // For a tape, the name comes from the header (HELLO), not from the file name. The title is
        // the file name followed by the [*] placeholder that Qt replaces with the modified mark.
        EXPECT_EQ(listing(), kHelloListing);
        EXPECT_EQ(w_->windowTitle(), fileName + QStringLiteral("[*]"));
        EXPECT_EQ(m_->FileName->text(), QStringLiteral("HELLO"));
        // FileType must read 2 after this image; the Machine case expects 1.
        EXPECT_EQ(w_->FileType, 2);
        EXPECT_EQ(w_->TextArea1->font().family(), pad_->Text_Font->text());
        EXPECT_FALSE(w_->hasUnsavedEdits());
        EXPECT_FALSE(m_->isVisible());
    }
    // The document is the text file, imported as "開く" imports it.
    void expectTextImported(const QString& fileName, const QString& shown, const QString& name) {
        EXPECT_EQ(listing(), shown);
        EXPECT_EQ(w_->windowTitle(), fileName + QStringLiteral("[*]"));
        // name is the file name cut at its first dot: notes.txt gives notes, prog.bas.txt gives
        // prog and README stays README.
        EXPECT_EQ(m_->FileName->text(), name);
        // The status bar message must begin with the file name; when it doesn't, the whole message
        // is streamed into the failure output.
        EXPECT_TRUE(w_->statusBar()->currentMessage().startsWith(fileName))
            << w_->statusBar()->currentMessage().toStdString();
        EXPECT_EQ(w_->TextArea1->font().family(), pad_->Text_Font->text());
        EXPECT_FALSE(w_->hasUnsavedEdits());
    }
    // Compares against what reset planted: an empty title, the name "before" and the nonexistent
    // font family. Any partial open therefore fails at least one check.
    void expectUnchanged(const QString& listingBefore) {
        EXPECT_EQ(listing(), listingBefore);
        EXPECT_TRUE(w_->windowTitle().isEmpty());
        EXPECT_EQ(m_->FileName->text(), QStringLiteral("before"));
        EXPECT_EQ(w_->TextArea1->font().family(), QStringLiteral("Quenlo Test No Such Font"));
    }

    Window8* m_ = nullptr;
    Window2* pad_ = nullptr;
};

// Every case writes its bytes under a chosen name and opens the path. The outcome follows the
// content alone, so hello.txt holding the image opens as a tape, and README holding a listing is
// imported as text.
TEST_F(OpenByPath, TapeOrTextIsDecidedByTheBytesWhateverTheName) {
    // The stored listing separates its lines with a carriage return, and the import must show it
    // as a newline, as in shown.
    const QByteArray listingText = "10 PRINT \"\xEF\xBD\xB1\"\r20 END";
    const QString shown = QStringLiteral("10 PRINT \"ｱ\"\n20 END");
    // A machine-code header: type 1, the name ended by 0x0D, then 16 bytes.
    QByteArray machine(128, '\0');
    machine[0] = 1;
    machine.replace(1, 5, "BOOT\r");
    machine[0x12] = 3;
    machine[0x15] = 0x12;
    // The three bytes after the 128-byte header are the body; the Machine case expects to find
    // exactly them in BinDATA, without the header.
    machine += QByteArray("\x3E\x01\xC9", 3);
    enum class As { Tape, Machine, Text };
    struct Case {
        const char* fileName;
        QByteArray content;
        As as;
        const char* name;  // the document's name afterwards
    };
    // Tape and Machine cases both end with a tape document, and Text cases with a text one. name
    // is what m_->FileName must hold afterwards.
    const Case cases[] = {
        {"hello.mzt", helloTape(), As::Tape, "HELLO"},
        {"HELLO.MZF", helloTape(), As::Tape, "HELLO"},
        {"テープ.m12", helloTape(), As::Tape, "HELLO"},
        // Saved without an extension, renamed, or backed up: still a tape.
        {"HELLO", helloTape(), As::Tape, "HELLO"},
        {"hello.mzt.bak", helloTape(), As::Tape, "HELLO"},
        {"hello.txt", helloTape(), As::Tape, "HELLO"},
        {"boot.bin", machine, As::Machine, "BOOT"},
        {"prog.bas.txt", listingText, As::Text, "prog"},
        {"README", listingText, As::Text, "README"},
        // Bytes 1 and 2 start no text file, but a header needs 128 bytes and
        // a name ended by 0x0D.
        {"short", QByteArray("\x02HELLO\r", 7), As::Text, "short"},
        {"noname", QByteArray(1, '\x02') + QByteArray(127, 'A'), As::Text, "noname"},
    };
    // Each case starts from reset, so a field left over from the previous case cannot pass for
    // this one's result.
    for (const Case& c : cases) {
        const QString fileName = QString::fromUtf8(c.fileName);
        SCOPED_TRACE(c.fileName);
        reset();
        w_->open_path(writeFile(fileName, c.content));
        // No case may show a message or ask a question: reset cleared the modified flag, so there
        // is nothing unsaved to ask about.
        EXPECT_TRUE(ui_.messages.isEmpty()) << ui_.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui_.questions.isEmpty());
        EXPECT_EQ(m_->FileName->text(), QString::fromUtf8(c.name));
        // Whatever the kind, the title is the file name with the [*] placeholder.
        EXPECT_EQ(w_->windowTitle(), fileName + QStringLiteral("[*]"));
        switch (c.as) {
        case As::Tape:
            expectTapeOpened(fileName);
            EXPECT_EQ(w_->document()->kind(), Document::Kind::Tape);
            break;
        case As::Machine:
            EXPECT_EQ(w_->FileType, 1);
            EXPECT_EQ(w_->BinDATA, std::string("\x3E\x01\xC9", 3));
            EXPECT_EQ(w_->document()->kind(), Document::Kind::Tape);
            break;
        case As::Text:
            // Only the cases holding listingText check the converted text; the two header-like
            // cases only need to come out as text documents.
            if (c.content == listingText) {
                EXPECT_EQ(listing(), shown);
            }
            EXPECT_EQ(w_->document()->kind(), Document::Kind::Text);
            EXPECT_FALSE(w_->hasUnsavedEdits());
            break;
        }
    }
}

// A tape name whose content is not a tape produces exactly one message, beginning with the file
// name, and the listing is left as it was.
TEST_F(OpenByPath, ATapeNameWithoutATapeInsideIsReadAsATapeAndSaysWhy) {
    setListing(QStringLiteral("10 REM KEEP"));
    w_->open_path(writeFile(QStringLiteral("broken.mzt"), "10 END"));
    ASSERT_EQ(ui_.messages.size(), 1);
    EXPECT_TRUE(ui_.messages[0].startsWith(QStringLiteral("broken.mzt"))) << ui_.messages[0].toStdString();
    EXPECT_EQ(listing(), QStringLiteral("10 REM KEEP"));
}

// Both a tape name and a text name are tried. Each reports once and names the path, and neither
// asks about the unsaved X.
TEST_F(OpenByPath, AMissingFileIsReportedAndChangesNothing) {
    setListing(QStringLiteral("10 REM KEEP"));
    QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));  // unsaved, yet nothing to ask
    const QString edited = listing();
    for (const char* name : {"gone.mzt", "gone.txt"}) {
        SCOPED_TRACE(name);
        ui_.messages.clear();
        const QString missing = path(QString::fromUtf8(name));
        w_->open_path(missing);
        ASSERT_EQ(ui_.messages.size(), 1);
        // The path appears in the platform's own separators, for example with backslashes on
        // Windows.
        EXPECT_TRUE(ui_.messages[0].contains(QDir::toNativeSeparators(missing)));
        EXPECT_TRUE(ui_.messages[0].contains(QStringLiteral("ファイルがありません"))) << ui_.messages[0].toStdString();
        EXPECT_TRUE(ui_.questions.isEmpty());
        expectUnchanged(edited);
        // The failed open must not clear the modified state that the typed X set.
        EXPECT_TRUE(w_->hasUnsavedEdits());
    }
}

// In each case, edited types a key first and discard is the answer given to the save question.
// questions is how often it must be asked, and opens says whether the file then replaces the
// document.
TEST_F(OpenByPath, UnsavedEditsAskFirstAndCancelKeepsThem) {
    const QString tape = writeFile(QStringLiteral("hello.mzt"), helloTape());
    const QString text = writeFile(QStringLiteral("notes.txt"), "10 END");
    struct Case {
        bool edited;
        bool discard;
        bool tape;
        int questions;
        bool opens;
    };
    const Case cases[] = {
        {false, false, true, 0, true},  {false, false, false, 0, true},
        {true, false, true, 1, false},  {true, false, false, 1, false},
        {true, true, true, 1, true},    {true, true, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edited " << c.edited << " discard " << c.discard << " tape " << c.tape);
        reset();
        // The test UI answers the save question with this choice; without an edit, no case expects
        // the question to be asked.
        ui_.choice = c.discard ? UiSeam::SaveChoice::Discard : UiSeam::SaveChoice::Cancel;
        if (c.edited) QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));
        const QString before = listing();
        w_->open_path(c.tape ? tape : text);
        ASSERT_EQ(ui_.questions.size(), c.questions);
        if (c.questions > 0) {
            EXPECT_TRUE(ui_.questions[0].contains(QStringLiteral("保存しますか")));
        }
        EXPECT_TRUE(ui_.messages.isEmpty());
        if (!c.opens) {
            // After Cancel, the typed X stays in the listing and still counts as unsaved.
            expectUnchanged(before);
            EXPECT_TRUE(w_->hasUnsavedEdits());
        } else if (c.tape) {
            expectTapeOpened(QStringLiteral("hello.mzt"));
        } else {
            expectTextImported(QStringLiteral("notes.txt"), QStringLiteral("10 END"), QStringLiteral("notes"));
        }
    }
}

// --- Drops -------------------------------------------------------------------

TEST_F(OpenByPath, DroppedFilesOpenOnTheWindowAndOnTheListing) {
    const QUrl tape = QUrl::fromLocalFile(writeFile(QStringLiteral("hello.mzt"), helloTape()));
    const QUrl text = QUrl::fromLocalFile(writeFile(QStringLiteral("notes.txt"), "10 END"));
    // A URL that is not a local file: a drop holding only this one opens nothing, and one listed
    // first is skipped in favour of the next local file.
    const QUrl remote(QStringLiteral("https://example.com/other.mzt"));
    enum class Opened { Tape, Text, Nothing };
    struct Case {
        const char* what;
        bool onListing;
        QList<QUrl> urls;
        Qt::DropActions possible;
        Opened opened;
    };
    // The table covers both targets, several URLs where only the first local file opens, and each
    // set of offered actions.
    const Case cases[] = {
        {"tape on the listing, offered as a move", true, {tape}, Qt::CopyAction | Qt::MoveAction, Opened::Tape},
        {"text on the window", false, {text}, Qt::CopyAction, Opened::Text},
        {"tape on the window", false, {tape}, Qt::CopyAction | Qt::LinkAction, Opened::Tape},
        {"several: the first opens", true, {text, tape}, Qt::CopyAction, Opened::Text},
        {"the first local file opens", true, {remote, tape}, Qt::CopyAction, Opened::Tape},
        {"a link only", true, {tape}, Qt::LinkAction, Opened::Tape},
        // Taking it as a move would have the file manager delete the file.
        {"a move only", true, {tape}, Qt::MoveAction, Opened::Nothing},
        {"no local file", false, {remote}, Qt::CopyAction, Opened::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // Drops on the listing go to its viewport, which receives the drag events of a
        // QPlainTextEdit; the window itself is the other target.
        QWidget* target = c.onListing ? w_->TextArea1->viewport() : static_cast<QWidget*>(w_);
        QMimeData data;
        data.setUrls(c.urls);
        const Qt::DropAction done = dragAndDrop(target, data, c.possible);
        if (c.opened == Opened::Nothing) {
            EXPECT_EQ(done, Qt::IgnoreAction);
        } else {
            // An accepted file drop must end as a copy or a link, never as a move.
            EXPECT_TRUE(done == Qt::CopyAction || done == Qt::LinkAction) << done;
        }
        // The file opens once the drop is over, not inside it.
        EXPECT_EQ(listing(), QStringLiteral("old"));
        // Only when the queued events run does the file open, which is why the listing above still
        // reads "old".
        QCoreApplication::processEvents();

        EXPECT_TRUE(ui_.messages.isEmpty());
        switch (c.opened) {
        case Opened::Tape: expectTapeOpened(QStringLiteral("hello.mzt")); break;
        case Opened::Text: expectTextImported(QStringLiteral("notes.txt"), QStringLiteral("10 END"), QStringLiteral("notes")); break;
        case Opened::Nothing: expectUnchanged(QStringLiteral("old")); break;
        }
    }
}

// The drop itself is accepted as a copy. The save question comes only once events run, and Cancel
// then leaves the edit and every planted field in place.
TEST_F(OpenByPath, ADropOnEditsAsksAndCancelKeepsThem) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("hello.mzt"), helloTape()))});
    ui_.choice = UiSeam::SaveChoice::Cancel;
    QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));
    const QString before = listing();
    EXPECT_EQ(dragAndDrop(w_->TextArea1->viewport(), data, Qt::CopyAction), Qt::CopyAction);
    EXPECT_TRUE(ui_.questions.isEmpty());  // not while the drop is going on
    QCoreApplication::processEvents();
    EXPECT_EQ(ui_.questions.size(), 1);
    expectUnchanged(before);
    EXPECT_TRUE(w_->hasUnsavedEdits());
}

// A drag carrying plain text and no URLs still drops into the listing as ordinary editing, with no
// message.
TEST_F(OpenByPath, DraggedTextStillDropsIntoTheListing) {
    // An empty listing makes the result equal to the dropped text alone.
    setListing(QString());
    QMimeData data;
    data.setText(QStringLiteral("10 PRINT"));
    EXPECT_EQ(dragAndDrop(w_->TextArea1->viewport(), data, Qt::CopyAction), Qt::CopyAction);
    QCoreApplication::processEvents();
    EXPECT_EQ(listing(), QStringLiteral("10 PRINT"));
    EXPECT_TRUE(ui_.messages.isEmpty());
}

}  // namespace
