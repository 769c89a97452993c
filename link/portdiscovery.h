// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the light's adapter is found: a list of serial device records, and the
// rule that picks the port from them. The list comes from a PortDiscovery
// (the platform's, or a fixed one in tests).

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra {

// One serial device as the system lists it: the driver's device name and the
// port text exactly as stored (on Windows with its terminating NUL).
struct SerialDeviceRecord {
    QString deviceName;
    QString portText;
};

class PortDiscovery {
public:
    virtual ~PortDiscovery() = default;
    // Every serial device the system sees now, in the order it lists them.
    virtual QList<SerialDeviceRecord> serialDevices() const = 0;
};

// The number of non-overlapping occurrences of part in text, case-sensitive;
// 0 when text is empty or only spaces.
int countOccurrences(const QString &text, const QString &part);

// The port of the last device whose name contains "Prolific" and whose port
// text is not empty, with the spaces around it removed; "" when none matches.
QString selectDevicePort(const QList<SerialDeviceRecord> &devices);

// Every device whose name contains "Prolific" and whose port text is not
// empty (each port trimmed as above), in the ports' natural order: every
// light attached.
QList<SerialDeviceRecord> selectLights(const QList<SerialDeviceRecord> &devices);
// Their ports, in the same order.
QStringList selectDevicePorts(const QList<SerialDeviceRecord> &devices);

// Port names compared as people count: numbers by their value, so pts/2
// comes before pts/10 and ttyUSB2 before ttyUSB10.
bool naturalPortLess(const QString &a, const QString &b);

// The port text without the NUL that ends it, for showing and for paths.
QString displayPortName(const QString &portText);

} // namespace kovra
