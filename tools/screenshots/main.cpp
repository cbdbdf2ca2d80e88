// screenshots FOLDER PREFIX: writes FOLDER/PREFIX-window1.png … one picture of
// every window, each showing a sample document, and the main window and the
// palette with a European program.
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTextStream>
#include <QWidget>

#include "app/App.h"
#include "app/UiSeam.h"
#include "app/Window1.h"
#include "app/Window7.h"
#include "mz80/Window5.h"
#include "mz80/Window8.h"
#include "settings/Pictures.h"
#include "settings/Preferences.h"
#include "settings/Window2.h"
#include "settings/Window3.h"
#include "settings/Window4.h"
#include "settings/Window6.h"

namespace {

// Shows and raises the widget, then runs a local event loop for 300 ms so that layout and painting
// settle before grab() takes the widget's own pixels. It prints "wrote" or "could not write" with
// the file path and returns whether the PNG was saved, which main folds into its exit code.
bool save(QWidget* w, const QString& folder, const QString& prefix, const char* name) {
    w->show();
    w->raise();
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    const QString file = QDir(folder).filePath(prefix + QLatin1Char('-') + QLatin1String(name) + QStringLiteral(".png"));
    const bool ok = w->grab().save(file);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << file << '\n';
    return ok;
}

// The screen around `control` while its tooltip shows.
bool saveTooltip(QWidget* control, const QString& folder, const QString& prefix, const char* name) {
    // The tooltip is anchored at the bottom centre of the control, mapped to global screen
    // coordinates as showText expects.
    const QPoint at = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
    QToolTip::showText(at, control->toolTip(), control);
    QEventLoop loop;
    // The wait is longer than in save so that the tooltip has time to appear before the screen is
    // grabbed.
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    // A fixed 420 × 160 area from the top-left of the window's frame is grabbed from the screen,
    // not from the widget, because the tooltip is a separate window that grab() on the control
    // would leave out.
    const QRect around(control->window()->frameGeometry().topLeft(), QSize(420, 160));
    const QString file = QDir(folder).filePath(prefix + QLatin1Char('-') + QLatin1String(name) + QStringLiteral(".png"));
    const bool ok = control->screen()->grabWindow(0, around.x(), around.y(), around.width(), around.height()).save(file);
    // The tooltip is hidden after the grab so that it does not show in the later pictures.
    QToolTip::hideText();
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << file << '\n';
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    App app(argc, argv);
    if (argc < 3) {
        QTextStream(stderr) << "usage: screenshots FOLDER PREFIX\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    // Preferences are pointed at a file inside a temporary folder, which QTemporaryDir deletes
    // when main returns.
    QTemporaryDir temp;
    setPrefsPath(temp.filePath(QStringLiteral("Quenlo.prefs")));
    const QString data = QStringLiteral(QUENLO_TEST_DATA);
    Pictures::setResourceFolder(QStringLiteral(QUENLO_RESOURCES));

    // The application is started before any Window…::instance() call below.
    app.start();
    Window1* w1 = Window1::instance();
    bool ok = true;

    w1->Open_File_Path(data + QStringLiteral("/machine_20.mzt"));
    // Window5 is captured after machine_20.mzt is opened and Window8's PushButton2_Action runs; it
    // is closed again so that it does not sit over the later pictures.
    Window8::instanceHidden()->PushButton2_Action();
    ok &= save(Window5::instance(), folder, prefix, "window5");
    Window5::instance()->close();

    w1->Open_File_Path(data + QStringLiteral("/basic_real.mzt"));
    // A search text is set before window1 is captured, so that the picture shows it.
    w1->Search->setText(QStringLiteral("PRINT"));
    ok &= save(w1, folder, prefix, "window1");
    ok &= save(Window2::instance(), folder, prefix, "window2");
    ok &= save(Window3::instance(), folder, prefix, "window3");
    ok &= saveTooltip(Window3::instance()->BevelButton1[29], folder, prefix, "window3-tooltip");
    ok &= save(Window4::instance(), folder, prefix, "window4");
    ok &= save(Window6::instance(), folder, prefix, "window6");
    Window7* w7 = Window7::instance();
    // Window7's fields get sample characters so that its picture is not empty.
    w7->TextField1->setText(QStringLiteral("◯"));
    w7->TextField2->setText(QStringLiteral("●"));
    ok &= save(w7, folder, prefix, "window7");
    ok &= save(Window8::instance(), folder, prefix, "window8");

    // A European program: its listing in English and the European palette.
    w1->Open_File_Path(data + QStringLiteral("/charset/eu_maze.mzt"));
    // After the European program is loaded, window1 and window3 are captured again under the "-eu"
    // names.
    ok &= save(w1, folder, prefix, "window1-eu");
    ok &= save(Window3::instance(), folder, prefix, "window3-eu");

    // The listing's document is marked unmodified before main returns and the application is torn
    // down.
    w1->TextArea1->document()->setModified(false);
    // The exit code is 1 if any picture could not be written.
    return ok ? 0 : 1;
}
