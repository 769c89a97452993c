// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderopencounter.h"

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace kovra::bench {

FolderOpenCounter::FolderOpenCounter(const std::string &folder)
    : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE | IN_ONLYDIR);
}

FolderOpenCounter::~FolderOpenCounter()
{
    if (m_fd >= 0)
        close(m_fd);
}

int FolderOpenCounter::takeCount()
{
    if (m_watch < 0)
        return 0;
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // Reads until the non-blocking read finds nothing left.
        const ssize_t length = read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            // len is 0 only for events on the watched folder itself, not on files inside it.
            if ((event->mask & IN_OPEN) && event->len == 0)
                ++count;
            // Events vary in length: each is followed by len bytes of name.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return count;
}

} // namespace kovra::bench
