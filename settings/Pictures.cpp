/*
 * Loads named PNG drawings from a resource folder and keeps each loaded one in a cache keyed by
 * name. The folder is either the override set by setResourceFolder or the first existing candidate
 * beside the executable. Keyboard, key and character pictures all go through picture(), which maps
 * their code or index to a file name.
 */
#include "settings/Pictures.h"

#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "settings/joypad.h"
#include "settings/palette_codes.h"

namespace Pictures {

namespace {

struct Store {
    QString folderOverride;
    QHash<QString, QPixmap> loaded;
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

QString resourceFolder() {
    if (!store().folderOverride.isEmpty()) return store().folderOverride;
    const QDir appDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {appDir.filePath(QStringLiteral("resources")),
          appDir.filePath(QStringLiteral("../share/quenlo/resources"))}) {
        // The first existing candidate wins; when none exists the result is empty, and then every
        // picture is empty.
        if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
    }
    return {};
}

void setResourceFolder(const QString& folder) {
    store().folderOverride = folder;
    // Without clearing, pictures already loaded from the old folder would keep being returned.
    store().loaded.clear();
}

QPixmap picture(const QString& name) {
    auto& loaded = store().loaded;
    if (const auto it = loaded.constFind(name); it != loaded.constEnd()) return it.value();
    const QString folder = resourceFolder();
    if (folder.isEmpty()) return {};
    const QDir dir(folder);
    QPixmap pixmap;
    // On a high-density screen the drawing at twice the size, where there is one.
    if (qApp && qApp->devicePixelRatio() > 1.0 &&
        pixmap.load(dir.filePath(name + QStringLiteral("@2x.png")), "PNG")) {
        pixmap.setDevicePixelRatio(2.0);
    } else if (!pixmap.load(dir.filePath(name + QStringLiteral(".png")), "PNG")) {
        // A missing or unreadable file is not cached, so it is tried again on the next call.
        return {};
    }
    loaded.insert(name, pixmap);
    return pixmap;
}

QPixmap keyboad() { return picture(QStringLiteral("keyboad")); }
QPixmap keyboad2() { return picture(QStringLiteral("keyboad2")); }
QPixmap blank() { return picture(QStringLiteral("blank")); }

QPixmap key_picture(int index) {
    // The tens and units digits of index are checked separately, and the file name takes index in
    // two digits, so 5 gives P05 and 37 gives P37.
    if (index < 0 || index > 97 || !quenlo::is_matrix_key(index / 10, index % 10)) return {};
    return picture(QStringLiteral("P%1").arg(index, 2, 10, QLatin1Char('0')));
}

QPixmap glyph(int code, quenlo::CharSet set) {
    const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    if (set == quenlo::CharSet::European && quenlo::differs_between_sets(code)) {
        return picture(QStringLiteral("eu_") + hex);
    }
    if (code >= 0x11 && code <= 0x16) return picture(hex);
    // Codes 60 to 7F use files with an h prefix, so 6A loads h6A.
    if (code >= 0x60 && code <= 0x7F) return picture(QStringLiteral("h") + hex);
    if (code >= 0xC1 && code <= 0xFE) return picture(hex);
    return {};
}

}  // namespace Pictures
