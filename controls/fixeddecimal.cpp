// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/fixeddecimal.h"

#include <cmath>

namespace kovra {

FixedDecimal FixedDecimal::fromDouble(double value)
{
    // llround rounds halves away from zero on the scaled value: 0.00005 scales to 0.5, which gives
    // 1.
    return fromScaled(qint64(std::llround(value * double(Scale))));
}

FixedDecimal FixedDecimal::fromString(const QString &text, bool *ok)
{
    bool parsed = false;
    // Leading and trailing spaces are allowed; text that fails to parse gives 0, with *ok set to
    // false.
    const double value = text.trimmed().toDouble(&parsed);
    if (ok)
        *ok = parsed;
    return parsed ? fromDouble(value) : FixedDecimal();
}

int FixedDecimal::toInt() const
{
    // Division truncates toward zero. For -4.5 (scaled -45000): whole is -4, rest is -5000, twice
    // is 10000, which equals Scale; -4 is even, so it stays -4. For 3.5, whole 3 is odd, so it
    // becomes 4.
    qint64 whole = m_scaled / Scale;
    const qint64 rest = m_scaled % Scale;  // same sign as m_scaled
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    const int away = m_scaled < 0 ? -1 : 1;
    if (twice > Scale || (twice == Scale && (whole % 2) != 0))
        whole += away;
    return int(whole);
}

QString FixedDecimal::toString() const
{
    // The digits come from the magnitude and the sign is added once at the end, so -0.25 (scaled
    // -2500) gives "0", then ".25", then "-0.25". rightJustified keeps leading zeros: a fraction
    // of 5 becomes "0005", so the text is "0.0005".
    const qint64 magnitude = m_scaled < 0 ? -m_scaled : m_scaled;
    QString text = QString::number(magnitude / Scale);
    qint64 fraction = magnitude % Scale;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return m_scaled < 0 ? QLatin1Char('-') + text : text;
}

} // namespace kovra
