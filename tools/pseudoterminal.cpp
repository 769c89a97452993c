// SPDX-License-Identifier: GPL-3.0-or-later
#include "pseudoterminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kovra {

PseudoTerminal::~PseudoTerminal()
{
    // Both sides close here, so the path stops leading anywhere once the object is gone.
    close();
}

bool PseudoTerminal::open(std::string *error)
{
    // O_NOCTTY keeps the master from becoming the emulator's controlling terminal.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The slave side cannot be opened until grantpt and unlockpt succeed; close then resets
    // whatever was half opened.
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        *error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        close();
        return false;
    }
    const char *name = ::ptsname(m_master);
    // m_path is set before the slave is opened, so the error below can name it.
    m_path = name ? name : "";
    m_slave = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    if (m_slave < 0) {
        *error = std::string("cannot open ") + m_path + ": " + std::strerror(errno);
        close();
        return false;
    }
    // Raw and without echo, or the emulator would read its own answers back.
    termios settings{};
    ::tcgetattr(m_slave, &settings);
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B9600);
    ::tcsetattr(m_slave, TCSANOW, &settings);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    return true;
}

std::size_t PseudoTerminal::unreadBytes() const
{
    int count = 0;
    // FIONREAD on the slave counts the bytes the master wrote that nobody has read yet; a failed
    // call counts as 0.
    if (m_slave < 0 || ::ioctl(m_slave, FIONREAD, &count) != 0)
        return 0;
    return static_cast<std::size_t>(count);
}

void PseudoTerminal::discardUnread()
{
    // TCIFLUSH drops the input waiting on the slave side, which is what the emulator sent towards
    // programs.
    if (m_slave >= 0)
        ::tcflush(m_slave, TCIFLUSH);
}

std::size_t PseudoTerminal::fillTowardsLight()
{
    if (m_slave < 0)
        return 0;
    // The slave is nonblocking only for the fill, so a full line ends a write instead of blocking;
    // the old flags come back at the end.
    const int flags = ::fcntl(m_slave, F_GETFL);
    ::fcntl(m_slave, F_SETFL, flags | O_NONBLOCK);
    const char block[512] = {};
    std::size_t total = 0;
    // The kernel moves what waits into the other side's reading buffer a
    // moment later, which makes room again: fill until a round finds none.
    for (std::size_t round = 1; round != 0;) {
        // For example, round one writes until the line is full, the 20 ms sleep lets the kernel
        // move data on, round two writes what fits again, and the loop ends on a round that writes
        // nothing.
        round = 0;
        for (;;) {
            const ssize_t written = ::write(m_slave, block, sizeof block);
            if (written <= 0)
                break;
            round += static_cast<std::size_t>(written);
        }
        total += round;
        ::usleep(20000);
    }
    ::fcntl(m_slave, F_SETFL, flags);
    return total;
}

void PseudoTerminal::close()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    // Resetting both to -1 means a second close, such as the destructor after a failed open,
    // closes nothing twice.
    m_slave = -1;
    m_master = -1;
}

} // namespace kovra
