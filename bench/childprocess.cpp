// SPDX-License-Identifier: GPL-3.0-or-later
#include "childprocess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The benchmark's own environment, which changedEnvironment copies for the child with the changes
// applied.
extern char **environ;

namespace kovra::bench {

namespace {

// Keeps each inherited entry whose name has no change, then appends every change that has a value.
// With {DISPLAY: nullopt, LANG: "C"}, DISPLAY is dropped and LANG is replaced by LANG=C.
std::vector<std::string> changedEnvironment(const ChildProcess::EnvironmentChanges &changes)
{
    std::vector<std::string> entries;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (changes.find(name) == changes.end())
            entries.push_back(text);
    }
    for (const auto &[name, value] : changes) {
        if (value)
            entries.push_back(name + '=' + *value);
    }
    return entries;
}

// The pointers point into strings, so strings must outlive them and must not change size. The
// trailing null ends the list as posix_spawn expects.
std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double milliseconds(const timeval &t)
{
    // For example, 1 s and 500000 µs give 1500 ms.
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

// The threads' time on the CPU in nanoseconds, summed; far finer than clock ticks.
std::optional<double> scheduledMillis(const std::string &processFolder)
{
    std::error_code error;
    std::filesystem::directory_iterator tasks(processFolder + "/task", error);
    if (error)
        return std::nullopt;
    double nanoseconds = 0.0;
    for (const auto &task : tasks) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0.0;
        // The first field of schedstat is the thread's time on the CPU in nanoseconds. One
        // unreadable thread makes the whole sum nullopt, so the caller falls back to stat.
        if (!(schedstat >> onCpu))
            return std::nullopt;
        nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, EnvironmentChanges environment, std::string logPath)
    : m_argv(std::move(argv))
    , m_environment(std::move(environment))
    , m_logPath(std::move(logPath))
{
}

ChildProcess::~ChildProcess()
{
    if (running())
        stop();
}

bool ChildProcess::start(std::string *error)
{
    // These are local copies because pointers() needs mutable strings. They must stay alive until
    // posix_spawnp has returned.
    std::vector<std::string> arguments = m_argv;
    std::vector<std::string> environment = changedEnvironment(m_environment);
    std::vector<char *> argvPointers = pointers(arguments);
    std::vector<char *> envPointers = pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads nothing. Its standard output is appended to the log, which is created with
    // mode 0600 if needed.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Standard error goes to the same log file as standard output.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    // The time is taken before the spawn, so wallMs includes the spawn itself.
    m_startedAt = std::chrono::steady_clock::now();
    // posix_spawnp searches PATH for argv[0]. It returns an error number rather than setting
    // errno, hence strerror(failed).
    const int failed = posix_spawnp(&m_pid, argvPointers[0], &actions, nullptr, argvPointers.data(),
                                    envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        // Resetting the pid keeps running() false, so the destructor and stop do nothing.
        m_pid = -1;
        if (error)
            *error = "cannot start " + m_argv.front() + ": " + std::strerror(failed);
        return false;
    }
    // A pidfd lets the wait wake the moment the program ends; without one the
    // wait polls every 0.2 ms.
    m_pidFd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
    return true;
}

bool ChildProcess::waitReadable(int milliseconds)
{
    // A pidfd becomes readable once the process has ended. A wait cut short by a signal (EINTR) is
    // started again.
    if (m_pidFd >= 0) {
        pollfd fd{m_pidFd, POLLIN, 0};
        int ready;
        do {
            ready = poll(&fd, 1, milliseconds);
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        siginfo_t info{};
        // WNOWAIT leaves the ended child waitable, so reap's wait4 can still collect its status
        // and resource use.
        if (waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == m_pid)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

ChildEnd ChildProcess::reap(bool endedByItself)
{
    ChildEnd end;
    int status = 0;
    rusage usage{};
    // Blocks until the child is reaped and restarts after EINTR. On Linux, ru_maxrss is in KiB.
    while (wait4(m_pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    end.wallMs = millisecondsSince(m_startedAt);
    end.endedByItself = endedByItself;
    // Only one of these holds: an exit leaves signal at 0, and a signal leaves exitCode at -1.
    if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    end.maxRssKiB = usage.ru_maxrss;
    end.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    if (m_pidFd >= 0)
        close(m_pidFd);
    // With both reset, running() is false, so a second wait, stop or the destructor does nothing.
    m_pidFd = -1;
    m_pid = -1;
    return end;
}

ChildEnd ChildProcess::waitForEnd(std::chrono::milliseconds deadline)
{
    // An idle process gives a default ChildEnd: endedByItself false and exitCode -1.
    if (!running())
        return {};
    if (waitReadable(static_cast<int>(deadline.count())))
        return reap(true);
    // Past the deadline the child is killed outright and reported as not ended by itself.
    kill(m_pid, SIGKILL);
    return reap(false);
}

ChildEnd ChildProcess::stop()
{
    if (!running())
        return {};
    // The child has a 3 s grace period after SIGTERM. Either way endedByItself is false, even if
    // it exits cleanly on SIGTERM.
    kill(m_pid, SIGTERM);
    if (waitReadable(3000))
        return reap(false);
    kill(m_pid, SIGKILL);
    return reap(false);
}

std::optional<double> ChildProcess::cpuMillisSoFar() const
{
    if (!running())
        return std::nullopt;
    const std::string folder = "/proc/" + std::to_string(m_pid);
    if (std::optional<double> scheduled = scheduledMillis(folder))
        return scheduled;
    std::ifstream stat(folder + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces and parentheses; the fields follow the last ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    // Fields 3 (state) to 13 come before utime (14) and stime (15).
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            utime = std::stoll(field);
        if (index == 15)
            stime = std::stoll(field);
    }
    // Clock ticks become milliseconds. For example, 250 ticks at 100 ticks a second give 2500 ms.
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string ChildProcess::logTail(std::size_t maxBytes) const
{
    std::ifstream log(m_logPath);
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Keeps the last maxBytes bytes behind "...", which may cut a line in the middle. A missing
    // log gives an empty string.
    if (text.size() > maxBytes)
        text = "..." + text.substr(text.size() - maxBytes);
    return text;
}

} // namespace kovra::bench
