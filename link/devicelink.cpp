// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicelink.h"

#include <QEventLoop>

#include "link/portsettings.h"
#include "model/deviceframe.h"
#include "model/lightprogram.h"

namespace kovra {

// Copies the frame's bytes into a QByteArray.
QByteArray frameBytes(const DeviceFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.data()), static_cast<qsizetype>(frame.size()));
}

QByteArray transferFrame(LightProgram &program)
{
    return frameBytes(buildTransferFrame(program));
}

DeviceLink::DeviceLink(QObject *parent)
    : QObject(parent)
{
    connect(&m_worker, &LinkWorker::exchangeFailed, this, &DeviceLink::exchangeFailed);
    connect(&m_worker, &LinkWorker::configurationRefused, this, &DeviceLink::configurationRefused);
    connect(&m_worker, &LinkWorker::portOpened, this, &DeviceLink::portOpened);
}

// Asks the worker for one exchange, then blocks in a local event loop until a finished signal
// carrying this request's id arrives. Results for other ids are ignored.
ExchangeResult DeviceLink::run(ExchangeKind kind, const QByteArray &programFrame)
{
    QEventLoop loop;
    ExchangeResult result;
    const int id = m_worker.request(kind, m_devicePortName, kLightPortSettings, programFrame);
    const auto connection = connect(&m_worker, &LinkWorker::finished, &loop,
                                    [&](int finishedId, const ExchangeResult &finishedResult) {
                                        if (finishedId != id)
                                            return;
                                        result = finishedResult;
                                        loop.quit();
                                    });
    loop.exec();
    // The lambda captures locals by reference, so the connection must not outlive this call.
    disconnect(connection);
    return result;
}

// Returns at once if no port is being kept open.
void waitUntilSettled(LinkWorker &worker)
{
    if (!worker.lingering())
        return;
    QEventLoop loop;
    const auto connection = QObject::connect(&worker, &LinkWorker::settled, &loop, &QEventLoop::quit);
    // Checks again after connecting, so if the worker settled before the connection existed, the
    // loop does not wait for a signal that has already passed.
    if (worker.lingering())
        loop.exec();
    QObject::disconnect(connection);
}

void DeviceLink::waitUntilSettled()
{
    kovra::waitUntilSettled(m_worker);
}

ExchangeResult DeviceLink::probeDevice()
{
    return run(ExchangeKind::Probe);
}

ExchangeResult DeviceLink::startProgram()
{
    return run(ExchangeKind::Start);
}

ExchangeResult DeviceLink::stopProgram()
{
    return run(ExchangeKind::Stop);
}

// Builds the program's transfer frame and sends it as a Transfer exchange.
ExchangeResult DeviceLink::transferProgram(LightProgram &program)
{
    return run(ExchangeKind::Transfer, transferFrame(program));
}

} // namespace kovra
