#pragma once
// The application object: owns the menu bar and the handlers of the menu
// items that act on the main window.
#include <QApplication>
#include <QString>
#include <QUrl>

class MainMenuBar;

class App : public QApplication {
    Q_OBJECT
public:
    // Builds the menu bar and attaches the menu handlers; the main window is
    // created by start().
    App(int& argc, char** argv);
    ~App() override;

    // The running application object, or nullptr when it is not an App.
    static App* current();
    MainMenuBar* menus() const { return menus_; }

    // Creates and shows the main window.
    void start();

    // Menu handlers; each acts on the main window, creating it again when it
    // was closed.
    void FileOpen_Action();
    void FileSave_Action();
    void FileSaveAs_Action();
    void Moji_Change_Action();
    void help_Action();
    void FileQuit_Action();

    // The file URL of "マニュアル.html": beside the application, in its
    // resources folder, or in <appdir>/../share/quenlo; the first place when
    // none holds the file (the browser then says so).
    static QUrl manualUrl();

private:
    MainMenuBar* menus_ = nullptr;
};
