// main() of every GUI test: the application object around GoogleTest.
// Windows are real Qt windows; the platform is "offscreen" unless
// QT_QPA_PLATFORM names another one (CI also runs the tests under Xvfb).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QString>
#include <QTemporaryDir>

#include "app/App.h"
#include "app/UiSeam.h"
#include "settings/Preferences.h"

namespace {

// Until a test installs its own seam, any dialog or message is a fault: a real
// modal dialog would wait for a person forever.
class UnexpectedUi final : public UiSeam {
public:
    QString openFileName(const QString& filters, const QString&) override {
        ADD_FAILURE() << "unexpected open dialog: " << filters.toStdString();
        return {};
    }
    QString saveFileName(const QString& filters, const QString&, const QString&) override {
        ADD_FAILURE() << "unexpected save dialog: " << filters.toStdString();
        return {};
    }
    void message(const QString& text) override {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
    }
    SaveChoice askSave(const QString& text) override {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return SaveChoice::Cancel;
    }
    std::optional<QFont> chooseFont(const QFont&) override {
        ADD_FAILURE() << "unexpected font dialog";
        return std::nullopt;
    }
    void openUrl(const QUrl& url) override {
        ADD_FAILURE() << "unexpected browser: " << url.toString().toStdString();
    }
    void setClipboardText(const QString&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Preferences a test does not point elsewhere go to a folder of this run,
    // never into the user's own configuration.
    const QTemporaryDir config;
    if (config.isValid()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    ::testing::InitGoogleTest(&argc, argv);
    // The windows speak Japanese, the language their texts are written in,
    // whatever the machine's locale; a test of the languages names its own
    // locale in QUENLO_TEST_LOCALE.
    const QByteArray locale = qgetenv("QUENLO_TEST_LOCALE");
    qputenv("LC_ALL", locale.isEmpty() ? QByteArray("ja_JP.UTF-8") : locale);
    qunsetenv("LANGUAGE");
    // Nor does a preferences file left beside the tests choose the language.
    const QTemporaryDir noPrefs;
    setPrefsPath(noPrefs.filePath(QStringLiteral("Quenlo.prefs")));
    App app(argc, argv);
    setPrefsPath(QString());
    static UnexpectedUi unexpected;
    setUi(&unexpected);
    return RUN_ALL_TESTS();
}
