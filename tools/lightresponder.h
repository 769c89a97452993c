#pragma once
// The light's side of the protocol, byte by byte: gathers frames from the
// bytes received and decides the answer to each, according to the mode.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/emulatormode.h"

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
};

class LightResponder final {
public:
    explicit LightResponder(EmulatorMode mode)
        : m_mode(mode)
    {
    }

    std::vector<ResponderEvent> receive(std::uint8_t byte);
    // Drops a frame that stopped arriving halfway; returns what was dropped.
    Bytes dropIncomplete();
    bool inFrame() const { return !m_frame.empty(); }

    static std::size_t frameLength(std::uint8_t startByte);

private:
    std::vector<ResponderEvent> frameComplete();
    ResponderEvent answer(const std::string &name, const Bytes &reply) const;

    EmulatorMode m_mode;
    Bytes m_frame;
};

// The readable form of bytes in a log: decimal values separated by spaces.
std::string bytesText(const Bytes &bytes);

} // namespace kovra
