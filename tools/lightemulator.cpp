// SPDX-License-Identifier: GPL-3.0-or-later
#include "lightemulator.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <string>

namespace kovra {

namespace {

// Also the longest a stop request can go unnoticed, should its signal land
// just before poll is entered.
constexpr int kIdlePollMs = 100;

std::string logPrefix(std::size_t line)
{
    return line == 0 ? std::string() : "[" + std::to_string(line + 1) + "] ";
}

} // namespace

LightEmulator::LightEmulator(const std::vector<PseudoTerminal *> &lines, const LightSettings &settings,
                             std::ostream &log)
{
    m_lights.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        m_lights.emplace_back(*lines[i], settings, logPrefix(i), log);
}

bool LightEmulator::allHungUp() const
{
    return std::all_of(m_lights.begin(), m_lights.end(), [](const EmulatedLight &light) { return light.hungUp(); });
}

void LightEmulator::run(const volatile std::sig_atomic_t &stopRequested)
{
    while (!stopRequested && !allHungUp()) {
        // Once asked to end, nothing more is logged.
        if (!pollOnce() || stopRequested)
            break;
        for (EmulatedLight &light : m_lights)
            light.catchUp();
    }
}

// Waits for bytes on any line still up, or until one has something due, and
// reads what came; false if polling failed.
bool LightEmulator::pollOnce()
{
    std::vector<pollfd> fds;
    std::vector<std::size_t> owners;
    for (std::size_t i = 0; i < m_lights.size(); ++i) {
        if (!m_lights[i].reads())
            continue;
        fds.push_back({m_lights[i].fd(), POLLIN, 0});
        owners.push_back(i);
    }
    const int ready = ::poll(fds.data(), fds.size(), pollTimeoutMs());
    if (ready < 0)
        return errno == EINTR;
    for (std::size_t k = 0; k < fds.size() && ready > 0; ++k) {
        if (fds[k].revents & POLLIN)
            readFrom(owners[k]);
    }
    return true;
}

void LightEmulator::readFrom(std::size_t line)
{
    EmulatedLight &light = m_lights[line];
    light.readAvailable();
    if (light.hungUp() && m_onHangUp)
        m_onHangUp(line);
}

int LightEmulator::pollTimeoutMs() const
{
    const auto now = EmulatedLight::Clock::now();
    long long wait = kIdlePollMs;
    for (const EmulatedLight &light : m_lights) {
        if (const auto due = light.nextDue())
            wait = std::min<long long>(wait, std::chrono::ceil<std::chrono::milliseconds>(*due - now).count());
    }
    return static_cast<int>(std::max(wait, 0LL));
}

} // namespace kovra
