#pragma once
// BASIC help in the listing editor: colours and problem marks with their
// tooltips, the problem counts in the status bar, and the moves between
// problems and to line numbers. It can be switched off as a whole.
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
    // Whether the listing is too long to be a program of one tape record, so
    // that colouring and checking it are paused.
    bool isPaused() const { return paused_; }

    // Listings longer than this (in characters) cannot be one tape record's
    // program: 65535 bytes of body are at most about this much text.
    static constexpr int kMaxCharacters = 200000;

    BasicHighlighter* highlighter() const { return highlighter_; }
    ProblemNavigator* navigator() const { return navigator_; }
    // "エラー 1 件、警告 2 件" in the status bar; hidden while switched off.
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

    QPlainTextEdit* editor_;
    BasicHighlighter* highlighter_;
    ProblemNavigator* navigator_;
    QLabel* counts_;
    bool enabled_ = false;
    bool paused_ = false;
};
