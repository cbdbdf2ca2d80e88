#include "app/EvenLineLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

EvenLineLayout::EvenLineLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), blocks_(document->blockCount()) {}

void EvenLineLayout::documentChanged(int from, int removed, int added) {
    QTextDocument* doc = document();
    const int blocks = doc->blockCount();
    const bool sameCount = blocks == blocks_;
    blocks_ = blocks;
    if (sameCount && (removed > 0 || added > 1)) {
        // With as many lines as before, the removed text held as many line
        // breaks as the added text, now in the document: the lines that hold
        // the added text are the ones that changed, each laid out again and
        // repainted alone.
        constexpr int kFewLines = 8;
        const QTextBlock first = doc->findBlock(from);
        const QTextBlock last = doc->findBlock(from + std::max(added, 1) - 1);
        if (first.isValid() && last.isValid() && last.blockNumber() - first.blockNumber() < kFewLines) {
            for (QTextBlock b = first;; b = b.next()) {
                QPlainTextDocumentLayout::documentChanged(b.position(), 0, 1);
                if (b == last) break;
            }
            return;
        }
    }
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
}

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
