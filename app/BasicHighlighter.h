#pragma once
// Colours and problem marks of the BASIC listing, from the library's
// analysis of each line. A keystroke re-analyses the lines it touches and
// finds their problems with the other lines (order, targets) from running
// totals; only when a stored line number comes or goes, lines are added or
// removed, or the program is too long, are the problems across all lines
// found again from the lines' kept analyses, and the lines whose marks
// change coloured again.
#include <QColor>
#include <QPalette>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>
#include <memory>
#include <vector>

#include "app/ProblemTotals.h"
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

public:
    // What it keeps with each line.
    struct LineData;

private:
    // Before the changed lines are coloured.
    void noteChange(int from, int removed, int added);
    // Brings the problems across lines up to date after an edit.
    void updateAcrossLines();
    // Finds them again for every line.
    void lookAtEveryLine();
    // The problems a line has with the others, from the totals; none when
    // they cannot tell (the totals then ask for every line to be looked at).
    std::vector<quenlo::Problem> acrossOf(const QTextBlock& block, const LineData& data);
    // Puts the line's part in the totals as its analysis and problems now are.
    void share(LineData& data);
    // Colours every line again; `analyse` with a new analyser.
    void recolourAll();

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
    bool recolouring_ = false;  // every line at once: the problems across lines come after
    std::shared_ptr<ProblemTotals> totals_ = std::make_shared<ProblemTotals>();
    int blocks_ = 0;            // lines of the document when its problems were last found
    QTextDocument* watched_ = nullptr;
};
