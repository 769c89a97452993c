// SPDX-License-Identifier: GPL-3.0-or-later
#include "portsettings.h"

#include <QStringList>

namespace kovra {

namespace {

std::optional<QSerialPort::Parity> parityFromLetter(const QString &letter)
{
    // Trimmed and lower-cased, so " N " reads as no parity; any other letter, or empty text, is
    // rejected.
    const QString l = letter.trimmed().toLower();
    if (l == QLatin1String("n"))
        return QSerialPort::NoParity;
    if (l == QLatin1String("e"))
        return QSerialPort::EvenParity;
    if (l == QLatin1String("o"))
        return QSerialPort::OddParity;
    if (l == QLatin1String("m"))
        return QSerialPort::MarkParity;
    if (l == QLatin1String("s"))
        return QSerialPort::SpaceParity;
    return std::nullopt;
}

std::optional<QSerialPort::DataBits> dataBitsFromText(const QString &text)
{
    bool ok = false;
    const int bits = text.trimmed().toInt(&ok);
    // Only 5 to 8 pass, which the cast maps onto QSerialPort's Data5 to Data8, whose values are
    // those bit counts.
    if (!ok || bits < 5 || bits > 8)
        return std::nullopt;
    return static_cast<QSerialPort::DataBits>(bits);
}

std::optional<QSerialPort::StopBits> stopBitsFromText(const QString &text)
{
    const QString t = text.trimmed();
    // Matched as exact text after trimming, so "1.0" or "2.0" is rejected.
    if (t == QLatin1String("1"))
        return QSerialPort::OneStop;
    if (t == QLatin1String("1.5"))
        return QSerialPort::OneAndHalfStop;
    if (t == QLatin1String("2"))
        return QSerialPort::TwoStop;
    return std::nullopt;
}

} // namespace

std::optional<PortSettings> parsePortSettings(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Exactly four comma-separated fields: "9600,n,8" fails, and so does a trailing comma, which
    // makes a fifth.
    if (parts.size() != 4)
        return std::nullopt;
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    // A baud that is not a number, or is 0 or below, is refused; other values are not checked
    // against standard rates.
    if (!ok || baud <= 0)
        return std::nullopt;
    const auto parity = parityFromLetter(parts[1]);
    const auto dataBits = dataBitsFromText(parts[2]);
    const auto stopBits = stopBitsFromText(parts[3]);
    if (!parity || !dataBits || !stopBits)
        return std::nullopt;
    return PortSettings{baud, *parity, *dataBits, *stopBits};
}

} // namespace kovra
