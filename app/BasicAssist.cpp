/*
 * Ties together BASIC support for one listing editor: a highlighter that colours and marks
 * problems, a navigator between problems, and a status-bar label with the counts. Three flags
 * decide whether it works: enabled_ (the user's switch), basic_ (the document is BASIC) and
 * paused_ (the listing is over kMaxCharacters). isActive() requires all three, and follow()
 * applies the result to the navigator, the label and the highlighter's attachment. The length is
 * watched on every content change ahead of the highlighter, and an event filter on the editor
 * supplies the problem tooltips and passes palette changes on.
 */
#include "app/BasicAssist.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextBlock>
#include <QToolTip>

#include "app/BasicHighlighter.h"
#include "app/ErrorText.h"
#include "app/ProblemNavigator.h"
#include "tape/keywords.h"

BasicAssist::BasicAssist(QPlainTextEdit* editor, QStatusBar* status, QObject* parent)
    : QObject(parent), editor_(editor) {
    // Built from the keyword table that set_comand returns and the editor's current palette.
    highlighter_ = new BasicHighlighter(quenlo::set_comand(), editor->palette(), this);
    navigator_ = new ProblemNavigator(editor, highlighter_, status, this);
    // Parented to the status bar, which lays it out as a permanent widget at its right.
    counts_ = new QLabel(status);
    counts_->setObjectName(QStringLiteral("ProblemCounts"));
    status->addPermanentWidget(counts_);
    connect(highlighter_, &BasicHighlighter::problemsChanged, this, &BasicAssist::showCounts);
    // Tooltips arrive at the viewport, palette changes at the editor itself, so both are filtered.
    editor->viewport()->installEventFilter(this);
    editor->installEventFilter(this);
    // Connected before the highlighter is, so that it runs first.
    connect(editor->document(), &QTextDocument::contentsChange, this, &BasicAssist::followLength);
    // enabled_ starts false, so this call passes setEnabled's equality guard and runs follow()
    // once to set the first state.
    setEnabled(true);
}

void BasicAssist::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Pausing counts only while enabled; a 200001-character listing being switched on starts
    // paused.
    paused_ = on && editor_->document()->characterCount() > kMaxCharacters;
    follow();
}

void BasicAssist::setBasic(bool basic) {
    if (basic == basic_) return;
    basic_ = basic;
    follow();
}

void BasicAssist::setCharSet(quenlo::CharSet set) { highlighter_->setCharSet(set); }

void BasicAssist::followLength() {
    // Checked on every edit; follow() runs only when the paused state flips, so ordinary typing
    // costs just this comparison.
    const bool paused = enabled_ && editor_->document()->characterCount() > kMaxCharacters;
    if (paused == paused_) return;
    paused_ = paused;
    follow();
}

void BasicAssist::follow() {
    const bool active = isActive();
    navigator_->setEnabled(active);
    // Left visible while paused, so the pause message shows; hidden only when switched off or for
    // machine code.
    counts_->setVisible(enabled_ && basic_);
    // attach() recolours the whole document, so it is called only when the active state really
    // changes.
    if (active != attached_) {
        attached_ = active;
        highlighter_->attach(active ? editor_->document() : nullptr);
    }
    showCounts();
}

void BasicAssist::showCounts() {
    // While paused the label carries the reason instead of stale counts.
    if (paused_) {
        counts_->setText(tr("リストが長すぎるため、BASIC 支援を休止しています"));
        return;
    }
    counts_->setText(tr("エラー %1 件、警告 %2 件")
                         .arg(highlighter_->errorCount())
                         .arg(highlighter_->warningCount()));
}

QString BasicAssist::describe(const quenlo::Problem& p) {
    using quenlo::ProblemKind;
    // These four kinds are errors and take their text from ErrorText::what; every other kind is a
    // warning with its own sentence.
    switch (p.kind) {
        case ProblemKind::NoCode:
        case ProblemKind::NotInCode:
        case ProblemKind::LineNumberTooLarge:
        case ProblemKind::ProgramTooLong:
            return tr("エラー: %1").arg(ErrorText::what(p.error));
        case ProblemKind::NoLineNumber:
            return tr("警告: 行番号がありません。行番号 0 の行として保存されます。");
        case ProblemKind::NotAscending:
            return tr("警告: 行番号が前の行の %1 より大きくありません。"
                      "MZ80 は行を番号順に並べ替え、同じ番号の行は後のものだけを残します。")
                .arg(p.previous);
        case ProblemKind::OnlySpaces:
            return tr("警告: 行番号の後が空白だけの行です。この行は保存されません。");
        case ProblemKind::NoSuchLine:
            return tr("警告: 行番号 %1 の行がありません。").arg(QString::fromStdString(p.number));
        case ProblemKind::UnclosedString:
            return tr("警告: 閉じていない文字列だけの文です。");
    }
    // Reached only by a kind value that no case names; an empty text results.
    return {};
}

bool BasicAssist::eventFilter(QObject* watched, QEvent* event) {
    // The event's type is asked first: while the editor is being destroyed
    // its viewport still sends events here, and the editor is no longer one.
    if (event->type() == QEvent::ToolTip && isActive() && watched == editor_->viewport()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Maps the mouse position to a block and a column in UTF-16 units, the same units Mark
        // uses.
        const QTextCursor at = editor_->cursorForPosition(help->pos());
        const QTextBlock block = at.block();
        const int column = at.positionInBlock();
        QStringList texts;
        for (const BasicHighlighter::Mark& m : highlighter_->marks(block)) {
            // The end is inclusive: a pointer right after the last marked character still shows
            // that mark, and overlapping marks each add their line.
            if (column >= m.start && column <= m.start + m.length) texts << describe(m.problem);
        }
        if (texts.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), texts.join(QLatin1Char('\n')), editor_->viewport());
        }
        // The tooltip event is consumed in both cases, so the editor never shows a tooltip of its
        // own over the viewport.
        return true;
    }
    if (watched == editor_ && event->type() == QEvent::PaletteChange) {
        // The new palette recolours the listing; the event is not consumed and goes on to the
        // editor.
        highlighter_->setPalette(editor_->palette());
    }
    return QObject::eventFilter(watched, event);
}
