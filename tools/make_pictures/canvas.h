#pragma once
// Every picture is drawn once in logical pixels and rendered twice: at its
// own size and at twice that size for high-density screens ("name@2x.png").
#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

namespace pictures {

using Paint = std::function<void(QPainter&)>;

// `paint` drawn into a transparent image of `size` × `scale` pixels, with the
// painter scaled so that it draws in logical pixels.
QImage render(QSize size, int scale, const Paint& paint);

// Writes "<name>.png" and "<name>@2x.png" into `dir`; false when either fails.
bool save_picture(const QDir& dir, const QString& name, QSize size, const Paint& paint);

// How much room `text` (lines split at '\n') takes when drawn by draw_text:
// the widest line's advance, and the lines' cap heights with the gaps.
QSizeF text_size(const QFont& font, const QString& text);

// The largest pixel size, at most `max_px`, at which `text` fits into `box`
// (at least 5 pixels, even when that does not fit).
int fit_pixel_size(QFont font, const QString& text, QSizeF box, int max_px);

// `text` centred in `box`, each line centred horizontally.
void draw_text(QPainter& p, const QFont& font, const QString& text, const QRectF& box,
               const QColor& colour);

}  // namespace pictures
