// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A signed decimal with four places, held as a 64-bit integer scaled by
// 10,000, as the spin button keeps its value, bounds and step. Whole numbers
// convert implicitly, so spin->setValue(5) reads naturally.

#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <compare>

namespace kovra {

class FixedDecimal final {
public:
    static constexpr qint64 Scale = 10000;

    constexpr FixedDecimal() = default;
    constexpr FixedDecimal(int whole) : m_scaled(qint64(whole) * Scale) {}

    static constexpr FixedDecimal fromScaled(qint64 scaled)
    {
        FixedDecimal d;
        d.m_scaled = scaled;
        return d;
    }
    // Rounded to the nearest ten-thousandth.
    static FixedDecimal fromDouble(double value);
    // "12.5", "-1", "0.0001"; returns 0 for text that is not a number.
    static FixedDecimal fromString(const QString &text, bool *ok = nullptr);

    constexpr qint64 scaled() const { return m_scaled; }
    double toDouble() const { return double(m_scaled) / double(Scale); }
    // Rounded to the nearest whole number, halves to the even neighbour.
    int toInt() const;
    // Shortest decimal text: "50", "-1", "0.25".
    QString toString() const;

    friend constexpr FixedDecimal operator+(FixedDecimal a, FixedDecimal b) { return fromScaled(a.m_scaled + b.m_scaled); }
    friend constexpr FixedDecimal operator-(FixedDecimal a, FixedDecimal b) { return fromScaled(a.m_scaled - b.m_scaled); }
    friend constexpr bool operator==(FixedDecimal a, FixedDecimal b) = default;
    friend constexpr auto operator<=>(FixedDecimal a, FixedDecimal b) = default;

private:
    qint64 m_scaled = 0;
};

} // namespace kovra

Q_DECLARE_METATYPE(kovra::FixedDecimal)
