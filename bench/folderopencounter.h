// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts how often a folder is opened for listing, through inotify. The device
// monitor lists the emulator folder once a tick, so this shows from outside
// the editor that its heartbeat really runs while its idle cost is measured.
// Closes are watched too: inotify merges identical events waiting in a row, and
// an open followed by a close never is.

#include <string>

namespace kovra::bench {

class FolderOpenCounter final {
public:
    explicit FolderOpenCounter(const std::string &folder);
    ~FolderOpenCounter();
    FolderOpenCounter(const FolderOpenCounter &) = delete;
    FolderOpenCounter &operator=(const FolderOpenCounter &) = delete;

    bool watching() const { return m_watch >= 0; }
    // Opens since the last call.
    int takeCount();

private:
    int m_fd = -1;
    int m_watch = -1;
};

} // namespace kovra::bench
