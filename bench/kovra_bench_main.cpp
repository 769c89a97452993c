// SPDX-License-Identifier: GPL-3.0-or-later
// kovra-bench: measures the editor against its references and prints one table.
// scripts/bench builds everything in Release and runs it; see BENCHMARKS.md.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>

#include "bench/benchtable.h"
#include "bench/childprocess.h"
#include "bench/emulatorprocess.h"
#include "bench/folderopencounter.h"
#include "bench/linkbench.h"
#include "bench/statistics.h"
#include "link/emulatorregistry.h"
#include "link/systemportdiscovery.h"
#include "model/lightprogram.h"
#include "model/programfile.h"

using namespace kovra::bench;

namespace {

constexpr double kLineMillis = 84 * 10 * 1000.0 / 9600.0; // 84 bytes of 10 bits at 9600 baud
// The line time in whole milliseconds (87.5 rounded up to 88), since it reaches the emulator's
// --program-delay through QString::number as an integer.
constexpr int kLineMillisRounded = 88;
// Start-up is judged against the window with a menu bar and a line of text:
// the fonts and the menu bar's pictures are the floor of any real window.
constexpr double kStartupTarget = 1.3;
// The editor's median peak resident size may be at most this multiple of the bare window's.
constexpr double kMemoryTarget = 1.5;
// Idle CPU as a percentage of one core over the measured seconds; the editor passes only below
// this and only when its monitor ticked.
constexpr double kIdleTargetPercent = 0.5;
// One heartbeat in microseconds. addTickRow divides a tick's cost by it, so a 250 us tick shows as
// 0.025 %.
constexpr double kHeartBeatMicros = 1e6;
// The longest lateness of the window thread, in ms, that a non-light device may cause before its
// row fails.
constexpr double kStallTargetMs = 50.0;
// Twenty lights at once against one: the lights are served in parallel.
constexpr double kManyLightsTarget = 2.0;
// The count of emulated lights in the many-lights send. The same number goes to the emulator's
// --count and is the number of "Transferred" lines runCli must see.
constexpr int kManyLights = 20;

// Settings filled by parseOptions. The defaults below match the parser's defaults, and
// parseOptions rejects the paths when empty and the counts when out of range.
struct Options {
    std::string kovra;
    std::string bare;
    std::string emulator;
    std::string cli;
    std::string valgrind; // empty: no instruction counts
    // Passed to every editor and bare-window child as QT_QPA_PLATFORM; it defaults to offscreen.
    std::string platform;
    int runs = 15;
    int idleSeconds = 20;
    // Must be at least 2. stallWith also divides it by 4 to set how many probes must have ended.
    int stallSeconds = 20;
    int sendRuns = 5;
    int settleSeconds = 2;
    int ticks = 50;
    int tickGapMs = 100;
    int transfers = 20;
    int timeoutSeconds = 15;
};

// Thrown by any measurement that cannot give a figure. main catches it, prints its text, skips
// every later measurement and exits with 1 without printing the table.
class BenchFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the first three fields of /proc/loadavg and joins them with spaces. If the file cannot be
// read, the fields stay empty and only the spaces come back.
std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Progress goes to stderr so that stdout carries only the platform line and the table.
void progress(const std::string &text)
{
    std::cerr << "kovra-bench: " << text << std::endl;
}

std::string fileName(const std::string &path)
{
    // When there is no '/', rfind gives npos and npos + 1 wraps to 0, so the whole string comes
    // back. For example, "/opt/kovra" gives "kovra" and "kovra" stays "kovra".
    return path.substr(path.rfind('/') + 1);
}

// A desktop session's runtime folder is in memory (/run/user/UID); a runtime
// folder made here is too, where the system offers one, so the editor's
// single-instance lock costs what it costs in a session and not a disk sync.
QString runtimeFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    // Falls back to the system temporary folder when /dev/shm is missing or not writable.
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    // QTemporaryDir replaces the trailing XXXXXX to make a unique folder under that base.
    return base + QStringLiteral("/kovra-bench-runtime-XXXXXX");
}

// Builds the variables each editor or bare-window child gets. The runtime and state folders lie
// under a folder made for the run, so no child shares a lock or saved state with a running
// session.
ChildProcess::EnvironmentChanges childEnvironment(const Options &options, const QString &runtimeFolder, bool quitWhenIdle)
{
    ChildProcess::EnvironmentChanges changes;
    changes["QT_QPA_PLATFORM"] = options.platform;
    changes["XDG_RUNTIME_DIR"] = runtimeFolder.toStdString();
    // Unsaved work of its own: never a pupil's copy to offer back, nor a slot of theirs taken.
    changes["XDG_STATE_HOME"] = (runtimeFolder + QStringLiteral("/state")).toStdString();
    // The variable gets "1" only for start-up runs, which must quit on their own. The idle
    // measurement passes false, which gives an empty optional, so the window stays up until
    // stop().
    changes["KOVRA_BENCH_QUIT_WHEN_IDLE"] = quitWhenIdle ? std::optional<std::string>("1") : std::nullopt;
    return changes;
}

// One run of a program that quits once idle: spawn to exit, and its peak size.
ChildEnd runUntilIdle(const Options &options, const std::vector<std::string> &argv, const QString &runtimeFolder,
                      const QString &logFolder, std::chrono::milliseconds deadline)
{
    // The log is named after the last argument. The menu-and-text run therefore logs to
    // "--menu-and-text.log", apart from the bare window's log.
    const std::string log = (logFolder + QStringLiteral("/")).toStdString() + fileName(argv.back()) + ".log";
    // Removes the log left by the previous run under the same name, so logTail in a failure
    // message shows this run.
    QFile::remove(QString::fromStdString(log));
    ChildProcess child(argv, childEnvironment(options, runtimeFolder, true), log);
    std::string error;
    if (!child.start(&error))
        throw BenchFailure(error);
    // endedByItself is false when the deadline passed before the child ended.
    const ChildEnd end = child.waitForEnd(deadline);
    // A child that does not quit by itself means the quit-when-idle variable was not honoured. The
    // message names the variable and quotes the end of the log.
    if (!end.endedByItself) {
        throw BenchFailure(fileName(argv.back()) + " did not quit within " + std::to_string(deadline.count() / 1000)
                           + " s of starting. Does app/kovra_main.cpp honour KOVRA_BENCH_QUIT_WHEN_IDLE=1 "
                             "(quit from a zero-timeout timer once the window is shown)?\n"
                           + child.logTail());
    }
    // Ending by itself is not enough: a non-zero exit code or a signal also fails the whole bench.
    if (!end.succeeded()) {
        throw BenchFailure(fileName(argv.back()) + " failed (exit code " + std::to_string(end.exitCode)
                           + ", signal " + std::to_string(end.signal) + ")\n" + child.logTail());
    }
    // The caller uses wallMs and maxRssKiB from this end.
    return end;
}

// Holds one entry per measured run in each vector. Both vectors grow together and go to median
// separately.
struct StartupSamples {
    std::vector<double> wallMs;
    std::vector<double> peakKiB;
};

// The window with a menu bar and a line of text, the reference start-up is
// judged against; the bare window is shown beside it for information.
const std::string kMenuAndText = "--menu-and-text";

// Times three programs from spawn to exit: the editor, the bare window, and the bare window with a
// menu bar and text. It adds two rows for time and one for peak memory.
void measureStartups(const Options &options, const QString &workFolder, BenchTable &table)
{
    // All start-up runs share one in-memory runtime folder.
    QTemporaryDir runtime(runtimeFolderTemplate());
    const auto deadline = std::chrono::seconds(options.timeoutSeconds);
    StartupSamples kovra;
    StartupSamples bare;
    StartupSamples texted;
    // Each entry pairs a command line with the samples it fills. The pointers refer to the locals
    // above, which outlive the loop.
    const std::vector<std::pair<std::vector<std::string>, StartupSamples *>> programs{
        {{options.kovra}, &kovra}, {{options.bare}, &bare}, {{options.bare, kMenuAndText}, &texted}};
    // One unmeasured run each fills the caches (fonts, libraries); then they
    // alternate so that a passing load falls on all alike.
    for (int run = -1; run < options.runs; ++run) {
        // Run -1 is the unmeasured warm-up, and measured runs are shown from 1. For example, with
        // 15 runs the lines go from "1/15" to "15/15".
        progress(run < 0 ? std::string("start-up, unmeasured first run")
                         : "start-up run " + std::to_string(run + 1) + "/" + std::to_string(options.runs));
        // Inside each run the three programs follow one another. A slow moment of the machine
        // therefore touches the same round of all three.
        for (const auto &[argv, samples] : programs) {
            const ChildEnd end = runUntilIdle(options, argv, runtime.path(), workFolder, deadline);
            // The warm-up run still has to succeed, because runUntilIdle throws otherwise, but its
            // figures are dropped.
            if (run < 0)
                continue;
            samples->wallMs.push_back(end.wallMs);
            samples->peakKiB.push_back(static_cast<double>(end.maxRssKiB));
        }
    }
    const double kovraMs = median(kovra.wallMs);
    const double bareMs = median(bare.wallMs);
    const double textedMs = median(texted.wallMs);
    const std::string figure = "Start-up to idle, median of " + std::to_string(options.runs) + " (ms)";
    // Passes when the editor's median is at most 1.3 times the menu-and-text window's. A 200 ms
    // reference allows 260 ms.
    table.add({figure, BenchTable::number(kovraMs, 1), BenchTable::number(textedMs, 1) + " (menu and text)",
               BenchTable::ratio(kovraMs, textedMs), "<= " + BenchTable::number(kStartupTarget, 1) + "x",
               kovraMs <= kStartupTarget * textedMs ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
    // The bare-window comparison is for information only and has no target.
    table.add({figure, BenchTable::number(kovraMs, 1), BenchTable::number(bareMs, 1) + " (bare window)",
               BenchTable::ratio(kovraMs, bareMs), "-", BenchTable::Verdict::Info});
    // Peak sizes come in KiB, so 61440 KiB shows as 60.0 MiB. Memory is judged against the bare
    // window, not the menu-and-text one.
    const double kovraMiB = median(kovra.peakKiB) / 1024.0;
    const double bareMiB = median(bare.peakKiB) / 1024.0;
    table.add({"Peak resident size after start-up (MiB)", BenchTable::number(kovraMiB, 1),
               BenchTable::number(bareMiB, 1) + " (bare window)", BenchTable::ratio(kovraMiB, bareMiB),
               "<= " + BenchTable::number(kMemoryTarget, 1) + "x",
               kovraMiB <= kMemoryTarget * bareMiB ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
}

// Gives the child's CPU time so far. An empty answer means the child has ended, which an idle
// window must not do, so that becomes a failure with its log.
double liveCpuMillis(const ChildProcess &child, const std::string &name)
{
    const std::optional<double> millis = child.cpuMillisSoFar();
    if (!millis)
        throw BenchFailure(name + " ended while idle\n" + child.logTail());
    return *millis;
}

// Keeps the editor and the bare window running side by side and compares the CPU each uses over
// the same measured span. It also counts how often the editor's device monitor lists its emulator
// folder.
void measureIdle(const Options &options, const QString &workFolder, BenchTable &table)
{
    // Runtime folders of their own: no emulator is found, and no other editor's
    // single-instance lock is met.
    QTemporaryDir kovraRuntime(runtimeFolderTemplate());
    // Each child gets a folder of its own, so the bare window cannot see the editor's emulator
    // folder or lock.
    QTemporaryDir bareRuntime(runtimeFolderTemplate());
    // An empty emulator folder, listed by the device monitor at every tick.
    const QString emulatorFolder = kovraRuntime.path() + QStringLiteral("/kovra");
    // The emulator folder lies where the editor's registry looks under its runtime folder. It is
    // made empty, so the monitor lists it but finds no light.
    QDir().mkpath(emulatorFolder);
    // Read, write and search for the owner only.
    QFile::setPermissions(emulatorFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Every listing of the folder counts as one monitor tick.
    FolderOpenCounter monitorTicks(emulatorFolder.toStdString());
    progress("idle cost: " + std::to_string(options.settleSeconds) + " s to settle, "
             + std::to_string(options.idleSeconds) + " s measured");
    ChildProcess kovra({options.kovra}, childEnvironment(options, kovraRuntime.path(), false),
                       (workFolder + QStringLiteral("/kovra-idle.log")).toStdString());
    ChildProcess bare({options.bare}, childEnvironment(options, bareRuntime.path(), false),
                      (workFolder + QStringLiteral("/bare-idle.log")).toStdString());
    std::string error;
    // Thanks to short-circuit evaluation, the bare window is not started when the editor fails to
    // start.
    if (!kovra.start(&error) || !bare.start(&error))
        throw BenchFailure(error);
    // The settle time lets both windows finish starting before any CPU time is read.
    QThread::sleep(static_cast<unsigned long>(options.settleSeconds));
    const double kovraBefore = liveCpuMillis(kovra, "kovra");
    const double bareBefore = liveCpuMillis(bare, "the bare window");
    // Drops the listings made while settling, so ticksSeen below counts only the measured span.
    monitorTicks.takeCount();
    QThread::sleep(static_cast<unsigned long>(options.idleSeconds));
    const double kovraAfter = liveCpuMillis(kovra, "kovra");
    const double bareAfter = liveCpuMillis(bare, "the bare window");
    const int ticksSeen = monitorTicks.takeCount();
    // Both children are stopped before the figures are computed. They are never asked to quit when
    // idle.
    kovra.stop();
    bare.stop();

    const double measuredMillis = options.idleSeconds * 1000.0;
    // Takes the CPU time used in the span as a share of the span. For example, 40 ms over 20 s is
    // 40 / 20000 × 100 = 0.2 % of a core.
    const double kovraPercent = (kovraAfter - kovraBefore) / measuredMillis * 100.0;
    const double barePercent = (bareAfter - bareBefore) / measuredMillis * 100.0;
    // Without ticks the figure is not the one asked for: the monitor must run.
    const bool ticking = ticksSeen > 0;
    // A missing tick is reported at once, and the row below then fails whatever its figure.
    if (!ticking)
        progress("the editor's device monitor did not tick while idle (its emulator folder was never listed)");
    table.add({"Idle CPU over " + std::to_string(options.idleSeconds) + " s, monitor ticking, no light (% of a core)",
               BenchTable::number(kovraPercent, 3) + " (" + std::to_string(ticksSeen) + " ticks)",
               BenchTable::number(barePercent, 3) + " (bare window)", BenchTable::ratio(kovraPercent, barePercent),
               "< " + BenchTable::number(kIdleTargetPercent, 1) + " %",
               ticking && kovraPercent < kIdleTargetPercent ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
}

// Adds an information row that gives a tick's median cost in microseconds and as a share of the
// one-second heartbeat.
void addTickRow(BenchTable &table, const std::string &figure, double micros)
{
    table.add({figure, BenchTable::number(micros, 1), "1000000 (heartbeat)",
               BenchTable::number(micros / kHeartBeatMicros * 100.0, 3) + " %", "-", BenchTable::Verdict::Info});
}

// Times the device monitor's tick inside this process, first with no light and then with one
// emulated light. It then times program transfers to that light.
void measureLink(const Options &options, BenchTable &table)
{
    QString error;
    {
        progress("monitor tick without a light: " + std::to_string(options.ticks) + " ticks, "
                 + std::to_string(options.tickGapMs) + " ms apart");
        // The empty case sits in its own block, so its discovery and temporary folder are gone
        // before the emulator starts.
        QTemporaryDir emptyRuntime;
        // The registry points at a subfolder that was never made, so discovery finds no emulator.
        kovra::SystemPortDiscovery discovery{kovra::EmulatorRegistry(emptyRuntime.path() + QStringLiteral("/kovra"))};
        discovery.watchForChanges(); // as the editor's monitor does
        // Fails unless the monitor saw no light after the start-up probe, throughout the ticks and
        // with no tick asking for a probe.
        const auto micros = medianMonitorTickMicros(discovery, LightState::Missing, options.ticks,
                                                options.tickGapMs, &error);
        if (!micros)
            throw BenchFailure("monitor tick without a light: " + error.toStdString());
        addTickRow(table, "Monitor tick, no light, median of " + std::to_string(options.ticks) + " (us)", *micros);
    }
    QTemporaryDir emulatorRuntime;
    // The emulator registers itself under this temporary runtime folder, and registryFolder below
    // is where discovery must look.
    EmulatorProcess emulator(QString::fromStdString(options.emulator), emulatorRuntime.path());
    if (!emulator.start(&error))
        throw BenchFailure(error.toStdString());
    kovra::SystemPortDiscovery discovery{kovra::EmulatorRegistry(emulator.registryFolder())};
    discovery.watchForChanges();
    progress("monitor tick with the emulator on " + emulator.ptyPath().toStdString());
    // This time the light must be present and must have answered the start-up probe.
    const auto micros = medianMonitorTickMicros(discovery, LightState::Present, options.ticks,
                                                options.tickGapMs, &error);
    if (!micros)
        throw BenchFailure("monitor tick with the emulator: " + error.toStdString());
    addTickRow(table, "Monitor tick, emulator present, median of " + std::to_string(options.ticks) + " (us)", *micros);

    progress("transfer to the emulator: " + std::to_string(options.transfers) + " transfers");
    // Uses the same discovery as the present-light ticks, so the transfer goes to the light those
    // ticks found.
    const auto millis = medianTransferMillis(discovery, options.transfers, &error);
    if (!millis)
        throw BenchFailure("transfer: " + error.toStdString());
    // Sets the median transfer time against the 87.5 ms one line takes. The row is for information
    // only.
    table.add({"Transfer to the emulator, command to answer, median of " + std::to_string(options.transfers) + " (ms)",
               BenchTable::number(*millis, 1), BenchTable::number(kLineMillis, 1) + " (84 bytes at 9600 baud)",
               BenchTable::ratio(*millis, kLineMillis), "-", BenchTable::Verdict::Info});
}

// Prints to stderr the details behind a stall figure, including when in the span the worst gap
// ended.
void reportStall(const WindowStall &stall)
{
    progress("  longest stall " + BenchTable::number(stall.worstLateMs, 2) + " ms, ending "
             + BenchTable::number(stall.worstEndedAtMs, 0) + " ms in; " + std::to_string(stall.beats) + " beats, "
             + std::to_string(stall.heartBeats) + " heartbeats, " + std::to_string(stall.probesEnded) + " probes");
}

// The longest stall over the measured time with a device of the emulator's
// mode attached (none when mode is empty), and how many Probe frames it got.
WindowStall stallWith(const Options &options, const QString &workFolder, const std::string &mode, int *probeFrames)
{
    // The same span is used with and without a device, so the stall figures can be compared.
    const auto duration = std::chrono::seconds(options.stallSeconds);
    QString error;
    QTemporaryDir runtime;
    // With an empty mode no emulator runs. The registry points at a folder that does not exist,
    // and the result is the reference the device rows are compared with.
    if (mode.empty()) {
        progress("window stall, no device: " + std::to_string(options.stallSeconds) + " s");
        kovra::SystemPortDiscovery discovery{kovra::EmulatorRegistry(runtime.path() + QStringLiteral("/kovra"))};
        discovery.watchForChanges(); // as the editor's monitor does
        const auto stall = measureWindowStall(discovery, duration, &error);
        if (!stall)
            throw BenchFailure("window stall without a device: " + error.toStdString());
        // With nothing to find, any ended probe means the monitor found something it should not
        // have, and the reference would be spoiled.
        if (stall->probesEnded != 0)
            throw BenchFailure("window stall without a device: the monitor probed a device it should not have found");
        *probeFrames = 0;
        reportStall(*stall);
        return *stall;
    }
    // One emulator log per mode, such as emulator-chatty.log. logLinesContaining reads it below.
    const QString log = QStringLiteral("%1/emulator-%2.log").arg(workFolder, QString::fromStdString(mode));
    EmulatorProcess emulator(QString::fromStdString(options.emulator), runtime.path(),
                             {{QStringLiteral("--mode"), QString::fromStdString(mode)}, 1, log});
    // The emulator is started with --mode and the mode's name, and it logs to the file above.
    if (!emulator.start(&error))
        throw BenchFailure(error.toStdString());
    progress("window stall, " + mode + " non-light on " + emulator.ptyPath().toStdString() + ": "
             + std::to_string(options.stallSeconds) + " s");
    kovra::SystemPortDiscovery discovery{kovra::EmulatorRegistry(emulator.registryFolder())};
    discovery.watchForChanges();
    const auto stall = measureWindowStall(discovery, duration, &error);
    if (!stall)
        throw BenchFailure("window stall with a " + mode + " device: " + error.toStdString());
    // A monitor that never probed the device would stall nothing: the figure
    // counts only when the device itself saw the probe's frames.
    *probeFrames = emulator.logLinesContaining(QStringLiteral("received Probe"));
    // Plugged in after start-up and no light, it is asked again at every tick;
    // a silent one once the answer its last probe is owed has lapsed (3 s), so
    // that a light switched on meanwhile answers its own probe.
    if (*probeFrames == 0 || stall->probesEnded < options.stallSeconds / 4) {
        // Integer division sets the least number of ended probes: 20 s needs 5, 7 s needs 1, and 2
        // or 3 s need none, which leaves only the frame check.
        throw BenchFailure("window stall with a " + mode + " device: it was not probed (" + std::to_string(*probeFrames)
                           + " Probe frames in its log, " + std::to_string(stall->probesEnded) + " probes ended)");
    }
    // The device is meant to be a non-light. If the monitor took it for a light, the stall would
    // not show the repeated probing.
    if (stall->deviceAnswered)
        throw BenchFailure("window stall with a " + mode + " device: the probe took it for a light");
    reportStall(*stall);
    return *stall;
}

// Measures the stall with no device first, then once per emulator mode. Each mode's row sets its
// stall against that reference.
void measureStalls(const Options &options, const QString &workFolder, BenchTable &table)
{
    int probeFrames = 0;
    // probeFrames is set to 0 here and then overwritten by each mode's call before its row uses
    // it.
    const WindowStall reference = stallWith(options, workFolder, "", &probeFrames);
    for (const std::string mode : {"chatty", "silent"}) {
        const WindowStall stall = stallWith(options, workFolder, mode, &probeFrames);
        // The row uses the singular "Probe frame" only when exactly one frame was logged.
        table.add({"Longest stall of the window thread over " + std::to_string(options.stallSeconds) + " s, " + mode
                       + " Prolific non-light (ms)",
                   BenchTable::number(stall.worstLateMs, 1) + " (" + std::to_string(probeFrames)
                       + (probeFrames == 1 ? " Probe frame)" : " Probe frames)"),
                   BenchTable::number(reference.worstLateMs, 1) + " (no device)",
                   BenchTable::ratio(stall.worstLateMs, reference.worstLateMs),
                   "< " + BenchTable::number(kStallTargetMs, 0) + " ms",
                   stall.worstLateMs < kStallTargetMs ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
    }
}

// One run of kovra-cli on the lights of a runtime folder: spawn to exit. With
// expectedLights > 0 the run must report that many distinct lines "PORT: Transferred".
double runCli(const Options &options, const std::vector<std::string> &arguments, const QString &runtimeFolder,
              const std::string &logPath, int expectedLights)
{
    // The kovra-cli path comes first, then the caller's arguments.
    std::vector<std::string> argv{options.cli};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    QFile::remove(QString::fromStdString(logPath));
    ChildProcess::EnvironmentChanges environment;
    // Only the runtime folder is set. That decides which emulator's lights kovra-cli finds.
    environment["XDG_RUNTIME_DIR"] = runtimeFolder.toStdString();
    ChildProcess cli(argv, environment, logPath);
    std::string error;
    if (!cli.start(&error))
        throw BenchFailure(error);
    const ChildEnd end = cli.waitForEnd(std::chrono::seconds(options.timeoutSeconds));
    // The command as written, used only in failure messages.
    std::string command = "kovra-cli";
    for (const std::string &argument : arguments)
        command += " " + argument;
    if (!end.endedByItself) {
        throw BenchFailure(command + " did not end within " + std::to_string(options.timeoutSeconds) + " s\n"
                           + cli.logTail());
    }
    if (!end.succeeded())
        throw BenchFailure(command + " failed (exit code " + std::to_string(end.exitCode) + ")\n" + cli.logTail());
    // With expectedLights at 0 the log is not read, as in the frame run, which needs no light.
    if (expectedLights > 0) {
        std::ifstream log(logPath);
        std::set<std::string> transferred;
        std::string line;
        const std::string ending = ": Transferred";
        // Keeps each line ending in ": Transferred". The set makes a repeated identical line count
        // once, so "ttyA: Transferred" printed twice counts as one light.
        while (std::getline(log, line)) {
            // The length test needs at least one character before the ending, so the line must
            // name a port.
            if (line.size() > ending.size() && line.compare(line.size() - ending.size(), ending.size(), ending) == 0)
                transferred.insert(line);
        }
        // Any other count of distinct lines, too few or too many, fails the run.
        if (static_cast<int>(transferred.size()) != expectedLights) {
            throw BenchFailure(command + " reported " + std::to_string(transferred.size()) + " lights transferred, "
                               + std::to_string(expectedLights) + " expected\n" + cli.logTail());
        }
    }
    // Only the wall time from spawn to exit is returned.
    return end.wallMs;
}

// Writes the editor's blank program to a file and times kovra-cli in three ways: framing it with
// no light, sending it to one light, and sending it to kManyLights lights. It adds two information
// and target rows.
void measureSends(const Options &options, const QString &workFolder, BenchTable &table)
{
    // The blank program the editor starts with, written as the editor saves it.
    const std::string programFile = (workFolder + QStringLiteral("/program.dat")).toStdString();
    kovra::LightProgram program;
    // writeProgramFile gives a reason only when writing fails.
    if (const auto why = kovra::writeProgramFile(program, programFile))
        throw BenchFailure("cannot write " + programFile + ": " + *why);

    QString error;
    // There are two runtime folders, so "send --all" reaches one light in the first case and all
    // twenty in the second.
    QTemporaryDir oneRuntime;
    QTemporaryDir manyRuntime;
    // Each light answers the program after the time its 79 bytes take on a
    // real line, so a send that went to the lights one after another would
    // show here as it would in a classroom.
    const QStringList lineTime{QStringLiteral("--program-delay"), QString::number(kLineMillisRounded)};
    // One emulator with the line delay. The third part is left empty in both cases here, unlike in
    // stallWith.
    EmulatorProcess one(QString::fromStdString(options.emulator), oneRuntime.path(), {lineTime, 1, {}});
    EmulatorProcess many(QString::fromStdString(options.emulator), manyRuntime.path(),
                         {lineTime + QStringList{QStringLiteral("--count"), QString::number(kManyLights)},
                          kManyLights, {}});
    // If the first emulator fails to start, the second is not started.
    if (!one.start(&error) || !many.start(&error))
        throw BenchFailure(error.toStdString());

    // All runs share one log path, and runCli removes the file before each run.
    const std::string log = (workFolder + QStringLiteral("/kovra-cli.log")).toStdString();
    const std::vector<std::string> send{"send", programFile, "--all"};
    std::vector<double> frameMs;
    std::vector<double> oneMs;
    std::vector<double> manyMs;
    // One unmeasured round first (libraries, the emulator's first opening of
    // each line); then they alternate so that a passing load falls on all alike.
    for (int run = -1; run < options.sendRuns; ++run) {
        progress(run < 0 ? std::string("kovra-cli send --all, unmeasured first run")
                         : "kovra-cli send --all, run " + std::to_string(run + 1) + "/"
                               + std::to_string(options.sendRuns));
        // The same program without a light: starting kovra-cli and reading the file.
        const double frame = runCli(options, {"frame", programFile}, oneRuntime.path(), log, 0);
        // Each send must report exactly as many distinct transferred lights as the emulator has.
        const double toOne = runCli(options, send, oneRuntime.path(), log, 1);
        const double toMany = runCli(options, send, manyRuntime.path(), log, kManyLights);
        // As with start-up, the warm-up round must succeed, but its times are dropped.
        if (run < 0)
            continue;
        frameMs.push_back(frame);
        oneMs.push_back(toOne);
        manyMs.push_back(toMany);
    }
    const std::string runs = "median of " + std::to_string(options.sendRuns) + " (ms)";
    const double toOneLight = median(oneMs);
    const double toManyLights = median(manyMs);
    const double withoutLight = median(frameMs);
    // Sets one light against framing alone, which shows what the send adds to starting kovra-cli
    // and reading the file.
    table.add({"Send to 1 light, kovra-cli send --all, spawn to exit, " + runs, BenchTable::number(toOneLight, 1),
               BenchTable::number(withoutLight, 1) + " (kovra-cli frame, no light)",
               BenchTable::ratio(toOneLight, withoutLight), "-", BenchTable::Verdict::Info});
    // Passes when twenty lights take less than twice one light. With each light delaying 88 ms,
    // serving them one after another would add at least 20 × 88 = 1760 ms.
    table.add({"Send to " + std::to_string(kManyLights) + " lights, kovra-cli send --all, spawn to exit, " + runs,
               BenchTable::number(toManyLights, 1), BenchTable::number(toOneLight, 1) + " (1 light)",
               BenchTable::ratio(toManyLights, toOneLight), "< " + BenchTable::number(kManyLightsTarget, 0) + "x",
               toManyLights < kManyLightsTarget * toOneLight ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
}

// Instructions of one start-up under callgrind, which counts the same on a busy machine.
double startupInstructions(const Options &options, const std::vector<std::string> &argv, const QString &workFolder,
                           const std::string &name)
{
    // Same in-memory runtime folder choice as the timed start-ups.
    QTemporaryDir runtime(runtimeFolderTemplate());
    const std::string out = (workFolder + QStringLiteral("/")).toStdString() + name + ".callgrind";
    // valgrind runs the program under callgrind and writes the counts to a file of its own in the
    // work folder.
    std::vector<std::string> command{options.valgrind, "--tool=callgrind", "--callgrind-out-file=" + out};
    command.insert(command.end(), argv.begin(), argv.end());
    // Allows five minutes because callgrind slows start-up a great deal. The log is named after
    // the program path, the last argument.
    runUntilIdle(options, command, runtime.path(), workFolder, std::chrono::minutes(5));
    std::ifstream file(out);
    std::string line;
    // Scans for the first line that starts with "totals:" or "summary:", since rfind from position
    // 0 matches only a prefix.
    while (std::getline(file, line)) {
        // Reads the number after the colon. stod skips leading spaces, so "totals: 123456789"
        // gives 1.23456789e8.
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
            return std::stod(line.substr(line.find(':') + 1));
    }
    // If neither line is found, the measurement fails rather than giving zero.
    throw BenchFailure("no instruction total in " + out);
}

// Counts instructions for the same three start-ups as measureStartups, but only once each. The
// counts are shown in millions against the same 1.3x target.
void measureInstructions(const Options &options, const QString &workFolder, BenchTable &table)
{
    progress("start-up instructions under callgrind");
    const double kovra = startupInstructions(options, {options.kovra}, workFolder, "kovra") / 1e6;
    const double bare = startupInstructions(options, {options.bare}, workFolder, "bare") / 1e6;
    const double texted = startupInstructions(options, {options.bare, kMenuAndText}, workFolder, "texted") / 1e6;
    const std::string figure = "Start-up to idle, instructions (millions, callgrind)";
    table.add({figure, BenchTable::number(kovra, 1), BenchTable::number(texted, 1) + " (menu and text)",
               BenchTable::ratio(kovra, texted), "<= " + BenchTable::number(kStartupTarget, 1) + "x",
               kovra <= kStartupTarget * texted ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
    table.add({figure, BenchTable::number(kovra, 1), BenchTable::number(bare, 1) + " (bare window)",
               BenchTable::ratio(kovra, bare), "-", BenchTable::Verdict::Info});
}

// Reads the command line into options. It returns false, after a message, when a required path is
// missing or a count is out of range.
bool parseOptions(const QCoreApplication &app, Options &options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Measures the editor against its references; prints one table."));
    parser.addHelpOption();
    const QCommandLineOption kovra(QStringLiteral("kovra"), QStringLiteral("The editor."), QStringLiteral("path"));
    const QCommandLineOption bare(QStringLiteral("bare"), QStringLiteral("The bare window."), QStringLiteral("path"));
    const QCommandLineOption emulator(QStringLiteral("emulator"), QStringLiteral("The light emulator."),
                                      QStringLiteral("path"));
    const QCommandLineOption cli(QStringLiteral("cli"), QStringLiteral("kovra-cli."), QStringLiteral("path"));
    const QCommandLineOption valgrind(QStringLiteral("callgrind"),
                                      QStringLiteral("Also count start-up instructions with this valgrind."),
                                      QStringLiteral("path"));
    // Only this option and the count options have defaults; the four program paths and --callgrind
    // have none.
    const QCommandLineOption platform(QStringLiteral("platform"), QStringLiteral("QT_QPA_PLATFORM of the windows."),
                                      QStringLiteral("name"), QStringLiteral("offscreen"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Start-up runs of each."), QStringLiteral("n"),
                                  QStringLiteral("15"));
    const QCommandLineOption idle(QStringLiteral("idle-seconds"), QStringLiteral("Idle time measured."),
                                  QStringLiteral("s"), QStringLiteral("20"));
    const QCommandLineOption stall(QStringLiteral("stall-seconds"),
                                   QStringLiteral("Time the window thread's stalls are watched, per device."),
                                   QStringLiteral("s"), QStringLiteral("20"));
    const QCommandLineOption sendRuns(QStringLiteral("send-runs"), QStringLiteral("kovra-cli runs of each send."),
                                      QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption ticks(QStringLiteral("ticks"), QStringLiteral("Monitor ticks timed."), QStringLiteral("n"),
                                   QStringLiteral("50"));
    const QCommandLineOption tickGap(QStringLiteral("tick-gap-ms"), QStringLiteral("Pause before each timed tick."),
                                     QStringLiteral("ms"), QStringLiteral("100"));
    const QCommandLineOption transfers(QStringLiteral("transfers"), QStringLiteral("Transfers timed."),
                                       QStringLiteral("n"), QStringLiteral("20"));
    parser.addOptions({kovra, bare, emulator, cli, valgrind, platform, runs, idle, stall, sendRuns, ticks, tickGap,
                       transfers});
    // QCommandLineParser::process itself prints help or an error and ends the program for --help
    // or an unknown option.
    parser.process(app);
    options.kovra = parser.value(kovra).toStdString();
    options.bare = parser.value(bare).toStdString();
    options.emulator = parser.value(emulator).toStdString();
    options.cli = parser.value(cli).toStdString();
    options.valgrind = parser.value(valgrind).toStdString();
    options.platform = parser.value(platform).toStdString();
    // toInt gives 0 for text that is not a number, and the check below then rejects it.
    options.runs = parser.value(runs).toInt();
    options.idleSeconds = parser.value(idle).toInt();
    options.stallSeconds = parser.value(stall).toInt();
    options.sendRuns = parser.value(sendRuns).toInt();
    options.ticks = parser.value(ticks).toInt();
    options.tickGapMs = parser.value(tickGap).toInt();
    options.transfers = parser.value(transfers).toInt();
    // The tick gap alone may be 0. Every count must be at least 1, and the stall span at least 2
    // seconds.
    if (options.kovra.empty() || options.bare.empty() || options.emulator.empty() || options.cli.empty()
        || options.runs < 1 || options.idleSeconds < 1 || options.stallSeconds < 2 || options.sendRuns < 1
        || options.ticks < 1 || options.tickGapMs < 0 || options.transfers < 1) {
        std::cerr << "kovra-bench: --kovra, --bare, --emulator and --cli are needed; counts must be positive, "
                     "--stall-seconds at least 2 (one heartbeat)\n";
        return false;
    }
    return true;
}

} // namespace

// Runs the measurements in a fixed order into one table, then prints the platform, core count and
// load, followed by the table.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kovra-bench"));
    Options options;
    // Bad options exit with 2, which tells them apart from a failed measurement or a failed
    // target, both of which give 1.
    if (!parseOptions(app, options))
        return 2;

    // A single work folder holds the logs, the program file and the callgrind output.
    // QTemporaryDir removes it on exit.
    QTemporaryDir work;
    BenchTable table;
    // The load is read before and after, so a busy machine shows beside the figures.
    const std::string loadBefore = loadAverage();
    try {
        measureStartups(options, work.path(), table);
        // Instruction counts run only when a valgrind path was given.
        if (!options.valgrind.empty())
            measureInstructions(options, work.path(), table);
        measureIdle(options, work.path(), table);
        measureLink(options, table);
        measureStalls(options, work.path(), table);
        measureSends(options, work.path(), table);
    } catch (const BenchFailure &failure) {
        // A failure stops the bench at once, and no part of the table is printed.
        std::cerr << "kovra-bench: " << failure.what() << std::endl;
        return 1;
    }

    std::cout << "Platform " << options.platform << ", " << QThread::idealThreadCount() << " cores, load average "
              << loadBefore << " before, " << loadAverage() << " after\n\n";
    table.print(std::cout);
    // The exit code is 1 when any row failed its target, even though the whole table was printed.
    return table.anyFailed() ? 1 : 0;
}
