#pragma once
// Colours and problem marks of the BASIC listing, from the library's
// analysis of each line. A keystroke re-analyses the lines it touches; the
// problems that come from the lines together (order, targets, the size of
// the program) are recomputed from the lines' kept analyses, and only the
// lines whose marks change are coloured again.
#include <QColor>
#include <QPalette>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>
#include <memory>
#include <vector>

#include "tape/analysis.h"

class QTextDocument;

class BasicHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    BasicHighlighter(const quenlo::KeywordTable& cmd, const QPalette& palette, QObject* parent);

    // Colours and marks `document` (nullptr: none), all of it at once.
    void attach(QTextDocument* document);

    // The character set the listing's text is stored in: it decides which
    // characters strings, comments and DATA lists can hold. A change
    // analyses every line again.
    void setCharSet(quenlo::CharSet set);
    quenlo::CharSet charSet() const { return analyser_->charset(); }

    // A problem of one line, in UTF-16 positions of its block.
    struct Mark {
        int start;
        int length;
        quenlo::Problem problem;
    };

    // The problems of a block, its own and those that come from other lines.
    std::vector<Mark> marks(const QTextBlock& block) const;
    int errorCount() const { return errors_; }
    int warningCount() const { return warnings_; }

    // The analysis of a block's line, once it was coloured.
    static const quenlo::LineAnalysis* analysis(const QTextBlock& block);
    // UTF-16 position in a block of a byte offset in its UTF-8 text.
    static int position(const QTextBlock& block, std::uint32_t byte);

    // Colours for this palette (light or dark); recolours the listing.
    void setPalette(const QPalette& palette);

    // The colour of each kind of span and of the two kinds of mark, for tests.
    QColor colour(quenlo::SpanKind kind) const { return formats_[static_cast<std::size_t>(kind)].foreground().color(); }
    QColor errorColour() const { return error_; }
    QColor warningColour() const { return warning_; }

signals:
    // The counts or a line's marks changed.
    void problemsChanged();

protected:
    void highlightBlock(const QString& text) override;

private:
    // Recomputes the problems across lines after an edit.
    void updateAcrossLines();

    quenlo::KeywordTable cmd_;
    std::unique_ptr<quenlo::LineAnalyser> analyser_;
    // Counts the analysers: a line analysed by an earlier one is analysed again.
    unsigned generation_ = 1;
    std::array<QTextCharFormat, 8> formats_;
    QColor error_;
    QColor warning_;
    int errors_ = 0;
    int warnings_ = 0;
    bool updating_ = false;
    QTextDocument* watched_ = nullptr;
};
