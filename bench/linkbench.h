// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link's timings, measured in this process on the real classes: the
// device monitor's heartbeat tick, how long the monitor holds up the window's
// thread, and a program transfer to the emulator.

#include <QString>
#include <chrono>
#include <optional>

namespace kovra {
class PortDiscovery;
}

namespace kovra::bench {

enum class LightState { Missing, Present };

// Median of `ticks` DeviceMonitor::monitorTick() calls in microseconds, gapMs
// apart, after the start-up check (its probe run to the end on the link
// worker) and one tick have brought the monitor to its steady state. nullopt
// (with *error) when the light's state is not the one expected.
std::optional<double> medianMonitorTickMicros(PortDiscovery &discovery, LightState expected, int ticks, int gapMs,
                                              QString *error);

struct WindowStall {
    double worstLateMs = 0.0; // the longest gap between beats, less the beat's 5 ms
    double worstEndedAtMs = 0.0; // when that gap ended, from the start of the measurement
    int beats = 0;            // beats of the 5 ms timer seen
    int heartBeats = 0;       // the monitor's ticks
    int probesEnded = 0;      // probes the monitor asked for and saw end
    bool deviceAnswered = false;
};

// The device monitor as the editor runs it on its window's thread: a
// LinkWorker and a DeviceMonitor on this thread, the start-up check, then the
// one-second heartbeat, for `duration`, while a 5 ms timer on the same thread
// records the longest gap between its beats. The devices listed appear only
// after the first tick, as an adapter plugged in after start-up: one that is
// no light is then probed at every tick. nullopt (with *error) when the event
// loop could not be run as asked.
std::optional<WindowStall> measureWindowStall(PortDiscovery &discovery, std::chrono::milliseconds duration,
                                              QString *error);

// Median of `runs` DeviceLink::transferProgram() calls in milliseconds, each
// from the command to the light's complete answer; nullopt (with *error) when a
// transfer is not accepted.
std::optional<double> medianTransferMillis(PortDiscovery &discovery, int runs, QString *error);

} // namespace kovra::bench
