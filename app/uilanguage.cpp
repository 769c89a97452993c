// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uilanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kovra {

// Only the first user interface language counts: a list of de-DE then ja gives German. An empty
// list falls back to the locale's own name.
UiLanguage uiLanguageFor(const QLocale &locale)
{
    const QStringList languages = locale.uiLanguages();
    const QString first = languages.isEmpty() ? locale.name() : languages.constFirst();
    // QLocale parses a tag such as "ja-JP" or "de_AT" down to its language, so every region of
    // Japanese or German matches.
    switch (QLocale(first).language()) {
    case QLocale::Japanese: return UiLanguage::Japanese;
    case QLocale::German: return UiLanguage::German;
    default: return UiLanguage::English;
    }
}

QString languageCode(UiLanguage language)
{
    switch (language) {
    case UiLanguage::Japanese: return QStringLiteral("ja");
    case UiLanguage::German: return QStringLiteral("de");
    case UiLanguage::English: break;
    }
    return QStringLiteral("en");
}

UiTranslators::UiTranslators(UiLanguage language) : m_language(language)
{
    // English leaves both loaded flags false, so the destructor has nothing to remove.
    if (language == UiLanguage::English)
        return;
    const QString code = languageCode(language);
    // Built into the program by the build (qt_add_translations, under /i18n).
    m_programLoaded = m_program.load(QStringLiteral(":/i18n/kovra_") + code);
    if (m_programLoaded)
        QCoreApplication::installTranslator(&m_program);
    // Qt's own, as the system's Qt installs them (qt6-translations-l10n);
    // without them the standard buttons stay English.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (std::size_t i = 0; i < kQtCatalogs.size(); ++i) {
        // Each catalog loads as, for example, qtbase_de from Qt's translations folder. A missing
        // catalog only leaves its flag false and does not stop the others.
        m_qtLoaded[i] = m_qt[i].load(QString::fromLatin1(kQtCatalogs[i]) + QLatin1Char('_') + code, folder);
        if (m_qtLoaded[i])
            QCoreApplication::installTranslator(&m_qt[i]);
    }
}

UiTranslators::~UiTranslators()
{
    // Removes only the translators that were installed, as the loaded flags record.
    for (std::size_t i = 0; i < kQtCatalogs.size(); ++i) {
        if (m_qtLoaded[i])
            QCoreApplication::removeTranslator(&m_qt[i]);
    }
    if (m_programLoaded)
        QCoreApplication::removeTranslator(&m_program);
}

} // namespace kovra
