#pragma once
// The fonts the windows are designed with, by family name and point size;
// where a family is missing, the system's own choice stands in for it.

#include <QFont>
#include <QString>

namespace kovra {

QFont namedFont(const QString &family, qreal points);

} // namespace kovra
