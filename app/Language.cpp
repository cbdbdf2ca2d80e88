/*
 * Decides the interface language from a setting or the system locale and installs the matching
 * translators on the application. Every translator made here is a child of the application
 * carrying one object name, so a later call finds and removes exactly those before adding new
 * ones. Japanese loads only Qt's own translation. English loads the built-in translation and Qt's
 * English file, and only the first of these decides the result.
 */
#include "app/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Translators this module installed carry this name, so that a second call
// replaces them and leaves any other translator alone.
const QString kOwnTranslator = QStringLiteral("quenlo-translator");

// A translator that fails to load is deleted at once, so only loaded ones stay as children to be
// found by name later.
bool addTranslator(QCoreApplication& app, const QString& file, const QString& folder) {
    auto* translator = new QTranslator(&app);
    translator->setObjectName(kOwnTranslator);
    if (!translator->load(file, folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace

UiLanguage interfaceLanguage(const QString& setting, const QLocale& system) {
    const QString fixed = setting.trimmed().toLower();
    if (fixed == QStringLiteral("ja")) return UiLanguage::Japanese;
    if (fixed == QStringLiteral("en")) return UiLanguage::English;
    const QStringList preferred = system.uiLanguages();
    const QLocale first = preferred.isEmpty() ? system : QLocale(preferred.first());
    return first.language() == QLocale::Japanese ? UiLanguage::Japanese : UiLanguage::English;
}

bool installTranslations(QCoreApplication& app, UiLanguage language) {
    for (QTranslator* old : app.findChildren<QTranslator*>(kOwnTranslator, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == UiLanguage::Japanese) return addTranslator(app, QStringLiteral("qtbase_ja"), qtFolder);
    const bool own = addTranslator(app, QStringLiteral("quenlo_en"), QStringLiteral(":/i18n"));
    // Qt's texts are English without a translation; its English file only
    // adds plural forms.
    addTranslator(app, QStringLiteral("qtbase_en"), qtFolder);
    return own;
}

QString languageSetting(UiLanguage language) {
    return language == UiLanguage::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}
