// The ten-key dialog: fields and switch bound to the main window, "クリア",
// "OK", and the window-instance rule.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings_test_support.h"

using namespace settings_test;

namespace {

// Each test starts from a main window, clicks PushButton9 in the Window2 settings window and keeps
// the Window6 that the click creates.
class TenKeyDialog : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        main_ = startMainWindow();
        QTest::mouseClick(Window2::existing()->PushButton9, Qt::LeftButton);
        dialog_ = Window6::existing();
        ASSERT_NE(dialog_, nullptr);
    }
    // The six key fields are found by their object names TextField1_0 to TextField1_5.
    QLineEdit* field(int i) { return dialog_->findChild<QLineEdit*>(QStringLiteral("TextField1_%1").arg(i)); }
    Window1* main_ = nullptr;
    Window6* dialog_ = nullptr;
};

TEST_F(TenKeyDialog, ControlsSitWhereTheLayoutPutsThem) {
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("テンキー変更"));
    EXPECT_EQ(dialog_->size(), QSize(227, 164));
    EXPECT_TRUE(dialog_->isVisible());
    // The name, position and caption of every control, checked against the dialog's fixed layout.
    const struct {
        const char* name;
        QPoint at;
        QString caption;
    } controls[] = {
        {"Label1", {28, 13}, QStringLiteral("A")},       {"TextField1_0", {52, 16}, {}},
        {"Label2", {95, 13}, QStringLiteral("B")},       {"TextField1_1", {112, 16}, {}},
        {"Label3", {160, 13}, QStringLiteral("C")},      {"TextField1_2", {183, 16}, {}},
        {"Label4", {28, 54}, QStringLiteral("D")},       {"TextField1_3", {52, 54}, {}},
        {"Label5", {95, 54}, QStringLiteral("E")},       {"TextField1_4", {112, 55}, {}},
        {"Label6", {160, 54}, QStringLiteral("F")},      {"TextField1_5", {183, 54}, {}},
        {"CheckBox1", {32, 92}, QStringLiteral("テンキーを有効にする")},
        {"PushButton2", {20, 123}, QStringLiteral("クリア")},
        {"PushButton1", {123, 124}, QStringLiteral("OK")},
    };
    for (const auto& c : controls) {
        QWidget* w = dialog_->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->pos(), c.at) << c.name;
        QString caption;
        // The caption is read by widget kind: button text, label text or line-edit text. Line
        // edits are expected to start out empty.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) caption = e->text();
        EXPECT_EQ(caption, c.caption) << c.name;
    }
    EXPECT_TRUE(dialog_->PushButton1->isDefault());
}

// Each key field writes main_->TenKey[i] as soon as its text changes, and the check box sets Tenk.
// Nothing is written to the preferences until OK is pressed.
TEST_F(TenKeyDialog, FieldsAndSwitchChangeTheMainWindowAtOnce) {
    const char* keys[] = {"1", "2", "3", "*", "/", "-"};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClicks(field(i), QString::fromLatin1(keys[i]));
        EXPECT_EQ(main_->TenKey[static_cast<std::size_t>(i)], QString::fromLatin1(keys[i])) << i;
    }
    // A change by the program counts as much as typing.
    field(2)->setText(QStringLiteral("zz"));
    EXPECT_EQ(main_->TenKey[2], QStringLiteral("zz"));
    QTest::mouseClick(dialog_->CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(main_->Tenk);
    QTest::mouseClick(dialog_->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(main_->Tenk);
    EXPECT_TRUE(readPrefs().isEmpty()) << "nothing saved before OK";
}

// "クリア" empties all six fields and the main window's keys, but leaves both the check box and Tenk
// ticked.
TEST_F(TenKeyDialog, ClearEmptiesEveryKeyButKeepsTheSwitch) {
    for (int i = 0; i < 6; ++i) field(i)->setText(QString::number(i));
    dialog_->CheckBox1->setChecked(true);
    QTest::mouseClick(dialog_->PushButton2, Qt::LeftButton);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(field(static_cast<int>(i))->text().isEmpty()) << i;
        EXPECT_TRUE(main_->TenKey[i].isEmpty()) << i;
    }
    EXPECT_TRUE(main_->Tenk);
    EXPECT_TRUE(dialog_->CheckBox1->isChecked());
    EXPECT_TRUE(readPrefs().isEmpty()) << "nothing saved";
}

// OK hides the dialog and keeps the same instance. The preferences file starts with the six keys,
// one per line (empty fields give empty lines), and ends with TenKey=True for the ticked box.
TEST_F(TenKeyDialog, OkSavesAndHides) {
    QTest::keyClicks(field(0), QStringLiteral("1"));
    QTest::keyClicks(field(5), QStringLiteral("6"));
    QTest::mouseClick(dialog_->CheckBox1, Qt::LeftButton);
    QTest::mouseClick(dialog_->PushButton1, Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Window6::existing(), dialog_) << "hidden, not destroyed";
    EXPECT_EQ(readPrefs(), QByteArray("1\n\n\n\n\n6\nMonaco\n12\n\nTenKey=True\n"));
}

// Closing destroys the dialog. Sending the posted DeferredDelete events carries out the deletion,
// so the QPointer becomes null and existing() returns nullptr. A fresh dialog takes its fields and
// box from the main window's TenKey and Tenk.
TEST_F(TenKeyDialog, ClosingDestroysAndAFreshDialogShowsTheKeysInForce) {
    field(1)->setText(QStringLiteral("5"));
    dialog_->CheckBox1->setChecked(true);
    QPointer<Window6> old = dialog_;
    dialog_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(Window6::existing(), nullptr);
    QTest::mouseClick(Window2::existing()->PushButton9, Qt::LeftButton);
    Window6* fresh = Window6::existing();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    // The main window keeps what the closed dialog set, and the fresh dialog
    // shows it.
    EXPECT_EQ(main_->TenKey[1], QStringLiteral("5"));
    EXPECT_TRUE(main_->Tenk);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(fresh->TextField1[static_cast<std::size_t>(i)]->text(), i == 1 ? QStringLiteral("5") : QString()) << i;
    }
    EXPECT_TRUE(fresh->CheckBox1->isChecked());
    // Unticking it switches the mapping off.
    QTest::mouseClick(fresh->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(main_->Tenk);
    // Escape closes it as the close box does.
    QPointer<Window6> second = fresh;
    // Escape destroys the dialog in the same way as closing it.
    QTest::keyClick(fresh, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

}  // namespace
