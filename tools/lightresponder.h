// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's side of the protocol, byte by byte: gathers frames from the
// bytes received and decides the answer to each, according to the mode and
// the commands it is told to refuse.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/emulatormode.h"
#include "tools/lightcommand.h"

namespace kovra {

using Bytes = std::vector<std::uint8_t>;

struct ResponderEvent {
    enum class Kind {
        FrameReceived, // a whole frame came in (name: Probe, Start, Stop, Program or Unknown)
        Reply,         // send these bytes (name: Ack, Nak, Ack1, ...)
        StrayByte,     // a byte outside any frame, dropped
        HangUp,        // close the line now
    };
    Kind kind;
    std::string name;
    Bytes bytes;
    // The command of the frame received or answered; none for an unknown frame.
    std::optional<LightCommand> command = std::nullopt;
    // For a reply: the light carries the command out (it answers Ack, Ack1 or
    // Ack2, even should the answer be spoilt on its way).
    bool accepted = false;
};

class LightResponder final {
public:
    // Commands in refused get their refusal whatever the mode; in the
    // refusing mode every command does.
    // Answers to commands in garbled go out with a wrong check byte.
    explicit LightResponder(EmulatorMode mode, std::set<LightCommand> refused = {},
                            std::set<LightCommand> garbled = {})
        : m_mode(mode)
        , m_refused(std::move(refused))
        , m_garbled(std::move(garbled))
    {
    }

    std::vector<ResponderEvent> receive(std::uint8_t byte);
    // Drops a frame that stopped arriving halfway; returns what was dropped.
    Bytes dropIncomplete();
    bool inFrame() const { return !m_frame.empty(); }

    static std::size_t frameLength(std::uint8_t startByte);

private:
    std::vector<ResponderEvent> frameComplete();
    bool refuses(std::optional<LightCommand> command) const;
    ResponderEvent answer(const std::string &name, const Bytes &reply, std::optional<LightCommand> command,
                          bool accepted) const;

    EmulatorMode m_mode;
    std::set<LightCommand> m_refused;
    std::set<LightCommand> m_garbled;
    Bytes m_frame;
};

// The readable form of bytes in a log: decimal values separated by spaces.
std::string bytesText(const Bytes &bytes);

} // namespace kovra
