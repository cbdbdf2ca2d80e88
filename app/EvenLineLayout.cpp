#include "app/EvenLineLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

EvenLineLayout::EvenLineLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

void EvenLineLayout::measure() const {
    const QFont font = document()->defaultFont();
    if (valid_ && font == measured_) return;
    // A line of the listing font alone, laid out as the plain layout lays out
    // every line.
    QTextLayout probe(QStringLiteral("0"), font);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1000);
    probe.endLayout();
    height_ = line.height();
    if (line.leading() < 0) height_ += qCeil(line.leading());
    ascent_ = line.ascent();
    measured_ = font;
    valid_ = true;
}

qreal EvenLineLayout::lineHeight() const {
    measure();
    return height_;
}

QRectF EvenLineLayout::blockBoundingRect(const QTextBlock& block) const {
    // The plain layout lays the block out first when it has not yet.
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (!block.isValid() || !block.isVisible()) return rect;
    measure();
    QTextLayout* layout = block.layout();
    const int lines = layout->lineCount();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout->lineAt(i);
        // Baselines one line height apart, whatever each line's own ascent.
        line.setPosition(QPointF(line.position().x(), i * height_ + ascent_ - line.ascent()));
    }
    qreal height = lines * height_;
    if (!block.next().isValid()) height += document()->documentMargin();
    rect.setHeight(height);
    return rect;
}
