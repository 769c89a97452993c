// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light for a caller that may wait: kovra-cli and the link's tests. Each
// call asks a LinkWorker for one exchange and waits for its result in a local
// event loop; the exchange itself runs on the worker's thread exactly as it
// does for the editor, which never waits.
//
// Start, Stop and the transfer read the light's reply and report what it said
// (ExchangeResult): a program is "Transferred" only on Ack, Start and Stop
// succeed only on Ack1, the probe on Ack2 in its fifth round. The port and its
// settings are the caller's (the device monitor keeps the editor's); the
// settings are always the light's.

#include <QObject>
#include <QString>

#include "link/exchangerequest.h"
#include "model/deviceframe.h"
#include "link/linkoutcome.h"
#include "link/linkworker.h"

namespace kovra {

class LightProgram;

class DeviceLink final : public QObject {
    Q_OBJECT

public:
    explicit DeviceLink(QObject *parent = nullptr);

    LinkWorker &worker() { return m_worker; }

    // The port every exchange of this link opens.
    QString devicePortName() const { return m_devicePortName; }
    void setDevicePortName(const QString &name) { m_devicePortName = name; }

    ExchangeResult probeDevice();
    ExchangeResult startProgram();
    ExchangeResult stopProgram();
    // Switches off the sensors whose panels are hidden, sends Stop, then the
    // program's frame, and waits as long as the transfer window would.
    ExchangeResult transferProgram(LightProgram &program);
    // Any exchange, on devicePortName.
    ExchangeResult run(ExchangeKind kind, const QByteArray &programFrame = {});
    // Waits while the port stays open for an answer the light still owes (at
    // most the late-answer limit), so that the next program to open the port
    // cannot take that answer for its own.
    void waitUntilSettled();

signals:
    void exchangeFailed(const QString &description);
    void configurationRefused(const QString &message);
    void portOpened(const QString &portName);

private:
    LinkWorker m_worker;
    QString m_devicePortName;
};

// Waits in a local event loop while the worker keeps a port open for a late answer.
void waitUntilSettled(LinkWorker &worker);

// A frame as the bytes the link moves.
QByteArray frameBytes(const DeviceFrame &frame);
// The transfer frame (buildTransferFrame) as the bytes the link moves.
QByteArray transferFrame(LightProgram &program);

} // namespace kovra
