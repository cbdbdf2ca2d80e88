/*
 * Holds the listing as a QTextDocument with an EvenLineLayout, together with the file's path, kind
 * and origin. The modified state is the listing's own flag or-ed with a flag for edits to the tape
 * header, and notify() emits modificationChanged only when that combined value changes.
 * watchHeaderEdits connects the header fields of the tape window and the settings window so that
 * editing any of them marks the document modified.
 */
#include "app/Document.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

#include "app/EvenLineLayout.h"
#include "app/QtText.h"
#include "mz80/Window8.h"
#include "settings/Window2.h"

Document::Document(QObject* parent) : QObject(parent), listing_(new QTextDocument(this)) {
    listing_->setDocumentLayout(new EvenLineLayout(listing_));
    connect(listing_, &QTextDocument::modificationChanged, this, &Document::notify);
}

QString Document::text() const {
    QString text = listing_->toRawText();
    // toRawText separates blocks with U+2029; these become line feeds.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The library receives the text with CR line ends, as std::string.
std::string Document::textForLibrary() const { return toStd(withLineEnd(text(), QStringLiteral("\r"))); }

void Document::load(const QString& text) {
    listing_->setPlainText(toLines(text));
    // An opened file starts a fresh undo history, so undo cannot go back into the previous file.
    listing_->clearUndoRedoStacks();
}

void Document::replace(const QString& text) {
    QTextCursor cursor(listing_);
    // One edit block, so the whole replacement undoes as a single step and the undo history is
    // kept.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(toLines(text));
    cursor.endEditBlock();
}

QString Document::fileName() const {
    const qsizetype slash = path_.lastIndexOf(QLatin1Char('/'));
    // With no slash lastIndexOf gives -1, and mid(0) returns the whole path.
    return path_.mid(slash + 1);
}

void Document::setFile(const QString& path, Kind kind, const QString& origin) {
    path_ = path;
    origin_ = origin;
    kind_ = kind;
    emit fileChanged();
}

bool Document::isModified() const { return headerEdited_ || listing_->isModified(); }

void Document::setModified(bool modified) {
    headerEdited_ = modified;
    // Both flags are set, so setModified(false) after a save also forgets header edits.
    listing_->setModified(modified);
    notify();
}

void Document::headerEdited() {
    headerEdited_ = true;
    notify();
}

void Document::notify() {
    const bool now = isModified();
    // The signal fires only on a real change, whichever flag caused it.
    if (now == shownModified_) return;
    shownModified_ = now;
    emit modificationChanged(now);
}

void watchHeaderEdits(Document* document, Window2* settings, Window8* mz80) {
    const auto edited = [document] { document->headerEdited(); };
    for (QRadioButton* type : mz80->FileType)
        QObject::connect(type, &QRadioButton::toggled, document, edited);
    for (QLineEdit* field : {mz80->LoadAddH, mz80->LoadAddL, mz80->ExeAddH, mz80->ExeAddL, mz80->FileName})
        QObject::connect(field, &QLineEdit::textChanged, document, edited);
    // Each row's USE box and its PA and PB fields count as header edits.
    for (int row = 0; row < Window2::kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        QObject::connect(settings->USE[r], &QCheckBox::toggled, document, edited);
        QObject::connect(settings->PA[r], &QLineEdit::textChanged, document, edited);
        QObject::connect(settings->PB[r], &QLineEdit::textChanged, document, edited);
    }
}
