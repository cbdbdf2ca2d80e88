#pragma once
// The menu bar, built once at start-up and shared by the application object
// and the main window. The menus and their items live here; each main window
// shows them in a menu bar of its own (a window owns and destroys its bar).
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class MainMenuBar : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecent = 10;

    explicit MainMenuBar(QObject* parent = nullptr);
    ~MainMenuBar() override;

    // A menu bar showing the menus, for the window `parent`.
    QMenuBar* makeBar(QWidget* parent) const;

    // The recent files, most recent first, as the items of FileRecent.
    void setRecentFiles(const QStringList& files);

    QMenu* FileMenu;
    QAction* FileQuit;
    QAction* FileOpen;
    QMenu* FileRecent;
    QAction* FileSeparator1;
    QAction* FileSaveDocument;    // save the document as it came
    QAction* FileSaveDocumentAs;  // the same, to a file chosen in the dialog
    QAction* FileSave;
    QAction* FileSaveAs;
    QAction* FileWavExport;
    QAction* FileWavImport;

    QMenu* EditMenu;
    QAction* EditUndo;
    QAction* EditRedo;
    QAction* EditSeparator1;
    QAction* EditCut;
    QAction* EditCopy;
    QAction* EditPaste;
    QAction* EditClear;
    QAction* EditSeparator2;
    QAction* EditSelectAll;
    QAction* Moji_Change;
    QAction* EditRenumber;
    QAction* EditSeparator3;
    QAction* EditFind;          // the search field
    QAction* EditFindNext;
    QAction* EditFindPrevious;

    QMenu* HelpMenu;
    QAction* help;

signals:
    void recentFileChosen(const QString& path);

private:
    // The standard edit commands act on the text control that last had the
    // keyboard focus, and are enabled as that control allows.
    QWidget* editTarget() const;
    void updateEditItems();
    void runEdit(QAction* item);

    // The widget that last had the keyboard focus, menus aside: opening a
    // menu must not make the Edit items forget which control they act on.
    QPointer<QWidget> lastFocus_;
};
