// SPDX-License-Identifier: GPL-3.0-or-later
#include "portdiscovery.h"

#include <algorithm>

namespace kovra {

namespace {

// The word a device name must contain, matched case-sensitively through countOccurrences.
const QString kAdapterWord = QStringLiteral("Prolific");

// Removes spaces around the name but keeps the NUL that ends a stored name.
QString trimSpacesKeepingNul(const QString &text)
{
    // Trailing NULs are split off first so the spaces before them can go too: "  COM3 " followed
    // by a NUL becomes "COM3" followed by the NUL. Only the space character is trimmed, not tabs.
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
    // An empty part would match at every position, so it gives 0. The search resumes past each
    // match, so "aaaa" holds "aa" twice.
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

bool naturalPortLess(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    // Example: for ttyUSB2 and ttyUSB10 the letters match up to index 6, then the digit runs "2"
    // and "10" are found, and the shorter run is smaller, so the result is true.
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            // Leading zeros aside, a longer run of digits is a larger number.
            QStringView digitsA = QStringView(a).mid(i, endA - i);
            QStringView digitsB = QStringView(b).mid(j, endB - j);
            // At least one digit is kept, so "000" stays "0". Equal-length runs compare by
            // character, which for digits is numeric order; runs of equal value, such as 07 and 7,
            // let the scan go on.
            while (digitsA.size() > 1 && digitsA.front() == QLatin1Char('0'))
                digitsA = digitsA.mid(1);
            while (digitsB.size() > 1 && digitsB.front() == QLatin1Char('0'))
                digitsB = digitsB.mid(1);
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size();
            if (const int order = digitsA.compare(digitsB); order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    // One name ran out: the one with less left sorts first, so a prefix is less, and equal
    // remainders give false both ways.
    return a.size() - i < b.size() - j;
}

QList<SerialDeviceRecord> selectLights(const QList<SerialDeviceRecord> &devices)
{
    QList<SerialDeviceRecord> lights;
    for (const SerialDeviceRecord &device : devices) {
        if (displayPortName(device.portText).trimmed().isEmpty())
            continue;
        if (countOccurrences(device.deviceName, kAdapterWord) > 0)
            lights.append({device.deviceName, trimSpacesKeepingNul(device.portText)});
    }
    // Sorting uses the shown name without its NUL; stable_sort keeps the system's order for names
    // that compare equal, such as COM07 and COM7.
    std::stable_sort(lights.begin(), lights.end(), [](const SerialDeviceRecord &x, const SerialDeviceRecord &y) {
        return naturalPortLess(displayPortName(x.portText), displayPortName(y.portText));
    });
    return lights;
}

QStringList selectDevicePorts(const QList<SerialDeviceRecord> &devices)
{
    QStringList ports;
    for (const SerialDeviceRecord &light : selectLights(devices))
        ports.append(light.portText);
    return ports;
}

QString selectDevicePort(const QList<SerialDeviceRecord> &devices)
{
    // The one the system lists last wins.
    QString port;
    // Each match overwrites port, so the last match in the system's order wins, unsorted; with no
    // match port stays empty.
    for (const SerialDeviceRecord &device : devices) {
        if (displayPortName(device.portText).trimmed().isEmpty())
            continue;
        if (countOccurrences(device.deviceName, kAdapterWord) > 0)
            port = trimSpacesKeepingNul(device.portText);
    }
    return port;
}

} // namespace kovra
