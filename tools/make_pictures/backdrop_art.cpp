/*
 * Paints the JoyPad window's backdrop: a background fill, the game pad's parts, then the keyboard
 * and its keys. Each pad part is drawn on the rectangle of its hot spot from pad_spot, and each
 * key on key_spot, so the picture lines up with the hot spots. Pad buttons are labelled with the
 * row they select in the given layout, through pad_row and row_label. paint_backdrop fixes the
 * order of painting, so later parts cover earlier ones where they overlap.
 */
#include "backdrop_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

#include "hot_spots.h"
#include "key_art.h"
#include "settings/joypad.h"

namespace pictures {

namespace {

const QColor kBackground(0xe9, 0xec, 0xf0);
const QColor kPadBody(0xc4, 0xc8, 0xd0);
const QColor kPadDark(0x2f, 0x33, 0x3b);
const QColor kKeyboard(0x3b, 0x40, 0x49);
const QColor kGraphicBlock(0x2e, 0x32, 0x3a);

// Pad hot spot indices by the part of the pad they lie on.
constexpr std::array<int, 4> kDirections{0, 1, 2, 3};
// paint_face_buttons pairs these indices with its four colours by position, so reordering them
// recolours the buttons.
constexpr std::array<int, 4> kFaceButtons{4, 5, 6, 7};
constexpr std::array<int, 4> kShoulders{8, 9, 10, 11};
constexpr std::array<int, 2> kRoundButtons{12, 13};
constexpr std::array<int, 2> kSmallButtons{14, 15};

QFont label_font(int px) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(px);
    return font;
}

// The text is the row label of the row this spot selects under `layout`, centred in `where` with
// the bold font of `px` pixels.
void label(QPainter& p, int spot, int layout, const QRectF& where, int px, const QColor& colour) {
    draw_text(p, label_font(px), row_label(pad_row(spot, layout)), where, colour);
}

void paint_shoulders(QPainter& p, int layout) {
    for (int spot : kShoulders) {
        // The spot is inset by 2 pixels on each side and 3 on top and bottom; a 100 × 40 spot
        // becomes 96 × 34.
        const QRectF r = QRectF(pad_spot(spot)).adjusted(2, 3, -2, -3);
        QLinearGradient shade(r.topLeft(), r.bottomLeft());
        shade.setColorAt(0, QColor(0x9a, 0xa1, 0xad));
        shade.setColorAt(1, QColor(0x6c, 0x73, 0x7f));
        p.setPen(QPen(QColor(0x45, 0x4a, 0x53), 1.5));
        p.setBrush(shade);
        p.drawRoundedRect(r, 16, 16);
        label(p, spot, layout, r, 16, Qt::white);
    }
}

void paint_body(QPainter& p) {
    const QRectF body(2.5, 110.5, 695, 247);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, kPadBody.lighter(108));
    shade.setColorAt(1, kPadBody.darker(108));
    p.setPen(QPen(QColor(0x82, 0x88, 0x93), 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(body, 110, 110);
}

void paint_direction_pad(QPainter& p, int layout) {
    // The cross is the union of the up/down bar and the left/right bar.
    const QRectF up(pad_spot(0)), down(pad_spot(1)), left(pad_spot(2)), right(pad_spot(3));
    QPainterPath cross;
    // The vertical bar runs from the up spot's top-left to the down spot's bottom-right, and the
    // horizontal bar from left to right; uniting them gives one outline without seams where they
    // cross.
    cross.addRoundedRect(QRectF(up.topLeft(), down.bottomRight()).adjusted(2, 2, -2, -2), 8, 8);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(left.topLeft(), right.bottomRight()).adjusted(2, 2, -2, -2), 8, 8);
    cross = cross.united(bar);
    p.setPen(QPen(QColor(0x16, 0x18, 0x1c), 1.5));
    p.setBrush(kPadDark);
    p.drawPath(cross);
    // The hub takes its x from the up spot's centre and its y from the left spot's centre.
    const QPointF middle(up.center().x(), left.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x23, 0x26, 0x2c));
    p.drawEllipse(middle, 16, 16);
    for (int spot : kDirections) label(p, spot, layout, QRectF(pad_spot(spot)), 14, Qt::white);
}

void paint_round(QPainter& p, const QRectF& spot, qreal diameter, const QColor& colour) {
    const QPointF c = spot.center();
    // The highlight sits a sixth of the diameter up and left of the centre, with a radius of 0.7
    // diameters.
    QRadialGradient shade(c - QPointF(diameter / 6, diameter / 6), diameter * 0.7);
    shade.setColorAt(0, colour.lighter(130));
    shade.setColorAt(1, colour.darker(115));
    p.setPen(QPen(colour.darker(170), 1.5));
    p.setBrush(shade);
    p.drawEllipse(c, diameter / 2, diameter / 2);
}

void paint_face_buttons(QPainter& p, int layout) {
    const std::array<QColor, 4> colours{QColor(0x2f, 0x7c, 0xc9), QColor(0xd8, 0xa2, 0x1e),
                                        QColor(0x3c, 0xa3, 0x4f), QColor(0xd0, 0x45, 0x3f)};
    for (std::size_t i = 0; i < kFaceButtons.size(); ++i) {
        const QRectF spot(pad_spot(kFaceButtons[i]));
        // The diameter is the spot's shorter side less 6, leaving 3 pixels each side; a 60 × 54
        // spot gets 48.
        paint_round(p, spot, std::min(spot.width(), spot.height()) - 6, colours[i]);
        label(p, kFaceButtons[i], layout, spot, 20, Qt::white);
    }
}

void paint_middle_buttons(QPainter& p, int layout) {
    for (int spot : kRoundButtons) {
        const QRectF r(pad_spot(spot));
        paint_round(p, r, std::min(r.width(), r.height()) - 8, QColor(0x4a, 0x50, 0x5b));
        label(p, spot, layout, r, 20, Qt::white);
    }
    for (int spot : kSmallButtons) {
        // A corner radius of half the height makes each small button a pill.
        const QRectF r = QRectF(pad_spot(spot)).adjusted(4, 10, -4, -10);
        p.setPen(QPen(QColor(0x3a, 0x3f, 0x48), 1.5));
        p.setBrush(QColor(0x6f, 0x76, 0x82));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        label(p, spot, layout, r, 16, Qt::white);
    }
}

void paint_keyboard(QPainter& p) {
    p.setPen(QPen(QColor(0x22, 0x25, 0x2b), 1.5));
    p.setBrush(kKeyboard);
    // The keyboard panel spans y 362.5 to 554.5, below the body, which ends at 357.5.
    p.drawRoundedRect(QRectF(2.5, 362.5, 695, 192), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kGraphicBlock);
    p.drawRoundedRect(QRectF(544, 366, 151, 150), 5, 5);

    QFont brand(QStringLiteral("DejaVu Sans"));
    brand.setBold(true);
    brand.setItalic(true);
    brand.setPixelSize(18);
    draw_text(p, brand, QStringLiteral("MZ80"), QRectF(14, 515, 110, 30), QColor(0xc8, 0xcd, 0xd6));

    // Every position of a 10 × 8 matrix is tried; is_matrix_key keeps only those that have a key.
    for (int pa = 0; pa <= 9; ++pa) {
        for (int pb = 0; pb <= 7; ++pb) {
            if (quenlo::is_matrix_key(pa, pb)) paint_key(p, QRectF(key_spot(pa, pb)), pa, pb, false);
        }
    }
}

}  // namespace

void paint_backdrop(QPainter& p, int layout) {
    // render starts from a transparent image, so this fill covers the whole backdrop before any
    // part is drawn.
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(kBackdropSize)), kBackground);
    paint_shoulders(p, layout);
    paint_body(p);
    paint_direction_pad(p, layout);
    paint_face_buttons(p, layout);
    paint_middle_buttons(p, layout);
    paint_keyboard(p);
}

}  // namespace pictures
