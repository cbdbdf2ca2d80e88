// The preferences file as start-up loads it and the windows save it.
#include <QCheckBox>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "settings_test_support.h"

using namespace settings_test;

namespace {

using Preferences = SettingsTest;

// The two layout names: the JoyPad window's label and ButtonF take one of them, and its backdrop
// follows.
const QString kL1 = QStringLiteral("レイアウト1");
const QString kL2 = QStringLiteral("レイアウト2");

TEST_F(Preferences, StartUpLoadsWhatTheFileHolds) {
    const struct {
        const char* what;
        std::optional<QByteArray> file;  // nothing: no file at all
        std::array<const char*, 6> keys;
        QString font, size, label, ButtonF;
        bool Tenk;
    } cases[] = {
        {"no file", std::nullopt, {"", "", "", "", "", ""}, "Monaco", "12", kL1, "", false},
        {"ten lines", QByteArray("1\n2\n3\n4\n5\n6\nOsaka\n14\nレイアウト2\nTenKey=True\n"),
         {"1", "2", "3", "4", "5", "6"}, "Osaka", "14", kL2, kL2, true},
        {"Windows line ends", QByteArray("a\r\n\r\n\r\n\r\n\r\nf\r\nOsaka\r\n9\r\nレイアウト2\r\nTenKey=True\r\n"),
         {"a", "", "", "", "", "f"}, "Osaka", "9", kL2, kL2, true},
        {"short file", QByteArray("1\n2\n"), {"1", "2", "", "", "", ""}, "Monaco", "12", kL1, kL1, false},
        {"empty file", QByteArray(), {"", "", "", "", "", ""}, "Monaco", "12", kL1, kL1, false},
        {"switch in another case", QByteArray("\n\n\n\n\n\n\n\n\ntenKEY=tRUE\n"), {"", "", "", "", "", ""},
         "Monaco", "12", kL1, kL1, true},
        {"other switch text", QByteArray("\n\n\n\n\n\n\n\n\nTenKey=1\n"), {"", "", "", "", "", ""}, "Monaco",
         "12", kL1, kL1, false},
        {"other layout text", QByteArray("\n\n\n\n\n\n\n\nレイアウト3\n"), {"", "", "", "", "", ""}, "Monaco", "12",
         kL1, kL1, false},
        {"garbage", QByteArray("\x00\xFF\xFE\x01garbage\x00\n\xC3\n\x89PNG\r\n\x1A\n", 23), {"", "", "", "", "", ""},
         "Monaco", "12", kL1, kL1, false},
    };
    // Each case deletes the file and starts a fresh main window, so nothing carries over from the
    // previous case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(prefsFile_);
        if (c.file) writePrefs(*c.file);
        Window1* main = startMainWindow();
        Window2* settings = Window2::existing();
        ASSERT_NE(settings, nullptr);
        EXPECT_FALSE(settings->isVisible());
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(main->TenKey[i], QString::fromUtf8(c.keys[i])) << i;
        EXPECT_EQ(settings->Text_Font->text(), c.font);
        EXPECT_EQ(settings->Text_Size->text(), c.size);
        EXPECT_EQ(settings->ButtonF, c.ButtonF);
        EXPECT_EQ(main->Tenk, c.Tenk);
        if (!c.file) {
            // Without a file neither the JoyPad window nor the ten-key dialog is made.
            EXPECT_EQ(Window4::existing(), nullptr);
            EXPECT_EQ(Window6::existing(), nullptr);
            continue;
        }
        Window4* pad = Window4::existing();
        Window6* dialog = Window6::existing();
        ASSERT_NE(pad, nullptr);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(pad->isVisible());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(pad->Label1->text(), c.label);
        // The backdrop follows the label: kL2 shows kKeyboad2, and anything else shows kKeyboad.
        EXPECT_EQ(pictureId(pad->backdrop()), c.label == kL2 ? kKeyboad2 : kKeyboad);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(dialog->TextField1[i]->text(), QString::fromUtf8(c.keys[i])) << i;
        }
        EXPECT_EQ(dialog->CheckBox1->isChecked(), c.Tenk);
    }
}

TEST_F(Preferences, RoundTripThroughTheWindows) {
    Window1* main = startMainWindow();
    Window2* settings = Window2::existing();
    // The ten-key dialog is looked up only after this press.
    QTest::mouseClick(settings->PushButton9, Qt::LeftButton);
    Window6* dialog = Window6::existing();
    const char* keys[] = {"7", "8", "9", "ア", "", "."};
    for (std::size_t i = 0; i < 6; ++i) dialog->TextField1[i]->setText(QString::fromUtf8(keys[i]));
    dialog->CheckBox1->setChecked(true);
    settings->Text_Font->setText(QStringLiteral("Noto Sans Mono"));
    // The size is saved as typed, unit and all, and loads back as "15pt".
    settings->Text_Size->setText(QStringLiteral("15pt"));
    QTest::mouseClick(settings->PushButton10, Qt::LeftButton);
    QTest::mouseClick(Window4::existing()->PushButton1, Qt::LeftButton);  // layout 2
    Save_Pref(*main);
    // Save_Pref writes the ten lines in load order, each ending in "\n".
    EXPECT_EQ(readPrefs(), QByteArray("7\n8\n9\nア\n\n.\nNoto Sans Mono\n15pt\nレイアウト2\nTenKey=True\n"));

    // A second start must read back every value the first one saved.
    main = startMainWindow();
    settings = Window2::existing();
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(main->TenKey[i], QString::fromUtf8(keys[i])) << i;
    EXPECT_TRUE(main->Tenk);
    EXPECT_EQ(settings->Text_Font->text(), QStringLiteral("Noto Sans Mono"));
    EXPECT_EQ(settings->Text_Size->text(), QStringLiteral("15pt"));
    EXPECT_EQ(settings->ButtonF, kL2);
    EXPECT_EQ(Window4::existing()->Label1->text(), kL2);
}

TEST_F(Preferences, NoFileThenSaveWritesDefaultsThatLoadAsLayout1) {
    Window1* main = startMainWindow();
    Save_Pref(*main);
    // Without a loaded file, the layout line is written empty; the reload below turns it into kL1.
    EXPECT_EQ(readPrefs(), QByteArray("\n\n\n\n\n\nMonaco\n12\n\nTenKey=False\n"));
    startMainWindow();
    EXPECT_EQ(Window2::existing()->ButtonF, kL1);
    EXPECT_EQ(Window4::existing()->Label1->text(), kL1);
}

TEST_F(Preferences, GarbageIsNeverWrittenBack) {
    // Loading this file falls back to defaults.
    writePrefs(QByteArray("\xFF\xFE\x00\x01", 4) + QByteArray(200000, 'x'));
    Window1* main = startMainWindow();
    main->TenKey[0] = QStringLiteral("a\nb");  // a line break the program let in
    Window2::existing()->Text_Font->setText(QStringLiteral("Mon\raco"));
    Save_Pref(*main);
    // Line breaks are stripped on save: "a\nb" is written as "ab" and "Mon\raco" as a plain font
    // name. The layout line reads kL1 here, because a loaded file set ButtonF.
    EXPECT_EQ(readPrefs(), QByteArray("ab\n\n\n\n\n\nMonaco\n12\nレイアウト1\nTenKey=False\n"));
}

TEST_F(Preferences, UnwritableFileIsLeftAloneQuietly) {
    // An ordinary file named blocker makes the folder path below impossible to create.
    QFile blocker(temp_.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = temp_.filePath(QStringLiteral("blocker/Quenlo.prefs"));
    setPrefsPath(path);
    Save_Pref(*startMainWindow());
    // The failed save creates nothing and shows no message.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(ui_.messages.isEmpty());
}

TEST_F(Preferences, TheFileLiesInTheConfigurationFolderUnlessACopyKeepsItsOwn) {
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    const QString config = temp_.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    // An empty override makes prefsPath work out the default location again.
    setPrefsPath(QString());
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Quenlo.prefs"));
    ASSERT_FALSE(QFileInfo::exists(beside));
    // The test programs' folder is writable, yet without a file of its own
    // the settings go to the configuration folder, one Quenlo folder deep.
    EXPECT_EQ(prefsPath(), config + QStringLiteral("/Quenlo/Quenlo.prefs"));
    Save_Pref(*startMainWindow());
    EXPECT_TRUE(QFileInfo::exists(config + QStringLiteral("/Quenlo/Quenlo.prefs")));
    EXPECT_FALSE(QFileInfo::exists(beside));

    // A file an earlier version left in the doubled folder is still read.
    QDir().mkpath(config + QStringLiteral("/Quenlo/Quenlo"));
    QFile::remove(config + QStringLiteral("/Quenlo/Quenlo.prefs"));
    QFile earlier(config + QStringLiteral("/Quenlo/Quenlo/Quenlo.prefs"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // Only seven lines are written; the seventh, the font, must still load from this older
    // location.
    earlier.write("\n\n\n\n\n\nCourier\n");
    earlier.close();
    startMainWindow();
    EXPECT_EQ(Window2::existing()->Text_Font->text(), QStringLiteral("Courier"));

    // A portable copy: a file beside the application is the one in use.
    QFile own(beside);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    // Once a file exists beside the application, prefsPath points at it.
    EXPECT_EQ(prefsPath(), beside);
    QFile::remove(beside);

    // Restores the fixture's file and the environment for the tests that follow; an empty earlier
    // value leaves the variable unset.
    setPrefsPath(prefsFile_);
    EXPECT_EQ(prefsPath(), prefsFile_);
    qputenv("XDG_CONFIG_HOME", oldHome);
    if (oldHome.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
