// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's small protocol: the five-byte command frames and the six
// replies. Every short frame is start byte, code, 255, check byte (code
// exclusive-or 255) and end byte (start byte + 1); replies are compared as
// reply texts ("-" and the decimal value of each byte).

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::protocol {

using Bytes = std::vector<std::uint8_t>;

enum class Command { Probe, Start, Stop };

// Probe 8 65 255 190 9, Start 4 100 255 155 5, Stop 4 101 255 154 5.
Bytes commandFrame(Command command);
// Any five-byte frame of the family that starts with startByte.
Bytes shortFrame(std::uint8_t startByte, std::uint8_t code);

// The families of reply frames, by their start byte.
inline constexpr std::uint8_t kProgramFamily = 2;  // Ack, Nak
inline constexpr std::uint8_t kRunFamily = 4;      // Ack1, Nak1 (Start, Stop)
inline constexpr std::uint8_t kProbeFamily = 8;    // Ack2, Nak2

namespace reply {
inline const std::string Ack = "-2-6-255-249-3";    // program accepted
inline const std::string Nak = "-2-21-255-234-3";   // program refused
inline const std::string Ack1 = "-4-7-255-248-5";   // Start or Stop accepted
inline const std::string Nak1 = "-4-22-255-233-5";  // Start or Stop refused
inline const std::string Ack2 = "-8-10-255-245-9";  // probe: present and ready
inline const std::string Nak2 = "-8-23-255-232-9";  // probe refused
} // namespace reply

// The bytes as a reply text: "-" and the decimal value of each byte, in order.
std::string replyText(const Bytes &bytes);

} // namespace kovra::protocol
