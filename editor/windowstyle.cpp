// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowstyle.h"

#include "editor/articonengine.h"
#include "editor/artwork.h"

namespace kovra {

WindowStyle::WindowStyle()
    : QProxyStyle(nullptr)  // the platform's default style
{
}

// Swaps only the toolbar's overflow-button icon for the kMenuMore artwork; every other standard
// icon comes from the proxied platform style.
QIcon WindowStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                const QWidget *widget) const
{
    // QIcon takes ownership of the new engine, so nothing here deletes it.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new ArtIconEngine(art::kMenuMore));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace kovra
