// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the editor keeps of unsaved work so that it survives a crash: the
// program file's 76 bytes, the sensor settings a program file cannot hold
// (panels shown with their sensor off, a threshold without its sensor, a
// half-filled condition), and a checksum, so that a torn or foreign file is
// refused whole rather than loaded half.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kovra {

class LightProgram;

inline constexpr std::size_t kRecoveryImageSize = 16 + 76 + 10 + 4;

std::vector<std::uint8_t> buildRecoveryImage(const LightProgram &program);

// Replaces the program with the one kept in bytes, with modified set: it was
// never saved. Returns the reason when the bytes are refused; then the program
// is left as it was.
std::optional<std::string> loadRecoveryImage(LightProgram &program, std::span<const std::uint8_t> bytes);

} // namespace kovra
