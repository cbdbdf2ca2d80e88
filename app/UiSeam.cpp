/*
 * Backs the UiSeam calls with Qt's standard dialogs, each parented to the active window, and
 * chooses which seam is in force. ui() returns the seam passed to setUi, or a single QtUi made on
 * first use. chooseItem is defined on the base class, so a test seam that does not override it
 * still gets Qt's item dialog.
 */
#include "app/UiSeam.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QString title() { return QStringLiteral("Quenlo"); }

class QtUi final : public UiSeam {
public:
    QString openFileName(const QString& filters, const QString& folder) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), folder, filters);
    }
    QString saveFileName(const QString& filters, const QString& folder, const QString& proposedName) override {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                            QDir(folder).filePath(proposedName), filters);
    }
    void message(const QString& text) override {
        // Callers may join lines with CR, as WavFlows does; CR LF and lone CR both become LF
        // before the box shows them.
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox::information(QApplication::activeWindow(), title(), shown);
    }
    SaveChoice askSave(const QString& text) override {
        // Save is the default button. Any other result, such as closing the box, counts as Cancel.
        switch (QMessageBox::question(QApplication::activeWindow(), title(), text,
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                      QMessageBox::Save)) {
        case QMessageBox::Save: return SaveChoice::Save;
        case QMessageBox::Discard: return SaveChoice::Discard;
        default: return SaveChoice::Cancel;
        }
    }
    // The font is returned only when the dialog was confirmed.
    std::optional<QFont> chooseFont(const QFont& initial) override {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
        if (!ok) return std::nullopt;
        return font;
    }
    void openUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
    void setClipboardText(const QString& text) override {
        QApplication::clipboard()->setText(text);
    }
};

// The seam from setUi, not owned; null means Qt's dialogs.
UiSeam* installed = nullptr;

}  // namespace

int UiSeam::chooseItem(const QString& text, const QStringList& items) {
    bool ok = false;
    // A non-editable list with item 0 selected first.
    const QString chosen =
        QInputDialog::getItem(QApplication::activeWindow(), QStringLiteral("Quenlo"), text, items, 0, false, &ok);
    // The index is found from the chosen text, so with two equal items the first one's index is
    // returned.
    return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
}

UiSeam& ui() {
    // Made on the first call and kept for the life of the program; it is used whenever no test
    // seam is installed.
    static QtUi qtUi;
    return installed ? *installed : qtUi;
}

void setUi(UiSeam* seam) { installed = seam; }
