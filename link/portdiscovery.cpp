// SPDX-License-Identifier: GPL-3.0-or-later
#include "portdiscovery.h"

namespace kovra {

namespace {

const QString kAdapterWord = QStringLiteral("Prolific");

// Removes spaces around the name but keeps the NUL that ends a stored name.
QString trimSpacesKeepingNul(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QChar(0))
        --end;
    const QString nuls = text.mid(end);
    qsizetype first = 0;
    while (first < end && text.at(first) == QLatin1Char(' '))
        ++first;
    qsizetype last = end;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first) + nuls;
}

} // namespace

int countOccurrences(const QString &text, const QString &part)
{
    if (text.trimmed().isEmpty() || part.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    while ((from = text.indexOf(part, from, Qt::CaseSensitive)) >= 0) {
        ++count;
        from += part.size();
    }
    return count;
}

QString displayPortName(const QString &portText)
{
    QString name = portText;
    const qsizetype nul = name.indexOf(QChar(0));
    if (nul >= 0)
        name.truncate(nul);
    return name;
}

QStringList selectDevicePorts(const QList<SerialDeviceRecord> &devices)
{
    QStringList ports;
    for (const SerialDeviceRecord &device : devices) {
        if (displayPortName(device.portText).trimmed().isEmpty())
            continue;
        if (countOccurrences(device.deviceName, kAdapterWord) > 0)
            ports.append(trimSpacesKeepingNul(device.portText));
    }
    return ports;
}

QString selectDevicePort(const QList<SerialDeviceRecord> &devices)
{
    // The one the system lists last wins.
    const QStringList ports = selectDevicePorts(devices);
    return ports.isEmpty() ? QString() : ports.last();
}

} // namespace kovra
