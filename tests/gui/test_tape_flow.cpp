// Tape images and text files through the windows: "ファイル開く",
// "ファイル作成", "開く", "保存" and the two text exports.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "main_window_fixture.h"
#include "mz80/Window8.h"
#include "settings/Window2.h"
#include "settings/Window4.h"
#include "tape/header.h"

using namespace main_window_test;

namespace {

const QString kInUse = QStringLiteral("そのファイルは他のアプリで使用されてます。");

// Builds a byte string from integer values, one byte per value, so values from 0x80 to 0xFF become
// single bytes. For example, raw({0x00, 0x00}) is two zero bytes and not an empty string.
std::string raw(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Only the type, name and load address vary between tests. The exec address is always 0x34/0x12
// and the first two joypad rows are fixed, so the opening tests can check that these values come
// back in the fields and the pad rows. The length is left for record() to fill in.
quenlo::Header header(int type, const std::string& name, std::uint8_t loadH, std::uint8_t loadL) {
    quenlo::Header h;
    h.FileType = type;
    h.name = name;
    h.LoadH = loadH;
    h.LoadL = loadL;
    h.ExeH = 0x34;
    h.ExeL = 0x12;
    h.joypad[0] = {true, 5, 3};
    h.joypad[1] = {false, 2, 1};
    return h;
}

// The header is taken by value, so setting its length to the body size leaves the caller's copy
// alone. The length is narrowed to 16 bits, so any body longer than 65535 bytes would wrap.
// Joining several records gives a multi-record image.
std::string record(quenlo::Header h, const std::string& body) {
    h.length = static_cast<std::uint16_t>(body.size());
    return quenlo::make_header(h) + body;
}

// 10 PRINT "A" and 20 REM A:PRINT 1, then the end marker.
const std::string kBasicBody =
    raw({0x0A, 0x00, 0x0A, 0x00, 0x85, 0x20, 0x22, 0x41, 0x22, 0x0D}) +
    raw({0x0C, 0x00, 0x14, 0x00, 0x80, 0x20, 0x41, 0x3A, 0x85, 0x20, 0x31, 0x0D}) + raw({0x00, 0x00});
// The editor text that kBasicBody must produce: one line per program line, each ending in a
// newline.
const QString kBasicListing = QStringLiteral("10 PRINT \"A\"\n20 REM A:PRINT 1\n");

// The two settings windows are reached through the instances held here. Each file dialog is
// answered from the ui_.answers queue, which must be filled before the click that opens the
// dialog.
class TapeTest : public MainWindowTest {
protected:
    // Both windows are fetched without being shown, and all five fields are emptied. The opening
    // tests compare exact field text, so nothing may be left over from earlier state.
    void SetUp() override {
        MainWindowTest::SetUp();
        m_ = Window8::instanceHidden();
        pad_ = Window2::instanceHidden();
        for (QLineEdit* f : {m_->LoadAddH, m_->LoadAddL, m_->ExeAddH, m_->ExeAddL, m_->FileName}) f->clear();
    }
    // "ファイル開く" in the MZ80 settings window, the dialog answered with `file`.
    void openTape(const QString& file) {
        // The answer is queued first because the click itself asks for it.
        ui_.answers.enqueue(file);
        QTest::mouseClick(m_->PushButton4, Qt::LeftButton);
    }
    // "ファイル作成", the dialog answered with `file` (empty: cancelled).
    void saveTape(const QString& file) {
        ui_.answers.enqueue(file);
        QTest::mouseClick(m_->PushButton3, Qt::LeftButton);
    }
    // Writes the content byte for byte into the test's temporary folder and returns the full path,
    // ready for openTape or a queued answer.
    QString writeFile(const QString& name, const std::string& content) {
        const QString p = path(name);
        writeAll(p, bytes(content));
        return p;
    }
    Window8* m_ = nullptr;
    Window2* pad_ = nullptr;
};

// --- Opening -----------------------------------------------------------------

TEST_F(TapeTest, OpeningABasicImageFillsListingTitleFieldsAndRows) {
    const QString file = writeFile(QStringLiteral("game.mzt"), record(header(2, "HELLO", 0x06, 0x48), kBasicBody));
    m_->show();
    pad_->show();
    Window4* keys = Window4::instance();
    ASSERT_TRUE(keys->isVisible());
    // This old listing and BinDATA value let the test show that the listing is replaced while
    // BinDATA is left alone.
    setListing(QStringLiteral("old"));
    w_->BinDATA = "kept";
    openTape(file);

    EXPECT_EQ(ui_.openFilters,
              QStringList{QStringLiteral("MZ80 テープ (*.mzt *.mzf *.m12);;すべてのファイル (*)")});
    EXPECT_TRUE(ui_.messages.isEmpty());
    EXPECT_EQ(listing(), kBasicListing);
    // The title is the file name with the modified placeholder. The window is not marked modified,
    // so no asterisk is shown.
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("game.mzt[*]"));
    EXPECT_FALSE(w_->isWindowModified());
    EXPECT_EQ(w_->FileType, 2);
    EXPECT_TRUE(m_->FileType[2]->isChecked());
    EXPECT_EQ(m_->FileName->text(), QStringLiteral("HELLO"));
    // Address bytes are shown in hex without leading zeros: 0x06 shows as "6" and 0x48 as "48".
    EXPECT_EQ(m_->LoadAddH->text(), QStringLiteral("6"));
    EXPECT_EQ(m_->LoadAddL->text(), QStringLiteral("48"));
    EXPECT_EQ(m_->ExeAddH->text(), QStringLiteral("34"));
    EXPECT_EQ(m_->ExeAddL->text(), QStringLiteral("12"));
    EXPECT_EQ(w_->LoadH, 0x06);
    EXPECT_EQ(w_->LoadL, 0x48);
    EXPECT_EQ(w_->ExeH, 0x34);
    EXPECT_EQ(w_->ExeL, 0x12);
    EXPECT_EQ(w_->BinDATA, "kept");  // only a record that is not BASIC sets it

    // The expected state of one pad row: whether it is in use, and its PA and PB text.
    struct Row {
        int row;
        bool use;
        const char* pa;
        const char* pb;
    };
    // Rows 0 and 1 come from header(). Row 2 is not set there, so it is expected to be unused with
    // "0" and "0".
    for (const Row& r : {Row{0, true, "5", "3"}, Row{1, false, "2", "1"}, Row{2, false, "0", "0"}}) {
        SCOPED_TRACE(r.row);
        const auto i = static_cast<std::size_t>(r.row);
        EXPECT_EQ(pad_->USE[i]->isChecked(), r.use);
        EXPECT_EQ(pad_->PA[i]->text(), QString::fromUtf8(r.pa));
        EXPECT_EQ(pad_->PB[i]->text(), QString::fromUtf8(r.pb));
    }
    EXPECT_FALSE(m_->isVisible());
    EXPECT_FALSE(pad_->isVisible());
    EXPECT_FALSE(keys->isVisible());
    // Opening also sets the editor font to the family named in the pad window's Text_Font field.
    EXPECT_EQ(w_->TextArea1->font().family(), pad_->Text_Font->text());
    EXPECT_FALSE(w_->hasUnsavedEdits());
    // The loaded listing must not be undoable, so undo cannot take the editor back to the old
    // text.
    EXPECT_FALSE(w_->TextArea1->document()->isUndoAvailable());
}

// With LoadH 0x00 and LoadL 0x12, the first line is labelled 1200 and the next 1210. Each line
// holds 16 bytes, so 20 bytes leave 4 on the last line, which has no trailing newline.
TEST_F(TapeTest, OpeningAMachineCodeImageShowsAHexListing) {
    std::string body;
    // The bytes run 0, 13, 26 and so on up to 19 * 13 = 247 (0xF7), so none of them exceeds one
    // byte.
    for (int i = 0; i < 20; ++i) body += static_cast<char>(i * 13);
    const QString file = writeFile(QStringLiteral("mc.mzt"), record(header(1, "MC", 0x00, 0x12), body));
    openTape(file);
    EXPECT_EQ(listing(), QStringLiteral("1200 00 0D 1A 27 34 41 4E 5B 68 75 82 8F 9C A9 B6 C3\n"
                                        "1210 D0 DD EA F7"));
    EXPECT_EQ(w_->BinDATA, body);
    EXPECT_EQ(w_->FileType, 1);
    EXPECT_TRUE(m_->FileType[1]->isChecked());
    EXPECT_EQ(m_->LoadAddH->text(), QStringLiteral("0"));
    EXPECT_EQ(m_->LoadAddL->text(), QStringLiteral("12"));
}

// The listings of the two BASIC records are joined in file order, and the name field ends up with
// the name of the last record read.
TEST_F(TapeTest, TwoBasicRecordsListOneAfterTheOther) {
    const std::string second = raw({0x07, 0x00, 0x1E, 0x00, 0x8F, 0x0D, 0x00, 0x00});  // 30 END
    const QString file = writeFile(QStringLiteral("two.mzt"), record(header(2, "ONE", 6, 0x48), kBasicBody) +
                                                              record(header(2, "TWO", 6, 0x48), second));
    openTape(file);
    EXPECT_EQ(listing(), kBasicListing + QStringLiteral("30 END\n"));
    EXPECT_EQ(m_->FileName->text(), QStringLiteral("TWO"));
}

// A type outside 0 to 2 stops the open and leaves the listing and title alone. The message names
// the record number and its type.
TEST_F(TapeTest, ATypeAboveTwoAbandonsTheOpenAndSaysWhy) {
    struct Case {
        const char* name;
        std::string content;
        // In the second case, the good first record has already set the fields before the bad one
        // is reached.
        const char* fileName;  // what the name field shows afterwards
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"first record", record(header(3, "BAD", 0, 0), kBasicBody), "before", "before[*]",
         "t.mzt: レコード 1 のファイルタイプ 3 は、テープのレコードの種類（0、1、2）ではありません。\r"
         "ファイルは開きませんでした。"},
        // The good record before it sets the fields; the file is not opened.
        {"second record",
         record(header(2, "GOOD", 6, 0x48), kBasicBody) + record(header(5, "BAD", 0, 0), kBasicBody), "GOOD",
         "before[*]",
         "t.mzt: レコード 2 のファイルタイプ 5 は、テープのレコードの種類（0、1、2）ではありません。\r"
         "ファイルは開きませんでした。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is reset before each case, so the second case is not affected by what the
        // first one left behind.
        m_->FileName->setText(QStringLiteral("before"));
        w_->setWindowTitle(QStringLiteral("before[*]"));
        setListing(QStringLiteral("10 REM KEEP"));
        w_->FileType = 1;
        m_->show();
        ui_.messages.clear();
        openTape(writeFile(QStringLiteral("t.mzt"), c.content));
        EXPECT_EQ(ui_.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(listing(), QStringLiteral("10 REM KEEP"));
        EXPECT_EQ(m_->FileName->text(), QString::fromUtf8(c.fileName));
        EXPECT_EQ(w_->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(m_->isVisible());
        // FileType shows the last good record read: 2 after GOOD, or the 1 set above when the
        // first record is already bad.
        EXPECT_EQ(w_->FileType, std::string(c.fileName) == "GOOD" ? 2 : 1);
    }
}

// Three files that cannot be read: 50 bytes, which is shorter than the 128-byte header; one byte
// over 16 MiB; and a file that does not exist. Each must give exactly one message beginning with
// the file name and ": ", and leave the listing and name field alone.
TEST_F(TapeTest, UnreadableImagesAreReportedAndChangeNothing) {
    const QString shortFile = writeFile(QStringLiteral("short.mzt"), std::string(50, '\x02'));
    const QString bigFile = path(QStringLiteral("big.mzt"));
    {
        QFile f(bigFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // resize() fills the file with zero bytes, so the large file never has to be built in
        // memory.
        ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1));
    }
    for (const QString& file : {shortFile, bigFile, path(QStringLiteral("missing.mzt"))}) {
        SCOPED_TRACE(file.toStdString());
        ui_.messages.clear();
        setListing(QStringLiteral("10 REM KEEP"));
        m_->FileName->setText(QStringLiteral("before"));
        openTape(file);
        ASSERT_EQ(ui_.messages.size(), 1);
        EXPECT_TRUE(ui_.messages[0].startsWith(QFileInfo(file).fileName() + QStringLiteral(": ")))
            << ui_.messages[0].toStdString();
        EXPECT_EQ(listing(), QStringLiteral("10 REM KEEP"));
        EXPECT_EQ(m_->FileName->text(), QStringLiteral("before"));
    }
}

TEST_F(TapeTest, AnImageCutInsideALineShowsWhatWasReadAndSaysWhere) {
    // The image is cut after 128 header bytes, the 10 bytes of the first line and 5 bytes of the
    // second. The first line is listed, and the message gives the byte position inside the second
    // line.
    const std::string cut = record(header(2, "CUT", 6, 0x48), kBasicBody).substr(0, 128 + 10 + 5);
    openTape(writeFile(QStringLiteral("cut.mzt"), cut));
    EXPECT_TRUE(listing().startsWith(QStringLiteral("10 PRINT \"A\"\n"))) << listing().toStdString();
    ASSERT_EQ(ui_.messages.size(), 1);
    EXPECT_TRUE(ui_.messages[0].startsWith(QStringLiteral("cut.mzt: 行レコードの途中（バイト位置 ")))
        << ui_.messages[0].toStdString();
    EXPECT_EQ(m_->FileName->text(), QStringLiteral("CUT"));
}

TEST_F(TapeTest, CancellingTheOpenDialogChangesNothing) {
    setListing(QStringLiteral("10 REM KEEP"));
    // An empty answer stands for a cancelled dialog.
    openTape(QString());
    EXPECT_EQ(listing(), QStringLiteral("10 REM KEEP"));
    EXPECT_TRUE(ui_.messages.isEmpty());
}

// Its speed is measured by the opening benchmark; here, that every line of
// a body as large as a record holds arrives in the editor.
TEST_F(TapeTest, OpeningA64KBodyShowsEveryLine) {
    std::string body;
    int lines = 0;
    // Each pass adds 7 + 22 + 2 = 31 bytes. The loop stops at 2113 lines (65503 bytes), and the
    // end marker brings the body to 65505 bytes, which still fits the record's 16-bit length.
    // Every line has the same content, so one search string counts them all.
    while (body.size() < 64 * 1024 - 40) {
        body += raw({0x1F, 0x00, 0x0A, 0x00, 0x85, 0x20, 0x22});
        body += "HELLO WORLD 0123456789";
        body += raw({0x22, 0x0D});
        ++lines;
    }
    body += raw({0x00, 0x00});
    const QString file = writeFile(QStringLiteral("big.mzt"), record(header(2, "BIG", 6, 0x48), body));
    openTape(file);
    // Pending events are processed before the listing is read, so any work that the open posted to
    // the event loop has already run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui_.messages.isEmpty());
    EXPECT_EQ(listing().count(QStringLiteral("10 PRINT \"HELLO WORLD 0123456789\"")), lines);
}

// --- Saving ------------------------------------------------------------------

TEST_F(TapeTest, SavingABasicListingWritesHeaderAndBody) {
    setListing(QStringLiteral("10 PRINT \"A\"\n20 REM A:PRINT 1\n"));
    w_->FileType = 2;
    m_->FileName->setText(QStringLiteral("HELLO"));
    m_->LoadAddH->setText(QStringLiteral("12"));  // a BASIC image ignores these
    m_->LoadAddL->setText(QStringLiteral("34"));
    m_->ExeAddH->setText(QStringLiteral("34"));
    m_->ExeAddL->setText(QStringLiteral("12"));
    // The pad rows are taken from the same joypad as the expected header, so the whole record can
    // be compared byte for byte.
    pad_->set_rows_from_header(header(2, "", 0, 0).joypad);
    const QString file = path(QStringLiteral("out.mzt"));
    saveTape(file);

    EXPECT_TRUE(ui_.messages.isEmpty());
    EXPECT_EQ(ui_.saveFilters,
              QStringList{QStringLiteral("MZ80 テープ (*.mzt *.mzf *.m12);;すべてのファイル (*)")});
    // The name offered in the save dialog is the text of the name field.
    EXPECT_EQ(ui_.proposed, QStringList{QStringLiteral("HELLO")});
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("out.mzt[*]"));
    EXPECT_EQ(w_->statusBar()->currentMessage(), QStringLiteral("out.mzt を保存しました"));
    const QByteArray written = readAll(file);
    EXPECT_EQ(written, bytes(record(header(2, "HELLO", 0x06, 0x48), kBasicBody)));
    // The header is 128 bytes, followed directly by the body.
    ASSERT_EQ(written.size(), 128 + static_cast<qsizetype>(kBasicBody.size()));
    // The load address sits at offsets 0x14 and 0x15 of the header.
    EXPECT_EQ(static_cast<unsigned char>(written[0x14]), 0x06);
    EXPECT_EQ(static_cast<unsigned char>(written[0x15]), 0x48);
    EXPECT_EQ(static_cast<unsigned char>(written[0x20]), 0xB5);
    EXPECT_EQ(static_cast<unsigned char>(written[0x21]), 0x12);
    EXPECT_EQ(m_->LoadAddH->text(), QStringLiteral("12"));  // the fields stay as they are
    EXPECT_FALSE(w_->hasUnsavedEdits());

    // And back: the image opens as the same listing.
    setListing(QString());
    // The saved image is reopened as the round-trip check.
    openTape(file);
    EXPECT_EQ(listing(), QStringLiteral("10 PRINT \"A\"\n20 REM A:PRINT 1\n"));
}

// The BASIC load address is set to 0x06/0x48 before the dialog is answered, so it changes even
// when nothing is saved.
TEST_F(TapeTest, CancelledSaveStillSetsTheBasicLoadAddress) {
    setListing(QStringLiteral("10 END"));
    w_->FileType = 2;
    w_->LoadH = 0;
    w_->LoadL = 0;
    m_->FileName->setText(QStringLiteral("GAME"));
    saveTape(QString());
    EXPECT_EQ(ui_.proposed, QStringList{QStringLiteral("GAME")});
    EXPECT_EQ(w_->LoadH, 0x06);
    EXPECT_EQ(w_->LoadL, 0x48);
    EXPECT_TRUE(ui_.messages.isEmpty());
    // No file whose name contains GAME may appear in the temporary folder.
    EXPECT_TRUE(QDir(temp_.path()).entryList(QDir::Files).filter(QStringLiteral("GAME")).isEmpty());
}

// For type 1, the editor text is not written. BinDATA is saved as the body, and the load and exec
// addresses are taken from the fields.
TEST_F(TapeTest, SavingMachineCodeWritesBinDataAtTheFieldsAddress) {
    setListing(QStringLiteral("this listing is not read"));
    w_->FileType = 1;
    w_->BinDATA = raw({0x3E, 0x01, 0xC9});
    m_->FileName->setText(QStringLiteral("MC"));
    m_->LoadAddH->setText(QStringLiteral("00"));
    m_->LoadAddL->setText(QStringLiteral("12"));
    m_->ExeAddH->setText(QStringLiteral("00"));
    m_->ExeAddL->setText(QStringLiteral("12"));
    // With the pad rows cleared, the expected header also carries an empty JoyPad.
    pad_->set_rows_from_header(quenlo::JoyPad{});
    const QString file = path(QStringLiteral("mc.mzt"));
    saveTape(file);
    quenlo::Header h = header(1, "MC", 0x00, 0x12);
    h.ExeH = 0x00;
    h.ExeL = 0x12;
    h.joypad = quenlo::JoyPad{};
    EXPECT_EQ(readAll(file), bytes(record(h, w_->BinDATA)));
}

// Two causes of refusal: a character with no MZ80 code, reported with its list line and line
// number, and a path inside a folder that does not exist. In both cases no file may appear.
TEST_F(TapeTest, SaveRefusalsAreReportedAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* listing;
        bool goodFolder;
        const char* messageStart;
    };
    const Case cases[] = {
        {"a character with no MZ80 code", "10 PRINT \"A\"\n20 PRINT \"本\"", true, "リストの 2 行目（行番号 20）: 文字「本」には MZ80 の文字コードがありません。"},
        {"a folder that does not exist", "10 END", false, "そのファイルは他のアプリで使用されてます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.messages.clear();
        // Leftover answers are dropped, so that only this case's path answers this save.
        ui_.answers.clear();
        w_->FileType = 2;
        setListing(QString::fromUtf8(c.listing));
        const QString file = c.goodFolder ? path(QStringLiteral("refused.mzt"))
                                          : path(QStringLiteral("no/such/folder/refused.mzt"));
        saveTape(file);
        ASSERT_EQ(ui_.messages.size(), 1);
        EXPECT_TRUE(ui_.messages[0].startsWith(QString::fromUtf8(c.messageStart))) << ui_.messages[0].toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
    // The last case leaves the fixed in-use message as the final message.
    EXPECT_EQ(ui_.messages.last(), kInUse);
}

// --- Text files --------------------------------------------------------------

TEST_F(TapeTest, TextImportReadsUtf8ShiftJisOrShowsInvalidBytes) {
    struct Case {
        const char* fileName;
        std::string content;
        const char* shown;
        const char* documentName;
        const char* status;
    };
    const Case cases[] = {
        {"prog.bas.txt", "10 PRINT \"\xE3\x81\x82\"\r\n20 END\r\n", "10 PRINT \"あ\"\n20 END\n", "prog", "UTF-8"},
        {"sjis.txt", "10 PRINT \"\x82\xA0\xB1\"\r20 END", "10 PRINT \"あｱ\"\n20 END", "sjis", "Shift_JIS"},
        {".hidden", "A\xFF\xFE" "B\x80", "A\uFFFD\uFFFDB\uFFFD", "", "U+FFFD"},
        {"README", "", "", "README", "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        setListing(QStringLiteral("old"));
        QFont font = w_->TextArea1->font();
        font.setPointSize(31);
        w_->TextArea1->setFont(font);
        ui_.answers.enqueue(writeFile(QString::fromUtf8(c.fileName), c.content));
        // PushButton1 is the text import.
        QTest::mouseClick(w_->PushButton1, Qt::LeftButton);
        EXPECT_TRUE(ui_.messages.isEmpty());
        EXPECT_EQ(listing(), QString::fromUtf8(c.shown));
        EXPECT_EQ(m_->FileName->text(), QString::fromUtf8(c.documentName));
        EXPECT_TRUE(w_->statusBar()->currentMessage().contains(QString::fromUtf8(c.status)))
            << w_->statusBar()->currentMessage().toStdString();
        EXPECT_EQ(w_->TextArea1->font().family(), pad_->Text_Font->text());
        EXPECT_EQ(w_->TextArea1->font().pointSize(), pad_->Text_Size->text().toInt());
        EXPECT_FALSE(w_->hasUnsavedEdits());
    }
}

// A missing file is passed over without a message. A folder gives the "Error accessing file."
// message. In neither case do the listing or the name field change.
TEST_F(TapeTest, TextImportFailures) {
    setListing(QStringLiteral("10 REM KEEP"));
    m_->FileName->setText(QStringLiteral("before"));
    // A file that does not exist: nothing happens.
    ui_.answers.enqueue(path(QStringLiteral("missing.txt")));
    QTest::mouseClick(w_->PushButton1, Qt::LeftButton);
    EXPECT_TRUE(ui_.messages.isEmpty());
    // A folder cannot be read.
    ui_.answers.enqueue(temp_.path());
    QTest::mouseClick(w_->PushButton1, Qt::LeftButton);
    EXPECT_EQ(ui_.messages, QStringList{QStringLiteral("Error accessing file.")});
    EXPECT_EQ(listing(), QStringLiteral("10 REM KEEP"));
    EXPECT_EQ(m_->FileName->text(), QStringLiteral("before"));
}

// Text saved from a tape image gets LF line breaks. Imported text is written back with the breaks
// it had. Typed text is written as UTF-8 and gets no break after its last line.
TEST_F(TapeTest, TextSaveWritesTheListingWithTheLineBreaksItCameWith) {
    struct Case {
        const char* name;
        std::string source;  // a tape image or a text file; empty: typed
        bool tape;
        QString typed;
        std::string written;
    };
    const Case cases[] = {
        // Lines that Linux tools read as lines.
        {"from a tape image: LF", record(header(2, "HELLO", 6, 0x48), kBasicBody), true, {},
         "10 PRINT \"A\"\n20 REM A:PRINT 1\n"},
        {"imported CR comes back unchanged", "10 A=1\r20 END\r", false, {}, "10 A=1\r20 END\r"},
        {"imported CR LF comes back unchanged", "10 A=1\r\n20 END\r\n", false, {}, "10 A=1\r\n20 END\r\n"},
        {"imported LF comes back unchanged", "10 A=1\n20 END", false, {}, "10 A=1\n20 END"},
        {"typed, no break after the last line", {}, false, QStringLiteral("10 END\n20 \u25CB"),
         "10 END\n20 \xE2\x97\x8B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tape) {
            openTape(writeFile(QStringLiteral("in.mzt"), c.source));
        } else if (!c.source.empty()) {
            ui_.answers.enqueue(writeFile(QStringLiteral("in.txt"), c.source));
            QTest::mouseClick(w_->PushButton1, Qt::LeftButton);
        } else {
            // A new main window is taken, so the typed case starts with no tape or imported file
            // behind its listing.
            closeMainWindow();
            w_ = Window1::instance();
            setListing(c.typed);
        }
        m_->FileName->setText(QStringLiteral("GAME"));
        ui_.proposed.clear();
        const QString out = path(QStringLiteral("out.txt"));
        ui_.answers.enqueue(out);
        QTest::mouseClick(w_->PushButton2, Qt::LeftButton);
        // The offered name is the name field with ".txt" added.
        EXPECT_EQ(ui_.proposed, QStringList{QStringLiteral("GAME.txt")});
        EXPECT_EQ(readAll(out), bytes(c.written));
        EXPECT_TRUE(ui_.messages.isEmpty());
    }
}

// Characters from the chr table are written as their code in braces, while plain ASCII such as ^
// is written as it is. The path answered has no extension, and the file is written under exactly
// that name.
TEST_F(TapeTest, AsciiSaveEscapesTheSpecialCharacters) {
    // Code 0xB1 is a half-width katakana, 0xC1 a graphic; ^ (0x5E) stays.
    const QString text = QStringLiteral("10 PRINT \"%1%2^A\"")
                             .arg(QString::fromStdString(w_->chr[0xB1]), QString::fromStdString(w_->chr[0xC1]));
    setListing(text);
    m_->FileName->setText(QStringLiteral("GAME"));
    const QString out = path(QStringLiteral("GAME"));
    ui_.answers.enqueue(out);
    App::current()->menus()->FileSaveAs->trigger();
    EXPECT_EQ(ui_.proposed, QStringList{QStringLiteral("GAME.txt")});
    EXPECT_EQ(ui_.saveFilters, QStringList{QStringLiteral("テキスト (*.txt *.bas);;すべてのファイル (*)")});
    EXPECT_EQ(readAll(out), QByteArray("10 PRINT \"{B1}{C1}^A\""));
    EXPECT_EQ(listing(), text);  // the editor keeps its characters

    // Cancelled: nothing written. An unwritable place: the fixed message.
    QFile::remove(out);
    // No answer is queued here, so the dialog returns nothing and no file is created.
    App::current()->menus()->FileSaveAs->trigger();
    EXPECT_FALSE(QFile::exists(out));
    ui_.answers.enqueue(path(QStringLiteral("no/such/folder/x")));
    App::current()->menus()->FileSaveAs->trigger();
    EXPECT_EQ(ui_.messages, QStringList{kInUse});
}

}  // namespace
