// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatedlight.h"

#include <algorithm>
#include <cstddef>
#include <unistd.h>
#include <utility>

#include "model/deviceframe.h"
#include "model/lightprogram.h"

namespace kovra {

namespace {

// A frame that stops arriving for this long is dropped, so a client that gave
// up halfway does not spoil the next frame.
constexpr std::chrono::milliseconds kStallLimit{500};
constexpr std::chrono::milliseconds kChatterInterval{50};
// Text nobody reads is lost, as on a real adapter that no program has open;
// kept, it would greet the next program to open the line with minutes of it.
constexpr std::size_t kChatterBacklog = 1024;

} // namespace

EmulatedLight::EmulatedLight(PseudoTerminal &line, const LightSettings &settings, std::string logPrefix,
                             std::ostream &log)
    : m_line(line)
    , m_settings(settings)
    , m_responder(settings.mode, settings.refused, settings.garbled)
    , m_logPrefix(std::move(logPrefix))
    , m_log(log)
    , m_nextChatter(Clock::now())
    , m_switchedOn(Clock::now() + settings.offFor)
{
    if (m_settings.mode == EmulatorMode::Deaf) {
        const std::size_t held = m_line.fillTowardsLight();
        logLine("deaf: the line holds " + std::to_string(held) + " unread bytes");
    }
}

void EmulatedLight::logLine(const std::string &line)
{
    m_log << m_logPrefix << line << std::endl;
}

void EmulatedLight::logLines(const std::vector<std::string> &lines)
{
    for (const std::string &line : lines)
        logLine(line);
}

std::optional<EmulatedLight::Clock::time_point> EmulatedLight::nextDue() const
{
    if (m_hungUp)
        return std::nullopt;
    std::optional<Clock::time_point> due;
    const auto consider = [&due](Clock::time_point t) { due = due ? std::min(*due, t) : t; };
    // Only the oldest answer counts: the others go out after it, whenever they are due.
    if (!m_pending.empty())
        consider(m_pending.front().due);
    if (const auto change = m_playback.nextDue())
        consider(*change);
    if (m_settings.mode == EmulatorMode::Chatty)
        consider(m_nextChatter);
    if (m_responder.inFrame())
        consider(m_lastByte + kStallLimit);
    return due;
}

bool EmulatedLight::reads() const
{
    return !m_hungUp && m_settings.mode != EmulatorMode::Deaf;
}

void EmulatedLight::readAvailable()
{
    std::uint8_t buffer[256];
    const ssize_t count = ::read(m_line.masterFd(), buffer, sizeof buffer);
    if (count <= 0)
        return;
    m_lastByte = Clock::now();
    for (ssize_t i = 0; i < count && !m_hungUp; ++i) {
        for (const ResponderEvent &event : m_responder.receive(buffer[i]))
            handle(event);
    }
}

void EmulatedLight::handle(const ResponderEvent &event)
{
    switch (event.kind) {
    case ResponderEvent::Kind::FrameReceived:
        logLine("received " + event.name + ": " + bytesText(event.bytes));
        if (event.command == LightCommand::Program)
            m_programFrame = event.bytes;
        break;
    case ResponderEvent::Kind::StrayByte:
        logLine("stray byte dropped: " + bytesText(event.bytes));
        break;
    case ResponderEvent::Kind::Reply:
        if (Clock::now() < m_switchedOn) {
            logLine("switched off: no answer");
            break;
        }
        // Carried out before the answer goes out, so an answer is never early.
        carryOut(event);
        m_pending.push_back({Clock::now() + m_settings.delays.forCommand(event.command), event.name, event.bytes});
        sendDueReplies();
        break;
    case ResponderEvent::Kind::HangUp:
        logLine("hung up");
        m_line.close();
        m_hungUp = true;
        break;
    }
}

// The light acts on a command as it takes it in, whenever its answer goes out.
void EmulatedLight::carryOut(const ResponderEvent &reply)
{
    if (!reply.accepted || !reply.command)
        return;
    const auto now = Clock::now();
    switch (*reply.command) {
    case LightCommand::Program: {
        LightProgram program;
        if (const auto problem = loadDeviceFrame(program, m_programFrame))
            logLine("program not read: " + *problem);
        else
            logLines(m_playback.load(program, now));
        break;
    }
    case LightCommand::Start:
        logLines(m_playback.start(now));
        break;
    case LightCommand::Stop:
        logLines(m_playback.stop(now));
        break;
    case LightCommand::Probe:
        break;
    }
}

void EmulatedLight::catchUp()
{
    sendDueReplies();
    if (!m_hungUp)
        logLines(m_playback.catchUp(Clock::now()));
    chatter();
    dropStalledFrame();
}

// A light answers in the order the frames came: an answer due sooner waits
// behind an earlier frame's answer that is still waiting.
void EmulatedLight::sendDueReplies()
{
    while (!m_pending.empty() && m_pending.front().due <= Clock::now() && !m_hungUp) {
        const PendingReply &reply = m_pending.front();
        // Logged as it goes out, so the log shows the order on the line.
        logLine("answer " + reply.name + ": " + bytesText(reply.bytes));
        const ssize_t written = ::write(m_line.masterFd(), reply.bytes.data(), reply.bytes.size());
        if (written != static_cast<ssize_t>(reply.bytes.size()))
            logLine("answer not sent in full");
        m_pending.pop_front();
    }
}

void EmulatedLight::chatter()
{
    if (m_settings.mode != EmulatorMode::Chatty || m_hungUp || Clock::now() < m_nextChatter)
        return;
    m_nextChatter = Clock::now() + kChatterInterval;
    if (m_line.unreadBytes() > kChatterBacklog)
        m_line.discardUnread();
    const std::string text = m_chatter.nextLine();
    // Nobody waits for chatter, so a line the terminal cannot take is simply lost.
    [[maybe_unused]] const ssize_t written = ::write(m_line.masterFd(), text.data(), text.size());
}

void EmulatedLight::dropStalledFrame()
{
    if (m_hungUp || !m_responder.inFrame() || Clock::now() - m_lastByte < kStallLimit)
        return;
    logLine("incomplete frame dropped: " + bytesText(m_responder.dropIncomplete()));
}

} // namespace kovra
