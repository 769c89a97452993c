// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the windows speak: Japanese or German where the system's
// locale asks for one of them, English everywhere else. The program's own
// texts come from the translations built into it; the texts of Qt's standard
// buttons and dialogs, and the serial port's own error texts, from the
// system's Qt translations.

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <array>

namespace kovra {

enum class UiLanguage { English, Japanese, German };

// ja* gives Japanese and de* German, judged by the locale's first user
// interface language (LANGUAGE, LC_ALL, LC_MESSAGES or LANG on Linux).
UiLanguage uiLanguageFor(const QLocale &locale);

// "en", "ja" or "de".
QString languageCode(UiLanguage language);

// The translations of one language, installed on the running application for
// the life of this object. English installs nothing: the sources are English.
// Make it before the first window, as the windows read their texts when made.
class UiTranslators final {
public:
    explicit UiTranslators(UiLanguage language);
    ~UiTranslators();
    UiTranslators(const UiTranslators &) = delete;
    UiTranslators &operator=(const UiTranslators &) = delete;

    UiLanguage language() const { return m_language; }
    // Whether the program's own and Qt's (qtbase) translations were found and installed.
    bool programLoaded() const { return m_programLoaded; }
    bool qtLoaded() const { return m_qtLoaded[0]; }

private:
    static constexpr std::array<const char *, 2> kQtCatalogs = {"qtbase", "qtserialport"};

    UiLanguage m_language;
    QTranslator m_program;
    std::array<QTranslator, kQtCatalogs.size()> m_qt;
    bool m_programLoaded = false;
    std::array<bool, kQtCatalogs.size()> m_qtLoaded{};
};

} // namespace kovra
