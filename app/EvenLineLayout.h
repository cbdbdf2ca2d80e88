#pragma once
// The listing's layout with every line the same height: a line whose glyphs
// come from a taller fallback font (kana, graphic symbols) takes no more room
// than one in the listing font, and its baseline sits where that line's would.
// A change of one line's colours costs the repaint of that line only.
#include <QFont>
#include <QPlainTextDocumentLayout>

class EvenLineLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit EvenLineLayout(QTextDocument* document);

    QRectF blockBoundingRect(const QTextBlock& block) const override;
    // The plain layout takes a change of `removed` characters replaced by
    // `added` to span removed + added characters, so that colouring a line
    // (the line's characters replaced by themselves) reaches into the next
    // lines, lays them out again and repaints the whole view. A change that
    // leaves as many lines as before is passed on line by line, as typing in
    // one line is.
    void documentChanged(int from, int removed, int added) override;

    // The height of every line, and the baseline within it, for the
    // document's font.
    qreal lineHeight() const;

private:
    void measure() const;

    int blocks_ = 0;  // the lines the document had after the last change
    mutable QFont measured_;
    mutable bool valid_ = false;
    mutable qreal height_ = 0;
    mutable qreal ascent_ = 0;
};
