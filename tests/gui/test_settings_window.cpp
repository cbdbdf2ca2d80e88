// The settings window: its controls, the JoyPad rows, the font buttons,
// "リセット", "JoyPad表示" and "設定保存".
#include <QScreen>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "settings_test_support.h"

using namespace settings_test;

namespace {

// Every test has the main window running and w_ pointing at its settings window, found through
// Window2::existing().
class SettingsWindow : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        main_ = startMainWindow();
        w_ = Window2::existing();
        ASSERT_NE(w_, nullptr);
    }
    // Clicks the check box only when its state differs, so each change goes through the box's own
    // handling. The fields are cleared and then typed into key by key.
    void setRow(int r, bool use, const QString& pa, const QString& pb) {
        QCheckBox* box = w_->findChild<QCheckBox*>(QStringLiteral("USE_%1").arg(r));
        if (box->isChecked() != use) QTest::mouseClick(box, Qt::LeftButton);
        QLineEdit* a = w_->findChild<QLineEdit*>(QStringLiteral("PA_%1").arg(r));
        QLineEdit* b = w_->findChild<QLineEdit*>(QStringLiteral("PB_%1").arg(r));
        a->clear();
        QTest::keyClicks(a, pa);
        b->clear();
        QTest::keyClicks(b, pb);
    }
    Window1* main_ = nullptr;
    Window2* w_ = nullptr;
};

TEST_F(SettingsWindow, ControlsSitWhereTheLayoutPutsThem) {
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("設定"));
    // A fixed size of 319×490; equal minimum and maximum sizes are what make it non-resizable.
    EXPECT_EQ(w_->size(), QSize(319, 490));
    EXPECT_EQ(w_->minimumSize(), w_->maximumSize()) << "not resizable";
    EXPECT_FALSE(w_->windowFlags() & Qt::WindowCloseButtonHint);
    const struct {
        const char* name;
        QRect where;
        QString caption;
    } controls[] = {
        {"GroupBox1", {10, 5, 182, 474}, QStringLiteral("JoyPad設定")},
        {"Label2", {99, 21, 21, 19}, QStringLiteral("PA")},
        {"Label3", {123, 21, 23, 19}, QStringLiteral("PB")},
        {"PushButton10", {204, 21, 100, 20}, QStringLiteral("JoyPad表示")},
        {"PushButton5", {204, 68, 100, 20}, QStringLiteral("フォント変更")},
        {"Text_Font", {224, 100, 80, 22}, QStringLiteral("Monaco")},
        {"PushButton6", {204, 140, 100, 20}, QStringLiteral("フォント大きさ")},
        {"Text_Size", {280, 169, 24, 22}, QStringLiteral("12")},
        {"PushButton9", {204, 210, 100, 20}, QStringLiteral("テンキー変更")},
        {"PushButton11", {204, 295, 100, 21}, QStringLiteral("リセット")},
        {"PushButton1", {204, 349, 100, 20}, QStringLiteral("設定保存")},
        {"USE_0", {15, 45, 74, 20}, QStringLiteral("UP")},
        {"USE_3", {15, 126, 74, 20}, QStringLiteral("RIGHT")},
        {"USE_4", {15, 153, 74, 20}, QStringLiteral("ボタン1")},
        {"USE_15", {15, 450, 74, 20}, QStringLiteral("ボタン12")},
        {"PA_15", {96, 449, 22, 22}, QString()},
        {"PB_15", {123, 449, 22, 22}, QString()},
        {"KeyCanv_15", {158, 447, 25, 25}, QString()},
    };
    for (const auto& c : controls) {
        QWidget* control = w_->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        // A control grows to the right only where its caption would be cut.
        EXPECT_EQ(control->pos(), c.where.topLeft()) << c.name;
        EXPECT_EQ(control->height(), c.where.height()) << c.name;
        EXPECT_GE(control->width(), c.where.width()) << c.name;
        EXPECT_LE(control->width(), std::max(c.where.width(), control->sizeHint().width())) << c.name;
        EXPECT_FALSE(control->isHidden()) << c.name;
        // The caption is read from whichever widget kind the control is. The line edits show their
        // defaults, "Monaco" and "12".
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(control)) caption = b->text();
        if (auto* l = qobject_cast<QLabel*>(control)) caption = l->text();
        if (auto* e = qobject_cast<QLineEdit*>(control)) caption = e->text();
        if (auto* g = qobject_cast<QGroupBox*>(control)) caption = g->title();
        EXPECT_EQ(caption, c.caption) << c.name;
    }
    // All 16 rows carry row_name captions, and no key picture is drawn before any header fills
    // them.
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(w_->USE[static_cast<std::size_t>(r)]->text(), Window2::row_name(r));
        EXPECT_TRUE(w_->KeyCanv[static_cast<std::size_t>(r)]->pixmap().isNull()) << "no picture yet";
    }
}

TEST_F(SettingsWindow, RowsForAHeaderReadTheFields) {
    // Digits lead each field. "9x" reads as 9, "abc" as 0 and "07" as 7, and an unticked row with
    // empty fields reads as {false, 0, 0}.
    setRow(0, true, QStringLiteral("5"), QStringLiteral("3"));
    setRow(1, false, QString(), QString());
    setRow(2, true, QStringLiteral("9x"), QStringLiteral("abc"));
    setRow(15, true, QStringLiteral("12"), QStringLiteral("07"));
    const quenlo::JoyPad pad = w_->joypad_rows();
    EXPECT_EQ(pad[0], (quenlo::JoyPadRow{true, 5, 3}));
    EXPECT_EQ(pad[1], (quenlo::JoyPadRow{false, 0, 0}));
    EXPECT_EQ(pad[2], (quenlo::JoyPadRow{true, 9, 0}));
    EXPECT_EQ(pad[15], (quenlo::JoyPadRow{true, 12, 7}));
}

TEST_F(SettingsWindow, RowsFromAHeaderFillFieldsAndShowKeyPictures) {
    quenlo::JoyPad pad{};  // every byte zero
    pad[3] = {false, 2, 1};
    pad[7] = {true, 6, 5};
    pad[9] = {true, 8, 2};   // the matrix has no key there
    pad[12] = {true, 9, 4};  // nor there
    pad[14] = {false, 12, 3};  // index outside the table
    // The reset hides every canvas first, so the test can see set_rows_from_header show each one
    // again.
    w_->PushButton11->click();  // every canvas hidden first
    w_->set_rows_from_header(pad);
    const struct {
        int row;
        bool use;
        const char* pa;
        const char* pb;
        int picture;
    } rows[] = {
        {0, false, "0", "0", 0},  {3, false, "2", "1", 21},   {7, true, "6", "5", 65},
        {9, true, "8", "2", -1},  {12, true, "9", "4", -1},   {14, false, "12", "3", -1},
        {15, false, "0", "0", 0},
    };
    // Every listed row, including the all-zero rows 0 and 15 and rows with no key picture, shows
    // its canvas. Only the picture differs.
    for (const auto& r : rows) {
        const auto i = static_cast<std::size_t>(r.row);
        EXPECT_EQ(w_->USE[i]->isChecked(), r.use) << r.row;
        EXPECT_EQ(w_->PA[i]->text(), QLatin1String(r.pa)) << r.row;
        EXPECT_EQ(w_->PB[i]->text(), QLatin1String(r.pb)) << r.row;
        EXPECT_FALSE(w_->KeyCanv[i]->isHidden()) << r.row;
        EXPECT_EQ(pictureId(w_->KeyCanv[i]->pixmap()), r.picture) << r.row;
    }
    // The fields hold the header exactly, so reading them back gives the same pad, including row
    // 14's out-of-table index.
    EXPECT_EQ(w_->joypad_rows(), pad);
}

TEST_F(SettingsWindow, UseCheckBoxChoosesTheRowBeingEdited) {
    ASSERT_EQ(Window4::existing(), nullptr);
    // ButtonN follows the row whose check box changed last, whether it was ticked or unticked.
    QTest::mouseClick(w_->USE[5], Qt::LeftButton);
    // The first change creates the JoyPad window, visible.
    ASSERT_NE(Window4::existing(), nullptr);
    EXPECT_TRUE(Window4::existing()->isVisible());
    EXPECT_EQ(Window4::existing()->ButtonN, 5);
    // An existing hidden JoyPad window stays hidden; unchecking counts too.
    Window4::existing()->hide();
    QTest::mouseClick(w_->USE[9], Qt::LeftButton);
    EXPECT_EQ(Window4::existing()->ButtonN, 9);
    QTest::mouseClick(w_->USE[2], Qt::LeftButton);
    QTest::mouseClick(w_->USE[2], Qt::LeftButton);
    EXPECT_EQ(Window4::existing()->ButtonN, 2);
    EXPECT_FALSE(Window4::existing()->isVisible());
    // Rows set from a header change the row too, where a check box changes.
    quenlo::JoyPad pad{};
    pad[11].USE = true;
    // Rows 5 and 9 go unticked and row 11 ticked. Row 11 is the last to change, so ButtonN ends at
    // 11.
    w_->set_rows_from_header(pad);
    EXPECT_EQ(Window4::existing()->ButtonN, 11);
}

TEST_F(SettingsWindow, ResetClearsEveryRow) {
    quenlo::JoyPad pad{};
    pad[4] = {true, 1, 1};
    pad[10] = {true, 3, 3};
    pad[13] = {false, 4, 4};
    w_->set_rows_from_header(pad);
    // ButtonN is zeroed so the value after the reset can only come from the reset's own changes.
    Window4::existing()->ButtonN = 0;
    QTest::mouseClick(w_->PushButton11, Qt::LeftButton);
    for (std::size_t r = 0; r < 16; ++r) {
        EXPECT_FALSE(w_->USE[r]->isChecked()) << r;
        EXPECT_TRUE(w_->KeyCanv[r]->isHidden()) << r;
        EXPECT_TRUE(w_->PA[r]->text().isEmpty()) << r;
        EXPECT_TRUE(w_->PB[r]->text().isEmpty()) << r;
    }
    // The rows were unchecked in ascending order: the last change wins.
    EXPECT_EQ(Window4::existing()->ButtonN, 10);
    // With nothing checked, a second reset changes no row.
    Window4::existing()->ButtonN = 6;
    // With every box already clear, no check box changes state, so ButtonN stays 6.
    QTest::mouseClick(w_->PushButton11, Qt::LeftButton);
    EXPECT_EQ(Window4::existing()->ButtonN, 6);
}

TEST_F(SettingsWindow, FontButtonsApplyTheirOwnHalf) {
    QPlainTextEdit* editor = main_->TextArea1;
    const QFont designFont = editor->font();
    // The application's font size for the editor is what an unreadable size text such as "abc"
    // falls back to.
    const int defaultSize = QApplication::font(editor).pointSize();
    const struct {
        const char* fontText;
        const char* sizeText;
        bool pressFont, pressSize;
        QString family;  // empty: unchanged
        int size;        // 0: unchanged
    } cases[] = {
        {"Monaco", "12", true, false, QStringLiteral("Monaco"), 0},
        {"Monaco", "14pt", false, true, QString(), 14},
        {"Noto Sans Mono", "abc", true, true, QStringLiteral("Noto Sans Mono"), defaultSize},
        {"", "9", true, true, QStringLiteral("(monospace)"), 9},
        {"Monaco", "99999999999999999999", false, true, QString(), 400},
    };
    for (const auto& c : cases) {
        // The editor font is reset each case, so a case sees only the button presses it makes.
        editor->setFont(designFont);
        w_->Text_Font->setText(QString::fromUtf8(c.fontText));
        w_->Text_Size->setText(QString::fromUtf8(c.sizeText));
        if (c.pressFont) QTest::mouseClick(w_->PushButton5, Qt::LeftButton);
        if (c.pressSize) QTest::mouseClick(w_->PushButton6, Qt::LeftButton);
        const QFont font = editor->font();
        // "(monospace)" is a marker: with an empty family the editor must take the system's
        // fixed-width family.
        if (c.pressFont && c.family == QStringLiteral("(monospace)")) {
            EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        } else if (c.pressFont) {
            EXPECT_EQ(font.family(), c.family) << c.fontText;
        } else {
            EXPECT_EQ(font.family(), designFont.family()) << c.fontText;
        }
        // Size 0 in the table means the design size stays. "14pt" reads as 14, and the overflowing
        // digit string ends at 400.
        EXPECT_EQ(font.pointSize(), c.size ? c.size : designFont.pointSize()) << c.sizeText;
    }
}

// Whether text in `font` shows with one advance for every character.
bool showsMonospaced(const QFont& font) {
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(QStringLiteral("iiii")) == metrics.horizontalAdvance(QStringLiteral("WWWW"));
}

TEST_F(SettingsWindow, MissingFamilyFallsBackToMonospace) {
    QPlainTextEdit editor;
    // Checks that the test can tell a proportional font apart before relying on it below.
    ASSERT_FALSE(showsMonospaced(QFont(QStringLiteral("Noto Sans")))) << "the check tells the two apart";
    for (const char* family : {"Monaco", "No Such Font Anywhere", ""}) {
        w_->Text_Font->setText(QString::fromUtf8(family));
        w_->Text_Size->setText(QStringLiteral("12"));
        w_->apply_editor_font(&editor);
        // The requested family name is checked only when one is given; what text actually shows in
        // is checked by showsMonospaced.
        if (*family) {
            EXPECT_EQ(editor.font().family(), QString::fromUtf8(family));
        }
        EXPECT_EQ(editor.font().pointSize(), 12);
        EXPECT_TRUE(showsMonospaced(editor.font()))
            << family << " shows as " << QFontInfo(editor.font()).family().toStdString();
    }
}

// The JoyPad window stands at `beside` where the screen has room for it,
// otherwise as near as it can while wholly on the screen.
void expectBesideOnScreen(const QWidget* pad, QPoint beside) {
    const QRect free = pad->screen()->availableGeometry();
    const QRect frame = pad->frameGeometry();
    EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " in " << free.width() << "x" << free.height();
    // Clamps the left edge so the frame ends at the screen's right edge. With a 1920-wide free
    // area at x 0 and a 400-wide frame, a wanted x of 1800 becomes 1520.
    const int x = std::min(beside.x(), free.right() + 1 - frame.width());
    const int y = std::min(beside.y(), free.bottom() + 1 - frame.height());
    EXPECT_EQ(frame.topLeft(), QPoint(std::max(x, free.left()), std::max(y, free.top())));
}

TEST_F(SettingsWindow, JoyPadButtonShowsTheWindowBesideAndAppliesLayout2) {
    w_->move(40, 30);
    w_->show();
    w_->ButtonF = QStringLiteral("レイアウト2");
    QTest::mouseClick(w_->PushButton10, Qt::LeftButton);
    Window4* pad = Window4::existing();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->Label1->text(), QStringLiteral("レイアウト2"));
    EXPECT_EQ(pictureId(pad->backdrop()), kKeyboad2);
    // The window is placed beside the settings frame's right edge, level with its top.
    expectBesideOnScreen(pad, QPoint(w_->frameGeometry().x() + w_->frameGeometry().width(), w_->frameGeometry().y()));
}

TEST_F(SettingsWindow, GroupBoxPressShowsTheWindowWithoutLayout) {
    w_->move(40, 30);
    w_->show();
    w_->ButtonF = QStringLiteral("レイアウト2");
    // A press on the group box's own area, below the last row.
    QWidget* pressed = clickAt(w_, QPoint(60, 474));
    EXPECT_EQ(pressed, w_->GroupBox1);
    Window4* pad = Window4::existing();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    // A press on the group box ignores ButtonF and shows layout 1, while the button above applied
    // layout 2.
    EXPECT_EQ(pad->Label1->text(), QStringLiteral("レイアウト1"));
    EXPECT_EQ(pictureId(pad->backdrop()), kKeyboad);
    // It is placed 315 pixels right of the settings frame's top-left corner, not at the frame's
    // right edge.
    expectBesideOnScreen(pad, w_->frameGeometry().topLeft() + QPoint(315, 0));
}

TEST_F(SettingsWindow, TenKeyButtonShowsTheDialog) {
    ASSERT_EQ(Window6::existing(), nullptr);
    QTest::mouseClick(w_->PushButton9, Qt::LeftButton);
    ASSERT_NE(Window6::existing(), nullptr);
    EXPECT_TRUE(Window6::existing()->isVisible());
}

TEST_F(SettingsWindow, SaveWritesThePreferencesAndHides) {
    w_->show();
    main_->TenKey = {QStringLiteral("1"), QStringLiteral("2"), QString(), QString(), QString(), QStringLiteral("/")};
    main_->Tenk = true;
    w_->Text_Font->setText(QStringLiteral("Osaka"));
    w_->Text_Size->setText(QStringLiteral("10"));
    w_->ButtonF = QStringLiteral("レイアウト2");
    QTest::mouseClick(w_->PushButton1, Qt::LeftButton);
    EXPECT_FALSE(w_->isVisible());
    // Saving writes six TenKey entries, the font, the size and the layout on separate lines, then
    // TenKey=True from Tenk, and hides the window.
    EXPECT_EQ(readPrefs(), QByteArray("1\n2\n\n\n\n/\nOsaka\n10\nレイアウト2\nTenKey=True\n"));
}

}  // namespace
