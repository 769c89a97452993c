// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-terminal pair in raw mode: the emulator keeps the master side and
// hands out the path of the other side, which opens like a serial port.
// The emulator holds the other side open too, so the master never sees the
// line drop while no program has the port open.

#include <cstddef>
#include <string>

namespace kovra {

class PseudoTerminal final {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Opens the pair; on failure returns false with the reason in *error.
    bool open(std::string *error);
    void close();

    int masterFd() const { return m_master; }
    const std::string &path() const { return m_path; }

    // What the emulator wrote that no program has read from the line yet.
    std::size_t unreadBytes() const;
    void discardUnread();
    // Writes from the device's side until the line takes no more, as a light
    // that has stopped reading leaves it; the count written.
    std::size_t fillTowardsLight();

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
};

} // namespace kovra
