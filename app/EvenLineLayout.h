#pragma once
// The listing's layout with every line the same height: a line whose glyphs
// come from a taller fallback font (kana, graphic symbols) takes no more room
// than one in the listing font, and its baseline sits where that line's would.
#include <QFont>
#include <QPlainTextDocumentLayout>

class EvenLineLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit EvenLineLayout(QTextDocument* document);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // The height of every line, and the baseline within it, for the
    // document's font.
    qreal lineHeight() const;

private:
    void measure() const;

    mutable QFont measured_;
    mutable bool valid_ = false;
    mutable qreal height_ = 0;
    mutable qreal ascent_ = 0;
};
