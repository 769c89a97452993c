// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs exchanges with the light on one port: the driver of the protocol's
// state machine (protocol/lightexchange.h), which decides everything. This
// moves bytes and time between it and the port: it opens, writes and closes
// when told, hands over what arrives with the time it arrived, and wakes the
// machine when it asks, driven by the port's own events, never blocking or
// polling. It lives in a link worker's thread (or, for kovra-cli and tests,
// in any thread with an event loop).
//
// What the light still owes is kept per port for the whole process
// (PortRecord): a port held by another session of this process is asked to
// let go, and held open after an exchange while an answer is owed.

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "link/exchangerequest.h"
#include "link/linkoutcome.h"
#include "link/portrecord.h"
#include "link/serialport.h"
#include "protocol/lightexchange.h"

namespace kovra {

class PortSession final : public QObject {
    Q_OBJECT

public:
    static constexpr int kProbeRounds = protocol::LightExchange::kProbeRounds;
    static constexpr int kTransferAnswerMs = static_cast<int>(protocol::LightExchange::kTransferWindowMs);

    explicit PortSession(QObject *parent = nullptr);
    ~PortSession() override;

    // Starts the exchange; one under way is ended first (its port closed,
    // reported as interrupted), as every exchange begins by closing the port.
    void run(const ExchangeRequest &request);
    // Ends that exchange now, if it is under way, and closes the port.
    void abort(int id);
    bool busy() const { return m_machine.busy(); }
    // The port stays open after an exchange for an answer still owed.
    bool lingering() const { return m_machine.lingering(); }
    SerialPort &serialPort() { return m_port; }

    // The steady clock the machine is told, in milliseconds.
    static protocol::Millis now();

signals:
    // The transfer's program frame is out; its answer is awaited.
    void programWritten(int id);
    void finished(int id, const kovra::ExchangeResult &result);
    // A frame did not leave in full; the editor shows "エラー：" + description.
    void exchangeFailed(const QString &description);
    // The port stays open for a late answer (true), or no longer (false).
    void lingeringChanged(bool lingering);

private:
    // Hands the machine every byte that has arrived, then carries out what it asks.
    void handOverInput();
    void carryOut();
    void open();
    void write(const protocol::Bytes &frame);
    void closeHeld();
    void markInExchange();
    void received(const QByteArray &bytes);
    void wake();

    SerialPort m_port;
    QTimer m_wake;
    protocol::LightExchange m_machine;
    std::shared_ptr<PortRecord> m_record; // of the port in use
    QString m_portName;
    QString m_settings;
    bool m_carrying = false;
};

} // namespace kovra
