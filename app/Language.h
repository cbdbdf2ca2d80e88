#pragma once
// The interface language and the translators that speak it. Japanese is the
// language every text is written in; English comes from the translation
// built into the application. Qt's own texts (dialog buttons, the file
// dialog) come from Qt's translations in either language.
#include <QLocale>
#include <QString>

class QCoreApplication;

enum class UiLanguage { Japanese, English };

// "ja" and "en" fix the language; anything else ("auto", empty) follows the
// system: Japanese when its first interface language is Japanese, English
// for every other.
UiLanguage interfaceLanguage(const QString& setting, const QLocale& system);

// Replaces the translators of `app` with those of `language`. False when a
// translation that should be there could not be loaded (the texts then stay
// in Japanese, or Qt's in English).
bool installTranslations(QCoreApplication& app, UiLanguage language);

// The setting's values in the preferences file.
QString languageSetting(UiLanguage language);
