// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light emulator's main loop: one poll over the lines of all its lights,
// each an EmulatedLight; ends on a signal or when every line has hung up.

#include <csignal>
#include <cstddef>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "tools/emulatedlight.h"
#include "tools/lightsettings.h"
#include "tools/pseudoterminal.h"

namespace kovra {

class LightEmulator final {
public:
    // Called with a line's index (0 for the first) as soon as that line hangs up.
    using HangUpHandler = std::function<void(std::size_t line)>;

    // Every line behaves by the same settings; the first logs without a
    // prefix, line k after it with "[k] ".
    LightEmulator(const std::vector<PseudoTerminal *> &lines, const LightSettings &settings, std::ostream &log);

    void setHangUpHandler(HangUpHandler handler) { m_onHangUp = std::move(handler); }
    // Runs until stopRequested becomes true or every line has hung up.
    void run(const volatile std::sig_atomic_t &stopRequested);
    bool allHungUp() const;

private:
    bool pollOnce();
    void readFrom(std::size_t line);
    int pollTimeoutMs() const;

    std::vector<EmulatedLight> m_lights;
    HangUpHandler m_onHangUp;
};

} // namespace kovra
