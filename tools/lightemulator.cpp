#include "lightemulator.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace kovra {

namespace {

// A frame that stops arriving for this long is dropped, so a client that gave
// up halfway does not spoil the next frame.
constexpr std::chrono::milliseconds kStallLimit{500};
constexpr int kIdlePollMs = 100;

} // namespace

LightEmulator::LightEmulator(PseudoTerminal &line, EmulatorMode mode, std::chrono::milliseconds replyDelay,
                             std::ostream &log)
    : m_line(line)
    , m_responder(mode)
    , m_replyDelay(replyDelay)
    , m_log(log)
{
}

void LightEmulator::logLine(const std::string &line)
{
    m_log << line << std::endl;
}

void LightEmulator::run(const volatile std::sig_atomic_t &stopRequested)
{
    while (!stopRequested && !m_hungUp) {
        pollfd fd{m_line.masterFd(), POLLIN, 0};
        const int ready = ::poll(&fd, 1, pollTimeoutMs());
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0 && (fd.revents & POLLIN))
            readAvailable();
        sendDueReplies();
        dropStalledFrame();
    }
}

int LightEmulator::pollTimeoutMs() const
{
    if (m_pending.empty())
        return kIdlePollMs;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(m_pending.front().due - Clock::now());
    return static_cast<int>(std::clamp<long long>(wait.count(), 0, kIdlePollMs));
}

void LightEmulator::readAvailable()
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

void LightEmulator::handle(const ResponderEvent &event)
{
    switch (event.kind) {
    case ResponderEvent::Kind::FrameReceived:
        logLine("received " + event.name + ": " + bytesText(event.bytes));
        break;
    case ResponderEvent::Kind::StrayByte:
        logLine("stray byte dropped: " + bytesText(event.bytes));
        break;
    case ResponderEvent::Kind::Reply:
        m_pending.push_back({Clock::now() + m_replyDelay, event.name, event.bytes});
        sendDueReplies();
        break;
    case ResponderEvent::Kind::HangUp:
        logLine("hung up");
        m_line.close();
        m_hungUp = true;
        break;
    }
}

void LightEmulator::sendDueReplies()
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

void LightEmulator::dropStalledFrame()
{
    if (m_hungUp || !m_responder.inFrame() || Clock::now() - m_lastByte < kStallLimit)
        return;
    logLine("incomplete frame dropped: " + bytesText(m_responder.dropIncomplete()));
}

} // namespace kovra
