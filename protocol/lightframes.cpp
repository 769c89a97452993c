// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/lightframes.h"

namespace kovra::protocol {

// The check byte is code with every bit flipped and the end byte is startByte + 1 in eight bits;
// for example (4, 100) gives 4 100 255 155 5.
Bytes shortFrame(std::uint8_t startByte, std::uint8_t code)
{
    return {startByte, code, 255, static_cast<std::uint8_t>(code ^ 255), static_cast<std::uint8_t>(startByte + 1)};
}

Bytes commandFrame(Command command)
{
    switch (command) {
    case Command::Probe:
        return shortFrame(kProbeFamily, 65);
    case Command::Start:
        return shortFrame(kRunFamily, 100);
    case Command::Stop:
        return shortFrame(kRunFamily, 101);
    }
    // Reached only for a value outside the enum, which gets an empty frame.
    return {};
}

std::string replyText(const Bytes &bytes)
{
    std::string text;
    // For example the bytes 2 and 6 give "-2-6", and no bytes give an empty text.
    for (std::uint8_t byte : bytes)
        text += '-' + std::to_string(byte);
    return text;
}

} // namespace kovra::protocol
