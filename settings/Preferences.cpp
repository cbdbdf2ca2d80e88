/*
 * Finds the preferences file, loads it into the main window and the settings, JoyPad and ten-key
 * windows, and writes the windows' values back to it. prefsPath picks the file: a path given to
 * setPrefsPath wins, otherwise quenlo::prefs_file_for chooses between the application folder and
 * the user's configuration folder. Both reading functions go through readPrefsInUse, which can
 * fall back to an earlier file. Set_Pref and Save_Pref reach the settings window through
 * Window2::instanceHidden, so either works before that window has ever been shown.
 */
#include "settings/Preferences.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

#include "app/BasicAssist.h"
#include "app/FileFlows.h"
#include "app/QtText.h"
#include "app/Window1.h"
#include "settings/Window2.h"
#include "settings/Window4.h"
#include "settings/Window6.h"
#include "settings/prefs.h"
#include "settings/prefs_location.h"

namespace {

// Kept as the preferences file stores it and compared without regard to case, so the interface
// language never changes how a layout is recognised.
const QString kLayout2 = QStringLiteral("レイアウト2");

// A function-local static exists on first use, whatever order static objects are initialised in;
// an empty string means no override.
QString& pathOverride() {
    static QString path;
    return path;
}

// The base folder for both the current preferences file and the earlier one that readPrefsInUse
// falls back to.
QString configHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

}  // namespace

// An override is returned as given, without checking that the file or its folder exists.
QString prefsPath() {
    if (!pathOverride().isEmpty()) return pathOverride();
    const std::filesystem::path file =
        quenlo::prefs_file_for(toPath(QCoreApplication::applicationDirPath()), toPath(configHome()));
    return QFile::decodeName(file.c_str());
}

void setPrefsPath(const QString& path) { pathOverride() = path; }

namespace {

// Only when the current file cannot be read and no override is set is the earlier location tried,
// so a test with its own path never picks up a user's old file. Both failing gives nullopt.
std::optional<quenlo::Prefs> readPrefsInUse() {
    std::optional<quenlo::Prefs> read = quenlo::read_prefs(toPath(prefsPath()));
    if (!read && pathOverride().isEmpty()) {
        read = quenlo::read_prefs(quenlo::earlier_prefs_file(toPath(configHome())));
    }
    return read;
}

}  // namespace

// An unreadable file gives an empty string, the same as an empty line, so the language follows the
// system.
QString languagePref() {
    const std::optional<quenlo::Prefs> read = readPrefsInUse();
    return read ? toQt(read->language) : QString();
}

// The three windows are fetched hidden, so loading the preferences at start-up never shows them.
void Set_Pref(Window1& window) {
    const std::optional<quenlo::Prefs> read = readPrefsInUse();
    if (!read) return;
    const quenlo::Prefs& prefs = *read;

    Window2* settings = Window2::instanceHidden();
    Window4* pad = Window4::instanceHidden();
    Window6* tenKeys = Window6::instanceHidden();

    // The main window's TenKey and the dialog's TextField1 are indexed up to prefs.TenKey.size(),
    // so both must hold at least that many entries.
    for (std::size_t i = 0; i < prefs.TenKey.size(); ++i) {
        window.TenKey[i] = toQt(prefs.TenKey[i]);
        tenKeys->TextField1[i]->setText(window.TenKey[i]);
    }
    if (!prefs.font.empty()) settings->Text_Font->setText(toQt(prefs.font));
    // A long name shows from its start, not from where typing would go on.
    settings->Text_Font->setCursorPosition(0);
    if (!prefs.size.empty()) settings->Text_Size->setText(toQt(prefs.size));
    // Any layout text other than "レイアウト2" in some mix of case, including an empty line, gives
    // layout 1. set_layout is told not to touch ButtonF; ButtonF then takes layout_name, so an odd
    // text in the file comes back as one of the two canonical names.
    const bool second = toQt(prefs.layout).compare(kLayout2, Qt::CaseInsensitive) == 0;
    pad->set_layout(second ? 2 : 1, false);
    settings->ButtonF = pad->layout_name();
    window.Tenk = prefs.Tenk;
    // A false value leaves the check box as it is; only true changes it.
    if (prefs.Tenk) tenKeys->CheckBox1->setChecked(true);
    settings->CheckBasic->setChecked(prefs.basic_assist);
    window.basicAssist()->setEnabled(prefs.basic_assist);
    settings->set_language_choice(toQt(prefs.language));
    settings->set_charset_choice(toQt(prefs.charset));
    QStringList recent;
    for (const std::string& file : prefs.recent) recent.append(toQt(file));
    window.flows()->setRecentFiles(recent);

    tenKeys->hide();
    pad->hide();
}

// Starts from a default Prefs, so any field not filled below is written with its default value.
void Save_Pref(Window1& window) {
    Window2* settings = Window2::instanceHidden();
    quenlo::Prefs prefs;
    for (std::size_t i = 0; i < prefs.TenKey.size(); ++i) prefs.TenKey[i] = toStd(window.TenKey[i]);
    prefs.font = toStd(settings->Text_Font->text());
    prefs.size = toStd(settings->Text_Size->text());
    // ButtonF is written as it stands; Window4 keeps it to one of the two canonical layout names.
    prefs.layout = toStd(settings->ButtonF);
    prefs.Tenk = window.Tenk;
    prefs.basic_assist = settings->CheckBasic->isChecked();
    prefs.language = toStd(settings->language_choice());
    // Automatic is the default a missing line gives.
    if (settings->charset_choice() != quenlo::CharSetChoice::Automatic)
        prefs.charset = std::string(quenlo::charset_choice_word(settings->charset_choice()));
    for (const QString& file : window.flows()->recentFiles()) prefs.recent.push_back(toStd(file));

    const QString path = prefsPath();
    // The configuration folder may not exist yet on a first save; mkpath also succeeds when it
    // already does.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failure leaves the old file in place; the settings stay in the windows.
    (void)quenlo::write_prefs(toPath(path), prefs);
}
