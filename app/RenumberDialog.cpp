/*
 * Renumbers the listing in the editor from the start, step and range chosen in the dialog, through
 * quenlo::renumber, then writes the changes back into the document. The blocks are joined with LF
 * into one UTF-8 string, so the library's 1-based line numbers match blockNumber() + 1. Its edits
 * give byte offsets within a line, which utf16At turns back into positions in the block. All edits
 * go into one edit block, so a single undo reverts them. A refusal changes nothing and keeps the
 * dialog open. Targets that name no line are reported once the edit is done.
 */
#include "app/RenumberDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>

#include <variant>

#include "app/QtText.h"
#include "app/UiSeam.h"
#include "tape/analysis.h"
#include "tape/keywords.h"
#include "tape/renumber.h"

namespace {

// UTF-16 position in `text` of the byte `offset` of its UTF-8 form.
int utf16At(const QString& text, std::size_t offset) {
    // Decodes only the first `offset` bytes and counts the UTF-16 units they make; an offset past
    // the end is clamped to the whole text. For example, in "あA" (3 + 1 bytes), offset 3 decodes
    // "あ" and gives 1.
    const QByteArray utf8 = text.toUtf8();
    const auto bytes = std::min(static_cast<qsizetype>(offset), utf8.size());
    return static_cast<int>(QString::fromUtf8(utf8.constData(), bytes).size());
}

QString refusalText(const quenlo::RenumberRefusal& r) {
    using R = quenlo::RenumberRefusal;
    // Each refusal kind gets its own message; a kind the switch does not name falls through to an
    // empty string.
    switch (r.kind) {
        case R::BadStep: return RenumberDialog::tr("開始は 0 から 65535、増分は 1 以上にしてください。");
        case R::BeyondMax:
            // r.number is the line number the count would have reached.
            return RenumberDialog::tr("行番号が %1 まで進み、65535 を超えるため、付け直しませんでした。").arg(r.number);
        case R::OutOfOrder:
            // r.line is the position in the listing and r.neighbour the line number that would be
            // out of order.
            return RenumberDialog::tr("付け直すと、リストの %1 行目（行番号 %2）と順序が合わなくなるため、"
                                      "付け直しませんでした。")
                .arg(r.line)
                .arg(r.neighbour);
        case R::NothingToDo: return RenumberDialog::tr("付け直す行がありません。");
    }
    return {};
}

}  // namespace

RenumberDialog* RenumberDialog::openFor(QPlainTextEdit* editor) {
    auto* dialog = new RenumberDialog(editor);
    // With WA_DeleteOnClose, accept() or reject() deletes the dialog, so the returned pointer
    // lasts only until it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() is window-modal and returns at once; renumbering runs from the OK button.
    dialog->open();
    return dialog;
}

// The parent is the editor's window, so the dialog sits over the main window and not inside the
// editor.
RenumberDialog::RenumberDialog(QPlainTextEdit* editor) : QDialog(editor->window()), editor_(editor) {
    setObjectName(QStringLiteral("RenumberDialog"));
    setWindowTitle(tr("行番号の付け直し"));
    StartField = new QSpinBox(this);
    StartField->setObjectName(QStringLiteral("StartField"));
    // The ranges let the spin boxes offer only what BadStep accepts: a start of 0 to 65535 and a
    // step of at least 1.
    StartField->setRange(0, 65535);
    StartField->setValue(10);
    StepField = new QSpinBox(this);
    StepField->setObjectName(QStringLiteral("StepField"));
    StepField->setRange(1, 65535);
    StepField->setValue(10);
    WholeListing = new QRadioButton(tr("リスト全体"), this);
    WholeListing->setObjectName(QStringLiteral("WholeListing"));
    SelectedLines = new QRadioButton(tr("選択した行"), this);
    SelectedLines->setObjectName(QStringLiteral("SelectedLines"));
    // "選択した行" can be chosen only when there is a selection, and it is then pre-checked; otherwise
    // the whole listing is.
    const bool selection = editor->textCursor().hasSelection();
    SelectedLines->setEnabled(selection);
    (selection ? SelectedLines : WholeListing)->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout;
    form->addRow(tr("開始行番号:"), StartField);
    form->addRow(tr("増分:"), StepField);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(WholeListing);
    layout->addWidget(SelectedLines);
    layout->addWidget(buttons);
    // The dialog closes only when renumber() succeeds, so after a refusal the user can change the
    // fields and try again.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (renumber()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool RenumberDialog::renumber() {
    QTextDocument* doc = editor_->document();
    quenlo::RenumberOptions options;
    options.start = static_cast<unsigned long>(StartField->value());
    options.step = static_cast<unsigned long>(StepField->value());
    // With the whole listing checked, first_line and last_line keep the defaults of
    // RenumberOptions.
    if (SelectedLines->isChecked()) {
        const QTextCursor c = editor_->textCursor();
        const QTextBlock first = doc->findBlock(c.selectionStart());
        QTextBlock last = doc->findBlock(c.selectionEnd());
        // A selection that ends at the start of a line does not take that line.
        if (last != first && c.selectionEnd() == last.position()) last = last.previous();
        options.first_line = first.blockNumber() + 1;
        options.last_line = last.blockNumber() + 1;
    }
    QStringList lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) lines << b.text();
    const std::string listing = toStd(lines.join(QLatin1Char('\n')));
    const auto result = quenlo::renumber(listing, quenlo::set_comand(), options);
    if (const auto* refusal = std::get_if<quenlo::RenumberRefusal>(&result)) {
        ui().message(refusalText(*refusal));
        return false;
    }
    const auto& done = std::get<quenlo::Renumbering>(result);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    // The edits are applied from the back of the list, so if they come in listing order, no
    // applied edit shifts the byte offsets of those still waiting on the same line.
    for (auto e = done.edits.rbegin(); e != done.edits.rend(); ++e) {
        // e->line is 1-based, findBlockByNumber is 0-based.
        const QTextBlock block = doc->findBlockByNumber(e->line - 1);
        const QString text = block.text();
        cursor.setPosition(block.position() + utf16At(text, e->begin));
        cursor.setPosition(block.position() + utf16At(text, e->end), QTextCursor::KeepAnchor);
        cursor.insertText(toQt(e->text));
    }
    cursor.endEditBlock();
    // These targets stay as written; each is listed with its line, column and number.
    if (!done.unresolved.empty()) {
        QStringList kept;
        for (const quenlo::UnresolvedTarget& t : done.unresolved)
            kept << tr("リストの %1 行目 %2 文字目: 行番号 %3").arg(t.line).arg(t.column).arg(t.number);
        ui().message(tr("次の飛び先は、その行番号の行がないため、そのままにしました。") + QLatin1Char('\n') +
                     kept.join(QLatin1Char('\n')));
    }
    return true;
}
