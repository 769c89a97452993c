#pragma once
// The 79-byte image of the whole program that is sent to the light in one piece:
// start byte 2, colours, times, repeats, the three sensor bytes, 255, checksum, 3.

#include <array>
#include <cstdint>

namespace kovra {

class LightProgram;

inline constexpr std::size_t kDeviceFrameSize = 79;
using DeviceFrame = std::array<std::uint8_t, kDeviceFrameSize>;

DeviceFrame buildDeviceFrame(const LightProgram &program);

// The frame a transfer sends: a sensor whose panel is hidden is switched off
// in the program first, as every transfer does.
DeviceFrame buildTransferFrame(LightProgram &program);

} // namespace kovra
