// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 76-byte ".dat" program file: the first 76 bytes of the device frame, with
// the light-sensor byte in a form that remembers which tile sits in which slot.
//
// Reading rebuilds the program by replaying the editor's own drops, so the
// placing rules apply to files too. A file is checked whole before anything on
// screen changes; saving goes through a temporary file so a failure never leaves
// a half-written program behind, unless the folder takes no new file (see
// writeProgramFile).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kovra {

class LightProgram;

inline constexpr std::size_t kProgramFileSize = 76;
using ProgramFileImage = std::array<std::uint8_t, kProgramFileSize>;

ProgramFileImage buildProgramFileImage(const LightProgram &program);

// Why a file was refused, or nullopt when it is fine to load.
std::optional<std::string> checkProgramImage(std::span<const std::uint8_t> bytes);

// Replaces the program with the one in bytes. Returns the reason when the bytes
// are refused; then the program and its modified flag are left as they were.
std::optional<std::string> loadProgramImage(LightProgram &program, std::span<const std::uint8_t> bytes);

// Reads the file at path into the program (see loadProgramImage); the reason
// is the system's description when the file cannot be read. Anything but a
// regular file (a FIFO, a folder, a device, a socket) is refused without
// waiting on it.
std::optional<std::string> readProgramFile(LightProgram &program, const std::string &path);

// Writes the program's 76 bytes at the start of the file, keeping any bytes an
// existing file has after them. A symbolic link stays and the file it points
// to is written. On failure returns the reason, and the old file stays as it
// was, except that a writable file in a folder that takes no new file is
// written in place, where a failure part way can leave its first 76 bytes
// mixed. The program is not touched: whoever keeps it marks it saved.
std::optional<std::string> writeProgramFile(const LightProgram &program, const std::string &path);

} // namespace kovra
