#pragma once
// The exchanges with the light: finding its port, the silent Stop, the probe,
// Start and Stop, and the program transfer. Each exchange closes whatever is
// open, opens the port, writes one frame, reads the reply if one is wanted and
// closes again, all on the calling (user-interface) thread.
//
// Unlike the light's first software, Start, Stop and the transfer read the
// light's reply and report what it said (ExchangeResult): a program is
// "Transferred" only on Ack, Start and Stop succeed only on Ack1.
//
// Failures of a port operation other than "cannot open" (a write that does not
// leave in full) are announced with exchangeFailed(description) after the port
// is closed; the editor shows "エラー：" + description (critical icon, title
// "Kovra"). A port that cannot be opened ends an exchange without a word.
//
// In the editor:
//   transfer: if (auto ended = link.beginTransfer(program)) { show
//     transferStatusText(ended->outcome) unless it is PortUnavailable } else
//     { run the transfer window; when its bar is full, result =
//     finishTransfer(); lblStatus = transferStatusText(result.outcome), beep
//     only if result.accepted(), enable Exit; if the window closes before,
//     abandonTransfer() }.
//   Start/Stop: result = startProgram(); unless PortUnavailable, show the
//     notice runNoticeText(true, result.outcome).
//   serialPort().configurationRefused(message): a plain message box (OK only,
//     no icon, title "Kovra").

#include <QObject>
#include <QString>
#include <optional>

#include "link/deviceprotocol.h"
#include "link/linkoutcome.h"
#include "link/serialport.h"

namespace kovra {

class LightProgram;
class PortDiscovery;

class DeviceLink final : public QObject {
    Q_OBJECT

public:
    static inline const QString kPortSettings = QStringLiteral("9600,n,8,1");
    // How long a transfer gives the light to answer: the transfer window's
    // one-second animation, then one bounded read.
    static constexpr int kTransferAnswerMs = 1000 + SerialPort::kReadTotalMs;
    static constexpr int kProbeRounds = 5;

    explicit DeviceLink(PortDiscovery &discovery, QObject *parent = nullptr);

    SerialPort &serialPort() { return m_port; }
    const PortDiscovery &discovery() const { return m_discovery; }

    // Searches the device list; the port found (or "") is also kept as discoveredPortName.
    QString findDevicePort();
    QString discoveredPortName() const { return m_discoveredPortName; }
    QString devicePortName() const { return m_devicePortName; }
    void setDevicePortName(const QString &name) { m_devicePortName = name; }
    QString portSettings() const { return m_portSettings; }
    void setPortSettings(const QString &settings) { m_portSettings = settings; }

    // Writes the Stop frame on an opening of its own; reads nothing.
    void stopDevice();
    // Five Probe rounds on one opening, decided by the fifth reply (Ack2 accepts);
    // a round without any reply ends the probe at once as NoAnswer.
    ExchangeResult probeDevice();
    ExchangeResult startProgram();
    ExchangeResult stopProgram();

    // The transfer in two halves, for the transfer window. beginTransfer switches
    // off hidden sensors, sends Stop, opens the port and writes the 79-byte frame.
    // It returns nullopt when the frame has gone out and the port stays open for
    // the reply: call finishTransfer() when the progress bar is full (or
    // abandonTransfer() if the window closes first). Otherwise the transfer has
    // already ended with the returned result (PortUnavailable: show nothing).
    std::optional<ExchangeResult> beginTransfer(LightProgram &program);
    // Reads the light's reply (bounded) and closes the port: Accepted on Ack.
    ExchangeResult finishTransfer();
    void abandonTransfer();
    bool transferOpen() const { return m_transferOpen; }

    // The whole transfer without a window, waiting as long as the window would.
    ExchangeResult transferProgram(LightProgram &program);

signals:
    void exchangeFailed(const QString &description);

private:
    ExchangeResult commandExchange(Command command);
    ExchangeResult openForExchange();
    ExchangeResult writeFailed();
    ExchangeResult judged(const QString &reply, const QString &accepting, const QString &refusing);
    ExchangeResult readTransferReply(int totalMs);

    PortDiscovery &m_discovery;
    SerialPort m_port;
    QString m_discoveredPortName;
    QString m_devicePortName;
    QString m_portSettings = kPortSettings;
    bool m_transferOpen = false;
};

} // namespace kovra
