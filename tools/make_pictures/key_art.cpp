#include "key_art.h"

#include <QLinearGradient>

#include <array>

namespace pictures {

namespace {

enum class Kind { Character, Control, Graphic };

// Legend of a key: the main legend, the shifted one (empty when the key has
// none, or when what shift gives is a graphic that is not known exactly), and
// a shorter form for the small key pictures where the main legend is a word.
struct Legend {
    const char* main;
    const char* shifted;
    Kind kind;
    const char* small = nullptr;
};

constexpr Kind C = Kind::Character;
constexpr Kind K = Kind::Control;
constexpr Kind G = Kind::Graphic;

// By matrix row PA (strobe line) and bit PB (data bit). G1..G25 are the keys
// of the graphic block on the right, in reading order.
constexpr std::array<std::array<Legend, 8>, 10> kLegends{{
    {{{"1", "!", C}, {"3", "#", C}, {"5", "%", C}, {"7", "'", C},
      {"9", ")", C}, {"−", "+", C}, {"G2", "", G}, {"G4", "", G}}},
    {{{"2", "\"", C}, {"4", "$", C}, {"6", "&", C}, {"8", "(", C},
      {"0", "π", C}, {"G1", "", G}, {"G3", "", G}, {"G5", "", G}}},
    {{{"Q", "<", C}, {"E", "←", C}, {"T", "]", C}, {"U", "@", C},
      {"O", ":", C}, {"=", "*", C}, {"G7", "", G}, {"G9", "", G}}},
    {{{"W", ">", C}, {"R", "[", C}, {"Y", "\\", C}, {"I", "?", C},
      {"P", "↑", C}, {"G6", "", G}, {"G8", "", G}, {"G10", "", G}}},
    {{{"A", "♠", C}, {"D", "♦", C}, {"G", "●", C}, {"J", "", C},
      {"L", "", C}, {"£", "", C}, {"G12", "", G}, {"G14", "", G}}},
    {{{"S", "♥", C}, {"F", "♣", C}, {"H", "○", C}, {"K", "", C},
      {";", "", C}, {"G11", "", G}, {"G13", "", G}, {"G15", "", G}}},
    {{{"Z", "→", C}, {"C", "█", C}, {"B", "", C}, {"M", "", C},
      {".", "", C}, {"SML/CAP", "カナ/英数", K, "SML\nCAP"}, {"G17", "", G}, {"G19", "", G}}},
    {{{"X", "↓", C}, {"V", "", C}, {"N", "", C}, {",", "", C},
      {"/", "", C}, {"G16", "", G}, {"G18", "", G}, {"G20", "", G}}},
    {{{"SHIFT", "", K, "SHIFT\nL"}, {"INST\nDEL", "", K}, {"", "", K}, {"CSR\n→←", "", K},
      {"CR", "", K}, {"SHIFT", "", K, "SHIFT\nR"}, {"G22", "", G}, {"G24", "", G}}},
    {{{"CLR\nHOME", "", K}, {"SPACE", "", K, "SPC"}, {"CSR\n↓↑", "", K}, {"BREAK", "", K, "BRK"},
      {"", "", K}, {"G21", "", G}, {"G23", "", G}, {"G25", "", G}}},
}};

struct Colours {
    QColor side, faceTop, faceBottom, ink, shifted;
};

Colours colours(Kind kind) {
    switch (kind) {
    case Kind::Control:
        return {QColor(0x4c, 0x52, 0x5c), QColor(0x8e, 0x96, 0xa3), QColor(0x74, 0x7c, 0x89),
                QColor(0xff, 0xff, 0xff), QColor(0xe8, 0xee, 0xf8)};
    case Kind::Graphic:
        return {QColor(0x7d, 0x93, 0xad), QColor(0xe6, 0xee, 0xf7), QColor(0xc9, 0xd7, 0xe6),
                QColor(0x1d, 0x2a, 0x3a), QColor(0x1d, 0x4f, 0x9c)};
    case Kind::Character:
        break;
    }
    return {QColor(0x9c, 0xa0, 0xa8), QColor(0xfb, 0xfb, 0xf8), QColor(0xe2, 0xe2, 0xdc),
            QColor(0x16, 0x16, 0x16), QColor(0x1d, 0x4f, 0x9c)};
}

QFont legend_font(bool bold, bool condensed) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP")});
    font.setBold(bold);
    // Words on control keys are long for their caps.
    if (condensed) font.setStretch(QFont::Condensed);
    return font;
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

QString key_file_name(int pa, int pb) { return QStringLiteral("P%1%2").arg(pa).arg(pb); }

void paint_key(QPainter& p, const QRectF& rect, int pa, int pb, bool small) {
    const Legend& legend = kLegends.at(pa).at(pb);
    const Colours c = colours(legend.kind);

    // The cap: its sides, then the top face a little inset, lower edge deeper.
    const QRectF body = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    p.save();
    p.setPen(QPen(c.side.darker(160), 1));
    p.setBrush(c.side);
    p.drawRoundedRect(body, 3, 3);
    const QRectF face = rect.adjusted(2, 1.5, -2, -3.5);
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0, c.faceTop);
    shade.setColorAt(1, c.faceBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(face, 2, 2);
    p.restore();

    const QRectF room = face.adjusted(1, 1, -1, -1);
    const bool useSmall = small && legend.small != nullptr;
    const QString main = text(useSmall ? legend.small : legend.main);
    const QString shifted = useSmall ? QString() : text(legend.shifted);
    QFont mainFont = legend_font(true, legend.kind == Kind::Control);
    QFont shiftFont = legend_font(false, false);
    const int mainMax = main.size() == 1 ? 14 : 11;

    if (shifted.isEmpty()) {
        mainFont.setPixelSize(fit_pixel_size(mainFont, main, room.size(), mainMax));
        draw_text(p, mainFont, main, room, c.ink);
    } else if (room.width() < room.height() * 1.6) {
        // Square caps: main legend lower left, shifted legend upper right.
        const QRectF lower(room.left(), room.center().y() - room.height() * 0.15,
                           room.width() * 0.6, room.height() * 0.65);
        const QRectF upper(room.center().x(), room.top(), room.width() / 2, room.height() / 2);
        mainFont.setPixelSize(fit_pixel_size(mainFont, main, lower.size(), mainMax));
        shiftFont.setPixelSize(fit_pixel_size(shiftFont, shifted, upper.size(), 10));
        draw_text(p, mainFont, main, lower, c.ink);
        draw_text(p, shiftFont, shifted, upper, c.shifted);
    } else {
        // Wide caps: main legend above, shifted legend below it.
        const QRectF top(room.left(), room.top(), room.width(), room.height() * 0.55);
        const QRectF bottom(room.left(), top.bottom(), room.width(), room.height() * 0.45);
        mainFont.setPixelSize(fit_pixel_size(mainFont, main, top.size(), mainMax));
        shiftFont.setPixelSize(fit_pixel_size(shiftFont, shifted, bottom.size(), 10));
        draw_text(p, mainFont, main, top, c.ink);
        draw_text(p, shiftFont, shifted, bottom, c.shifted);
    }
}

}  // namespace pictures
