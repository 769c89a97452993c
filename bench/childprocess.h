// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program the benchmark starts, timed from its spawn to its end and measured
// by the kernel: peak resident size and CPU time from wait4(), CPU time so far
// from /proc while it runs. Its output goes to a log file, shown when it fails.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kovra::bench {

struct ChildEnd {
    bool endedByItself = false; // false: still running at the deadline, so killed
    int exitCode = -1;          // when it exited
    int signal = 0;             // when a signal ended it
    double wallMs = 0.0;        // spawn to reaped
    long maxRssKiB = 0;         // peak resident size
    double cpuMs = 0.0;         // user + system over its whole life

    bool succeeded() const { return endedByItself && exitCode == 0; }
};

class ChildProcess final {
public:
    // Environment changes: a value sets the variable, nullopt removes it.
    using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

    ChildProcess(std::vector<std::string> argv, EnvironmentChanges environment, std::string logPath);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Spawns the program; false with the reason in *error.
    bool start(std::string *error);
    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // Waits for the end; past the deadline it kills the program (endedByItself false).
    ChildEnd waitForEnd(std::chrono::milliseconds deadline);
    // Asks the program to end (SIGTERM, SIGKILL if it lingers) and reaps it.
    ChildEnd stop();
    // CPU time so far in milliseconds: the sum of its threads' run time from
    // /proc/PID/task/*/schedstat (nanoseconds), or user + system from
    // /proc/PID/stat (clock ticks) where schedstat is missing; nullopt once gone.
    std::optional<double> cpuMillisSoFar() const;
    // The log's last lines, for a failure message.
    std::string logTail(std::size_t maxBytes = 2000) const;

private:
    bool waitReadable(int milliseconds);
    ChildEnd reap(bool endedByItself);

    std::vector<std::string> m_argv;
    EnvironmentChanges m_environment;
    std::string m_logPath;
    pid_t m_pid = -1;
    int m_pidFd = -1;
    std::chrono::steady_clock::time_point m_startedAt;
};

} // namespace kovra::bench
