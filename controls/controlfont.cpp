#include "controls/controlfont.h"

namespace kovra {

QFont namedFont(const QString &family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

} // namespace kovra
