#pragma once
// BASIC help in the listing editor: colours and problem marks with their
// tooltips, the problem counts in the status bar, and the moves between
// problems and to line numbers. It can be switched off as a whole, and it
// rests while the document is machine code (its listing a hex listing).
#include <QObject>
#include <QString>

#include "tape/analysis.h"

class BasicHighlighter;
class ProblemNavigator;
class QLabel;
class QPlainTextEdit;
class QStatusBar;

class BasicAssist : public QObject {
    Q_OBJECT
public:
    BasicAssist(QPlainTextEdit* editor, QStatusBar* status, QObject* parent);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Whether the document is a BASIC program; any other listing is a hex
    // listing of machine code or binary bytes, which it neither colours nor checks.
    void setBasic(bool basic);
    bool isBasic() const { return basic_; }
    // The character set the document's text is stored in.
    void setCharSet(quenlo::CharSet set);
    // Whether the listing is too long to be a program of one tape record, so
    // that colouring and checking it are paused.
    bool isPaused() const { return paused_; }
    // Whether it colours and checks the listing now.
    bool isActive() const { return enabled_ && basic_ && !paused_; }

    // Listings longer than this (in characters) cannot be one tape record's
    // program: 65535 bytes of body are at most about this much text.
    static constexpr int kMaxCharacters = 200000;

    BasicHighlighter* highlighter() const { return highlighter_; }
    ProblemNavigator* navigator() const { return navigator_; }
    // "エラー 1 件、警告 2 件" in the status bar; hidden while switched off
    // and for machine code.
    QLabel* counts() const { return counts_; }

    // A problem in the user's words.
    static QString describe(const quenlo::Problem& problem);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCounts();
    // Pauses or resumes for the listing's length, before the highlighter
    // sees an edit.
    void followLength();
    // Attaches the highlighter and the moves when it is active, or detaches them.
    void follow();

    QPlainTextEdit* editor_;
    BasicHighlighter* highlighter_;
    ProblemNavigator* navigator_;
    QLabel* counts_;
    bool enabled_ = false;
    bool basic_ = true;
    bool paused_ = false;
    bool attached_ = false;
};
