// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window (or kovra-cli) asks of the light: one exchange, with the
// port it goes to. The link worker runs it and answers with an ExchangeResult.

#include <QByteArray>
#include <QString>

namespace kovra {

enum class ExchangeKind {
    Probe,     // five Probe rounds on one opening: is the light there and ready?
    Start,     // Start, judged by Ack1
    Stop,      // Stop, judged by Ack1
    QuietStop, // the Stop that comes before a transfer and after a plug-in; nothing is shown of it
    Transfer,  // a quiet Stop, then the program frame on an opening of its own, judged by Ack
    PlugIn,    // the monitor's probe of a newly found adapter, then a quiet Stop; judged by the probe
};

struct ExchangeRequest {
    int id = 0;
    ExchangeKind kind = ExchangeKind::Probe;
    QString portName;
    QString settings;
    QByteArray programFrame; // Transfer only: the 79-byte device frame
};

} // namespace kovra
