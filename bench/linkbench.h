#pragma once
// The link's timings, measured in this process on the real classes: the
// device monitor's heartbeat tick and a program transfer to the emulator.

#include <QString>
#include <optional>

namespace kovra {
class PortDiscovery;
}

namespace kovra::bench {

enum class LightState { Missing, Present };

// Median of `ticks` DeviceMonitor::monitorTick() calls in microseconds, gapMs
// apart, after the start-up check and one tick have brought the monitor to its
// steady state. nullopt (with *error) when the light's state is not the one expected.
std::optional<double> medianMonitorTickMicros(PortDiscovery &discovery, LightState expected, int ticks, int gapMs,
                                              QString *error);

// Median of `runs` DeviceLink::transferProgram() calls in milliseconds, each
// from the command to the light's complete answer; nullopt (with *error) when a
// transfer is not accepted.
std::optional<double> medianTransferMillis(PortDiscovery &discovery, int runs, QString *error);

} // namespace kovra::bench
