// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/decimalseparator.h"

#include <QLocale>

namespace kovra {

char systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    // A separator of more than one character, or a non-ASCII one, can't be returned as one char,
    // so '.' is used instead.
    if (point.size() == 1 && point.at(0).unicode() < 0x80)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

} // namespace kovra
