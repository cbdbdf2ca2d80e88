// quenlo: the desktop application.
#include <QStringList>

#include "app/App.h"

int main(int argc, char** argv) {
    App app(argc, argv);
    app.start();
    // A tape image handed over by the desktop (the "Open with" of a file
    // manager) is opened as "ファイル開く" would open it.
    const QStringList args = App::arguments();
    if (args.size() > 1) app.openTape(args.at(1));
    return App::exec();
}
