// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicerecords.h"

namespace kovra {

SerialDeviceRecord unixDeviceRecord(const QString &manufacturer, const QString &description,
                                    std::optional<quint16> vendorId, const QString &systemLocation)
{
    QString maker = manufacturer.trimmed();
    // An adapter without a manufacturer but with the Prolific vendor id still gets the word
    // "Prolific" into its name.
    if (maker.isEmpty() && vendorId == kProlificVendorId)
        maker = QStringLiteral("Prolific");
    // The outer trimmed() drops the joining space when a part is empty: maker "" and description
    // "USB Serial" give "USB Serial".
    const QString name = (maker + QLatin1Char(' ') + description.trimmed()).trimmed();
    return {name, systemLocation};
}

SerialDeviceRecord windowsDeviceRecord(const QString &valueName, const QString &valueText)
{
    return {valueName, valueText + QChar(0)};
}

} // namespace kovra
