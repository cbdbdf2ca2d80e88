/*
 * Adds navigation keys to the listing editor through an event filter on the editor and its
 * viewport. F8 and Shift+F8 select the next or previous mark kept by the highlighter. F12 or
 * Ctrl+click follows the target under the caret to the line carrying that stored number, and
 * Ctrl+G asks for a line number. Both paths go through goToLine, which reports a missing line in
 * the status bar. While enabled_ is false every event passes through untouched.
 */
#include "app/ProblemNavigator.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>

#include "app/BasicHighlighter.h"

namespace {

constexpr int kStatusShown = 5000;  // milliseconds

}  // namespace

// Key presses arrive at the editor and mouse presses at its viewport, so both are filtered.
ProblemNavigator::ProblemNavigator(QPlainTextEdit* editor, BasicHighlighter* highlighter,
                                   QStatusBar* status, QObject* parent)
    : QObject(parent), editor_(editor), highlighter_(highlighter), status_(status) {
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
}

bool ProblemNavigator::nextProblem(bool backwards) {
    QTextDocument* doc = editor_->document();
    const QTextCursor cursor = editor_->textCursor();
    // Forward searches from the selection end and backward from its start, so a mark already
    // selected is passed over in either direction.
    const int here = backwards ? cursor.selectionStart() : cursor.selectionEnd();
    struct Place {
        int start;
        int length;
    };
    std::vector<Place> places;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (const BasicHighlighter::Mark& m : highlighter_->marks(b)) places.push_back({b.position() + m.start, m.length});
    }
    if (places.empty()) return false;
    const Place* chosen = nullptr;
    if (backwards) {
        for (auto it = places.rbegin(); it != places.rend() && !chosen; ++it)
            if (it->start < here) chosen = &*it;
        // With no mark before the caret, the search wraps to the last mark. Going forward with
        // none after, it wraps to the first.
        if (!chosen) chosen = &places.back();
    } else {
        for (const Place& p : places)
            if (p.start >= here) {
                chosen = &p;
                break;
            }
        if (!chosen) chosen = &places.front();
    }
    QTextCursor select(doc);
    select.setPosition(chosen->start);
    select.setPosition(chosen->start + chosen->length, QTextCursor::KeepAnchor);
    editor_->setTextCursor(select);
    editor_->ensureCursorVisible();
    return true;
}

// Every block is scanned and the last stored line with that number is kept, so among duplicates
// the later one wins.
bool ProblemNavigator::goToLine(unsigned long number) {
    QTextBlock found;
    for (QTextBlock b = editor_->document()->begin(); b.isValid(); b = b.next()) {
        const quenlo::LineAnalysis* a = BasicHighlighter::analysis(b);
        if (a && a->stored() && a->number == number) found = b;
    }
    if (!found.isValid()) {
        status_->showMessage(tr("行番号 %1 の行はありません。").arg(number), kStatusShown);
        return false;
    }
    QTextCursor cursor(found);
    editor_->setTextCursor(cursor);
    editor_->centerCursor();
    return true;
}

bool ProblemNavigator::followTarget() {
    const QTextCursor cursor = editor_->textCursor();
    const QTextBlock block = cursor.block();
    const quenlo::LineAnalysis* a = BasicHighlighter::analysis(block);
    if (!a) return false;
    const int column = cursor.positionInBlock();
    for (const quenlo::Target& t : a->targets) {
        // The column must lie within the target's span, both ends included, after its ends are
        // mapped to block positions; the first such target decides.
        if (column >= BasicHighlighter::position(block, t.begin) && column <= BasicHighlighter::position(block, t.end))
            return goToLine(t.number);
    }
    return false;
}

QDialog* ProblemNavigator::askLine() {
    auto* dialog = new QDialog(editor_->window());
    dialog->setObjectName(QStringLiteral("GoToLineDialog"));
    // The dialog deletes itself on close and open() does not block, so the jump happens in the
    // accepted handler.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("行番号へ移動"));
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("LineNumber"));
    // Only whole numbers from 0 to 65535 can be typed; an empty field on OK does nothing.
    field->setValidator(new QIntValidator(0, 65535, field));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    auto* form = new QFormLayout(dialog);
    form->addRow(tr("行番号:"), field);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(dialog, &QDialog::accepted, this, [this, field] {
        if (!field->text().isEmpty()) goToLine(field->text().toULong());
    });
    dialog->open();
    return dialog;
}

bool ProblemNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (!enabled_) return QObject::eventFilter(watched, event);
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift, Ctrl and Alt are compared, so other modifiers such as the keypad flag do not
        // stop the keys.
        const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_F8 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
            nextProblem(mods == Qt::ShiftModifier);
            return true;
        }
        if (key->key() == Qt::Key_F12 && mods == Qt::NoModifier) {
            followTarget();
            return true;
        }
        if (key->key() == Qt::Key_G && mods == Qt::ControlModifier) {
            askLine();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == editor_->viewport()) {
        // The type first: a viewport outliving its editor's destructor still sends events.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
            // The caret moves to the click first because followTarget reads it. With no target
            // there, the press still reaches the editor.
            editor_->setTextCursor(editor_->cursorForPosition(mouse->position().toPoint()));
            if (followTarget()) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
