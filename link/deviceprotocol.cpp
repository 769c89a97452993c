// SPDX-License-Identifier: GPL-3.0-or-later
#include "deviceprotocol.h"

namespace kovra {

// Copies the core's bytes into a QByteArray of the same length; the cast only reinterprets each
// unsigned byte as char, so no byte value changes.
QByteArray toByteArray(const protocol::Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

protocol::Bytes toBytes(const QByteArray &bytes)
{
    return protocol::Bytes(bytes.begin(), bytes.end());
}

// The frame bytes themselves are built by the protocol core; this layer only converts them.
QByteArray shortFrame(quint8 startByte, quint8 code)
{
    return toByteArray(protocol::shortFrame(startByte, code));
}

QByteArray commandFrame(Command command)
{
    return toByteArray(protocol::commandFrame(command));
}

} // namespace kovra
