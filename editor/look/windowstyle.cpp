// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/look/windowstyle.h"

#include "editor/look/articonengine.h"
#include "editor/look/artwork.h"

namespace kovra {

WindowStyle::WindowStyle()
    : QProxyStyle(nullptr)  // the platform's default style
{
}

// Only the toolbar-extension icon is swapped for one drawn by ArtIconEngine from the artwork;
// every other standard pixmap comes from the platform style unchanged.
QIcon WindowStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new ArtIconEngine(art::kMenuMore));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace kovra
