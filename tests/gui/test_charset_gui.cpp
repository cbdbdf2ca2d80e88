// The two character sets through the windows: opening European and Japanese
// programs, saving them back unchanged, the chosen set in the settings
// window and the preferences file, and the palette of each set.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "app/FileFlows.h"
#include "main_window_fixture.h"
#include "tape/header.h"
#include "mz80/Window8.h"
#include "settings/Window2.h"
#include "settings/Pictures.h"
#include "settings/Window3.h"

using namespace main_window_test;

namespace {

class CharsetWindows : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_ = Window8::instanceHidden();
        // The settings window lives for the whole run: each test starts automatic.
        Window2::instanceHidden()->set_charset_choice(QStringLiteral("auto"));
        w_->set_charset(quenlo::CharSet::Japanese);
        Pictures::setResourceFolder(QStringLiteral(QUENLO_SOURCE_DIR "/resources"));
    }
    void TearDown() override {
        delete Window3::existing();
        Pictures::setResourceFolder(QString());
        MainWindowTest::TearDown();
    }
    void openTape(const QString& file) {
        ui_.answers.enqueue(file);
        QTest::mouseClick(m_->PushButton4, Qt::LeftButton);
    }
    void saveTape(const QString& file) {
        ui_.answers.enqueue(file);
        QTest::mouseClick(m_->PushButton3, Qt::LeftButton);
    }
    void chooseCharset(const QString& word) {
        QComboBox* box = Window2::instanceHidden()->CharSetBox;
        box->setCurrentIndex(box->findData(word));
        emit box->activated(box->currentIndex());
    }
    static QString fixture(const QString& name) {
        return QStringLiteral(QUENLO_TEST_DATA "/charset/") + name;
    }
    Window8* m_ = nullptr;
};

// "ファイル開く" then "ファイル作成" without an edit writes the same file.
TEST_F(CharsetWindows, EveryProgramSavedUneditedIsTheSameFile) {
    const QStringList tapes = QDir(fixture(QString())).entryList({QStringLiteral("*.mzt")});
    ASSERT_GE(tapes.size(), 22);
    for (const QString& tape : tapes) {
        openTape(fixture(tape));
        const QString copy = path(QStringLiteral("copy.mzt"));
        saveTape(copy);
        EXPECT_TRUE(readAll(copy) == readAll(fixture(tape))) << tape.toStdString();
        const QString expected = QString::fromUtf8(readAll(fixture(QString(tape).replace(".mzt", ".listing"))));
        EXPECT_EQ(listing(), QString(expected).replace(QLatin1Char('\r'), QLatin1Char('\n'))) << tape.toStdString();
    }
    EXPECT_TRUE(ui_.messages.isEmpty()) << ui_.messages.join(u'\n').toStdString();
}

TEST_F(CharsetWindows, TheOpenedSetIsShownAndEditsAreWrittenInIt) {
    openTape(fixture(QStringLiteral("eu_duck_shoot.mzt")));
    EXPECT_TRUE(w_->statusBar()->currentMessage().contains(QStringLiteral("ヨーロッパ版")))
        << w_->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(w_->statusBar()->currentMessage().contains(QStringLiteral("自動判定")));
    EXPECT_EQ(m_->FileName->text(), QStringLiteral("Duck Shoot"));
    // A new name is stored as codes of the set; the rest of the header stays.
    m_->FileName->setText(QStringLiteral("Duck Hunt"));
    setListing(QStringLiteral("10 print \"Bang\"\n"));
    const QString copy = path(QStringLiteral("hunt.mzt"));
    saveTape(copy);
    const QByteArray original = readAll(fixture(QStringLiteral("eu_duck_shoot.mzt")));
    const QByteArray saved = readAll(copy);
    ASSERT_GE(saved.size(), 128);
    EXPECT_EQ(saved.mid(1, 10), QByteArray("\x44\xA5\x9F\xA9\x20\x48\xA5\xB0\x96\x0D", 10));
    EXPECT_EQ(saved.mid(0x18, 128 - 0x18), original.mid(0x18, 128 - 0x18));
    EXPECT_EQ(saved.mid(128 + 4, 8), QByteArray("\x85\x20\x22\x42\xA1\xB0\x97\x22", 8));

    openTape(fixture(QStringLiteral("ja_game.mzt")));
    EXPECT_TRUE(w_->statusBar()->currentMessage().contains(QStringLiteral("日本語版")));
}

TEST_F(CharsetWindows, TheChosenSetIsKeptInTheNextPreferencesLine) {
    chooseCharset(QStringLiteral("ja"));
    openTape(fixture(QStringLiteral("eu_the_valley.mzt")));
    EXPECT_TRUE(listing().contains(QStringLiteral("T\uFF78\uFF72 V\uFF81\uFF98\uFF98\uFF72\uFF9D")));
    EXPECT_FALSE(w_->statusBar()->currentMessage().contains(QStringLiteral("自動判定")));

    chooseCharset(QStringLiteral("eu"));
    EXPECT_EQ(w_->charset, quenlo::CharSet::European);
    w_->Save_Pref();
    const QList<QByteArray> lines = readAll(path(QStringLiteral("Quenlo.prefs"))).split('\n');
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines[10], "eu");

    chooseCharset(QStringLiteral("auto"));
    w_->Save_Pref();
    const QList<QByteArray> automatic = readAll(path(QStringLiteral("Quenlo.prefs"))).split('\n');
    EXPECT_TRUE(automatic.size() < 11 || automatic[10].isEmpty()) << "a missing line is automatic";

    // Read back at the next start (closing saves the preferences first).
    closeMainWindow();
    writeAll(path(QStringLiteral("Quenlo.prefs")), "\n\n\n\n\n\nMonaco\n12\n\nTenKey=False\neu\n");
    w_ = Window1::instance();
    EXPECT_EQ(Window2::instanceHidden()->charset_choice(), quenlo::CharSetChoice::European);
    EXPECT_EQ(w_->charset, quenlo::CharSet::European);
}

// Under the European set "e" and "E" are different characters: the
// search counts and the character-conversion window replaces only the case
// typed.
TEST_F(CharsetWindows, ReplacingKeepsLetterCaseApartUnderTheEuropeanSet) {
    struct Case {
        quenlo::CharSet set;
        QString found;  // how the search counts the occurrences of "e"
        QString after;
    };
    const Case cases[] = {
        {quenlo::CharSet::Japanese, QStringLiteral("2 件中 1 件目"), QStringLiteral("10 PRINT\"X X\"")},
        {quenlo::CharSet::European, QStringLiteral("1 件中 1 件目"), QStringLiteral("10 PRINT\"E X\"")},
    };
    for (const Case& c : cases) {
        w_->set_charset(c.set);
        setListing(QStringLiteral("10 PRINT\"E e\""));
        w_->Start_Pos = 0;
        w_->search_for(QStringLiteral("e"));
        EXPECT_TRUE(w_->statusBar()->currentMessage().startsWith(c.found)) << quenlo::charset_word(c.set);
        w_->replace_all(QStringLiteral("e"), QStringLiteral("X"));
        EXPECT_EQ(listing(), c.after) << quenlo::charset_word(c.set);
    }
}

// A text file has no tape behind it: it takes the chosen set (automatic
// writes Japanese) and none of the last tape's header bytes.
TEST_F(CharsetWindows, ATextOpenedAfterATapeForgetsTheTapesSetAndHeader) {
    openTape(fixture(QStringLiteral("eu_duck_shoot.mzt")));
    ASSERT_EQ(w_->charset, quenlo::CharSet::European);
    ASSERT_EQ(w_->originalHeader.size(), quenlo::kHeaderSize);
    const QString text = path(QStringLiteral("hello.txt"));
    writeAll(text, "10 PRINT\"Hello\"\n");
    ASSERT_TRUE(w_->flows()->readText(text));
    EXPECT_EQ(w_->charset, quenlo::CharSet::Japanese);
    EXPECT_TRUE(w_->originalHeader.empty());
    const QString copy = path(QStringLiteral("hello.mzt"));
    saveTape(copy);
    const QByteArray saved = readAll(copy);
    ASSERT_GE(saved.size(), 128 + 12);
    // Japanese codes: the string is upper case.
    EXPECT_EQ(saved.mid(128 + 4, 8), QByteArray("\x85\"HELLO\"", 8));
}

TEST_F(CharsetWindows, ThePaletteShowsTheCharactersOfTheSet) {
    QTest::mouseClick(w_->PushButton4, Qt::LeftButton);
    Window3* palette = Window3::existing();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->KeyNum.size(), 91u);
    EXPECT_EQ(palette->BevelButton1[24]->text(), QStringLiteral("\uFF61"));

    openTape(fixture(QStringLiteral("eu_maze.mzt")));
    ASSERT_GT(palette->KeyNum.size(), 91u);
    // Button 24 is code 81, the thin cross, drawn as a picture.
    EXPECT_EQ(palette->KeyNum[24], 0x81);
    EXPECT_FALSE(palette->KeyIcon[24].isNull());
    EXPECT_TRUE(palette->BevelButton1[24]->text().isEmpty());
    for (std::size_t n = 1; n < palette->KeyNum.size(); ++n) {
        EXPECT_FALSE(palette->KeyIcon[n].isNull()) << "code " << std::hex << palette->KeyNum[n];
    }
    // A press inserts the European character.
    setListing(QString());
    const auto circle = std::find(palette->KeyNum.begin(), palette->KeyNum.end(), 0x99) - palette->KeyNum.begin();
    ASSERT_LT(static_cast<std::size_t>(circle), palette->KeyNum.size());
    QTest::mouseClick(palette->BevelButton1[static_cast<std::size_t>(circle)], Qt::LeftButton);
    EXPECT_EQ(listing(), QStringLiteral("\U0001CC30"));
    EXPECT_EQ(ui_.clipboard.last(), QStringLiteral("\U0001CC30"));
}

}  // namespace
