// The windows on the inputs the review found: a program followed by an
// archive's pad byte, a listing with no code for a character exported as
// ASCII, and escapes read back when a tape image is made.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "main_window_fixture.h"
#include "mz80/Window8.h"
#include "tape/header.h"

using namespace main_window_test;

namespace {

class ListingExchange : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_ = Window8::instanceHidden();
        m_->FileName->setText(QStringLiteral("GAME"));
    }
    Window8* m_ = nullptr;
};

// 10 PRINT "A" behind a BASIC header.
std::string printA() {
    quenlo::Header h;
    h.name = "GAME";
    return quenlo::make_header(h) + std::string("\x0A\x00\x0A\x00\x85\x20\x22\x41\x22\x0D\x00\x00", 12);
}

}  // namespace

TEST_F(ListingExchange, AProgramFollowedByAPadByteOpensWithANote) {
    const QString file = path(QStringLiteral("GAME.mzt"));
    writeAll(file, bytes(printA() + "\x1A"));
    setListing(QStringLiteral("old"));
    ui_.answers.enqueue(file);
    QTest::mouseClick(m_->PushButton4, Qt::LeftButton);
    EXPECT_EQ(listing(), QStringLiteral("10 PRINT \"A\"\n"));
    ASSERT_EQ(ui_.messages.size(), 1);
    EXPECT_TRUE(ui_.messages[0].startsWith(QStringLiteral("GAME.mzt"))) << ui_.messages[0].toStdString();
    EXPECT_TRUE(ui_.messages[0].contains(QStringLiteral("140"))) << ui_.messages[0].toStdString();

    // A whole record of an unknown type after it still abandons the open.
    writeAll(file, bytes(printA() + std::string(128, '\x1A')));
    setListing(QStringLiteral("old"));
    ui_.messages.clear();
    ui_.answers.enqueue(file);
    QTest::mouseClick(m_->PushButton4, Qt::LeftButton);
    EXPECT_EQ(listing(), QStringLiteral("old"));
    EXPECT_EQ(ui_.messages.size(), 1);
}

TEST_F(ListingExchange, AsciiSaveRefusesACharacterWithoutCodeAndNamesIt) {
    setListing(QStringLiteral("10 END\n20 PRINT \"本\""));
    App::current()->menus()->FileSaveAs->trigger();
    EXPECT_TRUE(ui_.saveFilters.isEmpty());  // no dialog: nothing could be written
    ASSERT_EQ(ui_.messages.size(), 1);
    EXPECT_TRUE(ui_.messages[0].contains(QStringLiteral("本"))) << ui_.messages[0].toStdString();
}

TEST_F(ListingExchange, EscapesInTheListingAreReadBackWhenTheTapeIsMade) {
    struct Case {
        const char* listing;
        QString as_characters;
    };
    const Case cases[] = {
        {"10 PRINT \"{91}{C1}\"", QStringLiteral("10 PRINT \"ｱ▐\"")},
        {"10 A=2{5E}3*{FF}", QStringLiteral("10 A=2↑3*π")},
        {"10 A=&HC7:DATA {C7}", QStringLiteral("10 A=&HC7:DATA &hc7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        const QString escaped = path(QStringLiteral("escaped.mzt"));
        const QString plain = path(QStringLiteral("plain.mzt"));
        w_->FileType = 2;
        setListing(QString::fromUtf8(c.listing));
        ui_.answers.enqueue(escaped);
        QTest::mouseClick(m_->PushButton3, Qt::LeftButton);
        setListing(c.as_characters);
        ui_.answers.enqueue(plain);
        QTest::mouseClick(m_->PushButton3, Qt::LeftButton);
        EXPECT_TRUE(ui_.messages.isEmpty()) << ui_.messages.join(QStringLiteral(" / ")).toStdString();
        EXPECT_FALSE(readAll(plain).isEmpty());
        EXPECT_EQ(readAll(escaped), readAll(plain));
    }
}
