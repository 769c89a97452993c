// SPDX-License-Identifier: GPL-3.0-or-later
#include "portname.h"

namespace kovra {

bool isComPortName(const QString &name)
{
    return name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive);
}

QString applyPortNameRule(const QString &name)
{
    if (!isComPortName(name))
        return name;
    QString upper = name.toUpper();
    // "com3" becomes "COM3", and "COM4" with its NUL stays five characters. "COM12:" is longer: it
    // loses ":" and "COM", leaving "12", and is returned as \\.\COM12.
    if (upper.size() <= 5)
        return upper;
    upper.remove(QLatin1Char(':'));
    upper.remove(QLatin1String("COM"));
    return QStringLiteral("\\\\.\\COM") + upper;
}

QString portNameToOpen(const QString &name)
{
    QString ruled = applyPortNameRule(name);
    const qsizetype nul = ruled.indexOf(QChar(0));
    if (nul >= 0)
        ruled.truncate(nul);
    return ruled;
}

} // namespace kovra
