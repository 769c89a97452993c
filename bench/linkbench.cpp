// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkbench.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "bench/statistics.h"
#include "link/devicelink.h"
#include "link/devicemonitor.h"
#include "link/portdiscovery.h"
#include "link/linkoutcome.h"
#include "link/linkworker.h"
#include "model/lightprogram.h"

namespace kovra::bench {

namespace {

constexpr int kBeatMs = 5;
// A probe takes five rounds of at most 256 ms each; this is far beyond that.
constexpr int kProbeLimitMs = 10000;

const char *stateName(LightState state)
{
    return state == LightState::Missing ? "missing" : "present";
}

// Runs this thread's event loop until the monitor's probe has ended; false
// when it is still out after kProbeLimitMs.
bool waitForProbe(DeviceMonitor &monitor)
{
    if (!monitor.probing())
        return true;
    QEventLoop loop;
    QObject::connect(&monitor, &DeviceMonitor::probeEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(kProbeLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return !monitor.probing();
}

} // namespace

std::optional<double> medianMonitorTickMicros(PortDiscovery &discovery, LightState expected, int ticks, int gapMs,
                                              QString *error)
{
    LinkWorker worker;
    DeviceMonitor monitor(discovery, worker);
    // As in the editor: the start-up check, whose probe runs on the worker
    // while this thread goes on, then the heartbeat once it has ended.
    monitor.checkDeviceAtStartup();
    if (!waitForProbe(monitor)) {
        *error = QStringLiteral("the start-up probe had not ended after %1 ms").arg(kProbeLimitMs);
        return std::nullopt;
    }
    monitor.monitorTick();
    const LightState seen = monitor.deviceMissing() ? LightState::Missing : LightState::Present;
    if (seen != expected) {
        *error = QStringLiteral("the monitor saw the light %1, expected %2")
                     .arg(QLatin1String(stateName(seen)), QLatin1String(stateName(expected)));
        return std::nullopt;
    }
    if (expected == LightState::Present && !monitor.deviceAnswered()) {
        *error = QStringLiteral("the light did not answer the start-up probe");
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
        // A tick that asked for a probe would cost more than the steady state.
        if (monitor.probing()) {
            *error = QStringLiteral("tick %1 asked for a probe").arg(i + 1);
            return std::nullopt;
        }
    }
    if ((monitor.deviceMissing() ? LightState::Missing : LightState::Present) != expected) {
        *error = QStringLiteral("the light's state changed during the ticks");
        return std::nullopt;
    }
    return median(samples);
}

namespace {

// The device list as the window sees an adapter plugged in after it started:
// empty for the start-up check and the first tick (the monitor goes to its
// missing state), the system's from then on. A device that is no light then
// stays missing and is probed, with its Stop, at every tick.
class PluggedInLater final : public PortDiscovery {
public:
    explicit PluggedInLater(PortDiscovery &system)
        : m_system(system)
    {
    }
    QList<SerialDeviceRecord> serialDevices() const override
    {
        return ++m_searches <= 2 ? QList<SerialDeviceRecord>{} : m_system.serialDevices();
    }

private:
    PortDiscovery &m_system;
    mutable int m_searches = 0;
};

} // namespace

std::optional<WindowStall> measureWindowStall(PortDiscovery &system, std::chrono::milliseconds duration,
                                              QString *error)
{
    WindowStall stall;
    LinkWorker worker;
    PluggedInLater discovery(system);
    DeviceMonitor monitor(discovery, worker);
    QObject::connect(&monitor, &DeviceMonitor::probeEnded, [&stall] { ++stall.probesEnded; });
    QObject::connect(&monitor.heartBeatTimer(), &QTimer::timeout, [&stall] { ++stall.heartBeats; });

    QElapsedTimer clock;
    qint64 lastBeatNs = 0;
    qint64 worstGapNs = 0;
    qint64 worstEndedNs = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(kBeatMs);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (now - lastBeatNs > worstGapNs) {
            worstGapNs = now - lastBeatNs;
            worstEndedNs = now;
        }
        lastBeatNs = now;
        ++stall.beats;
    });

    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The start-up check runs from the event loop, after the first beat is
    // armed, so that its search of the device list counts as a gap too.
    QTimer::singleShot(0, &monitor, [&monitor] {
        monitor.checkDeviceAtStartup();
        monitor.start();
    });
    clock.start();
    beat.start();
    end.start(duration);
    loop.exec();
    beat.stop();
    monitor.heartBeatTimer().stop();

    if (stall.beats == 0 || stall.heartBeats == 0) {
        *error = QStringLiteral("the event loop did not run: %1 beats, %2 heartbeats")
                     .arg(stall.beats)
                     .arg(stall.heartBeats);
        return std::nullopt;
    }
    if (!waitForProbe(monitor)) {
        *error = QStringLiteral("a probe was still out %1 ms after the measurement").arg(kProbeLimitMs);
        return std::nullopt;
    }
    stall.worstLateMs = static_cast<double>(worstGapNs) / 1e6 - kBeatMs;
    stall.worstEndedAtMs = static_cast<double>(worstEndedNs) / 1e6;
    stall.deviceAnswered = monitor.deviceAnswered();
    return stall;
}

std::optional<double> medianTransferMillis(PortDiscovery &discovery, int runs, QString *error)
{
    DeviceLink link;
    const QString port = selectDevicePort(discovery.serialDevices());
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
