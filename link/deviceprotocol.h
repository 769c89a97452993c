// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's small protocol: the five-byte command frames and the six
// replies. Every short frame is start byte, code, 255, check byte (code
// exclusive-or 255) and end byte; replies are compared as reply texts.

#include <QByteArray>
#include <QString>

namespace kovra {

enum class Command { Probe, Start, Stop };

// The five bytes of a command: Probe 8 65 255 190 9, Start 4 100 255 155 5, Stop 4 101 255 154 5.
QByteArray commandFrame(Command command);

// Any five-byte frame of the family that starts with startByte.
QByteArray shortFrame(quint8 startByte, quint8 code);

namespace reply {
inline const QString Ack = QStringLiteral("-2-6-255-249-3");    // program accepted
inline const QString Nak = QStringLiteral("-2-21-255-234-3");   // program refused
inline const QString Ack1 = QStringLiteral("-4-7-255-248-5");   // Start or Stop accepted
inline const QString Nak1 = QStringLiteral("-4-22-255-233-5");  // Start or Stop refused
inline const QString Ack2 = QStringLiteral("-8-10-255-245-9");  // probe: present and ready
inline const QString Nak2 = QStringLiteral("-8-23-255-232-9");  // probe refused
} // namespace reply

} // namespace kovra
