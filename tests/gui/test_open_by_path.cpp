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

QByteArray helloTape() {
    return readAll(QStringLiteral(QUENLO_TEST_DATA "/basic_hello.mzt"));
}

// A file manager's drag onto `target`: the drag enters with the action it
// proposes (a move when it may), and when a widget takes it the drop follows.
// The action the drop ended with; Qt::IgnoreAction when nothing took it.
Qt::DropAction dragAndDrop(QWidget* target, const QMimeData& data, Qt::DropActions possible) {
    const Qt::DropAction proposed = (possible & Qt::MoveAction)   ? Qt::MoveAction
                                    : (possible & Qt::CopyAction) ? Qt::CopyAction
                                                                  : Qt::LinkAction;
    const QPointF at(40, 40);
    QDragEnterEvent enter(at.toPoint(), possible, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(proposed);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(at, possible, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(enter.dropAction());
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

class OpenByPath : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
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
        font.setFamily(QStringLiteral("Quenlo Test No Such Font"));
        w_->TextArea1->setFont(font);
        w_->statusBar()->clearMessage();
        ui_.messages.clear();
        ui_.questions.clear();
    }
    QString writeFile(const QString& name, const QByteArray& content) {
        const QString p = path(name);
        writeAll(p, content);
        return p;
    }
    // The document is the HELLO image, opened as "ファイル開く" opens it.
    void expectTapeOpened(const QString& fileName) {
        EXPECT_EQ(listing(), kHelloListing);
        EXPECT_EQ(w_->windowTitle(), fileName);
        EXPECT_EQ(m_->FileName->text(), QStringLiteral("HELLO"));
        EXPECT_EQ(w_->FileType, 2);
        EXPECT_EQ(w_->TextArea1->font().family(), pad_->Text_Font->text());
        EXPECT_FALSE(w_->hasUnsavedEdits());
        EXPECT_FALSE(m_->isVisible());
    }
    // The document is the text file, imported as "開く" imports it.
    void expectTextImported(const QString& fileName, const QString& shown, const QString& name) {
        EXPECT_EQ(listing(), shown);
        EXPECT_TRUE(w_->windowTitle().isEmpty());  // a text import leaves the title
        EXPECT_EQ(m_->FileName->text(), name);
        EXPECT_TRUE(w_->statusBar()->currentMessage().startsWith(fileName))
            << w_->statusBar()->currentMessage().toStdString();
        EXPECT_EQ(w_->TextArea1->font().family(), pad_->Text_Font->text());
        EXPECT_FALSE(w_->hasUnsavedEdits());
    }
    void expectUnchanged(const QString& listingBefore) {
        EXPECT_EQ(listing(), listingBefore);
        EXPECT_TRUE(w_->windowTitle().isEmpty());
        EXPECT_EQ(m_->FileName->text(), QStringLiteral("before"));
        EXPECT_EQ(w_->TextArea1->font().family(), QStringLiteral("Quenlo Test No Such Font"));
    }

    Window8* m_ = nullptr;
    Window2* pad_ = nullptr;
};

TEST_F(OpenByPath, TapeImagesByTheirExtensionInAnyCaseAndEverythingElseAsText) {
    const QByteArray listingText = "10 PRINT \"\xEF\xBD\xB1\"\r20 END";
    struct Case {
        const char* fileName;
        bool tapeContent;
        bool openedAsTape;
        const char* shown;  // for a text import
        const char* name;   // for a text import
    };
    const Case cases[] = {
        {"hello.mzt", true, true, "", ""},
        {"hello.mzf", true, true, "", ""},
        {"hello.m12", true, true, "", ""},
        {"HELLO.MZT", true, true, "", ""},
        {"Hello.Mzf", true, true, "", ""},
        {"テープ.M12", true, true, "", ""},
        {"prog.bas.txt", false, false, "10 PRINT \"ｱ\"\n20 END", "prog"},
        {"README", false, false, "10 PRINT \"ｱ\"\n20 END", "README"},
        // The name decides, not the content: tape bytes under another name are
        // imported as text (the header's 0x0D ends the first line).
        {"hello.mzt.bak", true, false, nullptr, "hello"},
    };
    for (const Case& c : cases) {
        const QString fileName = QString::fromUtf8(c.fileName);
        SCOPED_TRACE(c.fileName);
        reset();
        w_->open_path(writeFile(fileName, c.tapeContent ? helloTape() : listingText));
        EXPECT_TRUE(ui_.messages.isEmpty()) << ui_.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui_.questions.isEmpty());
        if (c.openedAsTape) {
            expectTapeOpened(fileName);
        } else if (c.shown != nullptr) {
            expectTextImported(fileName, QString::fromUtf8(c.shown), QString::fromUtf8(c.name));
        } else {
            EXPECT_TRUE(listing().startsWith(QChar(2) + QStringLiteral("HELLO\n"))) << listing().left(20).toStdString();
            EXPECT_NE(listing(), kHelloListing);
            EXPECT_EQ(m_->FileName->text(), QString::fromUtf8(c.name));
            EXPECT_TRUE(w_->windowTitle().isEmpty());
        }
    }
}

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
        EXPECT_TRUE(ui_.messages[0].contains(QDir::toNativeSeparators(missing)));
        EXPECT_TRUE(ui_.messages[0].contains(QStringLiteral("ファイルがありません"))) << ui_.messages[0].toStdString();
        EXPECT_TRUE(ui_.questions.isEmpty());
        expectUnchanged(edited);
        EXPECT_TRUE(w_->hasUnsavedEdits());
    }
}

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
        ui_.discard = c.discard;
        if (c.edited) QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));
        const QString before = listing();
        w_->open_path(c.tape ? tape : text);
        ASSERT_EQ(ui_.questions.size(), c.questions);
        if (c.questions > 0) {
            EXPECT_TRUE(ui_.questions[0].contains(QStringLiteral("開きますか")));
        }
        EXPECT_TRUE(ui_.messages.isEmpty());
        if (!c.opens) {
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
    const QUrl remote(QStringLiteral("https://example.com/other.mzt"));
    enum class Opened { Tape, Text, Nothing };
    struct Case {
        const char* what;
        bool onListing;
        QList<QUrl> urls;
        Qt::DropActions possible;
        Opened opened;
    };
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
        QWidget* target = c.onListing ? w_->TextArea1->viewport() : static_cast<QWidget*>(w_);
        QMimeData data;
        data.setUrls(c.urls);
        const Qt::DropAction done = dragAndDrop(target, data, c.possible);
        if (c.opened == Opened::Nothing) {
            EXPECT_EQ(done, Qt::IgnoreAction);
        } else {
            EXPECT_TRUE(done == Qt::CopyAction || done == Qt::LinkAction) << done;
        }
        // The file opens once the drop is over, not inside it.
        EXPECT_EQ(listing(), QStringLiteral("old"));
        QCoreApplication::processEvents();

        EXPECT_TRUE(ui_.messages.isEmpty());
        switch (c.opened) {
        case Opened::Tape: expectTapeOpened(QStringLiteral("hello.mzt")); break;
        case Opened::Text: expectTextImported(QStringLiteral("notes.txt"), QStringLiteral("10 END"), QStringLiteral("notes")); break;
        case Opened::Nothing: expectUnchanged(QStringLiteral("old")); break;
        }
    }
}

TEST_F(OpenByPath, ADropOnEditsAsksAndCancelKeepsThem) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("hello.mzt"), helloTape()))});
    ui_.discard = false;
    QTest::keyClicks(w_->TextArea1, QStringLiteral("X"));
    const QString before = listing();
    EXPECT_EQ(dragAndDrop(w_->TextArea1->viewport(), data, Qt::CopyAction), Qt::CopyAction);
    EXPECT_TRUE(ui_.questions.isEmpty());  // not while the drop is going on
    QCoreApplication::processEvents();
    EXPECT_EQ(ui_.questions.size(), 1);
    expectUnchanged(before);
    EXPECT_TRUE(w_->hasUnsavedEdits());
}

TEST_F(OpenByPath, DraggedTextStillDropsIntoTheListing) {
    setListing(QString());
    QMimeData data;
    data.setText(QStringLiteral("10 PRINT"));
    EXPECT_EQ(dragAndDrop(w_->TextArea1->viewport(), data, Qt::CopyAction), Qt::CopyAction);
    QCoreApplication::processEvents();
    EXPECT_EQ(listing(), QStringLiteral("10 PRINT"));
    EXPECT_TRUE(ui_.messages.isEmpty());
}

}  // namespace
