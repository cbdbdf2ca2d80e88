/*
 * Sets the application's names, installs the interface translations before any window exists,
 * builds the menu bar and routes each menu action to the main window, the settings window or a
 * dialog. The handlers look up the main window through Window1::instance() each time they run, so
 * none of them holds a pointer to it. The destructor takes the widgets down in a fixed order while
 * the application object still exists. Quitting goes through the main window's close, so a refused
 * close keeps the program running.
 */
#include "app/App.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>

#include "app/FileFlows.h"
#include "app/Language.h"
#include "app/MainMenuBar.h"
#include "app/RenumberDialog.h"
#include "app/UiSeam.h"
#include "app/WavFlows.h"
#include "app/Window1.h"
#include "settings/Preferences.h"
#include "app/Window7.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quenlo"));
    setOrganizationName(QStringLiteral("Quenlo"));
    // Every window takes its texts from the translators: they come first.
    installTranslations(*this, interfaceLanguage(languagePref(), QLocale::system()));
    // Created without a parent; the destructor deletes it.
    menus_ = new MainMenuBar;
    connect(menus_->FileOpen, &QAction::triggered, this, &App::FileOpen_Action);
    connect(menus_->FileSave, &QAction::triggered, this, &App::FileSave_Action);
    connect(menus_->FileSaveAs, &QAction::triggered, this, &App::FileSaveAs_Action);
    // These lambdas capture nothing and find the main window only when the action fires.
    connect(menus_->FileWavExport, &QAction::triggered, this, [] { WavFlows::exportWav(Window1::instance()); });
    connect(menus_->FileWavImport, &QAction::triggered, this, [] { WavFlows::importWav(Window1::instance()); });
    connect(menus_->Moji_Change, &QAction::triggered, this, &App::Moji_Change_Action);
    connect(menus_->EditRenumber, &QAction::triggered, this,
            [] { RenumberDialog::openFor(Window1::instance()->TextArea1); });
    connect(menus_->help, &QAction::triggered, this, &App::help_Action);
    connect(menus_->FileQuit, &QAction::triggered, this, &App::FileQuit_Action);
    connect(menus_->FileSaveDocument, &QAction::triggered, this,
            [] { Window1::instance()->flows()->save(); });
    connect(menus_->FileSaveDocumentAs, &QAction::triggered, this,
            [] { Window1::instance()->flows()->saveAs(); });
    // A path picked from the recent-files list opens through the main window's flows, like the
    // open command.
    connect(menus_, &MainMenuBar::recentFileChosen, this,
            [](const QString& path) { Window1::instance()->flows()->openPath(path); });
    connect(menus_->EditFind, &QAction::triggered, this, [] { Window1::instance()->focus_search(); });
    connect(menus_->EditFindNext, &QAction::triggered, this, [] { Window1::instance()->search_again(false); });
    connect(menus_->EditFindPrevious, &QAction::triggered, this,
            [] { Window1::instance()->search_again(true); });
}

App::~App() {
    // Widgets must go before the application object; the menus first, since
    // they are top-level popups of their own.
    delete menus_;
    const QWidgetList tops = topLevelWidgets();
    // Guarded pointers: deleting one top-level window can delete others it owns, whose pointers
    // then read null, and deleting null does nothing.
    QList<QPointer<QWidget>> windows(tops.begin(), tops.end());
    for (const QPointer<QWidget>& w : windows) delete w.data();
}

// qobject_cast gives nullptr when there is no application object or it is some other QApplication.
App* App::current() { return qobject_cast<App*>(QCoreApplication::instance()); }

void App::start() { Window1::instance(); }


// The import applies the editor font of the settings window, as the "開く"
// button does; a cancelled dialog leaves the font alone.
void App::FileOpen_Action() { Window1::instance()->Text_Open(); }

void App::FileSave_Action() { Window1::instance()->Text_Save(); }

// Save As goes to aki_Save, as named.
void App::FileSaveAs_Action() { Window1::instance()->aki_Save(); }

void App::Moji_Change_Action() {
    // Raised and activated as well as shown, so a settings window that is already open comes to
    // the front.
    Window7* w = Window7::instance();
    w->show();
    w->raise();
    w->activateWindow();
}

QUrl App::manualUrl() {
    const QString name = QStringLiteral("マニュアル.html");
    const QDir dir(applicationDirPath());
    // Searched in this order. For an application in /opt/q/bin the candidates are
    // /opt/q/bin/マニュアル.html, /opt/q/bin/resources/マニュアル.html and /opt/q/share/quenlo/マニュアル.html
    // once cleaned.
    const QString places[] = {dir.filePath(name), dir.filePath(QStringLiteral("resources/") + name),
                              dir.filePath(QStringLiteral("../share/quenlo/") + name)};
    for (const QString& place : places)
        if (QFileInfo::exists(place)) return QUrl::fromLocalFile(QDir::cleanPath(place));
    // No candidate exists: the first one is still returned, so help always has a URL to open.
    return QUrl::fromLocalFile(QDir::cleanPath(places[0]));
}

void App::help_Action() { ui().openUrl(manualUrl()); }

void App::FileQuit_Action() {
    // Closing the main window asks about unsaved edits and saves the
    // preferences; a refused close keeps the application running.
    if (Window1* w = Window1::existing()) {
        // close() returns false when the window refuses, for instance when the user cancels the
        // unsaved-edits question.
        if (!w->close()) return;
    }
    // Also reached when no main window exists.
    quit();
}
