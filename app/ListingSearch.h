#pragma once
// Search and replace-all in the listing editor. Letters compare without
// regard to case unless the listing's character set tells them apart; an
// occurrence never starts or ends inside a surrogate pair.
#include <QCoreApplication>
#include <QString>

#include <vector>

class QPlainTextEdit;

// Where `find` occurs in `text`, left to right and not overlapping (UTF-16
// indexes).
std::vector<qsizetype> occurrences(const QString& text, const QString& find,
                                   Qt::CaseSensitivity letters = Qt::CaseInsensitive);

class ListingSearch {
    Q_DECLARE_TR_FUNCTIONS(ListingSearch)
public:
    explicit ListingSearch(QPlainTextEdit* editor) : editor_(editor) {}

    // Selects the next occurrence of `find` at or after the 1-based character
    // `Start_Pos` (0 = the start), going round to the start of the listing
    // when there is none after it, and moves `Start_Pos` just after it.
    // Nothing found: nothing is selected and `Start_Pos` stays. Returns what
    // the status bar says.
    QString findNext(const QString& find, int& Start_Pos);
    // The same backwards: the last occurrence before the selection (or the
    // insertion point), going round to the end.
    QString findPrevious(const QString& find, int& Start_Pos);
    // Replaces every occurrence as one undoable edit; returns how many.
    int replaceAll(const QString& find, const QString& replacement);
    // Whether "e" and "E" are told apart: on a European machine they are two
    // characters of their own.
    void setLetterCase(Qt::CaseSensitivity letters) { letters_ = letters; }

private:
    // Selects the occurrence at `at` (none: -1); `wrapNote` says the search went round.
    QString select(const QString& text, const QString& find, qsizetype at, const QString& wrapNote,
                   int& Start_Pos);

    QPlainTextEdit* editor_;
    Qt::CaseSensitivity letters_ = Qt::CaseInsensitive;
};
