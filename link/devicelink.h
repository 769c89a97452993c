// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light for a caller that may wait: kovra-cli and the link's tests. Each
// call asks a LinkWorker for one exchange and waits for its result in a local
// event loop; the exchange itself runs on the worker's thread exactly as it
// does for the editor, which never waits.
//
// Start, Stop and the transfer read the light's reply and report what it said
// (ExchangeResult): a program is "Transferred" only on Ack, Start and Stop
// succeed only on Ack1, the probe on Ack2 in its fifth round.

#include <QObject>
#include <QString>

#include "link/exchangerequest.h"
#include "model/deviceframe.h"
#include "link/linkoutcome.h"
#include "link/linkworker.h"
#include "link/portsettings.h"

namespace kovra {

class LightProgram;
class PortDiscovery;

class DeviceLink final : public QObject {
    Q_OBJECT

public:
    static inline const QString kPortSettings = kLightPortSettings;

    explicit DeviceLink(PortDiscovery &discovery, QObject *parent = nullptr);

    LinkWorker &worker() { return m_worker; }
    const PortDiscovery &discovery() const { return m_discovery; }

    // Searches the device list; the port found (or "") is also kept as discoveredPortName.
    QString findDevicePort();
    QString discoveredPortName() const { return m_discoveredPortName; }
    QString devicePortName() const { return m_devicePortName; }
    void setDevicePortName(const QString &name) { m_devicePortName = name; }
    QString portSettings() const { return m_portSettings; }
    void setPortSettings(const QString &settings) { m_portSettings = settings; }

    // The Stop frame on an opening of its own; nothing is reported of its answer.
    void stopDevice();
    ExchangeResult probeDevice();
    ExchangeResult startProgram();
    ExchangeResult stopProgram();
    // Switches off the sensors whose panels are hidden, sends Stop, then the
    // program's frame, and waits as long as the transfer window would.
    ExchangeResult transferProgram(LightProgram &program);
    // Any exchange, on devicePortName.
    ExchangeResult run(ExchangeKind kind, const QByteArray &programFrame = {});

signals:
    void exchangeFailed(const QString &description);
    void configurationRefused(const QString &message);
    void portOpened(const QString &portName);

private:
    PortDiscovery &m_discovery;
    LinkWorker m_worker;
    QString m_discoveredPortName;
    QString m_devicePortName;
    QString m_portSettings = kPortSettings;
};

// A frame as the bytes the link moves.
QByteArray frameBytes(const DeviceFrame &frame);
// The transfer frame (buildTransferFrame) as the bytes the link moves.
QByteArray transferFrame(LightProgram &program);

} // namespace kovra
