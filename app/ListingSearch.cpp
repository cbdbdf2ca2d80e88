/*
 * Finds a string in the listing editor in either direction, going round at the ends, then selects
 * the hit, scrolls its line to the top and builds a status text with the hit's rank. Searches run
 * on a copy of the document whose paragraph separators become line breaks, one character for one,
 * so indexes in the copy are document positions. Replace-all rewrites every occurrence inside one
 * edit block, line by line or, for many line-spanning hits, as one whole-text insert.
 */
#include "app/ListingSearch.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "app/QtText.h"

namespace {

// True when the range [at, end) would begin or end between the halves of a surrogate pair, e.g.
// when text[at] is a low surrogate right after a high one.
bool splitsPair(const QString& text, qsizetype at, qsizetype end) {
    const bool splitsStart = at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
    const bool splitsEnd = end < text.size() && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate();
    return splitsStart || splitsEnd;
}

// The first occurrence at or after `from`; -1 when none.
qsizetype findForward(const QString& text, const QString& find, qsizetype from, Qt::CaseSensitivity letters) {
    qsizetype at;
    while ((at = text.indexOf(find, from, letters)) >= 0) {
        if (!splitsPair(text, at, at + find.size())) return at;
        from = at + 1;
    }
    return -1;
}

// The last occurrence that starts before `before`; -1 when none.
qsizetype findBackward(const QString& text, const QString& find, qsizetype before,
                       Qt::CaseSensitivity letters) {
    // lastIndexOf looks backwards from `from`, so starting at before - 1 only finds starts before
    // `before`.
    qsizetype from = before - 1;
    while (from >= 0) {
        const qsizetype at = text.lastIndexOf(find, from, letters);
        if (at < 0) return -1;
        if (!splitsPair(text, at, at + find.size())) return at;
        from = at - 1;
    }
    return -1;
}

QString listingOf(const QPlainTextEdit* editor) {
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

}  // namespace

// Each search resumes after the previous hit, so "aa" in "aaaa" gives 0 and 2, not 0, 1 and 2.
std::vector<qsizetype> occurrences(const QString& text, const QString& find, Qt::CaseSensitivity letters) {
    std::vector<qsizetype> found;
    if (find.isEmpty()) return found;
    qsizetype at = 0;
    while ((at = findForward(text, find, at, letters)) >= 0) {
        found.push_back(at);
        at += find.size();
    }
    return found;
}

QString ListingSearch::findNext(const QString& find, int& Start_Pos) {
    if (find.isEmpty()) return tr("検索する文字を入力してください");
    const QString text = listingOf(editor_);
    // Start_Pos is 1-based, so 0 and 1 both search from the first character.
    const qsizetype from = utf16Index(text, std::max(Start_Pos, 1) - 1);
    qsizetype at = findForward(text, find, from, letters_);
    // Going round is tried only when the search did not already start at 0, since that would
    // repeat it.
    const bool wrapped = at < 0 && from > 0;
    if (wrapped) at = findForward(text, find, 0, letters_);
    return select(text, find, at, wrapped ? tr("末尾まで検索したので先頭に戻りました") : QString(), Start_Pos);
}

QString ListingSearch::findPrevious(const QString& find, int& Start_Pos) {
    if (find.isEmpty()) return tr("検索する文字を入力してください");
    const QString text = listingOf(editor_);
    // Searching before the selection start steps past the hit selected last time.
    const qsizetype before = editor_->textCursor().selectionStart();
    qsizetype at = findBackward(text, find, before, letters_);
    const bool wrapped = at < 0;
    if (wrapped) at = findBackward(text, find, text.size() + 1, letters_);
    return select(text, find, at, wrapped ? tr("先頭まで検索したので末尾に戻りました") : QString(), Start_Pos);
}

QString ListingSearch::select(const QString& text, const QString& find, qsizetype at, const QString& wrapNote,
                              int& Start_Pos) {
    QTextCursor cursor = editor_->textCursor();
    if (at < 0) {
        cursor.clearSelection();
        editor_->setTextCursor(cursor);
        return tr("「%1」は見つかりません").arg(find);
    }
    cursor.setPosition(static_cast<int>(at));
    cursor.setPosition(static_cast<int>(at + find.size()), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    editor_->setFocus(Qt::OtherFocusReason);
    // The line holding the occurrence becomes the first visible line.
    const QTextBlock block = editor_->document()->findBlock(static_cast<int>(at));
    editor_->verticalScrollBar()->setValue(block.firstLineNumber());

    // Start_Pos becomes the 1-based character just after the hit: 3 characters before it and a
    // 2-character find give 3 + 1 + 2 = 6. Past the last character it goes back to 0.
    const qsizetype next = codePointCount(text.left(at)) + 1 + codePointCount(find);
    Start_Pos = next > codePointCount(text) ? 0 : static_cast<int>(next);

    const std::vector<qsizetype> all = occurrences(text, find, letters_);
    // upper_bound counts the occurrences starting at or before `at`, which is the hit's rank: hits
    // at 0, 5 and 9 with at = 5 give 2 of 3.
    const auto index = std::upper_bound(all.begin(), all.end(), at) - all.begin();
    const QString where = tr("%1 件中 %2 件目").arg(all.size()).arg(std::max<qsizetype>(index, 1));
    return wrapNote.isEmpty() ? where : tr("%1（%2）").arg(where, wrapNote);
}

int ListingSearch::replaceAll(const QString& find, const QString& replacement) {
    if (find.isEmpty()) return 0;
    const QString text = listingOf(editor_);
    const std::vector<qsizetype> found = occurrences(text, find, letters_);
    if (found.empty()) return 0;

    QTextCursor cursor(editor_->document());
    cursor.beginEditBlock();
    // Each edit of the document costs more than copying a line, so the
    // occurrences on one line are replaced by one edit. An occurrence that
    // takes a line break with it removes and adds lines, which costs more
    // still, so a listing full of those is replaced whole.
    const bool takesBreaks = find.contains(QLatin1Char('\n'));
    // The whole-text path needs a find with a line break and more than one hit per 40 code units,
    // e.g. 30 hits in 1000 units (1200 > 1000).
    if (takesBreaks && static_cast<qsizetype>(found.size()) * 40 > text.size()) {
        QString result;
        result.reserve(text.size() + static_cast<qsizetype>(found.size()) * (replacement.size() - find.size()));
        qsizetype copied = 0;
        for (const qsizetype f : found) {
            result += QStringView(text).mid(copied, f - copied);
            result += replacement;
            copied = f + find.size();
        }
        result += QStringView(text).mid(copied);
        // Replacing the whole document moves the caret, so its old position is restored, clamped
        // to the new length.
        const int keep = editor_->textCursor().position();
        cursor.select(QTextCursor::Document);
        cursor.insertText(result);
        QTextCursor caret(editor_->document());
        caret.setPosition(std::min(keep, static_cast<int>(result.size())));
        editor_->setTextCursor(caret);
    } else {
        // One edit per line, from its first occurrence to the end of its last.
        qsizetype shift = 0;  // how far earlier edits moved the text
        // Hits are ascending and do not overlap, so each edit lies after the last one. shift adds
        // how much earlier edits changed the length: two "ab" made "xyz" give shift 1, then 2.
        for (std::size_t i = 0; i < found.size();) {
            const qsizetype first = found[i];
            qsizetype end = first + find.size();
            QString edited = replacement;
            // With a line break in find this loop stops at once, so each hit is its own edit.
            for (++i; i < found.size() && !takesBreaks; ++i) {
                const QStringView between = QStringView(text).mid(end, found[i] - end);
                if (between.contains(QLatin1Char('\n'))) break;
                edited += between;
                edited += replacement;
                end = found[i] + find.size();
            }
            cursor.setPosition(static_cast<int>(first + shift));
            cursor.setPosition(static_cast<int>(end + shift), QTextCursor::KeepAnchor);
            cursor.insertText(edited);
            shift += edited.size() - (end - first);
        }
    }
    cursor.endEditBlock();
    return static_cast<int>(found.size());
}
