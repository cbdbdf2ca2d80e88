#include "app/UiSeam.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

class QtUi final : public UiSeam {
public:
    QString openFileName(const QString& filterName) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                            filterName + QStringLiteral(" (*)"));
    }
    QString saveFileName(const QString& filterName, const QString& proposedName) override {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), proposedName,
                                            filterName + QStringLiteral(" (*)"));
    }
    void message(const QString& text) override {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Quenlo"), shown);
    }
    bool confirmDiscard(const QString& text) override {
        return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Quenlo"), text,
                                     QMessageBox::Discard | QMessageBox::Cancel,
                                     QMessageBox::Cancel) == QMessageBox::Discard;
    }
    void openUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
    void setClipboardText(const QString& text) override {
        QApplication::clipboard()->setText(text);
    }
};

UiSeam* installed = nullptr;

}  // namespace

int UiSeam::chooseItem(const QString& text, const QStringList& items) {
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(QApplication::activeWindow(), QStringLiteral("Quenlo"), text, items, 0, false, &ok);
    return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
}

UiSeam& ui() {
    static QtUi qtUi;
    return installed ? *installed : qtUi;
}

void setUi(UiSeam* seam) { installed = seam; }
