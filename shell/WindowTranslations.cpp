// SPDX-License-Identifier: MIT
#include "shell/WindowTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace pelloria {

// Settles the window's language, then loads Qt's and the program's translations for it separately,
// so that one can fail without the other. A given value other than English counts as Japanese.
WindowLanguage WindowTranslations::Choose(const std::optional<std::int32_t>& given,
                                          const QStringList& uiLanguages)
{
    if (given) {
        return *given == LANGUAGE_ENGLISH ? LANGUAGE_ENGLISH : LANGUAGE_JAPANESE;
    }
    if (!uiLanguages.isEmpty() &&
        QLocale(uiLanguages.constFirst()).language() == QLocale::English) {
        return LANGUAGE_ENGLISH;
    }
    return LANGUAGE_JAPANESE;
}

WindowTranslations::WindowTranslations(WindowLanguage language) : Spoken(language)
{
    // The code completes the file names: English looks for qtbase_en and pelloria_en.
    const QString code = language == LANGUAGE_ENGLISH ? QStringLiteral("en") : QStringLiteral("ja");
    if (QtTexts.load(QStringLiteral("qtbase_") + code,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Installing neither copies nor owns the translator, so it has to be a member; its
        // destructor takes it out of the application again.
        QCoreApplication::installTranslator(&QtTexts);
    }
    if (language != LANGUAGE_JAPANESE &&
        OwnTexts.load(QStringLiteral("pelloria_") + code, QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(&OwnTexts);
    }
}

} // namespace pelloria
