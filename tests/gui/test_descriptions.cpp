// Every control says what it is: a tooltip and a name for screen readers.
// Palette glyphs name their code, character and name; JoyPad hot spots their
// button or key; the address fields which byte they hold. Also what the
// windows show of the state in force: the row being edited, the font.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QToolButton>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/Window7.h"
#include "mz80/Window5.h"
#include "mz80/Window8.h"
#include "settings/joypad.h"
#include "settings_test_support.h"

using namespace settings_test;

namespace {

using Descriptions = SettingsTest;

// The controls a person operates in `window`.
QList<QWidget*> controls(QWidget* window) {
    // Walks every descendant widget, since findChildren searches the whole tree, and keeps the
    // kinds a person operates. Those are buttons, line edits, plain text edits and combo boxes.
    // Widgets whose object name starts with "Canvas" are kept too; they are the JoyPad hot spots,
    // which are none of those types.
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool hotSpot = w->objectName().startsWith(QStringLiteral("Canvas"));
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QComboBox*>(w) || hotSpot) {
            // Parts of a control, and Qt's own (the menu bar's overflow button).
            if (qobject_cast<QComboBox*>(w->parentWidget()) || w->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            found.append(w);
        }
    }
    return found;
}

TEST_F(Descriptions, EveryControlOfEveryWindowHasATooltipAndAName) {
    Window1* main = startMainWindow();
    // Both steps come before the list: Window7 and Window5 are fetched with existing() below, and
    // until these actions open them they would be null and fail the ASSERT_NE.
    App::current()->menus()->Moji_Change->trigger();
    Window8::instanceHidden()->PushButton2_Action();  // the checksum window
    QWidget* windows[] = {main,
                          Window2::instanceHidden(),
                          Window3::instance(),
                          Window4::instanceHidden(),
                          Window5::existing(),
                          Window6::instanceHidden(),
                          Window7::existing(),
                          Window8::instanceHidden()};
    for (QWidget* window : windows) {
        ASSERT_NE(window, nullptr);
        const QList<QWidget*> all = controls(window);
        EXPECT_FALSE(all.isEmpty()) << window->objectName().toStdString();
        for (QWidget* c : all) {
            SCOPED_TRACE(window->objectName().toStdString() + " " + c->objectName().toStdString());
            EXPECT_FALSE(c->toolTip().isEmpty());
            const auto* button = qobject_cast<QAbstractButton*>(c);
            // A button passes either with its own accessible name or with visible text; every
            // other control needs an accessible name.
            EXPECT_TRUE(!c->accessibleName().isEmpty() || (button && !button->text().isEmpty()));
        }
    }
    // The two windows this test opened are closed again at its end.
    Window7::existing()->close();
    Window5::existing()->close();
}

TEST_F(Descriptions, PaletteGlyphsNameCodeCharacterAndName) {
    startMainWindow();
    Window3* palette = Window3::instance();
    // Buttons are numbered from 1 to kButtons inclusive, and code_of_button turns a button number
    // into its character code.
    for (int n = 1; n <= Window3::kButtons; ++n) {
        QToolButton* b = palette->BevelButton1[static_cast<std::size_t>(n)];
        const int code = Window3::code_of_button(n);
        // Two upper-case hex digits, zero-padded, then a space. For example, code 0xC1 gives "C1
        // ", so button 29's tooltip must start "C1 ▐ ", as checked after the loop.
        const QString hex = QStringLiteral("%1 ").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        SCOPED_TRACE(hex.toStdString());
        EXPECT_TRUE(b->toolTip().startsWith(hex + QString::fromUtf8(quenlo::chr(code).data()) + QLatin1Char(' ')));
        // For a one-unit glyph the prefix of hex, glyph and space is hex.size() + 2 units long, so
        // anything longer holds at least one character of name.
        EXPECT_GT(b->toolTip().size(), hex.size() + 2);  // a name follows
        EXPECT_EQ(b->accessibleName(), b->toolTip());
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus);
    }
    EXPECT_EQ(palette->BevelButton1[29]->toolTip(), QStringLiteral("C1 ▐ 右半分ブロック"));
    EXPECT_EQ(palette->BevelButton1[24]->toolTip(), QStringLiteral("81 ｡ 半角句点"));
    EXPECT_EQ(palette->BevelButton1[1]->toolTip(), QStringLiteral("11 ㊦ カーソル下"));
}

TEST_F(Descriptions, JoyPadHotSpotsNameTheirButtonOrKey) {
    startMainWindow();
    Window4* pad = Window4::instance();
    // Each face hot spot is named after the settings row the pad maps it to, not its own index. So
    // when the layout changes that mapping, the names must change with it.
    for (int g = 0; g < Window4::kPadButtons; ++g) {
        QWidget* spot = pad->Canvas1[static_cast<std::size_t>(g)];
        EXPECT_EQ(spot->accessibleName(), Window2::row_name(pad->pad_row(g))) << g;
        EXPECT_TRUE(spot->toolTip().contains(Window2::row_name(pad->pad_row(g)))) << g;
    }
    for (int b = 0; b < Window4::kBits; ++b)
        for (int r = 0; r < Window4::kRows; ++r)
            if (QWidget* spot = pad->KeyCanvas[static_cast<std::size_t>(b)][static_cast<std::size_t>(r)]) {
                const std::string_view key = quenlo::key_name(r, b);
                if (key.empty()) continue;  // row 8 bit 2: a hot spot without a key
                EXPECT_EQ(spot->accessibleName(), QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())))
                    << r << "," << b;
            }
    EXPECT_EQ(pad->KeyCanvas[0][2]->accessibleName(), QStringLiteral("Q"));
    // Layout 2 numbers the face buttons differently; the names follow.
    QTest::mouseClick(pad->PushButton1, Qt::LeftButton);
    EXPECT_EQ(pad->Canvas1[4]->accessibleName(), Window2::row_name(pad->pad_row(4)));
    // This proves layout 2 really remaps button 4. Without it, the equality above could pass on an
    // unchanged mapping.
    EXPECT_NE(pad->pad_row(4), 4);
}

TEST_F(Descriptions, AddressFieldsSayWhichByteTheyHold) {
    startMainWindow();
    Window8* m = Window8::instanceHidden();
    // As these checks stand, the fields ending in H must carry 下位 in their names and those ending
    // in L 上位, for both the load and the execution address.
    EXPECT_TRUE(m->LoadAddH->accessibleName().contains(QStringLiteral("下位")));
    EXPECT_TRUE(m->LoadAddL->accessibleName().contains(QStringLiteral("上位")));
    EXPECT_TRUE(m->ExeAddH->accessibleName().contains(QStringLiteral("下位")));
    EXPECT_TRUE(m->ExeAddL->accessibleName().contains(QStringLiteral("上位")));
    EXPECT_TRUE(m->LoadAddH->toolTip().contains(QStringLiteral("ロード先")));
    EXPECT_TRUE(m->ExeAddL->toolTip().contains(QStringLiteral("実行")));
}

TEST_F(Descriptions, TheJoyPadWindowShowsTheRowBeingEdited) {
    startMainWindow();
    Window4* pad = Window4::instance();
    // Clicking hot spot 3 makes row 3 the one being edited, and the label names it.
    QTest::mouseClick(pad->Canvas1[3], Qt::LeftButton);
    EXPECT_EQ(pad->ButtonN, 3);
    EXPECT_EQ(pad->Label2->text(), QStringLiteral("編集中: RIGHT"));
    // Ticking a row in the settings window makes it the row being edited.
    QTest::mouseClick(Window2::instanceHidden()->USE[7], Qt::LeftButton);
    // The row ticked in the settings window reaches the JoyPad window; row 7 shows as ボタン4.
    EXPECT_EQ(pad->ButtonN, 7);
    EXPECT_EQ(pad->Label2->text(), QStringLiteral("編集中: ボタン4"));
}

TEST_F(Descriptions, WindowsShowUpOnTheScreen) {
    startMainWindow();
    Window3* palette = Window3::instance();
    // Hiding first means each show() places the window anew from the position just set.
    palette->hide();
    const QRect free = palette->screen()->availableGeometry();
    // One point lies above and left of the screen, the other past the bottom-right of the free
    // area. In both cases the whole frame, decoration included, must end up inside
    // availableGeometry once shown.
    for (const QPoint at : {QPoint(-300, -200), free.bottomRight() + QPoint(50, 50)}) {
        palette->move(at);
        palette->show();
        EXPECT_TRUE(free.contains(palette->frameGeometry())) << at.x() << "," << at.y();
        palette->hide();
    }
}

// --- Fonts -------------------------------------------------------------------

TEST_F(Descriptions, TheFontOfThePreferencesAppliesAtStartUp) {
    // The seventh line is read as the font family, the eighth as its point size and the tenth as
    // the TenKey flag; the first six and the ninth are left empty.
    writePrefs("\n\n\n\n\n\nDejaVu Serif\n17\n\nTenKey=False\n");
    Window1* main = startMainWindow();
    EXPECT_EQ(main->TextArea1->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(main->TextArea1->font().pointSize(), 17);
    // Position 0 keeps the start of a long family name in view in the field.
    EXPECT_EQ(Window2::instanceHidden()->Text_Font->cursorPosition(), 0) << "the name shows from its start";
}

TEST_F(Descriptions, TheFontButtonTakesTheSystemDialogsChoice) {
    Window1* main = startMainWindow();
    Window2* settings = Window2::instance();
    // ui_.font is what the font dialog answers. After reset it answers nothing, which the button
    // must treat as a cancel and leave font, size and listing as they were.
    ui_.font = QFont(QStringLiteral("DejaVu Sans Mono"), 15);
    QTest::mouseClick(settings->FontDialogButton, Qt::LeftButton);
    EXPECT_EQ(settings->Text_Font->text(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(settings->Text_Size->text(), QStringLiteral("15"));
    EXPECT_EQ(main->TextArea1->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(main->TextArea1->font().pointSize(), 15);
    // Cancelled: nothing changes.
    ui_.font.reset();
    QTest::mouseClick(settings->FontDialogButton, Qt::LeftButton);
    EXPECT_EQ(settings->Text_Font->text(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(main->TextArea1->font().pointSize(), 15);
}

TEST_F(Descriptions, EveryLineIsAsHighAsALineOfTheListingFont) {
    Window1* main = startMainWindow();
    // The lines mix plain ASCII, half-width kana, block and card graphics, and symbols that the
    // listing font may lack. Even when other fonts supply those, every line must keep one height.
    const QStringList lines = {QStringLiteral("10 PRINT A"), QStringLiteral("20 PRINT \"ｱｲｳ\""),
                               QStringLiteral("30 PRINT \"▐♥◢\""), QStringLiteral("40 REM 𝐻⍾🅷"),
                               QStringLiteral("50 END")};
    main->TextArea1->setPlainText(lines.join(u'\n'));
    QTextDocument* doc = main->TextArea1->document();
    auto* layout = doc->documentLayout();
    const qreal first = layout->blockBoundingRect(doc->firstBlock()).height();
    const QTextLine firstLine = doc->firstBlock().layout()->lineAt(0);
    const qreal baseline = firstLine.y() + firstLine.ascent();
    // The loop stops before the last block, because of b.next().isValid(), so the final line is
    // left out of the checks.
    for (QTextBlock b = doc->firstBlock(); b.isValid() && b.next().isValid(); b = b.next()) {
        EXPECT_EQ(layout->blockBoundingRect(b).height(), first) << b.text().toStdString();
        // The baseline sits at the same height in every line.
        const QTextLine line = b.layout()->lineAt(0);
        // The baseline is compared with a tolerance, since y plus ascent is a sum of reals; block
        // heights use exact equality.
        EXPECT_DOUBLE_EQ(line.y() + line.ascent(), baseline) << b.text().toStdString();
    }
    // Whether these fonts would have made lines of their own height: the
    // plain layout on the same text.
    QTextDocument plain;
    // A separate document with the plain layout and the same default font shows how tall these
    // lines would be left to themselves.
    plain.setDocumentLayout(new QPlainTextDocumentLayout(&plain));
    plain.setDefaultFont(doc->defaultFont());
    plain.setPlainText(lines.join(u'\n'));
    qreal tallest = 0;
    for (QTextBlock b = plain.firstBlock(); b.isValid(); b = b.next())
        tallest = std::max(tallest, plain.documentLayout()->blockBoundingRect(b).height());
    // Both heights are only recorded in the test report, not asserted, so a tall fallback font
    // never fails the test here.
    RecordProperty("tallest_plain_line", static_cast<int>(tallest));
    RecordProperty("even_line", static_cast<int>(first));
}

}  // namespace
