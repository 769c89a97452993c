// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two names the windows show: the program's title on its message boxes
// and the application, and the caption of the main window and its own dialogs.

#include <QString>

namespace kovra::titles {

inline QString program()
{
    return QStringLiteral("Kovra");
}

inline QString caption()
{
    return QStringLiteral("Lumora");
}

} // namespace kovra::titles
