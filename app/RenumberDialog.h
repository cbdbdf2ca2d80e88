#pragma once
// "行番号の付け直し..": new line numbers from a start in steps, over the whole
// listing or the selected lines, with every GOTO, GOSUB, THEN, ON and
// RESTORE target that names a renumbered line rewritten, as one undo step.
#include <QDialog>

class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

class RenumberDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog for `editor` (window-modal, returns at once).
    static RenumberDialog* openFor(QPlainTextEdit* editor);

    explicit RenumberDialog(QPlainTextEdit* editor);

    QSpinBox* StartField;
    QSpinBox* StepField;
    QRadioButton* WholeListing;
    QRadioButton* SelectedLines;

    // Renumbers as the fields say; false when refused (the user was told why).
    bool renumber();

private:
    QPlainTextEdit* editor_;
};
