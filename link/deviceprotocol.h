// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's frames and replies as the desktop's Qt code and its tests
// take them; the bytes themselves are the protocol core's (protocol/lightframes.h).

#include <QByteArray>
#include <QString>

#include "protocol/lightframes.h"

namespace kovra {

using protocol::Command;

// The five bytes of a command: Probe 8 65 255 190 9, Start 4 100 255 155 5, Stop 4 101 255 154 5.
QByteArray commandFrame(Command command);
// Any five-byte frame of the family that starts with startByte.
QByteArray shortFrame(quint8 startByte, quint8 code);

QByteArray toByteArray(const protocol::Bytes &bytes);
protocol::Bytes toBytes(const QByteArray &bytes);

namespace reply {
inline const QString Ack = QString::fromStdString(protocol::reply::Ack);    // program accepted
inline const QString Nak = QString::fromStdString(protocol::reply::Nak);    // program refused
inline const QString Ack1 = QString::fromStdString(protocol::reply::Ack1);  // Start or Stop accepted
inline const QString Nak1 = QString::fromStdString(protocol::reply::Nak1);  // Start or Stop refused
inline const QString Ack2 = QString::fromStdString(protocol::reply::Ack2);  // probe: present and ready
inline const QString Nak2 = QString::fromStdString(protocol::reply::Nak2);  // probe refused
} // namespace reply

} // namespace kovra
