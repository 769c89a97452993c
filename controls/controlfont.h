// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts the windows are designed with, by family name and point size;
// where a family is missing, a font of the same widths stands in for it when
// the system has one, otherwise the system's own choice.

#include <QFont>
#include <QString>

namespace kovra {

QFont namedFont(const QString &family, qreal points);

// The one font family of the words drawn in pictures (the editor's artwork,
// the report's print button), the same in every language.
QString pictureFontFamily();

} // namespace kovra
