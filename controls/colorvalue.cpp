// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/colorvalue.h"

#include <QGuiApplication>

namespace kovra {

// The stored value drops the colour's alpha, and rgb() masks each channel to a byte, so the result
// never carries the system flag.
ColorValue ColorValue::fromColor(const QColor &color)
{
    return rgb(color.red(), color.green(), color.blue());
}

// Only the low byte of the index counts: 0x105 resolves like 5, to Base. The group is set to
// Active first so the caller gets a defined group in every case; only 3, 17 and 19 change it.
// Indices 25 to 255 fall back to Window.
QPalette::ColorRole ColorValue::roleForSystemIndex(quint32 index, QPalette::ColorGroup *group)
{
    if (group)
        *group = QPalette::Active;
    switch (index & 0xFFu) {
    case 0: return QPalette::Button;            // scroll bars
    case 1: return QPalette::Dark;              // desktop
    case 2: return QPalette::Highlight;         // active caption
    case 3:                                     // inactive caption
        if (group)
            *group = QPalette::Inactive;
        return QPalette::Highlight;
    case 4: return QPalette::Window;            // menu bar
    case 5: return QPalette::Base;              // window background
    case 6: return QPalette::Shadow;            // window frame
    case 7: return QPalette::WindowText;        // menu text
    case 8: return QPalette::Text;              // window text
    case 9: return QPalette::HighlightedText;   // caption text
    case 10: return QPalette::Window;           // active border
    case 11: return QPalette::Window;           // inactive border
    case 12: return QPalette::Mid;              // application workspace
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Dark;             // button shadow
    case 17:                                    // grey text
        if (group)
            *group = QPalette::Disabled;
        return QPalette::Text;
    case 18: return QPalette::ButtonText;
    case 19:                                    // inactive caption text
        if (group)
            *group = QPalette::Inactive;
        return QPalette::HighlightedText;
    case 20: return QPalette::Light;            // button highlight
    case 21: return QPalette::Shadow;           // 3D dark shadow
    case 22: return QPalette::Midlight;         // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

// For an RGB value, red is the low byte. For 15199212 (0xE7EBEC) that gives red 0xEC = 236, green
// 0xEB = 235 and blue 0xE7 = 231.
QColor ColorValue::resolve(const QPalette &palette) const
{
    if (!isSystem())
        return QColor(int(m_raw & 0xFF), int((m_raw >> 8) & 0xFF), int((m_raw >> 16) & 0xFF));
    QPalette::ColorGroup group = QPalette::Active;
    // Clearing only the flag bit leaves the index; roleForSystemIndex then keeps its low byte and
    // picks the group as well as the role.
    const QPalette::ColorRole role = roleForSystemIndex(m_raw & ~SystemFlag, &group);
    QColor color = palette.color(group, role);
    // Alpha is forced to 255, so a translucent palette entry still draws as opaque as a stored RGB
    // colour does.
    color.setAlpha(255);
    return color;
}

QColor ColorValue::resolve() const
{
    // The application palette is read on every call, so a palette change shows at the next
    // resolve.
    return resolve(QGuiApplication::palette());
}

} // namespace kovra
