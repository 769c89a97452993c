// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings text of a port in the classic serial mode form, "9600,n,8,1":
// baud rate, parity letter, data bits, stop bits. Flow control is always off.

#include <QSerialPort>
#include <QString>
#include <optional>

namespace kovra {

struct PortSettings {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// The light's settings: 9600 baud, no parity, 8 data bits, 1 stop bit.
inline const QString kLightPortSettings = QStringLiteral("9600,n,8,1");

// The parsed settings, or nullopt when the text cannot be understood.
std::optional<PortSettings> parsePortSettings(const QString &text);

} // namespace kovra
