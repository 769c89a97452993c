#include "linkbench.h"

#include <QElapsedTimer>
#include <QThread>
#include <vector>

#include "bench/statistics.h"
#include "link/devicelink.h"
#include "link/devicemonitor.h"
#include "link/linkoutcome.h"
#include "model/lightprogram.h"

namespace kovra::bench {

namespace {

const char *stateName(LightState state)
{
    return state == LightState::Missing ? "missing" : "present";
}

} // namespace

std::optional<double> medianMonitorTickMicros(PortDiscovery &discovery, LightState expected, int ticks, int gapMs,
                                              QString *error)
{
    DeviceLink link(discovery);
    DeviceMonitor monitor(link);
    // As in the editor: the start-up check, then the heartbeat.
    monitor.checkDeviceAtStartup();
    monitor.monitorTick();
    const LightState seen = monitor.deviceMissing() ? LightState::Missing : LightState::Present;
    if (seen != expected) {
        *error = QStringLiteral("the monitor saw the light %1, expected %2")
                     .arg(QLatin1String(stateName(seen)), QLatin1String(stateName(expected)));
        return std::nullopt;
    }
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(ticks));
    QElapsedTimer clock;
    for (int i = 0; i < ticks; ++i) {
        // Ticks in a row find the kernel's and the processor's caches warm and
        // cost about half of what a tick costs after the heartbeat's pause.
        QThread::msleep(static_cast<unsigned long>(gapMs));
        clock.start();
        monitor.monitorTick();
        samples.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
    }
    if ((monitor.deviceMissing() ? LightState::Missing : LightState::Present) != expected) {
        *error = QStringLiteral("the light's state changed during the ticks");
        return std::nullopt;
    }
    return median(samples);
}

std::optional<double> medianTransferMillis(PortDiscovery &discovery, int runs, QString *error)
{
    DeviceLink link(discovery);
    const QString port = link.findDevicePort();
    if (port.isEmpty()) {
        *error = QStringLiteral("no light found for the transfer");
        return std::nullopt;
    }
    link.setDevicePortName(DeviceMonitor::startupPortName(port));
    LightProgram program;
    std::vector<double> samples;
    QElapsedTimer clock;
    // One transfer first, unmeasured, so the first opening of the line is not counted.
    for (int i = -1; i < runs; ++i) {
        clock.start();
        const ExchangeResult result = link.transferProgram(program);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (!result.accepted()) {
            *error = QStringLiteral("transfer %1 was not accepted: %2 (reply \"%3\"%4)")
                         .arg(i + 2)
                         .arg(transferStatusText(result.outcome), result.reply,
                              result.detail.isEmpty() ? QString() : QStringLiteral(", ") + result.detail);
            return std::nullopt;
        }
        if (i >= 0)
            samples.push_back(ms);
    }
    return median(samples);
}

} // namespace kovra::bench
