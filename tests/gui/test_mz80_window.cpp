// The MZ80 settings window: file type and address bindings, the machine-code
// tool's three outcomes, and the checksum window.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTest>

#include "main_window_fixture.h"
#include "mz80/Window5.h"
#include "mz80/Window8.h"

using namespace main_window_test;

namespace {

// Fixture for the MZ80 window tests. instance() gives the window, and its two load fields, two
// execution fields and the file name are emptied, so no earlier test's values carry over.
class Mz80Test : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_ = Window8::instance();
        for (QLineEdit* f : {m_->LoadAddH, m_->LoadAddL, m_->ExeAddH, m_->ExeAddL, m_->FileName}) f->clear();
    }
    // Closes any checksum window first. The MZ80 window is only hidden; the same object serves the
    // next test.
    void TearDown() override {
        if (Window5* sums = Window5::existing()) sums->close();
        m_->hide();
        MainWindowTest::TearDown();
    }
    Window8* m_ = nullptr;
};

// Runs before any other test of this program, while the window is new.
TEST(Mz80Startup, NoFileTypeIsSelectedWhileTheDocumentIsBasic) {
    // Skips when an earlier test has already created the window, because this test needs the one
    // that start-up makes.
    if (Window8::existing()) GTEST_SKIP() << "needs the window that start-up creates";
    ScriptedUi scripted;
    UiSeam* previous = &ui();
    // Starts the main window under a local ScriptedUi. The previous UI is restored at the end.
    setUi(&scripted);
    Window1* w = Window1::instance();
    Window8* m = Window8::existing();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->isVisible());
    // A new document is of type 2 (BASIC), yet none of the three radio buttons is checked.
    EXPECT_EQ(w->FileType, 2);
    for (QRadioButton* radio : m->FileType) EXPECT_FALSE(radio->isChecked());
    closeMainWindow();
    setUi(previous);
}

TEST_F(Mz80Test, ControlsCarryTheirNamesAndCaptions) {
    EXPECT_EQ(m_->windowTitle(), QStringLiteral("MZ80設定"));
    // There is no close button in the title bar; PushButton5 is the way to close the window.
    EXPECT_FALSE(m_->windowFlags() & Qt::WindowCloseButtonHint);
    struct Row {
        const char* name;
        const char* caption;
        QPoint topLeft;
    };
    const Row buttons[] = {
        {"PushButton1", "機械語作成", {20, 125}}, {"PushButton2", "チェックサム", {20, 156}},
        {"PushButton4", "ファイル開く", {20, 201}}, {"PushButton3", "ファイル作成", {20, 233}},
        {"PushButton5", "閉じる", {175, 233}},
    };
    for (const Row& row : buttons) {
        auto* b = m_->findChild<QPushButton*>(QString::fromUtf8(row.name));
        ASSERT_NE(b, nullptr) << row.name;
        EXPECT_EQ(b->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(b->pos(), row.topLeft) << row.name;
    }
    const Row labels[] = {
        {"Label1", "ロード先アドレス", {162, 14}}, {"Label2", "実行アドレス", {162, 80}},
        {"Label3", "ファイル名", {162, 156}},
    };
    for (const Row& row : labels) {
        auto* l = m_->findChild<QLabel*>(QString::fromUtf8(row.name));
        ASSERT_NE(l, nullptr) << row.name;
        EXPECT_EQ(l->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(l->pos(), row.topLeft) << row.name;
    }
    // Fields are checked for position only; their caption entries are left empty.
    const Row fields[] = {{"LoadAddH", "", {162, 46}}, {"LoadAddL", "", {212, 46}}, {"ExeAddH", "", {162, 112}},
                          {"ExeAddL", "", {212, 112}}, {"FileName", "", {147, 189}}};
    for (const Row& row : fields) {
        auto* f = m_->findChild<QLineEdit*>(QString::fromUtf8(row.name));
        ASSERT_NE(f, nullptr) << row.name;
        EXPECT_EQ(f->pos(), row.topLeft) << row.name;
    }
    auto* group = m_->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("ファイル型"));
    const char* captions[] = {"バイナリ", "機械語", "BASIC"};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* radio = m_->FileType[static_cast<std::size_t>(i)];
        EXPECT_EQ(radio->text(), QString::fromUtf8(captions[i]));
        // Radio i sits at (24, 30 + 30i) in window coordinates; for example, BASIC sits at (24,
        // 90). All three belong to GroupBox1.
        EXPECT_EQ(radio->mapTo(m_, QPoint(0, 0)), QPoint(24, 30 + 30 * i));
        EXPECT_EQ(radio->parentWidget(), group);
    }
}

TEST_F(Mz80Test, RadioButtonsSetTheDocumentsFileType) {
    // The final 0 checks the move back from BASIC to the first button.
    for (int i : {0, 1, 2, 0}) {
        QRadioButton* radio = m_->FileType[static_cast<std::size_t>(i)];
        // The click goes 5 pixels from the left edge at mid-height, near the left end of the
        // button, not at its centre.
        QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(5, radio->height() / 2));
        EXPECT_TRUE(radio->isChecked());
        EXPECT_EQ(w_->FileType, i);
    }
}

TEST_F(Mz80Test, AddressFieldsKeepTheDocumentBytes) {
    struct Case {
        const char* typed;
        std::uint8_t stored;
    };
    // The text is read as hexadecimal and the byte keeps its low two digits: "1FF" gives FF.
    // Reading stops at the first non-hex character: "3EZ" gives 3E. "ZZ", " 12" and "" all give
    // 00, since their first character is already not a hex digit.
    const Case cases[] = {{"12", 0x12}, {"00", 0x00}, {"1FF", 0xFF}, {"3EZ", 0x3E}, {"ab", 0xAB},
                          {"ZZ", 0x00}, {" 12", 0x00}, {"", 0x00},   {"fe", 0xFE}};
    struct Field {
        QLineEdit* field;
        std::uint8_t& byte;
    };
    const Field bound[] = {{m_->LoadAddH, w_->LoadH}, {m_->LoadAddL, w_->LoadL},
                           {m_->ExeAddH, w_->ExeH}, {m_->ExeAddL, w_->ExeL}};
    for (const Field& f : bound) {
        for (const Case& c : cases) {
            SCOPED_TRACE(f.field->objectName().toStdString() + " \"" + c.typed + "\"");
            f.field->setText(QStringLiteral("77"));
            f.field->selectAll();
            // Each case starts from "77" selected and the byte at 0x55. A stored 0x00 therefore
            // proves the field wrote it, rather than left the byte alone.
            f.byte = 0x55;
            // Typing replaces the selection; nothing typed, Backspace removes it.
            if (*c.typed) {
                QTest::keyClicks(f.field, QString::fromUtf8(c.typed));
            } else {
                // keyClicks cannot send nothing, so the empty case deletes the selection with
                // Backspace instead.
                QTest::keyClick(f.field, Qt::Key_Backspace);
            }
            EXPECT_EQ(f.field->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(f.byte, c.stored);
        }
    }
    // Set by the program, too.
    m_->LoadAddL->setText(QStringLiteral("48"));
    // Text set by code updates the byte too, not only typing.
    EXPECT_EQ(w_->LoadL, 0x48);
    EXPECT_TRUE(ui_.messages.isEmpty());
}

TEST_F(Mz80Test, CloseButtonOnlyHides) {
    QTest::mouseClick(m_->PushButton5, Qt::LeftButton);
    EXPECT_FALSE(m_->isVisible());
    // The window is only hidden; existing() still returns the same object.
    EXPECT_EQ(Window8::existing(), m_);
}

// --- Machine code ------------------------------------------------------------

TEST_F(Mz80Test, AssemblyOfTheExampleListing) {
    setListing(QStringLiteral("1200 3E 01 C9\n1203 21 00 d0 :remark"));
    // "old" shows that assembly replaces BinDATA rather than appending to it.
    w_->BinDATA = "old";
    QTest::mouseClick(m_->PushButton1, Qt::LeftButton);
    EXPECT_EQ(ui_.messages, QStringList{QStringLiteral("機械語作成終了しました")});
    // The bytes of both lines, in order; everything after the colon is dropped.
    EXPECT_EQ(w_->BinDATA, std::string("\x3E\x01\xC9\x21\x00\xD0", 6));
    EXPECT_EQ(m_->LoadAddH->text(), QStringLiteral("00"));
    // The address 1200 puts 00 into LoadAddH and 12 into LoadAddL. The checksum window reads them
    // back as LoadAddL * 256 + LoadAddH.
    EXPECT_EQ(m_->LoadAddL->text(), QStringLiteral("12"));
    EXPECT_EQ(w_->LoadH, 0x00);
    EXPECT_EQ(w_->LoadL, 0x12);
    EXPECT_EQ(w_->FileType, 1);
    EXPECT_TRUE(m_->FileType[1]->isChecked());
    // Each line is written back in uppercase hex, followed by the low byte of its sum. For the
    // first line, 3E + 01 + C9 = 108, shown as 08. For the second, 21 + 00 + D0 = F1.
    EXPECT_EQ(listing(), QStringLiteral("1200 3E 01 C9: 08\n1203 21 00 D0 : F1\n"));
    // The written-back listing is an undoable edit.
    w_->TextArea1->undo();
    // A single undo restores the listing exactly as it was typed.
    EXPECT_EQ(listing(), QStringLiteral("1200 3E 01 C9\n1203 21 00 d0 :remark"));
}

// Each refusal gives one message and leaves the type, the bytes and the listing unchanged. The
// load fields are filled whenever the first line's address could be read, even though a later
// check fails.
TEST_F(Mz80Test, AssemblyRefusesWhatItCannotPlaceAndSaysWhere) {
    struct Case {
        const char* listing;
        const char* message;
        const char* loadH;
        const char* loadL;
    };
    const Case cases[] = {
        {"", "テキストエリアにアドレスと機械語を\r入力してください", "", ""},
        {"1200 3E 100", "FFより大きい数字があります\r1200 100", "00", "12"},
        {"1200 3E 01 C9\n1203 G9", "2行目: アドレス1203の「G9」は1桁か2桁の16進数ではありません", "00", "12"},
        {"1200 3E,01", "1行目: アドレス1200の「3E,01」は1桁か2桁の16進数ではありません", "00", "12"},
        {"1200: 3E 01 C9", "1行目: アドレス1200の後にコロンがあります。コロンから後は読まれないので、コロンを消してください",
         "00", "12"},
        {"1200 00\n1300 01", "2行目: アドレス1300では前の行との間にすき間ができます。この行は1201から始めてください",
         "00", "12"},
        {"1200 00 01\n1201 02", "2行目: アドレス1201は前の行と重なっています。この行は1202から始めてください", "00",
         "12"},
        {"G200 00", "1行目: アドレス「G200」は1桁から4桁の16進数ではありません", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        ui_.messages.clear();
        m_->LoadAddH->clear();
        m_->LoadAddL->clear();
        w_->FileType = 2;
        // Type 2 and "keep" are set so that any change made by a refused assembly would show.
        w_->BinDATA = "keep";
        setListing(QString::fromUtf8(c.listing));
        QTest::mouseClick(m_->PushButton1, Qt::LeftButton);
        EXPECT_EQ(ui_.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(m_->LoadAddH->text(), QString::fromUtf8(c.loadH));
        EXPECT_EQ(m_->LoadAddL->text(), QString::fromUtf8(c.loadL));
        EXPECT_EQ(w_->FileType, 2);
        EXPECT_EQ(w_->BinDATA, "keep");
        EXPECT_EQ(listing(), QString::fromUtf8(c.listing));
    }
}

// Sums are shown in blocks of at most 0x80 bytes. For 200 bytes at 1200: 1200 to 127F holds 128
// bytes, so its sum is 0080, and the remaining 72 bytes fill 1280 to 12C7, sum 0048. At FFC0 the
// end wraps to 003F. An empty BinDATA shows nothing.
TEST_F(Mz80Test, ChecksumWindowListsTheBlockSums) {
    struct Case {
        int count;
        const char* loadH;
        const char* loadL;
        const char* shown;
    };
    // Bytes are all 01, so a block's sum is its length.
    const Case cases[] = {
        {200, "00", "12", "1200 - 127F = 0080\n1280 - 12C7 = 0048"},
        {128, "C0", "FF", "FFC0 - 003F = 0080\n"},
        {129, "0", "10", "1000 - 107F = 0080\n1080 - 1080 = 0001"},
        {0, "00", "12", ""},
        {1, "1FF", "0", "01FF - 01FF = 0001"},  // taken whole, not cut to a byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        w_->BinDATA = std::string(static_cast<std::size_t>(c.count), '\x01');
        // The address is built from the whole texts, not from the stored bytes. "0" * 256 + "1FF"
        // gives 01FF, even though LoadH itself holds FF.
        m_->LoadAddH->setText(QString::fromUtf8(c.loadH));
        m_->LoadAddL->setText(QString::fromUtf8(c.loadL));
        QTest::mouseClick(m_->PushButton2, Qt::LeftButton);
        Window5* sums = Window5::existing();
        ASSERT_NE(sums, nullptr);
        EXPECT_TRUE(sums->isVisible());
        EXPECT_EQ(sums->windowTitle(), QStringLiteral("チェックサム"));
        EXPECT_EQ(sums->TextArea1->toPlainText(), QString::fromUtf8(c.shown));
    }
    Window5* sums = Window5::existing();
    EXPECT_EQ(sums->height(), 552);
    EXPECT_GE(sums->width(), 160);
    // The text area fills the whole window, in Monaco 12.
    EXPECT_EQ(sums->TextArea1->geometry(), sums->rect());
    EXPECT_EQ(sums->TextArea1->font().pointSize(), 12);
    EXPECT_EQ(sums->TextArea1->font().family(), QStringLiteral("Monaco"));
    // A whole line fits beside the scroll bar.
    const int line = sums->TextArea1->fontMetrics().horizontalAdvance(QStringLiteral("1200 - 127F = 7F80"));
    const int margin = static_cast<int>(sums->TextArea1->document()->documentMargin());
    EXPECT_LE(line + 2 * margin, sums->TextArea1->viewport()->width());
    // One instance; after a close the next checksum makes a new one.
    QTest::mouseClick(m_->PushButton2, Qt::LeftButton);
    // A second click reuses the window that is already open.
    EXPECT_EQ(Window5::existing(), sums);
    sums->close();
    // Closing deletes the window through a posted DeferredDelete event. Delivering it by hand lets
    // existing() report nullptr; the next click then makes a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window5::existing(), nullptr);
    QTest::mouseClick(m_->PushButton2, Qt::LeftButton);
    ASSERT_NE(Window5::existing(), nullptr);
    EXPECT_TRUE(ui_.messages.isEmpty());
}

// Hex4 gives four uppercase digits, padded with zeros, and drops any higher digits: 0x12345 gives
// "2345".
TEST_F(Mz80Test, Hex4KeepsTheLastFourDigits) {
    EXPECT_EQ(m_->Hex4(0), QStringLiteral("0000"));
    EXPECT_EQ(m_->Hex4(0x1200), QStringLiteral("1200"));
    EXPECT_EQ(m_->Hex4(0x12345), QStringLiteral("2345"));
}

}  // namespace

namespace {

// An open checksum window is refreshed after each successful assembly, without needing another
// checksum click.
TEST_F(Mz80Test, AnOpenChecksumWindowShowsTheNewBytesAfterEachAssembly) {
    setListing(QStringLiteral("1200 01 01 01"));
    m_->show();
    QTest::mouseClick(m_->PushButton1, Qt::LeftButton);
    QTest::mouseClick(m_->PushButton2, Qt::LeftButton);
    Window5* sums = Window5::existing();
    ASSERT_NE(sums, nullptr);
    // Three bytes of 01 give the sum 0003.
    EXPECT_EQ(sums->TextArea1->toPlainText(), QStringLiteral("1200 - 1202 = 0003"));
    setListing(QStringLiteral("1300 02 02"));
    QTest::mouseClick(m_->PushButton1, Qt::LeftButton);
    EXPECT_EQ(Window5::existing(), sums);
    // The same window now shows the new block: two bytes of 02 give 0004.
    EXPECT_EQ(sums->TextArea1->toPlainText(), QStringLiteral("1300 - 1301 = 0004"));
    // A refused assembly changes no bytes and no sums.
    setListing(QStringLiteral("1400 1FF"));
    QTest::mouseClick(m_->PushButton1, Qt::LeftButton);
    EXPECT_EQ(sums->TextArea1->toPlainText(), QStringLiteral("1300 - 1301 = 0004"));
}

}  // namespace
