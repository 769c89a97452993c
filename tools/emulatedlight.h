// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One light on one pseudo-terminal: reads what arrives, answers through a
// LightResponder after each command's delay, logs every frame, plays the
// program it accepted when started (LightPlayback), and in the chatty mode
// sends text of its own.

#include <chrono>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/gpschatter.h"
#include "tools/lightplayback.h"
#include "tools/lightresponder.h"
#include "tools/lightsettings.h"
#include "tools/pseudoterminal.h"

namespace kovra {

class EmulatedLight final {
public:
    using Clock = std::chrono::steady_clock;

    // logPrefix starts each of its log lines, so lines sharing one log can be told apart.
    EmulatedLight(PseudoTerminal &line, const LightSettings &settings, std::string logPrefix, std::ostream &log);

    int fd() const { return m_line.masterFd(); }
    bool hungUp() const { return m_hungUp; }
    // False for a line nobody reads: the deaf light's.
    bool reads() const;

    void readAvailable();
    // Does what has come due: answers, a change of the light, a line of
    // chatter, dropping a stalled frame.
    void catchUp();
    // When it next has something to do without being sent anything; none if never.
    std::optional<Clock::time_point> nextDue() const;

private:
    struct PendingReply {
        Clock::time_point due;
        std::string name;
        Bytes bytes;
    };

    void handle(const ResponderEvent &event);
    void carryOut(const ResponderEvent &reply);
    void sendDueReplies();
    void chatter();
    void dropStalledFrame();
    void logLine(const std::string &line);
    void logLines(const std::vector<std::string> &lines);

    PseudoTerminal &m_line;
    LightSettings m_settings;
    LightResponder m_responder;
    std::string m_logPrefix;
    std::ostream &m_log;
    std::deque<PendingReply> m_pending;
    Bytes m_programFrame;  // the last program frame received whole
    LightPlayback m_playback;
    Clock::time_point m_lastByte{};
    GpsChatter m_chatter;
    Clock::time_point m_nextChatter;
    Clock::time_point m_switchedOn;   // until then the light is off
    bool m_hungUp = false;
};

} // namespace kovra
