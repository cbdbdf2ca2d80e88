#include "canvas.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>

namespace pictures {

namespace {

// Gap between the lines of a legend, as a share of the pixel size: tighter
// than the font's own line spacing, so two-line legends fit on small caps.
constexpr qreal kLineGap = 0.4;

qreal block_height(const QFontMetricsF& fm, qsizetype lines, qreal px) {
    const auto n = static_cast<qreal>(lines);
    return n * fm.capHeight() + (n - 1) * px * kLineGap;
}

}  // namespace

QImage render(QSize size, int scale, const Paint& paint) {
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    paint(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool save_picture(const QDir& dir, const QString& name, QSize size, const Paint& paint) {
    const bool one = render(size, 1, paint).save(dir.filePath(name + QStringLiteral(".png")), "PNG");
    const bool two = render(size, 2, paint).save(dir.filePath(name + QStringLiteral("@2x.png")), "PNG");
    return one && two;
}

QSizeF text_size(const QFont& font, const QString& text) {
    const QFontMetricsF fm(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
    return {width, block_height(fm, lines.size(), font.pixelSize())};
}

int fit_pixel_size(QFont font, const QString& text, QSizeF box, int max_px) {
    for (int px = max_px; px > 5; --px) {
        font.setPixelSize(px);
        const QSizeF need = text_size(font, text);
        if (need.width() <= box.width() && need.height() <= box.height()) return px;
    }
    return 5;
}

void draw_text(QPainter& p, const QFont& font, const QString& text, const QRectF& box,
               const QColor& colour) {
    const QFontMetricsF fm(font);
    p.save();
    p.setFont(font);
    p.setPen(colour);
    // Lines stand on their baselines and the block of cap heights is centred,
    // so "." and "," sit low as on a printed key, and letters line up.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qreal px = font.pixelSize();
    const qreal step = fm.capHeight() + px * kLineGap;
    qreal baseline = box.center().y() - block_height(fm, lines.size(), px) / 2 + fm.capHeight();
    for (const QString& line : lines) {
        const qreal w = fm.horizontalAdvance(line);
        p.drawText(QPointF(box.center().x() - w / 2, baseline), line);
        baseline += step;
    }
    p.restore();
}

}  // namespace pictures
