// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the process knows of one port, shared by every user of it (the
// editor's light, the all-lights window, the monitor): the answers the light
// still owes there (the protocol's ledger), and which session holds the port
// open. Sessions live on threads of their own, so every access takes the
// record's lock.

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "protocol/owedanswers.h"

namespace kovra {

class PortRecord final : public protocol::OwedLedger {
public:
    using Millis = protocol::Millis;

    // The record of the port with this name (a link and its target share one).
    static std::shared_ptr<PortRecord> forPort(const QString &portName);

    // The port is being opened; a device node made anew since the last
    // opening (unplugged and plugged in, another emulator on the same
    // pseudo-terminal) is another device, which owes nothing.
    void opening(const QString &portName);

    void owe(std::uint8_t family, Millis now) override;
    bool settle(std::uint8_t family, Millis now) override;
    bool owes(std::uint8_t family, Millis now) override;
    bool owesAnything(Millis now) override;
    std::optional<Millis> nextLapse(Millis now) override;

    // The session that holds the port open now (in an exchange, or waiting
    // there for an answer still owed), or none.
    QObject *holder();
    // letGo asks the session, from any thread, to close the port if it only
    // waits there for a late answer; it is called under the record's lock,
    // which the session takes too before it goes away.
    void setHolder(QObject *session, std::function<void()> letGo);
    // Forgets the holder if it is this session.
    void releaseHolder(QObject *session);
    // Another session wants the port: the holder is asked to let go of it.
    void requestLetGo(QObject *asker);
    // True while a session holds the port for an exchange (not just waiting for a late answer).
    bool inExchange();
    void setInExchange(QObject *session, bool exchanging);

private:
    QMutex m_lock;
    protocol::OwedAnswers m_owed;
    QObject *m_holder = nullptr; // every session lets go of it before it is destroyed
    std::function<void()> m_letGo;
    QDateTime m_deviceMade;
    bool m_exchanging = false;
};

} // namespace kovra
