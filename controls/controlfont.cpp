// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/controlfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace kovra {

namespace {

// fontconfig already maps Arial and Arial Narrow to Liberation's metric twins;
// MS PGothic has no such alias, and a plain sans in its place is wider than
// the texts laid out for it ("100%" loses its first digit, the report's
// columns run off). IPA PGothic was drawn to MS PGothic's widths; without a
// Japanese font, a narrow Latin one keeps the texts in their places.
QStringList familiesFor(const QString &family)
{
    if (family == QLatin1String("MS PGothic"))
        return {family,
                QStringLiteral("IPAPGothic"),
                QStringLiteral("VL PGothic"),
                QStringLiteral("Noto Sans CJK JP"),
                QStringLiteral("Liberation Sans Narrow"),
                QStringLiteral("Nimbus Sans Narrow"),
                QStringLiteral("DejaVu Sans Condensed")};
    return {family};
}

} // namespace

QFont namedFont(const QString &family, qreal points)
{
    QFont font;
    font.setFamilies(familiesFor(family));
    font.setPointSizeF(points);
    return font;
}

QString pictureFontFamily()
{
    // The family "sans-serif" means under an English setting, found once and
    // used in every language: under Japanese settings "sans-serif" names a
    // thin fixed-width face. Letters it lacks (kana, kanji) come from the
    // system's fallback for them.
    static const QString family = [] {
        for (const char *preferred : {"DejaVu Sans", "Liberation Sans", "Arial", "Helvetica"}) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(preferred)))
                return QString::fromLatin1(preferred);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

} // namespace kovra
