#include "glyph_art.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <cmath>
#include <optional>
#include <string_view>

#include "charset/chr_table.h"

namespace pictures {

namespace {

// The MZ80 draws characters in 8 × 8 cells; here a cell is 16 logical pixels,
// so the edges of block elements (eighths, quarters, halves) fall on whole
// pixels at both scales.
const QRectF kCell(3, 3, 16, 16);
const QRectF kFace(1, 1, 20, 20);

const QColor kFaceColour(0x2b, 0x30, 0x38);
const QColor kCellColour(0x08, 0x0a, 0x0c);
const QColor kInkColour(0xf2, 0xf4, 0xf0);
const QColor kEscapeColour(0xf0, 0xb0, 0x40);
// Coverage (of 255) from which a pixel of a snapped cell graphic is ink.
constexpr int kSnapThreshold = 100;
// Ink at least this share of its advance wide spans the character box.
constexpr qreal kSpanning = 0.85;

// Codes of the graphic block that are pictures, not cell graphics: the card
// suits and the two circles fill the cell with their own proportions.
bool is_cell_graphic(int code, quenlo::CharSet set) {
    if (set == quenlo::CharSet::European) {
        // The European graphics in place of the kanji and kana are cell
        // graphics too, but for the eye, the nose and the signs; so are its
        // blocks from C1 up, but for its arrows and the pound sign.
        switch (code) {
        case 0x7B: case 0x8B: case 0x90: case 0xBE: case 0xC6: case 0xFB: case 0xFC: return false;
        default: break;
        }
        if (code >= 0x70 && code <= 0xBF) return true;
    }
    if (code < 0xC1 || code > 0xFE) return false;
    switch (code) {
    case 0xE1: case 0xF1: case 0xF3: case 0xF7: case 0xF8: case 0xFA: return false;
    default: return true;
    }
}

// The character of a table text, without the variation selector that asks
// for text presentation (fonts have no glyph for it).
QString glyph_text(int code, quenlo::CharSet set) {
    const std::string_view text = quenlo::chr(code, set);
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.remove(QChar(0xFE0E));
    return s;
}

struct Found {
    QRawFont raw;
    quint32 glyph = 0;
};

// The first of `preferred`, then of all installed families, whose own font
// (no fallback) has a glyph for `ucs`.
std::optional<Found> find_font(char32_t ucs, const QStringList& preferred) {
    QStringList families = preferred;
    families += QFontDatabase::families();
    for (const QString& family : families) {
        QFont query(family);
        query.setStyleStrategy(QFont::NoFontMerging);
        QRawFont raw = QRawFont::fromFont(query);
        if (!raw.isValid() || raw.familyName() != family) continue;
        if (!raw.supportsCharacter(static_cast<uint>(ucs))) continue;
        raw.setPixelSize(100);
        const QString one = QString::fromUcs4(&ucs, 1);
        const QList<quint32> glyphs = raw.glyphIndexesForString(one);
        if (glyphs.size() != 1 || glyphs.front() == 0) continue;
        return Found{raw, glyphs.front()};
    }
    return std::nullopt;
}

// Maps `from` onto `to`, stretching each axis on its own.
QTransform rect_to_rect(const QRectF& from, const QRectF& to) {
    return QTransform::fromTranslate(-from.x(), -from.y()) *
           QTransform::fromScale(to.width() / from.width(), to.height() / from.height()) *
           QTransform::fromTranslate(to.x(), to.y());
}

// Scales by `s` and puts the centre of `ink` on the centre of the cell.
QTransform centred(const QRectF& ink, qreal s) {
    return QTransform::fromTranslate(-ink.center().x(), -ink.center().y()) *
           QTransform::fromScale(s, s) *
           QTransform::fromTranslate(kCell.center().x(), kCell.center().y());
}

// Cell graphics: the height of the font's full block (█) is the height of
// the cell, so a lower quarter block fills the cell's lower quarter and
// box-drawing lines meet the top and bottom edges (a font without a full
// block lends its line box). Across, the glyph's advance box is the cell:
// ink that spans the box (a block, a scan line) and horizontal lines ("_")
// are stretched to the cell's width; other ink keeps its proportions and its
// place in the box, so that a thin line stays thinner than a heavy one in a
// font whose glyphs are narrower than tall.
QTransform cell_transform(const Found& f, const QRectF& ink) {
    const qreal advance = f.raw.advancesForGlyphIndexes(QList<quint32>{f.glyph}).front().x();
    qreal top = -f.raw.ascent();
    qreal height = f.raw.ascent() + f.raw.descent();
    const QList<quint32> block = f.raw.glyphIndexesForString(QString(QChar(0x2588)));
    if (block.size() == 1 && block.front() != 0) {
        const QRectF full = f.raw.pathForGlyph(block.front()).boundingRect();
        if (!full.isEmpty()) {
            top = full.top();
            height = full.height();
        }
    }
    const qreal sy = kCell.height() / height;
    const bool line = ink.width() > 3 * ink.height();
    if (line || ink.width() >= kSpanning * advance || advance * sy >= kCell.width()) {
        return rect_to_rect(QRectF(0, top, advance, height), kCell);
    }
    const qreal centre = kCell.left() + ink.center().x() / advance * kCell.width();
    return QTransform::fromTranslate(-ink.center().x(), -top) * QTransform::fromScale(sy, sy) *
           QTransform::fromTranslate(centre, kCell.top());
}

// Symbols: one em is one cell, shrunk where the ink would leave the cell.
QTransform symbol_transform(const QRectF& ink, qreal em) {
    qreal s = kCell.width() / em;
    s = std::min({s, kCell.width() / ink.width(), kCell.height() / ink.height()});
    return centred(ink, s);
}

// Suits and circles fill the cell, keeping their proportions.
QTransform filling_transform(const QRectF& ink) {
    return centred(ink, std::min(kCell.width() / ink.width(), kCell.height() / ink.height()));
}

// At one device pixel per logical pixel, thin lines and diagonals of cell
// graphics would blur into grey; like the machine's own screen, their ink
// is then either on or off.
void paint_ink(QPainter& p, const QPainterPath& ink, bool snap, const QColor& colour = kInkColour) {
    const qreal scale = p.deviceTransform().m11();
    if (!snap || scale > 1.0) {
        p.save();
        p.setClipRect(kCell);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(ink);
        p.restore();
        return;
    }
    // Whole-pixel ink edges first, so that a thin stroke lying across a pixel
    // boundary becomes one pixel, not two, and stays thinner than a heavy one.
    const QRectF bounds = ink.boundingRect();
    const QPointF shift(std::round(bounds.left()) - bounds.left(),
                        std::round(bounds.top()) - bounds.top());
    QImage cover(kCell.size().toSize(), QImage::Format_ARGB32);
    cover.fill(Qt::transparent);
    QPainter q(&cover);
    q.setRenderHint(QPainter::Antialiasing);
    q.translate(shift - kCell.topLeft());
    q.fillPath(ink, Qt::white);
    q.end();
    for (int y = 0; y < cover.height(); ++y) {
        for (int x = 0; x < cover.width(); ++x) {
            const bool on = qAlpha(cover.pixel(x, y)) >= kSnapThreshold;
            cover.setPixelColor(x, y, on ? colour : QColor(Qt::transparent));
        }
    }
    p.drawImage(kCell.topLeft(), cover);
}

void paint_face(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kFaceColour);
    p.drawRoundedRect(kFace, 2, 2);
    p.setBrush(kCellColour);
    p.drawRect(kCell);
}

// The six codes whose text is an escape such as "&hc7" have no Unicode
// character: their picture is the hex code in a frame.
Paint escape_painter(int code) {
    return [code](QPainter& p) {
        paint_face(p);
        p.setPen(QPen(kEscapeColour, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(kCell.adjusted(0.5, 0.5, -0.5, -0.5));
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setBold(true);
        const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        const QRectF inside = kCell.adjusted(2, 2, -2, -2);
        font.setPixelSize(fit_pixel_size(font, hex, inside.size(), 10));
        QPainterPath digits;
        digits.addText(0, 0, font, hex);
        const QRectF ink = digits.boundingRect();
        const QPointF shift = inside.center() - ink.center();
        digits.translate(std::round(shift.x()), std::round(shift.y()));
        paint_ink(p, digits, true, kEscapeColour);
    };
}

}  // namespace

std::vector<int> glyph_codes() {
    std::vector<int> codes;
    for (int c = 0x11; c <= 0x16; ++c) codes.push_back(c);
    for (int c = 0x60; c <= 0x6F; ++c) codes.push_back(c);
    codes.push_back(0x7F);
    for (int c = 0xC1; c <= 0xFE; ++c) codes.push_back(c);
    return codes;
}

QString glyph_file_name(int code) {
    const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    return code >= 0x60 && code <= 0x7F ? QStringLiteral("h") + hex : hex;
}

GlyphDrawing glyph_drawing(int code, quenlo::CharSet set) {
    const QString text = glyph_text(code, set);
    if (text.startsWith(QLatin1String("&h"))) return {escape_painter(code), QStringLiteral("(hex code)"), {}};

    const QList<uint> ucs = text.toUcs4();
    if (ucs.size() != 1)
        return {{}, {}, QStringLiteral("code %1: expected one character").arg(code, 2, 16)};
    const char32_t character = ucs.front();

    const bool cell = is_cell_graphic(code, set);
    static const QStringList kCellFonts{
        QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Noto Sans Mono"), QStringLiteral("DejaVu Sans"), QStringLiteral("Quenlo MZ80")};
    static const QStringList kSymbolFonts{
        QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols2"),
        QStringLiteral("Noto Sans Symbols"), QStringLiteral("Noto Sans Math"),
        QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Symbola")};
    const std::optional<Found> found = find_font(character, cell ? kCellFonts : kSymbolFonts);
    if (!found)
        return {{}, {}, QStringLiteral("code %1: no installed font has U+%2")
                            .arg(code, 2, 16)
                            .arg(static_cast<uint>(character), 4, 16, QLatin1Char('0'))};

    const QPainterPath outline = found->raw.pathForGlyph(found->glyph);
    const QRectF ink = outline.boundingRect();
    if (ink.isEmpty()) return {{}, {}, QStringLiteral("code %1: the glyph is empty").arg(code, 2, 16)};

    QTransform place;
    if (cell) {
        place = cell_transform(*found, ink);
    } else if (code >= 0xC1 || (set == quenlo::CharSet::European && code >= 0x80)) {
        place = filling_transform(ink);
    } else {
        place = symbol_transform(ink, found->raw.pixelSize());
    }
    const QPainterPath drawn = place.map(outline);
    Paint paint = [drawn, cell](QPainter& p) {
        paint_face(p);
        paint_ink(p, drawn, cell);
    };
    return {paint, found->raw.familyName(), {}};
}

}  // namespace pictures
