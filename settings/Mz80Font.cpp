/*
 * Adds the font file in the Qt resource system to the application's font database and caches the
 * first family name it provides.
 */
#include "settings/Mz80Font.h"

#include <QFontDatabase>
#include <QStringList>

QString mz80FontFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/QuenloMZ80.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A failed load gives an id whose family list is empty, hence the empty name.
        return families.isEmpty() ? QString() : families.front();
    }();
    return family;
}
