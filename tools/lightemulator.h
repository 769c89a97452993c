#pragma once
// The light emulator's main loop: reads what arrives on the pseudo-terminal,
// answers through a LightResponder, logs every frame, and ends on a signal
// or when it hangs up.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <deque>
#include <ostream>

#include "tools/lightresponder.h"
#include "tools/pseudoterminal.h"

namespace kovra {

class LightEmulator final {
public:
    LightEmulator(PseudoTerminal &line, EmulatorMode mode, std::chrono::milliseconds replyDelay, std::ostream &log);

    // Runs until stopRequested becomes true or the emulator hangs up.
    void run(const volatile std::sig_atomic_t &stopRequested);
    bool hungUp() const { return m_hungUp; }

private:
    using Clock = std::chrono::steady_clock;
    struct PendingReply {
        Clock::time_point due;
        std::string name;
        Bytes bytes;
    };

    void readAvailable();
    void handle(const ResponderEvent &event);
    void sendDueReplies();
    void dropStalledFrame();
    int pollTimeoutMs() const;
    void logLine(const std::string &line);

    PseudoTerminal &m_line;
    LightResponder m_responder;
    std::chrono::milliseconds m_replyDelay;
    std::ostream &m_log;
    std::deque<PendingReply> m_pending;
    Clock::time_point m_lastByte{};
    bool m_hungUp = false;
};

} // namespace kovra
