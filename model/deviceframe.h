// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 79-byte image of the whole program that is sent to the light in one piece:
// start byte 2, colours, times, repeats, the three sensor bytes, 255, checksum, 3.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kovra {

class LightProgram;

inline constexpr std::size_t kDeviceFrameSize = 79;
using DeviceFrame = std::array<std::uint8_t, kDeviceFrameSize>;

DeviceFrame buildDeviceFrame(const LightProgram &program);

// The frame a transfer sends: a sensor whose panel is hidden is switched off
// in the program first, as every transfer does.
DeviceFrame buildTransferFrame(LightProgram &program);

// Why bytes are not a program frame (length, start byte, the 255 before the
// checksum, checksum, end byte), or nullopt when they are.
std::optional<std::string> checkDeviceFrame(std::span<const std::uint8_t> bytes);

// The inverse of the builder: replaces the program with the one the frame
// carries, read as a program file is, by the editor's own operations. The
// frame keeps only the light sensor's behaviour, so "ac" and "bd" read back as
// "ac", "ad" and "bc" as "ad"; a light-sensor byte of neither mode reads as not
// set, and a sound threshold the editor never sends as the nearest it can show.
// Returns why the frame is refused; then the program is left as it was.
std::optional<std::string> loadDeviceFrame(LightProgram &program, std::span<const std::uint8_t> bytes);

} // namespace kovra
