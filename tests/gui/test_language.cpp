// The application speaks the language of the locale it starts under: its
// captions, its messages and Qt's own dialogs. Registered twice: once as
// every GUI test runs (Japanese) and once with an English locale.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/Language.h"
#include "main_window_fixture.h"
#include "mz80/Window8.h"
#include "settings/Preferences.h"
#include "settings/Window2.h"

using namespace main_window_test;

namespace {

// The run's language comes from QUENLO_TEST_LOCALE. Any value starting with "en" means the English
// run; anything else, unset included, means Japanese.
bool english() { return qgetenv("QUENLO_TEST_LOCALE").startsWith("en"); }

// Picks the wording to expect for the running locale. Both arguments are UTF-8.
QString expected(const char* japanese, const char* inEnglish) {
    return QString::fromUtf8(english() ? inEnglish : japanese);
}

// Runs `look` on the modal dialog that `open` shows, then closes it.
void whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& look) {
    // seen stays false unless a modal widget came up. If the dialog never opens, open() returns
    // and the expectation below fails rather than waiting.
    bool seen = false;
    QTimer poll;
    // open() blocks until its dialog ends, so this timer fires inside the dialog's own event loop.
    // Polling from inside that loop is how look gets to see the dialog while it is up.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        // The timer is stopped before look runs, so a later tick cannot look at, or reject, a
        // dialog again while it closes.
        poll.stop();
        seen = true;
        look(modal);
        // Rejecting ends the modal loop, so open() can return. A modal widget that is not a
        // QDialog is left as it is.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    // Polls every 10 ms. It is started before open() because open() does not return while the
    // dialog is showing.
    poll.start(10);
    open();
    EXPECT_TRUE(seen) << "no dialog came up";
}

// Returns the text of the given standard button from any button box in the dialog. When there is
// none, it returns a fixed marker, so the comparison fails with a readable value.
QString buttonText(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    for (auto* box : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* b = box->button(which)) return b->text();
    return QStringLiteral("(no such button)");
}

class Language : public MainWindowTest {
protected:
    // The MZ80 window outlives each test, so it is hidden before the shared teardown runs.
    void TearDown() override {
        if (Window8* m = Window8::existing()) m->hide();
        MainWindowTest::TearDown();
    }
};

TEST_F(Language, CaptionsSpeakTheLanguageOfTheLocale) {
    Window8* m = Window8::instance();
    EXPECT_EQ(m->windowTitle(), expected("MZ80設定", "MZ80 settings"));
    EXPECT_EQ(m->PushButton3->text(), expected("ファイル作成", "Write tape"));
    EXPECT_EQ(m->FileType[1]->text(), expected("機械語", "Machine code"));
    Window2* s = Window2::instanceHidden();
    EXPECT_EQ(s->windowTitle(), expected("設定", "Settings"));
    EXPECT_EQ(s->USE[4]->text(), expected("ボタン1", "Button 1"));
    // Direction names such as "UP" read the same in both languages.
    EXPECT_EQ(s->USE[0]->text(), QStringLiteral("UP"));
}

TEST_F(Language, MessagesSpeakTheLanguageOfTheLocale) {
    Window8* m = Window8::instance();
    setListing(QString());
    QTest::mouseClick(m->PushButton1, Qt::LeftButton);
    // With an empty listing, one message asks for addresses and machine code. \r is the line break
    // within a message.
    EXPECT_EQ(ui_.messages, QStringList{expected("テキストエリアにアドレスと機械語を\r入力してください",
                                                 "Type addresses and machine code\rinto the text area")});

    // A refusal of the library, worded from its kind, line and character.
    ui_.messages.clear();
    w_->FileType = 2;
    setListing(QStringLiteral("10 REM OK\n20 PRINT \"本\""));
    QTest::mouseClick(m->PushButton3, Qt::LeftButton);
    EXPECT_EQ(ui_.messages,
              QStringList{expected("リストの 2 行目（行番号 20）: 文字「本」には MZ80 の文字コードがありません。",
                                   "Line 2 of the listing (BASIC line 20): The character \"本\" has no MZ80 code.")});
    // Nothing was written, so no save dialog was ever requested.
    EXPECT_TRUE(ui_.saveFilters.isEmpty());
}

TEST_F(Language, QtsOwnDialogsSpeakTheLanguageOfTheLocale) {
    // With no scripted UI, askSave and openFileName bring up Qt's real dialogs, whose standard
    // texts come from Qt's own translations.
    setUi(nullptr);  // Qt's real dialogs, as a person meets them
    whileModal([] { ui().askSave(QStringLiteral("?")); },
               [](QWidget* box) {
                   EXPECT_EQ(buttonText(box, QDialogButtonBox::Cancel), expected("キャンセル", "Cancel"));
                   EXPECT_EQ(buttonText(box, QDialogButtonBox::Discard), expected("変更を破棄", "Discard"));
               });
    whileModal([] { ui().openFileName(QStringLiteral("TEXT (*)"), QDir::homePath()); },
               [](QWidget* dialog) {
                   ASSERT_NE(qobject_cast<QFileDialog*>(dialog), nullptr);
                   EXPECT_EQ(dialog->windowTitle(), expected("開く", "Open"));
                   EXPECT_EQ(buttonText(dialog, QDialogButtonBox::Cancel), expected("キャンセル", "Cancel"));
                   auto* types = dialog->findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
                   ASSERT_NE(types, nullptr);
                   EXPECT_EQ(types->text(), expected("ファイルの種類:", "Files of type:"));
               });
    // Puts the scripted UI back, so the fixture's teardown and later tests use it again.
    setUi(&ui_);
}

// A blank or "auto" setting (in any case) follows the locale: Japanese only for a Japanese locale,
// English otherwise. "ja" and "en", trimmed and in any case, fix the language. An unknown value
// such as "fr" also follows the locale.
TEST(LanguageChoice, TheSettingFixesTheLanguageElseTheSystemsFirstLanguageDecides) {
    const struct {
        const char* setting;
        const char* locale;
        UiLanguage language;
    } cases[] = {
        {"", "ja_JP", UiLanguage::Japanese},   {"auto", "ja_JP", UiLanguage::Japanese},
        {"", "en_GB", UiLanguage::English},    {"", "de_DE", UiLanguage::English},
        {"", "C", UiLanguage::English},        {"ja", "en_US", UiLanguage::Japanese},
        {"en", "ja_JP", UiLanguage::English},  {" EN ", "ja_JP", UiLanguage::English},
        {"fr", "ja_JP", UiLanguage::Japanese}, {"Auto", "fr_FR", UiLanguage::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(interfaceLanguage(QString::fromUtf8(c.setting), QLocale(QString::fromUtf8(c.locale))), c.language)
            << c.setting << " / " << c.locale;
    }
}

TEST_F(Language, TheSettingsWindowKeepsTheChoiceInLineTwelve) {
    Window2* s = Window2::instance();
    // Index 0 follows the system. With no preferences saved, the stored value is empty and the
    // note is hidden.
    EXPECT_EQ(s->Language->currentIndex(), 0);  // no preferences: follow the system
    EXPECT_EQ(languagePref(), QString());
    EXPECT_FALSE(s->LanguageNote->isVisibleTo(s));
    for (const char* choice : {"en", "ja", ""}) {
        SCOPED_TRACE(choice);
        // Entries are found by their data: "en", "ja", or "" for following the system.
        const int index = s->Language->findData(QString::fromUtf8(choice));
        ASSERT_GE(index, 0);
        // Picked from the list as a person does: open it, move, confirm.
        s->Language->setFocus();
        while (s->Language->currentIndex() < index) QTest::keyClick(s->Language, Qt::Key_Down);
        while (s->Language->currentIndex() > index) QTest::keyClick(s->Language, Qt::Key_Up);
        // The change shows when the language changes.
        EXPECT_TRUE(s->LanguageNote->isVisibleTo(s));
        EXPECT_EQ(s->LanguageNote->text(), expected("表示言語は次に起動したときから切り替わります。",
                                                    "The language changes the next time Quenlo starts."));
        // Saving writes the choice into Quenlo.prefs. Its twelfth line (index 11 after splitting
        // on newlines) holds exactly the choice's text.
        QTest::mouseClick(s->PushButton1, Qt::LeftButton);  // "設定保存"
        EXPECT_EQ(languagePref(), QString::fromUtf8(choice));
        EXPECT_EQ(readAll(path(QStringLiteral("Quenlo.prefs"))).split('\n').value(11), QByteArray(choice));
    }
    // Neither the choices nor the saves raised any message.
    EXPECT_TRUE(ui_.messages.isEmpty());
}

// Installs the other language's translations and checks that a source string now translates into
// it. The source strings are Japanese, so the Japanese translation returns them unchanged. The
// starting language is then reinstalled, so later tests see what they started with.
TEST_F(Language, SwitchingTranslatorsChangesTheTextsOfNewWindows) {
    auto& app = *qApp;
    const UiLanguage started = english() ? UiLanguage::English : UiLanguage::Japanese;
    const UiLanguage other = english() ? UiLanguage::Japanese : UiLanguage::English;
    ASSERT_TRUE(installTranslations(app, other));
    EXPECT_EQ(QCoreApplication::translate("Window8", "ファイル作成"),
              QString::fromUtf8(english() ? "ファイル作成" : "Write tape"));
    ASSERT_TRUE(installTranslations(app, started));
    EXPECT_EQ(QCoreApplication::translate("Window8", "ファイル作成"), expected("ファイル作成", "Write tape"));
}

}  // namespace
