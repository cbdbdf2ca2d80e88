#pragma once
// Shared set-up of the main-window GUI tests: a seam that answers dialogs
// from a script and records what reaches the user, a preferences file of the
// test's own, and a fresh main window for every test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>

#include <string>

#include "app/UiSeam.h"
#include "app/Window1.h"
#include "settings/Preferences.h"

namespace main_window_test {

class ScriptedUi final : public UiSeam {
public:
    QString openFileName(const QString& filters, const QString& folder) override {
        openFilters.append(filters);
        folders.append(folder);
        return answers.isEmpty() ? QString() : answers.dequeue();
    }
    QString saveFileName(const QString& filters, const QString& folder, const QString& proposedName) override {
        saveFilters.append(filters);
        folders.append(folder);
        proposed.append(proposedName);
        return answers.isEmpty() ? QString() : answers.dequeue();
    }
    void message(const QString& text) override { messages.append(text); }
    SaveChoice askSave(const QString& text) override {
        questions.append(text);
        return choice;
    }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    void openUrl(const QUrl& url) override { urls.append(url); }
    void setClipboardText(const QString& text) override { clipboard.append(text); }
    int chooseItem(const QString& text, const QStringList& items) override {
        chooseTexts.append(text);
        chooseLists.append(items);
        return listChoice;
    }

    int listChoice = 0;           // the line picked from a list; -1 = cancel
    QStringList chooseTexts;
    QList<QStringList> chooseLists;
    QQueue<QString> answers;  // file dialogs take these in turn; empty = cancel
    SaveChoice choice = SaveChoice::Discard;  // the answer to "save the edits first?"
    QStringList openFilters, saveFilters, folders, proposed, messages, questions, clipboard;
    QList<QUrl> urls;
};

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Destroys the main window the way its close box does, edits or not.
inline void closeMainWindow() {
    if (Window1* w = Window1::existing()) {
        w->document()->setModified(false);
        w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        setPrefsPath(temp_.filePath(QStringLiteral("Quenlo.prefs")));
        setUi(&ui_);
        closeMainWindow();
        w_ = Window1::instance();
    }
    void TearDown() override {
        closeMainWindow();
        setUi(previousUi_);
        setPrefsPath(QString());
    }
    QString path(const QString& name) const { return temp_.filePath(name); }
    void setListing(const QString& text) {
        w_->TextArea1->setPlainText(text);
        w_->document()->setModified(false);
    }
    QString listing() const { return w_->TextArea1->toPlainText(); }
    QString selection() const { return w_->TextArea1->textCursor().selectedText(); }

    QTemporaryDir temp_;
    ScriptedUi ui_;
    UiSeam* previousUi_ = &ui();
    Window1* w_ = nullptr;
};

}  // namespace main_window_test
