#include "controls/controlfont.h"

#include <QStringList>

namespace kovra {

namespace {

// fontconfig already maps Arial and Arial Narrow to Liberation's metric twins;
// MS PGothic has no such alias, and a plain sans in its place is wider than
// the labels laid out for it ("100%" loses its first digit). IPA PGothic was
// drawn to MS PGothic's widths.
void registerStandIns()
{
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                                QStringLiteral("Noto Sans CJK JP")});
}

} // namespace

QFont namedFont(const QString &family, qreal points)
{
    static const bool standInsRegistered = (registerStandIns(), true);
    Q_UNUSED(standInsRegistered);
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

} // namespace kovra
