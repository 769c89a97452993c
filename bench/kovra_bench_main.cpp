// kovra-bench: measures the editor against its references and prints one table.
// scripts/bench builds everything in Release and runs it; see BENCHMARKS.md.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "bench/benchtable.h"
#include "bench/childprocess.h"
#include "bench/emulatorprocess.h"
#include "bench/folderopencounter.h"
#include "bench/linkbench.h"
#include "bench/statistics.h"
#include "link/emulatorregistry.h"
#include "link/systemportdiscovery.h"

using namespace kovra::bench;

namespace {

constexpr double kLineMillis = 84 * 10 * 1000.0 / 9600.0; // 84 bytes of 10 bits at 9600 baud
constexpr double kStartupTarget = 1.5;
constexpr double kMemoryTarget = 1.5;
constexpr double kIdleTargetPercent = 0.5;
constexpr double kHeartBeatMicros = 1e6;

struct Options {
    std::string kovra;
    std::string bare;
    std::string emulator;
    std::string valgrind; // empty: no instruction counts
    std::string platform;
    int runs = 15;
    int idleSeconds = 20;
    int settleSeconds = 2;
    int ticks = 50;
    int tickGapMs = 100;
    int transfers = 20;
    int timeoutSeconds = 15;
};

class BenchFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void progress(const std::string &text)
{
    std::cerr << "kovra-bench: " << text << std::endl;
}

std::string fileName(const std::string &path)
{
    return path.substr(path.rfind('/') + 1);
}

ChildProcess::EnvironmentChanges childEnvironment(const Options &options, const QString &runtimeFolder, bool quitWhenIdle)
{
    ChildProcess::EnvironmentChanges changes;
    changes["QT_QPA_PLATFORM"] = options.platform;
    changes["XDG_RUNTIME_DIR"] = runtimeFolder.toStdString();
    changes["KOVRA_BENCH_QUIT_WHEN_IDLE"] = quitWhenIdle ? std::optional<std::string>("1") : std::nullopt;
    return changes;
}

// One run of a program that quits once idle: spawn to exit, and its peak size.
ChildEnd runUntilIdle(const Options &options, const std::vector<std::string> &argv, const QString &runtimeFolder,
                      const QString &logFolder, std::chrono::milliseconds deadline)
{
    const std::string log = (logFolder + QStringLiteral("/")).toStdString() + fileName(argv.back()) + ".log";
    QFile::remove(QString::fromStdString(log));
    ChildProcess child(argv, childEnvironment(options, runtimeFolder, true), log);
    std::string error;
    if (!child.start(&error))
        throw BenchFailure(error);
    const ChildEnd end = child.waitForEnd(deadline);
    if (!end.endedByItself) {
        throw BenchFailure(fileName(argv.back()) + " did not quit within " + std::to_string(deadline.count() / 1000)
                           + " s of starting. Does app/kovra_main.cpp honour KOVRA_BENCH_QUIT_WHEN_IDLE=1 "
                             "(quit from a zero-timeout timer once the window is shown)?\n"
                           + child.logTail());
    }
    if (!end.succeeded()) {
        throw BenchFailure(fileName(argv.back()) + " failed (exit code " + std::to_string(end.exitCode)
                           + ", signal " + std::to_string(end.signal) + ")\n" + child.logTail());
    }
    return end;
}

struct StartupSamples {
    std::vector<double> wallMs;
    std::vector<double> peakKiB;
};

// The window with a menu bar and a line of text, shown beside the bare window
// for information: the floor that fonts and a menu bar set for any real window.
const std::string kMenuAndText = "--menu-and-text";

void measureStartups(const Options &options, const QString &workFolder, BenchTable &table)
{
    QTemporaryDir runtime;
    const auto deadline = std::chrono::seconds(options.timeoutSeconds);
    StartupSamples kovra;
    StartupSamples bare;
    StartupSamples texted;
    const std::vector<std::pair<std::vector<std::string>, StartupSamples *>> programs{
        {{options.kovra}, &kovra}, {{options.bare}, &bare}, {{options.bare, kMenuAndText}, &texted}};
    // One unmeasured run each fills the caches (fonts, libraries); then they
    // alternate so that a passing load falls on all alike.
    for (int run = -1; run < options.runs; ++run) {
        progress(run < 0 ? std::string("start-up, unmeasured first run")
                         : "start-up run " + std::to_string(run + 1) + "/" + std::to_string(options.runs));
        for (const auto &[argv, samples] : programs) {
            const ChildEnd end = runUntilIdle(options, argv, runtime.path(), workFolder, deadline);
            if (run < 0)
                continue;
            samples->wallMs.push_back(end.wallMs);
            samples->peakKiB.push_back(static_cast<double>(end.maxRssKiB));
        }
    }
    const double kovraMs = median(kovra.wallMs);
    const double bareMs = median(bare.wallMs);
    const double textedMs = median(texted.wallMs);
    table.add({"Start-up to idle, median of " + std::to_string(options.runs) + " (ms)", BenchTable::number(kovraMs, 1),
               BenchTable::number(bareMs, 1) + " (bare window)", BenchTable::ratio(kovraMs, bareMs),
               "<= " + BenchTable::number(kStartupTarget, 1) + "x",
               kovraMs <= kStartupTarget * bareMs ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
    table.add({"Start-up to idle, median of " + std::to_string(options.runs) + " (ms)", BenchTable::number(kovraMs, 1),
               BenchTable::number(textedMs, 1) + " (menu and text)", BenchTable::ratio(kovraMs, textedMs), "-",
               BenchTable::Verdict::Info});
    const double kovraMiB = median(kovra.peakKiB) / 1024.0;
    const double bareMiB = median(bare.peakKiB) / 1024.0;
    table.add({"Peak resident size after start-up (MiB)", BenchTable::number(kovraMiB, 1),
               BenchTable::number(bareMiB, 1) + " (bare window)", BenchTable::ratio(kovraMiB, bareMiB),
               "<= " + BenchTable::number(kMemoryTarget, 1) + "x",
               kovraMiB <= kMemoryTarget * bareMiB ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
}

double liveCpuMillis(const ChildProcess &child, const std::string &name)
{
    const std::optional<double> millis = child.cpuMillisSoFar();
    if (!millis)
        throw BenchFailure(name + " ended while idle\n" + child.logTail());
    return *millis;
}

void measureIdle(const Options &options, const QString &workFolder, BenchTable &table)
{
    // Runtime folders of their own: no emulator is found, and no other editor's
    // single-instance lock is met.
    QTemporaryDir kovraRuntime;
    QTemporaryDir bareRuntime;
    // An empty emulator folder, listed by the device monitor at every tick.
    const QString emulatorFolder = kovraRuntime.path() + QStringLiteral("/kovra");
    QDir().mkpath(emulatorFolder);
    QFile::setPermissions(emulatorFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FolderOpenCounter monitorTicks(emulatorFolder.toStdString());
    progress("idle cost: " + std::to_string(options.settleSeconds) + " s to settle, "
             + std::to_string(options.idleSeconds) + " s measured");
    ChildProcess kovra({options.kovra}, childEnvironment(options, kovraRuntime.path(), false),
                       (workFolder + QStringLiteral("/kovra-idle.log")).toStdString());
    ChildProcess bare({options.bare}, childEnvironment(options, bareRuntime.path(), false),
                      (workFolder + QStringLiteral("/bare-idle.log")).toStdString());
    std::string error;
    if (!kovra.start(&error) || !bare.start(&error))
        throw BenchFailure(error);
    QThread::sleep(static_cast<unsigned long>(options.settleSeconds));
    const double kovraBefore = liveCpuMillis(kovra, "kovra");
    const double bareBefore = liveCpuMillis(bare, "the bare window");
    monitorTicks.takeCount();
    QThread::sleep(static_cast<unsigned long>(options.idleSeconds));
    const double kovraAfter = liveCpuMillis(kovra, "kovra");
    const double bareAfter = liveCpuMillis(bare, "the bare window");
    const int ticksSeen = monitorTicks.takeCount();
    kovra.stop();
    bare.stop();

    const double measuredMillis = options.idleSeconds * 1000.0;
    const double kovraPercent = (kovraAfter - kovraBefore) / measuredMillis * 100.0;
    const double barePercent = (bareAfter - bareBefore) / measuredMillis * 100.0;
    // Without ticks the figure is not the one asked for: the monitor must run.
    const bool ticking = ticksSeen > 0;
    if (!ticking)
        progress("the editor's device monitor did not tick while idle (its emulator folder was never listed)");
    table.add({"Idle CPU over " + std::to_string(options.idleSeconds) + " s, monitor ticking, no light (% of a core)",
               BenchTable::number(kovraPercent, 3) + " (" + std::to_string(ticksSeen) + " ticks)",
               BenchTable::number(barePercent, 3) + " (bare window)", BenchTable::ratio(kovraPercent, barePercent),
               "< " + BenchTable::number(kIdleTargetPercent, 1) + " %",
               ticking && kovraPercent < kIdleTargetPercent ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
}

void addTickRow(BenchTable &table, const std::string &figure, double micros)
{
    table.add({figure, BenchTable::number(micros, 1), "1000000 (heartbeat)",
               BenchTable::number(micros / kHeartBeatMicros * 100.0, 3) + " %", "-", BenchTable::Verdict::Info});
}

void measureLink(const Options &options, BenchTable &table)
{
    QString error;
    {
        progress("monitor tick without a light: " + std::to_string(options.ticks) + " ticks, "
                 + std::to_string(options.tickGapMs) + " ms apart");
        QTemporaryDir emptyRuntime;
        kovra::SystemPortDiscovery discovery{kovra::EmulatorRegistry(emptyRuntime.path() + QStringLiteral("/kovra"))};
        discovery.watchForChanges(); // as the editor's monitor does
        const auto micros = medianMonitorTickMicros(discovery, LightState::Missing, options.ticks,
                                                options.tickGapMs, &error);
        if (!micros)
            throw BenchFailure("monitor tick without a light: " + error.toStdString());
        addTickRow(table, "Monitor tick, no light, median of " + std::to_string(options.ticks) + " (us)", *micros);
    }
    QTemporaryDir emulatorRuntime;
    EmulatorProcess emulator(QString::fromStdString(options.emulator), emulatorRuntime.path());
    if (!emulator.start(&error))
        throw BenchFailure(error.toStdString());
    kovra::SystemPortDiscovery discovery{kovra::EmulatorRegistry(emulator.registryFolder())};
    discovery.watchForChanges();
    progress("monitor tick with the emulator on " + emulator.ptyPath().toStdString());
    const auto micros = medianMonitorTickMicros(discovery, LightState::Present, options.ticks,
                                                options.tickGapMs, &error);
    if (!micros)
        throw BenchFailure("monitor tick with the emulator: " + error.toStdString());
    addTickRow(table, "Monitor tick, emulator present, median of " + std::to_string(options.ticks) + " (us)", *micros);

    progress("transfer to the emulator: " + std::to_string(options.transfers) + " transfers");
    const auto millis = medianTransferMillis(discovery, options.transfers, &error);
    if (!millis)
        throw BenchFailure("transfer: " + error.toStdString());
    table.add({"Transfer to the emulator, command to answer, median of " + std::to_string(options.transfers) + " (ms)",
               BenchTable::number(*millis, 1), BenchTable::number(kLineMillis, 1) + " (84 bytes at 9600 baud)",
               BenchTable::ratio(*millis, kLineMillis), "-", BenchTable::Verdict::Info});
}

// Instructions of one start-up under callgrind, which counts the same on a busy machine.
double startupInstructions(const Options &options, const std::vector<std::string> &argv, const QString &workFolder,
                           const std::string &name)
{
    QTemporaryDir runtime;
    const std::string out = (workFolder + QStringLiteral("/")).toStdString() + name + ".callgrind";
    std::vector<std::string> command{options.valgrind, "--tool=callgrind", "--callgrind-out-file=" + out};
    command.insert(command.end(), argv.begin(), argv.end());
    runUntilIdle(options, command, runtime.path(), workFolder, std::chrono::minutes(5));
    std::ifstream file(out);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
            return std::stod(line.substr(line.find(':') + 1));
    }
    throw BenchFailure("no instruction total in " + out);
}

void measureInstructions(const Options &options, const QString &workFolder, BenchTable &table)
{
    progress("start-up instructions under callgrind");
    const double kovra = startupInstructions(options, {options.kovra}, workFolder, "kovra") / 1e6;
    const double bare = startupInstructions(options, {options.bare}, workFolder, "bare") / 1e6;
    const double texted = startupInstructions(options, {options.bare, kMenuAndText}, workFolder, "texted") / 1e6;
    const std::string figure = "Start-up to idle, instructions (millions, callgrind)";
    table.add({figure, BenchTable::number(kovra, 1), BenchTable::number(bare, 1) + " (bare window)",
               BenchTable::ratio(kovra, bare), "<= " + BenchTable::number(kStartupTarget, 1) + "x",
               kovra <= kStartupTarget * bare ? BenchTable::Verdict::Pass : BenchTable::Verdict::Fail});
    table.add({figure, BenchTable::number(kovra, 1), BenchTable::number(texted, 1) + " (menu and text)",
               BenchTable::ratio(kovra, texted), "-", BenchTable::Verdict::Info});
}

bool parseOptions(const QCoreApplication &app, Options &options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Measures the editor against its references; prints one table."));
    parser.addHelpOption();
    const QCommandLineOption kovra(QStringLiteral("kovra"), QStringLiteral("The editor."), QStringLiteral("path"));
    const QCommandLineOption bare(QStringLiteral("bare"), QStringLiteral("The bare window."), QStringLiteral("path"));
    const QCommandLineOption emulator(QStringLiteral("emulator"), QStringLiteral("The light emulator."),
                                      QStringLiteral("path"));
    const QCommandLineOption valgrind(QStringLiteral("callgrind"),
                                      QStringLiteral("Also count start-up instructions with this valgrind."),
                                      QStringLiteral("path"));
    const QCommandLineOption platform(QStringLiteral("platform"), QStringLiteral("QT_QPA_PLATFORM of the windows."),
                                      QStringLiteral("name"), QStringLiteral("offscreen"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Start-up runs of each."), QStringLiteral("n"),
                                  QStringLiteral("15"));
    const QCommandLineOption idle(QStringLiteral("idle-seconds"), QStringLiteral("Idle time measured."),
                                  QStringLiteral("s"), QStringLiteral("20"));
    const QCommandLineOption ticks(QStringLiteral("ticks"), QStringLiteral("Monitor ticks timed."), QStringLiteral("n"),
                                   QStringLiteral("50"));
    const QCommandLineOption tickGap(QStringLiteral("tick-gap-ms"), QStringLiteral("Pause before each timed tick."),
                                     QStringLiteral("ms"), QStringLiteral("100"));
    const QCommandLineOption transfers(QStringLiteral("transfers"), QStringLiteral("Transfers timed."),
                                       QStringLiteral("n"), QStringLiteral("20"));
    parser.addOptions({kovra, bare, emulator, valgrind, platform, runs, idle, ticks, tickGap, transfers});
    parser.process(app);
    options.kovra = parser.value(kovra).toStdString();
    options.bare = parser.value(bare).toStdString();
    options.emulator = parser.value(emulator).toStdString();
    options.valgrind = parser.value(valgrind).toStdString();
    options.platform = parser.value(platform).toStdString();
    options.runs = parser.value(runs).toInt();
    options.idleSeconds = parser.value(idle).toInt();
    options.ticks = parser.value(ticks).toInt();
    options.tickGapMs = parser.value(tickGap).toInt();
    options.transfers = parser.value(transfers).toInt();
    if (options.kovra.empty() || options.bare.empty() || options.emulator.empty() || options.runs < 1
        || options.idleSeconds < 1 || options.ticks < 1 || options.tickGapMs < 0 || options.transfers < 1) {
        std::cerr << "kovra-bench: --kovra, --bare and --emulator are needed; counts must be positive\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kovra-bench"));
    Options options;
    if (!parseOptions(app, options))
        return 2;

    QTemporaryDir work;
    BenchTable table;
    const std::string loadBefore = loadAverage();
    try {
        measureStartups(options, work.path(), table);
        if (!options.valgrind.empty())
            measureInstructions(options, work.path(), table);
        measureIdle(options, work.path(), table);
        measureLink(options, table);
    } catch (const BenchFailure &failure) {
        std::cerr << "kovra-bench: " << failure.what() << std::endl;
        return 1;
    }

    std::cout << "Platform " << options.platform << ", " << QThread::idealThreadCount() << " cores, load average "
              << loadBefore << " before, " << loadAverage() << " after\n\n";
    table.print(std::cout);
    return table.anyFailed() ? 1 : 0;
}
