// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/controlfont.h"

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

} // namespace kovra
