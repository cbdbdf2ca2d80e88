#pragma once
// Moving through the listing by its BASIC meaning: F8 and Shift+F8 to the
// next and previous problem, Ctrl+G to a line number, F12 or Ctrl+click on a
// GOTO, GOSUB, THEN, ON or RESTORE target to the line it names.
#include <QObject>

class BasicHighlighter;
class QDialog;
class QPlainTextEdit;
class QStatusBar;
class QTextBlock;

class ProblemNavigator : public QObject {
    Q_OBJECT
public:
    ProblemNavigator(QPlainTextEdit* editor, BasicHighlighter* highlighter, QStatusBar* status,
                     QObject* parent);

    void setEnabled(bool on) { enabled_ = on; }

    // Selects the next (or previous) problem after (or before) the cursor,
    // going round the listing; false when there is none.
    bool nextProblem(bool backwards = false);
    // Puts the cursor at the start of the line the machine keeps for the
    // BASIC line `number` (the last of equal numbers); false, with a word in
    // the status bar, when no line has it.
    bool goToLine(unsigned long number);
    // Follows the target at the cursor; false when the cursor is on none.
    bool followTarget();
    // Asks for a line number, then goes there ("行番号へ移動").
    QDialog* askLine();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* editor_;
    BasicHighlighter* highlighter_;
    QStatusBar* status_;
    bool enabled_ = true;
};
