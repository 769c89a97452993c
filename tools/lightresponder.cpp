// SPDX-License-Identifier: GPL-3.0-or-later
#include "lightresponder.h"

namespace kovra {

namespace {

constexpr std::size_t kProgramLength = 79;
constexpr std::size_t kShortLength = 5;
// In the hang-up mode a program frame is cut after 39 of its 79 bytes.
constexpr std::size_t kHangUpAfter = kProgramLength / 2;
// Starts no frame: a bit of noise on the line before an answer.
constexpr std::uint8_t kStrayByte = 0x7f;

// Start byte, code, 255, the code with every bit flipped, then the start byte plus one;
// shortFrame(8, 65) gives 8 65 255 190 9.
Bytes shortFrame(std::uint8_t start, std::uint8_t code)
{
    return {start, code, 255, static_cast<std::uint8_t>(code ^ 255), static_cast<std::uint8_t>(start + 1)};
}

bool programFrameIsSound(const Bytes &frame)
{
    std::uint8_t sum = 0;
    // The check covers bytes 1 to 76, including the 255 that must sit at 76; the result must equal
    // byte 77, and byte 78 must be 3.
    for (std::size_t i = 1; i <= 76; ++i)
        sum ^= frame[i];
    return frame[76] == 255 && frame[77] == sum && frame[78] == 3;
}

struct Verdict {
    std::string frameName;
    std::optional<LightCommand> command;
    bool accepted;
};

// An unsound program frame is still a program: it waits a program's delay,
// and is refused with Nak whether or not programs are refused.
Verdict judgeFrame(const Bytes &frame)
{
    // Any frame starting with 2 counts as a program, sound or not. A short frame must match a
    // known frame byte for byte, or it is Unknown and refused.
    if (frame[0] == 2)
        return {"Program", LightCommand::Program, programFrameIsSound(frame)};
    if (frame == shortFrame(8, 65))
        return {"Probe", LightCommand::Probe, true};
    if (frame == shortFrame(4, 100))
        return {"Start", LightCommand::Start, true};
    if (frame == shortFrame(4, 101))
        return {"Stop", LightCommand::Stop, true};
    return {"Unknown", std::nullopt, false};
}

// The light answers in the family of the frame: Ack/Nak, Ack1/Nak1, Ack2/Nak2.
std::pair<std::string, Bytes> replyFor(std::uint8_t family, bool accepted)
{
    // The family is the frame's start byte. frameLength admits only 2, 4 and 8, so the default
    // branch answers frames starting with 8.
    switch (family) {
    case 2:
        return accepted ? std::pair{std::string("Ack"), shortFrame(2, 6)} : std::pair{std::string("Nak"), shortFrame(2, 21)};
    case 4:
        return accepted ? std::pair{std::string("Ack1"), shortFrame(4, 7)} : std::pair{std::string("Nak1"), shortFrame(4, 22)};
    default:
        return accepted ? std::pair{std::string("Ack2"), shortFrame(8, 10)} : std::pair{std::string("Nak2"), shortFrame(8, 23)};
    }
}

} // namespace

std::string bytesText(const Bytes &bytes)
{
    std::string text;
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(b);
    }
    return text;
}

std::size_t LightResponder::frameLength(std::uint8_t startByte)
{
    switch (startByte) {
    case 2:
        return kProgramLength;
    case 4:
    case 8:
        return kShortLength;
    default:
        return 0;
    }
}

std::vector<ResponderEvent> LightResponder::receive(std::uint8_t byte)
{
    // A byte that cannot start a frame is reported and dropped only between frames; inside a frame
    // every byte is gathered, whatever its value.
    if (m_frame.empty() && frameLength(byte) == 0)
        return {{ResponderEvent::Kind::StrayByte, "", {byte}}};
    m_frame.push_back(byte);
    // The 39 bytes are logged as half a program and the line closes with no answer; the swap
    // leaves m_frame empty.
    if (m_mode == EmulatorMode::HangUp && m_frame[0] == 2 && m_frame.size() == kHangUpAfter) {
        Bytes part;
        part.swap(m_frame);
        return {{ResponderEvent::Kind::FrameReceived, "Program (first half)", part},
                {ResponderEvent::Kind::HangUp, "", {}}};
    }
    // m_frame[0] is always 2, 4 or 8 here, so the length looked up is never 0.
    if (m_frame.size() < frameLength(m_frame[0]))
        return {};
    return frameComplete();
}

std::vector<ResponderEvent> LightResponder::frameComplete()
{
    Bytes frame;
    frame.swap(m_frame);
    const Verdict verdict = judgeFrame(frame);
    std::vector<ResponderEvent> events{
        {ResponderEvent::Kind::FrameReceived, verdict.frameName, frame, verdict.command}};
    // Modes that do not answer still log the frame received.
    if (!answersFrames(m_mode))
        return events;
    // A sound frame can still be refused, by the refusing mode or the refused set; an unsound
    // frame or an unknown one is refused whatever the settings.
    const bool accepted = verdict.accepted && !refuses(verdict.command);
    const auto [name, reply] = replyFor(frame[0], accepted);
    events.push_back(answer(name, reply, verdict.command, accepted));
    return events;
}

bool LightResponder::refuses(std::optional<LightCommand> command) const
{
    return m_mode == EmulatorMode::Refusing || (command && m_refused.contains(*command));
}

ResponderEvent LightResponder::answer(const std::string &name, const Bytes &reply,
                                      std::optional<LightCommand> command, bool accepted) const
{
    Bytes sent = reply;
    std::string shown = name;
    // Byte 3 is the code's complement; flipping it with 0x5a breaks the check. Garbling, by mode
    // or by command, wins over every other mode.
    if (m_mode == EmulatorMode::Garbled || (command && m_garbled.contains(*command))) {
        sent[3] ^= 0x5a;
        shown += " (garbled)";
    } else if (m_mode == EmulatorMode::CutOff) {
        // Only the start byte, the code and the 255 go out.
        sent.resize(3);
        shown += " (cut off)";
    } else if (m_mode == EmulatorMode::WrongFamily) {
        // The same code in the next family: program to run control, run
        // control to probe, probe to program.
        const std::uint8_t family = reply[0] == 2 ? 4 : reply[0] == 4 ? 8 : 2;
        // Ack, 2 6 255 249 3, goes out as 4 6 255 249 5: the code stays and the start and end
        // bytes follow the new family.
        sent = shortFrame(family, reply[1]);
        shown += " (wrong family)";
    } else if (m_mode == EmulatorMode::StrayByte) {
        sent.insert(sent.begin(), kStrayByte);
        shown += " (after a stray byte)";
    }
    // accepted keeps what the light decided, whatever the spoilt bytes say.
    return {ResponderEvent::Kind::Reply, shown, sent, command, accepted};
}

Bytes LightResponder::dropIncomplete()
{
    Bytes dropped;
    // The swap leaves m_frame empty, so inFrame turns false and the next byte starts a new frame.
    dropped.swap(m_frame);
    return dropped;
}

} // namespace kovra
