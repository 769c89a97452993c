// SPDX-License-Identifier: GPL-3.0-or-later
#include "portsession.h"

#include <QPointer>
#include <chrono>

#include "link/deviceprotocol.h"

namespace kovra {

using protocol::ExchangeOutput;

namespace {

protocol::ExchangeKind coreKind(ExchangeKind kind)
{
    switch (kind) {
    case ExchangeKind::Probe:
        return protocol::ExchangeKind::Probe;
    case ExchangeKind::Start:
        return protocol::ExchangeKind::Start;
    case ExchangeKind::Stop:
        return protocol::ExchangeKind::Stop;
    case ExchangeKind::QuietStop:
        return protocol::ExchangeKind::QuietStop;
    case ExchangeKind::Transfer:
        return protocol::ExchangeKind::Transfer;
    case ExchangeKind::PlugIn:
        return protocol::ExchangeKind::PlugIn;
    }
    return protocol::ExchangeKind::Probe;
}

} // namespace

protocol::Millis PortSession::now()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

PortSession::PortSession(QObject *parent) : QObject(parent), m_port(this), m_wake(this)
{
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, &PortSession::wake);
    connect(&m_port, &SerialPort::received, this, &PortSession::received);
    connect(&m_port, &SerialPort::lineLost, this, [this](const QString &why) {
        m_machine.lineLost(why.toStdString(), now());
        carryOut();
    });
    connect(&m_port, &SerialPort::readFailed, this, [this](const QString &why) {
        m_machine.readFailed(why.toStdString(), now());
        carryOut();
    });
}

PortSession::~PortSession()
{
    closeHeld();
}

void PortSession::run(const ExchangeRequest &request)
{
    // A port kept for another port's late answer is given up first.
    if (m_port.isOpen() && m_portName != request.portName) {
        m_machine.closeNow(now());
        carryOut();
    }
    m_portName = request.portName;
    m_settings = request.settings;
    m_record = PortRecord::forPort(request.portName);
    handOverInput();
    m_machine.run({request.id, coreKind(request.kind), toBytes(request.programFrame)}, m_record, now());
    carryOut();
}

void PortSession::abort(int id)
{
    m_machine.abort(id, now());
    carryOut();
}

void PortSession::handOverInput()
{
    if (!m_port.isOpen())
        return;
    // takeInput announces what the system held through received() first.
    const QByteArray waiting = m_port.takeInput();
    if (!waiting.isEmpty())
        m_machine.received(toBytes(waiting), now());
}

void PortSession::received(const QByteArray &bytes)
{
    m_machine.received(toBytes(bytes), now());
    carryOut();
}

void PortSession::wake()
{
    handOverInput();
    m_machine.tick(now());
    carryOut();
}

void PortSession::carryOut()
{
    // What the machine asks is carried out in order; a port call may announce
    // bytes (received), which the machine takes in at once and this loop
    // then carries out.
    if (m_carrying)
        return;
    m_carrying = true;
    while (std::optional<ExchangeOutput> out = m_machine.poll()) {
        // Whoever hears of an event (on another thread) may ask for the port
        // at once: the record tells them first whether an exchange holds it.
        markInExchange();
        switch (out->kind) {
        case ExchangeOutput::Kind::Open:
            open();
            break;
        case ExchangeOutput::Kind::Write:
            write(out->bytes);
            break;
        case ExchangeOutput::Kind::Close:
            closeHeld();
            break;
        case ExchangeOutput::Kind::ProgramWritten:
            emit programWritten(out->id);
            break;
        case ExchangeOutput::Kind::Finished:
            emit finished(out->id, ExchangeResult::fromCore(out->result));
            break;
        case ExchangeOutput::Kind::Failed:
            emit exchangeFailed(QString::fromStdString(out->result.detail));
            break;
        case ExchangeOutput::Kind::Lingering:
            emit lingeringChanged(out->lingering);
            break;
        }
    }
    m_carrying = false;
    markInExchange();
    if (const auto due = m_machine.wakeAt())
        m_wake.start(static_cast<int>(std::max<protocol::Millis>(0, *due - now())));
    else
        m_wake.stop();
}

void PortSession::markInExchange()
{
    if (m_record && m_port.isOpen())
        m_record->setInExchange(this, m_machine.inExchange());
}

void PortSession::open()
{
    m_record->opening(m_portName);
    // What waits on the line is handed over before the first command goes
    // out: answers still owed are settled by it, the rest is dropped then.
    if (!m_port.openPort(m_portName, m_settings, SerialPort::WaitingInput::Keep)) {
        // Held by another session of this process: it lets go once its own
        // exchange ends, or at once if it only waits for a late answer.
        QObject *holder = m_record->holder();
        const bool heldHere = holder && holder != this;
        if (heldHere)
            m_record->requestLetGo(this);
        m_machine.openFailed(heldHere, m_port.lastFailure().toStdString(), now());
        return;
    }
    QPointer<PortSession> self(this);
    m_record->setHolder(this, [self] {
        QMetaObject::invokeMethod(self.data(), [self] {
            if (!self)
                return;
            self->m_machine.letGo(now());
            self->carryOut();
        }, Qt::QueuedConnection);
    });
    const QByteArray waiting = m_port.takeInput();
    if (!waiting.isEmpty())
        m_machine.received(toBytes(waiting), now());
    m_machine.opened(now());
}

void PortSession::write(const protocol::Bytes &frame)
{
    const QByteArray bytes = toByteArray(frame);
    const quint16 written = m_port.writeBytes(bytes);
    if (m_port.connectionLost()) {
        m_machine.lineLost(m_port.lastFailure().toStdString(), now());
        return;
    }
    if (written != bytes.size()) {
        // A write that did not leave in time is the machine's to judge, at
        // its bound (a device that takes no bytes has not heard the command).
        if (!m_port.writeTimedOut())
            m_machine.writeFailed(m_port.lastFailure().toStdString(), now());
        return;
    }
    m_machine.written(now());
}

void PortSession::closeHeld()
{
    m_port.closePort();
    if (m_record)
        m_record->releaseHolder(this);
}

} // namespace kovra
