// quenlo: the desktop application.
#include <QStringList>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Window1.h"

int main(int argc, char** argv) {
    if (const auto status = answer_info_options(argc, argv)) return *status;
    App app(argc, argv);
    app.start();
    // A file handed over by the desktop ("quenlo FILE", the "Open with" of a
    // file manager) opens as a dropped one does: a tape image by its name,
    // anything else as a text listing. Only the first is opened.
    const QStringList args = App::arguments();
    if (args.size() > 1) Window1::instance()->open_path(args.at(1));
    return App::exec();
}
