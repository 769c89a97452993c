// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A colour as the windows store it: a 32-bit value that is either an RGB
// colour (red in the low byte, then green, then blue) or, with the high bit
// set, the index of a system colour that is looked up in the palette each
// time something is drawn, so a theme change shows at the next paint.

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace kovra {

class ColorValue final {
public:
    // The system colours the windows use; any other index 0..24 resolves too.
    static constexpr quint32 SystemFlag = 0x80000000u;
    static constexpr quint32 WindowBackground = 0x80000005u;
    static constexpr quint32 WindowText = 0x80000008u;
    static constexpr quint32 ButtonFace = 0x8000000Fu;
    static constexpr quint32 ButtonShadow = 0x80000010u;
    static constexpr quint32 ButtonHighlight = 0x80000014u;
    static constexpr quint32 DarkShadow3D = 0x80000015u;
    static constexpr quint32 Light3D = 0x80000016u;
    static constexpr quint32 InfoText = 0x80000017u;
    static constexpr quint32 InfoBackground = 0x80000018u;

    constexpr ColorValue() = default;
    // Implicit on purpose: stored values are written as plain numbers.
    constexpr ColorValue(quint32 raw) : m_raw(raw) {}

    static constexpr ColorValue rgb(int red, int green, int blue)
    {
        return ColorValue(quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16));
    }
    static ColorValue fromColor(const QColor &color);

    constexpr quint32 raw() const { return m_raw; }
    constexpr bool isSystem() const { return (m_raw & SystemFlag) != 0; }

    // The RGB colour to draw with; system indices go through the palette.
    QColor resolve(const QPalette &palette) const;
    // Same, with the application's palette.
    QColor resolve() const;

    // The palette role that plays the part of a system colour index.
    static QPalette::ColorRole roleForSystemIndex(quint32 index, QPalette::ColorGroup *group = nullptr);

    friend constexpr bool operator==(ColorValue a, ColorValue b) { return a.m_raw == b.m_raw; }
    friend constexpr bool operator!=(ColorValue a, ColorValue b) { return a.m_raw != b.m_raw; }

private:
    quint32 m_raw = 0;
};

} // namespace kovra
