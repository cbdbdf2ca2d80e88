/*
 * Shows the JoyPad window: a backdrop picture of pad and keyboard with transparent HotSpot widgets
 * laid over the pad buttons and the keys. A press on a pad spot makes a settings row the one being
 * edited (ButtonN); a press on a key then writes that key's matrix row and bit into the row's PA
 * and PB fields in Window2 and shows its key picture. Layouts 1 and 2 differ in backdrop and in
 * which row each pad spot stands for (pad_row), and the layout button also writes the layout's
 * name into Window2's ButtonF. paintEvent draws the backdrop and frames the spot whose row is
 * being edited.
 */
#include "settings/Window4.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <functional>

#include "app/Controls.h"
#include "app/QtText.h"
#include "app/WindowInstance.h"
#include "settings/CaptionFit.h"
#include "settings/Pictures.h"
#include "settings/Window2.h"

namespace {

// The layouts' names as the preferences file keeps them, whatever the
// interface language shows.
const QString kLayout1 = QStringLiteral("レイアウト1");
const QString kLayout2 = QStringLiteral("レイアウト2");

// A transparent area of the backdrop that answers a mouse press.
class HotSpot final : public QWidget {
public:
    // The callback runs on every press; accepting the event keeps it from reaching the window
    // underneath.
    HotSpot(QWidget* parent, std::function<void()> onPress)
        : QWidget(parent), onPress_(std::move(onPress)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        onPress_();
    }

private:
    std::function<void()> onPress_;
};

// Rectangles in the window's coordinates, matching the 700 × 557 backdrop.
struct Spot {
    int left, top, width, height;
};

// The pad's buttons over the upper part of the backdrop.
constexpr Spot kPadSpots[Window4::kPadButtons] = {
    {71, 135, 65, 63},  {71, 258, 65, 63},  {9, 197, 65, 63},   {134, 197, 65, 63},
    {503, 197, 60, 63}, {560, 135, 65, 63}, {560, 258, 65, 63}, {626, 197, 65, 63},
    {71, 59, 79, 47},   {546, 59, 79, 47},  {95, 7, 79, 47},    {527, 0, 79, 47},
    {235, 272, 78, 80}, {391, 272, 78, 80}, {245, 180, 80, 53}, {370, 180, 86, 53},
};

// In layout 2 the face, shoulder and middle buttons are numbered differently.
constexpr int kLayout2Row[Window4::kPadButtons] = {0, 1, 2, 3, 7, 4, 6, 5, 10, 11, 8, 9, 14, 15, 12, 13};

// A zero width marks a matrix position with no spot; the constructor creates nothing for it, and
// describeSpots skips the null entry.
constexpr Spot kNone{0, 0, 0, 0};

// The keys by bit PB (one row per bit), then matrix row PA. Row 9 bit 4 has no
// key; row 8 bit 2 has no key either but keeps a small hot spot.
constexpr Spot kKeySpots[Window4::kBits][Window4::kRows] = {
    {{50, 371, 33, 32}, {84, 371, 33, 32}, {65, 407, 33, 32}, {99, 407, 33, 32}, {72, 442, 33, 32},
     {107, 442, 33, 32}, {89, 477, 33, 32}, {125, 477, 33, 32}, {9, 477, 74, 32}, {9, 407, 50, 32}},
    {{118, 371, 33, 32}, {152, 371, 33, 32}, {135, 407, 33, 32}, {171, 407, 33, 32}, {143, 443, 33, 32},
     {179, 443, 33, 32}, {162, 477, 33, 32}, {197, 477, 33, 32}, {9, 442, 63, 30}, {134, 513, 271, 32}},
    {{189, 371, 31, 32}, {223, 371, 31, 32}, {208, 407, 31, 32}, {242, 407, 31, 32}, {216, 443, 31, 32},
     {250, 443, 31, 32}, {235, 477, 31, 32}, {269, 477, 31, 32}, {536, 521, 7, 15}, {456, 407, 31, 32}},
    {{260, 371, 32, 32}, {295, 371, 32, 32}, {279, 407, 32, 32}, {314, 407, 32, 32}, {286, 443, 32, 32},
     {320, 443, 32, 32}, {303, 477, 32, 32}, {340, 477, 32, 32}, {492, 407, 32, 32}, {11, 371, 32, 32}},
    {{329, 371, 33, 32}, {365, 371, 33, 32}, {349, 407, 33, 32}, {385, 407, 33, 32}, {356, 443, 33, 32},
     {392, 442, 33, 32}, {374, 477, 33, 32}, {411, 477, 33, 32}, {466, 442, 56, 32}, kNone},
    {{401, 371, 31, 32}, {552, 371, 22, 24}, {421, 407, 31, 32}, {552, 400, 23, 23}, {430, 442, 31, 32},
     {551, 429, 25, 24}, {437, 371, 54, 32}, {549, 458, 26, 23}, {448, 477, 71, 32}, {551, 487, 24, 23}},
    {{578, 372, 24, 24}, {608, 372, 24, 24}, {579, 401, 24, 24}, {607, 401, 24, 24}, {580, 429, 24, 24},
     {607, 429, 24, 24}, {581, 458, 24, 24}, {608, 458, 24, 24}, {581, 486, 24, 24}, {608, 486, 24, 24}},
    {{636, 371, 24, 26}, {664, 371, 24, 26}, {637, 399, 24, 26}, {663, 399, 24, 26}, {636, 427, 24, 26},
     {664, 428, 24, 26}, {636, 457, 24, 26}, {664, 457, 24, 26}, {636, 485, 24, 26}, {665, 485, 24, 26}},
};

}  // namespace

Window4* Window4::instance() { return WindowInstance<Window4>::shown(); }

Window4* Window4::instanceHidden() { return WindowInstance<Window4>::get(); }

Window4* Window4::existing() { return WindowInstance<Window4>::existing(); }

Window4::Window4() : QWidget(nullptr, Qt::Tool) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Window4"));
    setWindowTitle(tr("JoyPad"));
    // Sized to the backdrop with resize, so the window can still be resized by the user.
    resize(700, 557);

    for (int g = 0; g < kPadButtons; ++g) {
        const Spot s = kPadSpots[g];
        // The lambda keeps the spot index, not a row; pad_row maps it at press time, so a change
        // of layout takes effect without recreating the spots.
        auto* spot = new HotSpot(this, [this, g] { Canvas1_MouseDown(g); });
        spot->setObjectName(QStringLiteral("Canvas1_%1").arg(g));
        spot->setGeometry(s.left, s.top, s.width, s.height);
        Canvas1[static_cast<std::size_t>(g)] = spot;
    }
    for (int b = 0; b < kBits; ++b) {
        for (int r = 0; r < kRows; ++r) {
            const Spot s = kKeySpots[b][r];
            if (s.width == 0) continue;
            auto* spot = new HotSpot(this, [this, b, r] { Key_MouseDown(b, r); });
            // Key spots are named Canvas2 to Canvas9 after bits 0 to 7, then the matrix row.
            spot->setObjectName(QStringLiteral("Canvas%1_%2").arg(b + 2).arg(r));
            spot->setGeometry(s.left, s.top, s.width, s.height);
            KeyCanvas[static_cast<std::size_t>(b)][static_cast<std::size_t>(r)] = spot;
        }
    }

    Label1 = new QLabel(tr("レイアウト1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(246, 14, 80, 20);
    fitCaption(Label1, 335);  // up to the button
    PushButton1 = new QPushButton(tr("レイアウト変更"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(339, 14, 100, 20);
    fitCaption(PushButton1, 520);
    connect(PushButton1, &QPushButton::clicked, this, &Window4::PushButton1_Action);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(246, 40, 200, 20);
    describeSpots();
    // Sets the label from ButtonN's starting value; an out-of-range value leaves it empty.
    show_row_being_edited();
}

void Window4::describeSpots() {
    for (int g = 0; g < kPadButtons; ++g) {
        const QString name = Window2::row_name(pad_row(g));
        describeControl(Canvas1[static_cast<std::size_t>(g)], name,
                        tr("JoyPad の %1。押すとこのボタンに割り当てるキーを選べます").arg(name));
    }
    for (int b = 0; b < kBits; ++b) {
        for (int r = 0; r < kRows; ++r) {
            QWidget* spot = KeyCanvas[static_cast<std::size_t>(b)][static_cast<std::size_t>(r)];
            if (spot == nullptr) continue;
            // Row 8 bit 2 has a hot spot but no key on the keyboard.
            QString key = toQt(quenlo::key_name(r, b));
            // A position without a key name is described by its PA and PB instead, so a screen
            // reader still has a name.
            if (key.isEmpty()) key = tr("キーのない位置 PA %1, PB %2").arg(r).arg(b);
            describeControl(spot, key, tr("キー %1 (PA %2, PB %3) を編集中の JoyPad ボタンに割り当てます")
                                           .arg(key).arg(r).arg(b));
        }
    }
    describeControl(PushButton1, PushButton1->text(), tr("JoyPad の絵の配置を切り替えます"));
}

void Window4::show_row_being_edited() {
    // A ButtonN outside 0 to 15, such as -1, clears the label and, through update, removes the
    // frame.
    const bool valid = ButtonN >= 0 && ButtonN < kPadButtons;
    Label2->setText(valid ? tr("編集中: %1").arg(Window2::row_name(ButtonN)) : QString());
    update();
}

// Always shows the layout 1 picture; layout_ is not changed here.
void Window4::Event_Open() { set_backdrop(Pictures::keyboad()); }

void Window4::set_backdrop(const QPixmap& picture) {
    backdrop_ = picture;
    update();
}

// Any value other than 2 gives layout 1. Set_Pref passes false and sets ButtonF itself; the layout
// button passes true.
void Window4::set_layout(int layout, bool andButtonF) {
    const bool second = layout == 2;
    layout_ = second ? 2 : 1;
    Label1->setText(second ? tr("レイアウト2") : tr("レイアウト1"));
    set_backdrop(second ? Pictures::keyboad2() : Pictures::keyboad());
    if (andButtonF) Window2::instanceHidden()->ButtonF = layout_name();
}

// The canonical names the preferences file keeps, whatever the interface language.
QString Window4::layout_name() const { return layout_ == 2 ? kLayout2 : kLayout1; }

// In layout 2, spot 4 stands for row 7 and spot 10 for row 8; in layout 1 every spot is its own
// row.
int Window4::pad_row(int spot) const { return layout_ == 2 ? kLayout2Row[spot] : spot; }

// Checking USE may already run Window2::USE_Action, which sets ButtonN too; setting it here also
// covers a row whose box was already checked. Focus goes to the row's PA field for typing a value.
void Window4::Canvas1_MouseDown(int spot) {
    const int row = pad_row(spot);
    Window2* settings = Window2::instanceHidden();
    const auto r = static_cast<std::size_t>(row);
    settings->USE[r]->setChecked(true);
    ButtonN = row;
    show_row_being_edited();
    settings->PA[r]->setFocus();
}

// Nothing happens until a pad row has been chosen. The key's matrix row goes into PA and its bit
// into PB.
void Window4::Key_MouseDown(int bit, int row) {
    if (ButtonN < 0 || ButtonN >= Window2::kRows) return;
    Window2* settings = Window2::instanceHidden();
    const auto n = static_cast<std::size_t>(ButtonN);
    settings->PA[n]->setText(QString::number(row));
    settings->PB[n]->setText(QString::number(bit));
    settings->show_key_picture(ButtonN, row, bit);
}

// Flips between the two layouts; describeSpots renames the pad spots because the row each one
// stands for changes.
void Window4::PushButton1_Action() {
    set_layout(layout_ == 1 ? 2 : 1, true);
    describeSpots();
    update();
}

// A missing backdrop picture paints nothing, not even the frame. The frame is inset 2 pixels with
// a 4-pixel pen so it stays inside the spot.
void Window4::paintEvent(QPaintEvent*) {
    if (backdrop_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, backdrop_);
    // A frame round the pad button whose row is being edited.
    for (int g = 0; g < kPadButtons; ++g) {
        if (pad_row(g) != ButtonN) continue;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(Canvas1[static_cast<std::size_t>(g)]->geometry()).adjusted(2, 2, -2, -2), 10, 10);
    }
}
