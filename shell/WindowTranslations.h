// SPDX-License-Identifier: MIT
#pragma once

#include "options/WindowLanguage.h"

#include <QStringList>
#include <QTranslator>

#include <cstdint>
#include <optional>

namespace pelloria {

// The window's texts in one language: Qt's own from the Qt translations of the
// system, the program's from its embedded translation. Japanese is the language
// the program is written in, so it needs only Qt's.
class WindowTranslations {
public:
    // The language --lang gave, or else the locale's: English when the first of
    // `uiLanguages` is English, Japanese otherwise, so that C and POSIX keep
    // Japanese.
    static WindowLanguage Choose(const std::optional<std::int32_t>& given,
                                 const QStringList& uiLanguages);

    // Installs the translations of `language` into the running application for
    // as long as this object lives. A translation that cannot be loaded leaves
    // those texts in the language they are written in.
    explicit WindowTranslations(WindowLanguage language);

    WindowLanguage Language() const { return Spoken; }

private:
    WindowLanguage Spoken;
    QTranslator QtTexts;
    QTranslator OwnTexts;
};

} // namespace pelloria
