// The JoyPad window: pad hot spots in both layouts, key hot spots, the
// layout switch, and the window-instance rule.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings_test_support.h"

using namespace settings_test;

namespace {

// Fixture for every JoyPad test. It starts the main window, then shows the settings window, then
// gets the pad. The tests read their results from the settings window's rows and fields, so that
// window must exist before any hot spot is clicked.
class JoyPadWindow : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        startMainWindow();
        settings_ = Window2::existing();
        ASSERT_NE(settings_, nullptr);
        settings_->show();
        // instance() is used here because a pad must exist for the tests. The close test uses
        // existing() instead, which only reports a pad and returns nullptr once it has been
        // destroyed.
        pad_ = Window4::instance();
    }
    // Gives the centre of a hot spot, with each half rounded down by integer division. For {71,
    // 135, 65, 63} it gives (71 + 32, 135 + 31) = (103, 166).
    static QPoint centre(QRect r) { return {r.x() + r.width() / 2, r.y() + r.height() / 2}; }
    Window2* settings_ = nullptr;
    Window4* pad_ = nullptr;
};

// Where the pad's buttons lie, and the row each selects in layouts 1 and 2.
const struct {
    // The hot spot's rectangle, in the pad window's own coordinates, as clickAt is given them.
    QRect where;
    // The settings row (0 to 15) that a click selects in layout 1 and in layout 2. The first four
    // entries select the same row in both layouts. From entry 4 on they can differ: entry 4
    // selects row 4 in layout 1 and row 7 in layout 2.
    int row1, row2;
} kPad[] = {
    {{71, 135, 65, 63}, 0, 0},    {{71, 258, 65, 63}, 1, 1},    {{9, 197, 65, 63}, 2, 2},
    {{134, 197, 65, 63}, 3, 3},   {{503, 197, 60, 63}, 4, 7},   {{560, 135, 65, 63}, 5, 4},
    {{560, 258, 65, 63}, 6, 6},   {{626, 197, 65, 63}, 7, 5},   {{71, 59, 79, 47}, 8, 10},
    {{546, 59, 79, 47}, 9, 11},   {{95, 7, 79, 47}, 10, 8},     {{527, 0, 79, 47}, 11, 9},
    {{235, 272, 78, 80}, 12, 14}, {{391, 272, 78, 80}, 13, 15}, {{245, 180, 80, 53}, 14, 12},
    {{370, 180, 86, 53}, 15, 13},
};

// A key of every matrix row and bit, where it lies on the keyboard.
const struct {
    // PA is the matrix row, 0 to 9. PB is the bit, 0 to 7. A key click writes both as decimal text
    // into the PA and PB fields of the row being edited.
    int PA, PB;
    // Where the key's hot spot lies. The (8, 2) entry is only 7 by 15 pixels, which is why the
    // row-0 test clicks inside it exactly.
    QRect where;
} kKeys[] = {
    {0, 0, {50, 371, 33, 32}},  {1, 0, {84, 371, 33, 32}},  {2, 0, {65, 407, 33, 32}},
    {3, 0, {99, 407, 33, 32}},  {4, 0, {72, 442, 33, 32}},  {5, 0, {107, 442, 33, 32}},
    {6, 0, {89, 477, 33, 32}},  {7, 0, {125, 477, 33, 32}}, {8, 0, {9, 477, 74, 32}},
    {9, 0, {9, 407, 50, 32}},   {0, 1, {118, 371, 33, 32}}, {1, 1, {152, 371, 33, 32}},
    {2, 1, {135, 407, 33, 32}}, {3, 1, {171, 407, 33, 32}}, {4, 1, {143, 443, 33, 32}},
    {5, 1, {179, 443, 33, 32}}, {6, 1, {162, 477, 33, 32}}, {7, 1, {197, 477, 33, 32}},
    {8, 1, {9, 442, 63, 30}},   {9, 1, {134, 513, 271, 32}}, {0, 2, {189, 371, 31, 32}},
    {1, 2, {223, 371, 31, 32}}, {2, 2, {208, 407, 31, 32}}, {3, 2, {242, 407, 31, 32}},
    {4, 2, {216, 443, 31, 32}}, {5, 2, {250, 443, 31, 32}}, {6, 2, {235, 477, 31, 32}},
    {7, 2, {269, 477, 31, 32}}, {8, 2, {536, 521, 7, 15}},  {9, 2, {456, 407, 31, 32}},
    {0, 3, {260, 371, 32, 32}}, {1, 3, {295, 371, 32, 32}}, {2, 3, {279, 407, 32, 32}},
    {3, 3, {314, 407, 32, 32}}, {4, 3, {286, 443, 32, 32}}, {5, 3, {320, 443, 32, 32}},
    {6, 3, {303, 477, 32, 32}}, {7, 3, {340, 477, 32, 32}}, {8, 3, {492, 407, 32, 32}},
    {9, 3, {11, 371, 32, 32}},  {0, 4, {329, 371, 33, 32}}, {1, 4, {365, 371, 33, 32}},
    {2, 4, {349, 407, 33, 32}}, {3, 4, {385, 407, 33, 32}}, {4, 4, {356, 443, 33, 32}},
    {5, 4, {392, 442, 33, 32}}, {6, 4, {374, 477, 33, 32}}, {7, 4, {411, 477, 33, 32}},
    {8, 4, {466, 442, 56, 32}}, {0, 5, {401, 371, 31, 32}}, {1, 5, {552, 371, 22, 24}},
    {2, 5, {421, 407, 31, 32}}, {3, 5, {552, 400, 23, 23}}, {4, 5, {430, 442, 31, 32}},
    {5, 5, {551, 429, 25, 24}}, {6, 5, {437, 371, 54, 32}}, {7, 5, {549, 458, 26, 23}},
    {8, 5, {448, 477, 71, 32}}, {9, 5, {551, 487, 24, 23}}, {0, 6, {578, 372, 24, 24}},
    {1, 6, {608, 372, 24, 24}}, {2, 6, {579, 401, 24, 24}}, {3, 6, {607, 401, 24, 24}},
    {4, 6, {580, 429, 24, 24}}, {5, 6, {607, 429, 24, 24}}, {6, 6, {581, 458, 24, 24}},
    {7, 6, {608, 458, 24, 24}}, {8, 6, {581, 486, 24, 24}}, {9, 6, {608, 486, 24, 24}},
    {0, 7, {636, 371, 24, 26}}, {1, 7, {664, 371, 24, 26}}, {2, 7, {637, 399, 24, 26}},
    {3, 7, {663, 399, 24, 26}}, {4, 7, {636, 427, 24, 26}}, {5, 7, {664, 428, 24, 26}},
    {6, 7, {636, 457, 24, 26}}, {7, 7, {664, 457, 24, 26}}, {8, 7, {636, 485, 24, 26}},
    {9, 7, {665, 485, 24, 26}},
};

// A fresh pad starts in layout 1, with ButtonN 0, a fixed 700 by 557 size and the kKeyboad
// backdrop.
TEST_F(JoyPadWindow, StartsInLayout1AtItsSize) {
    EXPECT_EQ(pad_->windowTitle(), QStringLiteral("JoyPad"));
    EXPECT_EQ(pad_->size(), QSize(700, 557));
    EXPECT_EQ(pad_->ButtonN, 0);
    EXPECT_EQ(pad_->Label1->text(), QStringLiteral("レイアウト1"));
    EXPECT_EQ(pad_->Label1->geometry().topLeft(), QPoint(246, 14));
    EXPECT_EQ(pad_->PushButton1->geometry().topLeft(), QPoint(339, 14));
    EXPECT_EQ(pad_->PushButton1->text(), QStringLiteral("レイアウト変更"));
    EXPECT_EQ(pictureId(pad_->backdrop()), kKeyboad);
}

TEST_F(JoyPadWindow, PadHotSpotsSelectRowsInBothLayouts) {
    for (int layout = 1; layout <= 2; ++layout) {
        // The layout button is clicked once, only when the second pass starts. Layout 1 is the
        // state the fixture leaves.
        if (layout == 2) QTest::mouseClick(pad_->PushButton1, Qt::LeftButton);
        for (std::size_t g = 0; g < std::size(kPad); ++g) {
            // The expected row depends on the layout. For example, hot spot 4 expects row 4 in
            // layout 1 and row 7 in layout 2.
            const int row = layout == 1 ? kPad[g].row1 : kPad[g].row2;
            // PushButton11 of the settings window is clicked before each hot spot. After the hot
            // spot is clicked, the loop below requires exactly one USE box to be checked: the
            // selected row's.
            settings_->PushButton11->click();
            clickAt(pad_, centre(kPad[g].where));
            EXPECT_EQ(pad_->ButtonN, row) << "layout " << layout << " hot spot " << g;
            for (int r = 0; r < 16; ++r) {
                // Row r's box must be checked exactly when r is the selected row. The cast is
                // there only because USE is indexed by std::size_t.
                EXPECT_EQ(settings_->USE[static_cast<std::size_t>(r)]->isChecked(), r == row)
                    << "layout " << layout << " hot spot " << g << " row " << r;
            }
        }
    }
}

// kPad[6] selects row 6 in both layouts. The settings window is activated first, so focusWidget()
// reports where the click moved its focus, which must be that row's PA field.
TEST_F(JoyPadWindow, PadHotSpotFocusesThePAFieldOfItsRow) {
    settings_->activateWindow();
    clickAt(pad_, centre(kPad[6].where));
    EXPECT_EQ(settings_->focusWidget(), settings_->PA[6]);
}

// Hot spot 13 selects row 13 in layout 1. Every key hot spot is then clicked in turn, and each
// must write only into row 13.
TEST_F(JoyPadWindow, KeyHotSpotsAssignTheirKeyToTheRowBeingEdited) {
    clickAt(pad_, centre(kPad[13].where));
    ASSERT_EQ(pad_->ButtonN, 13);
    // Selecting the row checked its USE box, and this click unchecks it. The loop then requires
    // key clicks to leave the box unchecked.
    QTest::mouseClick(settings_->USE[13], Qt::LeftButton);  // unchecked again: keys leave it so
    for (const auto& k : kKeys) {
        // KeyCanv is hidden before each key, so that isHidden() being false afterwards proves this
        // click showed it again.
        settings_->KeyCanv[13]->hide();
        clickAt(pad_, centre(k.where));
        const QString at = QStringLiteral("PA %1 PB %2").arg(k.PA).arg(k.PB);
        EXPECT_EQ(settings_->PA[13]->text(), QString::number(k.PA)) << at.toStdString();
        EXPECT_EQ(settings_->PB[13]->text(), QString::number(k.PB)) << at.toStdString();
        EXPECT_FALSE(settings_->KeyCanv[13]->isHidden()) << at.toStdString();
        // A key's picture id is PA * 10 + PB; for example, PA 3 and PB 4 give 34. The (8, 2) key
        // is expected as -1, which matches the null pixmap that the row-0 test checks for the same
        // key.
        const int expected = (k.PA == 8 && k.PB == 2) ? -1 : k.PA * 10 + k.PB;
        EXPECT_EQ(pictureId(settings_->KeyCanv[13]->pixmap()), expected) << at.toStdString();
        EXPECT_FALSE(settings_->USE[13]->isChecked()) << at.toStdString();
    }
    // Only row 13 may have changed. Every other row's PA field stays empty.
    for (int r = 0; r < 16; ++r) {
        if (r != 13) {
            EXPECT_TRUE(settings_->PA[static_cast<std::size_t>(r)]->text().isEmpty()) << r;
        }
    }
}

// A new pad has ButtonN 0, so key clicks made before any pad hot spot fill row 0.
TEST_F(JoyPadWindow, NewWindowAssignsKeysToRow0) {
    // A press between the keys (right of CR) assigns nothing.
    clickAt(pad_, QPoint(530, 455));
    EXPECT_TRUE(settings_->PA[0]->text().isEmpty());
    clickAt(pad_, QPoint(539, 528));  // the small hot spot of row 8 bit 2
    EXPECT_EQ(settings_->PA[0]->text(), QStringLiteral("8"));
    EXPECT_EQ(settings_->PB[0]->text(), QStringLiteral("2"));
    EXPECT_FALSE(settings_->KeyCanv[0]->isHidden());
    // Row 8, bit 2 shows its canvas, but with no pixmap in it.
    EXPECT_TRUE(settings_->KeyCanv[0]->pixmap().isNull());
}

// Each click lands 50 to the right of and 10 below PushButton1's top left at (339, 14), and flips
// the layout. The settings window's ButtonF follows the label text. Two rounds show that the
// toggle returns to layout 1 and repeats.
TEST_F(JoyPadWindow, LayoutButtonTogglesLabelBackdropAndButtonF) {
    const struct {
        QString label;
        int backdrop;
    } expected[] = {{QStringLiteral("レイアウト2"), kKeyboad2}, {QStringLiteral("レイアウト1"), kKeyboad}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& e : expected) {
            clickAt(pad_, QPoint(389, 24));
            EXPECT_EQ(pad_->Label1->text(), e.label);
            EXPECT_EQ(pictureId(pad_->backdrop()), e.backdrop);
            EXPECT_EQ(settings_->ButtonF, e.label);
        }
    }
}

TEST_F(JoyPadWindow, ClosingDestroysAndTheNextOneStartsAfresh) {
    // The old pad is left in layout 2 with ButtonN 9. The fresh pad must then start again at
    // ButtonN 0, yet still take layout 2 from ButtonF.
    QTest::mouseClick(pad_->PushButton1, Qt::LeftButton);
    pad_->ButtonN = 9;
    QPointer<Window4> old = pad_;
    pad_->close();
    // Closing deletes the pad through a posted DeferredDelete event. Delivering those events by
    // hand clears the QPointer before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(Window4::existing(), nullptr);
    // "JoyPad表示" makes a fresh one and applies layout 2, which ButtonF names.
    QTest::mouseClick(settings_->PushButton10, Qt::LeftButton);
    Window4* fresh = Window4::existing();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ButtonN, 0);
    EXPECT_EQ(fresh->Label1->text(), QStringLiteral("レイアウト2"));
    EXPECT_EQ(pictureId(fresh->backdrop()), kKeyboad2);
}

}  // namespace
