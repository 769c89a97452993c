// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the texts port discovery reads from the system: device names
// and port texts (from QSerialPortInfo, or the Windows device map with its
// NULs), the "Prolific" count, the choice of the port and the port-name rule.

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "link/devicerecords.h"
#include "link/portdiscovery.h"
#include "link/portname.h"

namespace {

using kovra::fuzz::require;

// Reads a string of at most 64 bytes and decodes it as UTF-8, so a byte sequence that is not valid
// UTF-8 still becomes some QString rather than failing.
QString text(FuzzedDataProvider &input)
{
    const std::string raw = input.ConsumeRandomLengthString(64);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// Reference count for countOccurrences: matches that do not overlap, found left to right, with the
// scan jumping past each one. For example, "aaaa" with needle "aa" matches at 0, jumps to 2,
// matches again and gives 2, not 3. A haystack of only whitespace, or an empty needle, counts 0.
int naiveCount(const QString &haystack, const QString &needle)
{
    if (haystack.trimmed().isEmpty() || needle.isEmpty())
        return 0;
    int count = 0;
    // The bound keeps each mid() window fully inside the haystack.
    for (qsizetype i = 0; i + needle.size() <= haystack.size();) {
        if (QStringView(haystack).mid(i, needle.size()) == needle) {
            ++count;
            i += needle.size();
        } else {
            ++i;
        }
    }
    return count;
}

// Whether selectDevicePort may choose this device: its name holds "Prolific" and its port, as
// shown (cut at its NUL), is not blank.
bool qualifies(const kovra::SerialDeviceRecord &device)
{
    return device.deviceName.contains(QStringLiteral("Prolific"))
           && !kovra::displayPortName(device.portText).trimmed().isEmpty();
}

void checkPortName(const QString &name)
{
    const QString cut = kovra::displayPortName(name);
    // The shown name must be a prefix of the raw text that stops before any NUL.
    require(!cut.contains(QChar(0)) && name.startsWith(cut), "a shown port name is the text up to its NUL");
    const QString opened = kovra::portNameToOpen(name);
    require(!opened.contains(QChar(0)), "the name opened holds no NUL");
    // Applying portNameToOpen a second time must change nothing.
    require(kovra::portNameToOpen(opened) == opened, "the port-name rule applied twice changes nothing more");
    // Only COM-style names may be rewritten; anything else opens as its shown form.
    if (!kovra::isComPortName(name))
        require(opened == cut, "a path is opened as given, up to its NUL");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);

    const QString haystack = text(input);
    const QString needle = text(input);
    require(kovra::countOccurrences(haystack, needle) == naiveCount(haystack, needle), "countOccurrences counts left to right");

    QList<kovra::SerialDeviceRecord> devices;
    // Builds at most 8 records and stops once the input is used up. Each round, even a short one,
    // still reads three texts and a bool.
    while (input.remaining_bytes() > 0 && devices.size() < 8) {
        const QString maker = text(input);
        const QString description = text(input);
        const QString port = text(input);
        // The bool picks the record's source: the Unix port info with an optional vendor id, or
        // the Windows device map, whose port text ends in NUL.
        if (input.ConsumeBool()) {
            const std::optional<quint16> vendor = input.ConsumeBool()
                ? std::optional<quint16>(input.ConsumeIntegral<quint16>()) : std::nullopt;
            const kovra::SerialDeviceRecord record = kovra::unixDeviceRecord(maker, description, vendor, port);
            require(record.deviceName == record.deviceName.trimmed(), "a device name has no spaces around it");
            require(record.portText == port, "a Linux record keeps its path");
            if (maker.trimmed().isEmpty() && vendor == kovra::kProlificVendorId)
                require(record.deviceName.startsWith(QStringLiteral("Prolific")), "a nameless 067b adapter is a Prolific one");
            devices.append(record);
        } else {
            const kovra::SerialDeviceRecord record = kovra::windowsDeviceRecord(maker, port);
            require(record.portText.endsWith(QChar(0)), "a device-map port text ends in NUL");
            devices.append(record);
        }
        // The raw port text goes through the name rules whichever kind of record it made.
        checkPortName(port);
    }

    const QString chosen = kovra::selectDevicePort(devices);
    // Index of the last qualifying device, or -1 if none qualifies, so a later qualifying device
    // wins over an earlier one.
    qsizetype last = -1;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (qualifies(devices[i]))
            last = i;
    }
    require(chosen.isEmpty() == (last < 0), "a port is chosen exactly when a Prolific device has one");
    if (last >= 0) {
        // Compares shown names with contains(), so the check passes whenever the chosen port's
        // shown name appears within that last device's shown port.
        require(kovra::displayPortName(devices[last].portText).contains(kovra::displayPortName(chosen)),
                "the port of the last Prolific device is chosen");
        require(!chosen.startsWith(QLatin1Char(' ')), "the chosen port has no leading spaces");
    }
    return 0;
}
