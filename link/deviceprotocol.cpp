// SPDX-License-Identifier: GPL-3.0-or-later
#include "deviceprotocol.h"

namespace kovra {

QByteArray shortFrame(quint8 startByte, quint8 code)
{
    QByteArray frame;
    frame.append(static_cast<char>(startByte));
    frame.append(static_cast<char>(code));
    frame.append(static_cast<char>(255));
    frame.append(static_cast<char>(0 ^ code ^ 255));
    frame.append(static_cast<char>(startByte + 1));
    return frame;
}

QByteArray commandFrame(Command command)
{
    switch (command) {
    case Command::Probe:
        return shortFrame(8, 65);
    case Command::Start:
        return shortFrame(4, 100);
    case Command::Stop:
        return shortFrame(4, 101);
    }
    return {};
}

} // namespace kovra
