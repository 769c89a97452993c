// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <sstream>

#include "app/cli.h"

using namespace kovra;

namespace {

// Expands (value, count) runs into the space-separated decimal text that the CLI prints, ending in
// one newline. For example, {{2, 1}, {255, 2}} gives "2 255 255\n", and no runs at all give just
// "\n".
QString numbers(std::initializer_list<std::pair<int, int>> runs)
{
    QStringList out;
    for (auto [value, count] : runs)
        for (int i = 0; i < count; ++i)
            out << QString::number(value);
    return out.join(' ') + '\n';
}

// A program file with no step but those given: (offset, byte) pairs as the
// file holds them (colour of step k at k, its time at 24 + k, its marker at 48 + k).
QByteArray programFile(std::initializer_list<std::pair<int, int>> bytes)
{
    // The file is 76 bytes: byte 0, then three blocks of 24 (colours 1 to 24, times 25 to 48,
    // markers 49 to 72), then bytes 73 to 75. Every byte not set below stays 0.
    QByteArray file(76, 0);
    file[0] = 2;
    // Every colour byte starts at 255, which reads as an empty step, so only the colours named in
    // bytes become steps.
    for (int k = 1; k <= 24; ++k)
        file[k] = char(255);
    // Pairs apply in order, so a later pair for the same offset overwrites an earlier one.
    for (auto [offset, value] : bytes)
        file[offset] = char(value);
    return file;
}

} // namespace

class TestCli final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes bytes into the temporary folder under name and returns the full path. Opening for
    // writing truncates, so reusing a name replaces the previous row's contents. qFatal stops the
    // whole run if the file cannot be created.
    QString fixture(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write fixture");
        f.write(bytes);
        return path;
    }

    // Built the same way as programFile, with every byte set by hand.
    static QByteArray workedExampleFile()
    {
        // Red 1.0 s with a start, Blue "on" with an end of 3, "ac" at 0, sound on at 0.
        QByteArray b(76, 0);
        b[0] = 2;
        for (int k = 1; k <= 24; ++k)
            b[k] = char(255);
        b[1] = 1;
        b[2] = 3;
        b[25] = 2;
        b[26] = 20;
        b[49] = 64;
        b[50] = char(195);
        b[73] = char(196);
        b[74] = char(134);
        return b;
    }

private slots:
    void commands_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("output");
        const QByteArray example = workedExampleFile();
        // "frame" prints 79 numbers. These are the file's 76 bytes, except that byte 73 reads 132
        // instead of the file's 196, followed by three more numbers: 255, 106 and 3.
        QTest::newRow("frame") << example << "frame"
                               << numbers({{2, 1}, {1, 1}, {3, 1}, {255, 22}, {2, 1}, {20, 1}, {0, 22},
                                           {64, 1}, {195, 1}, {0, 22}, {132, 1}, {134, 1}, {0, 1},
                                           {255, 1}, {106, 1}, {3, 1}});
        // "image" prints the file's 76 bytes back unchanged.
        QTest::newRow("image") << example << "image"
                               << numbers({{2, 1}, {1, 1}, {3, 1}, {255, 22}, {2, 1}, {20, 1}, {0, 22},
                                           {64, 1}, {195, 1}, {0, 22}, {196, 1}, {134, 1}, {0, 1}});
        // The file is 76 + 24 = 100 bytes. Byte 76, the first past the program, is set to 1 so
        // that reading it would change the output. The expected text is still the same 76 numbers
        // as for the plain example.
        QByteArray longer = example + QByteArray(24, 'x');
        longer[76] = 1;
        QTest::newRow("image of a 100-byte file") << longer << "image"
                                                  << numbers({{2, 1}, {1, 1}, {3, 1}, {255, 22}, {2, 1}, {20, 1},
                                                              {0, 22}, {64, 1}, {195, 1}, {0, 22}, {196, 1},
                                                              {134, 1}, {0, 1}});
        // Byte 0 is left at 0 here, yet the expected output starts with 2, so image writes that
        // byte as 2 whatever the file holds.
        QByteArray odd(76, 0);
        for (int k = 3; k <= 24; ++k)
            odd[k] = char(255);
        odd[1] = 9;                // not a colour: empty step
        odd[2] = 0;                // Lights off
        odd[26] = 0;               // time 0 moves on to 1
        odd[49] = char(193);       // an end on column 1 is refused but keeps its text
        odd[73] = 3;               // "bd" at -1
        QTest::newRow("file quirks") << odd << "image"
                                     << numbers({{2, 1}, {255, 1}, {0, 1}, {255, 22}, {0, 1}, {1, 1}, {0, 22},
                                                 {193, 1}, {0, 23}, {3, 1}, {0, 2}});
    }
    void commands()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, command);
        QFETCH(QString, output);
        // Every row writes to the same program.dat, replacing the previous row's file.
        const QString path = fixture("program.dat", file);
        std::ostringstream out, err;
        // runCli takes the arguments without a program name and writes to the given streams, so
        // the test runs in process. Success means exit code 0, the exact expected text, and
        // nothing on the error stream.
        QCOMPARE(runCli({command.toStdString(), path.toStdString()}, out, err), 0);
        QCOMPARE(QString::fromStdString(out.str()), output);
        QVERIFY(err.str().empty());
    }

    // The rows show two exit codes: 1 for a file that cannot be opened or read as a program, and 2
    // for a bad command line.
    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errorStart");
        QTest::newRow("missing file") << QStringList{"frame", "@missing"} << 1
                                      << "Open Error : No such file or directory";
        // The short fixture holds 10 bytes, fewer than the 76 of a program file.
        QTest::newRow("short file") << QStringList{"image", "@short"} << 1 << "Open Error : The file is not";
        QTest::newRow("no command") << QStringList{} << 2 << "Usage: kovra-cli";
        QTest::newRow("unknown command") << QStringList{"paint"} << 2 << "Usage: kovra-cli";
        QTest::newRow("frame without file") << QStringList{"frame"} << 2 << "kovra-cli: frame: an argument is missing";
        QTest::newRow("image with two files") << QStringList{"image", "a", "b"} << 2 << "kovra-cli: image: too many";
        QTest::newRow("unknown option") << QStringList{"frame", "--paper", "x"} << 2 << "kovra-cli: Unknown option";
        QTest::newRow("play without file") << QStringList{"play"} << 2 << "kovra-cli: play: an argument is missing";
        QTest::newRow("play a missing file") << QStringList{"play", "@missing"} << 1
                                             << "Open Error : No such file or directory";
        QTest::newRow("play a short file") << QStringList{"play", "@short"} << 1 << "Open Error : The file is not";
        // The accepted range is 1 to 86400. "0" and "86401" fall just outside it, "+5" and " 5"
        // show that a sign or leading space is refused, and "99999999999" exceeds an int.
        const QString seconds = QStringLiteral("kovra-cli: --seconds takes a whole number of seconds from 1 to 86400");
        // These rows name the short file but expect exit code 2 rather than 1, so --seconds is
        // checked before the file is opened. Each value gets its own row name, and the message
        // ends with the value quoted, so the empty value is checked as not "".
        for (const char *bad : {"abc", "0", "1.5", "-3", "+5", " 5", "86401", "99999999999", ""})
            QTest::addRow("play --seconds \"%s\"", bad) << QStringList{"play", "@short", "--seconds", bad} << 2
                                                        << seconds + QStringLiteral(", not \"%1\"").arg(bad);
        // x.dat does not exist, yet the exit code is 2, not 1, so a repeated option is refused
        // before any file is read. "--seconds=6" counts as the same option as "--seconds 5".
        QTest::newRow("play --seconds twice") << QStringList{"play", "x.dat", "--seconds", "5", "--seconds=6"} << 2
                                              << "kovra-cli: --seconds is given once";
        QTest::newRow("play --seconds without a number") << QStringList{"play", "x.dat", "--seconds"} << 2
                                                         << "kovra-cli: Missing value after '--seconds'";
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, errorStart);
        // Rewritten for every row as 10 bytes of 1.
        const QString shortFile = fixture("short.dat", QByteArray(10, 1));
        std::vector<std::string> argv;
        for (QString a : args) {
            // "@missing" becomes a path in the temporary folder that is never created, and
            // "@short" becomes the short fixture. All other arguments pass through unchanged.
            a.replace("@missing", m_dir.filePath("missing.dat")).replace("@short", shortFile);
            argv.push_back(a.toStdString());
        }
        std::ostringstream out, err;
        QCOMPARE(runCli(argv, out, err), exitCode);
        // Only the start of the message is compared, so text after it may change freely. On
        // failure, the full error text is printed.
        QVERIFY2(QString::fromStdString(err.str()).startsWith(errorStart), err.str().c_str());
        QVERIFY(out.str().empty());
    }

    // Help and version must go to standard output with exit code 0, leaving the error stream
    // empty.
    void everyCommandHasItsOwnHelpAndTheVersion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("outStart");
        QTest::newRow("frame --help") << QStringList{"frame", "--help"} << "Usage: kovra-cli frame [options] FILE";
        // -h placed after the file still prints the command's help instead of running the command.
        QTest::newRow("help after the file") << QStringList{"image", "x.dat", "-h"} << "Usage: kovra-cli image";
        QTest::newRow("send --help") << QStringList{"send", "--help"} << "Usage: kovra-cli send [options] FILE";
        QTest::newRow("stop --help") << QStringList{"stop", "--help"} << "Usage: kovra-cli stop [options]";
        QTest::newRow("listing --help") << QStringList{"listing", "--help"} << "Usage: kovra-cli listing [options] FILE";
        QTest::newRow("report --help") << QStringList{"report", "--help"} << "Usage: kovra-cli report [options] FILE";
        QTest::newRow("play --help") << QStringList{"play", "--help"} << "Usage: kovra-cli play [options] FILE";
        QTest::newRow("--version") << QStringList{"--version"} << "kovra-cli 1.0\n";
        // --version after a command name still prints the version, with the exact text and its
        // newline.
        QTest::newRow("probe --version") << QStringList{"probe", "--version"} << "kovra-cli 1.0\n";
    }
    void everyCommandHasItsOwnHelpAndTheVersion()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, outStart);
        std::vector<std::string> argv;
        for (const QString &a : args)
            argv.push_back(a.toStdString());
        std::ostringstream out, err;
        QCOMPARE(runCli(argv, out, err), 0);
        QVERIFY2(QString::fromStdString(out.str()).startsWith(outStart), out.str().c_str());
        QVERIFY(err.str().empty());
    }

    // --paper before and after the file must give the same exit code and the same output, and that
    // output must use CRLF line ends.
    void optionsGoAnywhere()
    {
        const QString file = fixture("worked.dat", workedExampleFile());
        const auto run = [](const std::vector<std::string> &argv) {
            std::ostringstream out, err;
            const int code = runCli(argv, out, err);
            return std::pair{code, out.str()};
        };
        const auto before = run({"listing", "--paper", file.toStdString()});
        const auto after = run({"listing", file.toStdString(), "--paper"});
        QCOMPARE(before.first, 0);
        // Comparing the pairs checks exit code and text together.
        QCOMPARE(after, before);
        QVERIFY(before.second.find("\r\n") != std::string::npos);
    }

    // Times count in half-seconds, as the first row shows: step 1 has time 1, so step 2 starts at
    // 0.5. Step 2's time 20 prints as "on", and that held step ends the listing without an "end"
    // line.
    void play_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("output");
        QTest::newRow("red, then yellow on") << programFile({{1, 1}, {2, 4}, {25, 1}, {26, 20}}) << QStringList{}
                                             << "0.0 step 1 Red\n0.5 step 2 Yellow on\n";
        QTest::newRow("nothing to play") << programFile({}) << QStringList{} << "0.0 end\n";
        // Traced: steps 1 and 3 are empty and skipped. Step 2 runs 1.0 s (time 2) from 0.0, step 4
        // runs 1.5 s (time 3) from 1.0, and step 5 runs 9.5 s (time 19) from 2.5, so the end falls
        // at 12.0.
        QTest::newRow("names as the palette's, empty steps skipped")
            << programFile({{2, 5}, {4, 0}, {5, 6}, {26, 2}, {28, 3}, {29, 19}}) << QStringList{}
            << "0.0 step 2 Light Blue\n1.0 step 4 Lights off\n2.5 step 5 Purple\n12.0 end\n";
        // Without --seconds the listing stops at 60 s. Each round of two 9.5 s steps lasts 19 s,
        // so step 1 begins again at 57.0, and the cut at 60 prints "60.0 continues".
        QTest::newRow("Continuous, cut at 60 seconds")
            << programFile({{1, 7}, {2, 6}, {25, 19}, {26, 19}, {49, 64}, {50, 255}}) << QStringList{}
            << "0.0 step 1 White\n9.5 step 2 Purple\n19.0 step 1 White\n28.5 step 2 Purple\n38.0 step 1 White\n"
               "47.5 step 2 Purple\n57.0 step 1 White\n60.0 continues\n";
        // Per the row's name, markers 64 and 195 give three rounds of the 0.5 s pair, ending at
        // 3.0.
        const QByteArray threeRounds = programFile({{1, 1}, {2, 2}, {25, 1}, {26, 1}, {49, 64}, {50, 195}});
        QTest::newRow("three rounds in full") << threeRounds << QStringList{}
                                              << "0.0 step 1 Red\n0.5 step 2 Green\n1.0 step 1 Red\n1.5 step 2 Green\n"
                                                 "2.0 step 1 Red\n2.5 step 2 Green\n3.0 end\n";
        // With N = 2, the step due at exactly 2.0 is not printed; "2.0 continues" takes its place.
        QTest::newRow("--seconds cuts before the next step")
            << threeRounds << QStringList{"--seconds", "2"}
            << "0.0 step 1 Red\n0.5 step 2 Green\n1.0 step 1 Red\n1.5 step 2 Green\n2.0 continues\n";
        // Here the end falls exactly at N = 3, and that case prints "continues" rather than "end".
        QTest::newRow("the end at N continues") << threeRounds << QStringList{"--seconds=3"}
                                                << "0.0 step 1 Red\n0.5 step 2 Green\n1.0 step 1 Red\n1.5 step 2 Green\n"
                                                   "2.0 step 1 Red\n2.5 step 2 Green\n3.0 continues\n";
        // The only step is held from 0.0, so reaching N = 1 adds no line.
        QTest::newRow("a held step needs no continues line")
            << programFile({{1, 3}, {25, 21}}) << QStringList{"--seconds", "1"} << "0.0 step 1 Blue on\n";
        // Step 1 lasts 1.0 s (time 2), so step 2 is due at exactly N = 1, and "1.0 continues" is
        // printed in its place.
        QTest::newRow("unless it comes at N")
            << programFile({{1, 3}, {2, 3}, {25, 2}, {26, 21}}) << QStringList{"--seconds", "1"}
            << "0.0 step 1 Blue\n1.0 continues\n";
    }
    void play()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, options);
        QFETCH(QString, output);
        // Options stand before the file, as they may stand anywhere.
        std::vector<std::string> argv{"play"};
        for (const QString &option : options)
            argv.push_back(option.toStdString());
        // Each row replaces play.dat with its own bytes.
        argv.push_back(fixture("play.dat", file).toStdString());
        std::ostringstream out, err;
        QCOMPARE(runCli(argv, out, err), 0);
        QCOMPARE(QString::fromStdString(out.str()), output);
        QVERIFY2(err.str().empty(), err.str().c_str());
    }

    // The editor must answer --version and --help with exit code 0 even with DISPLAY,
    // QT_QPA_PLATFORM and WAYLAND_DISPLAY removed, so neither answer may need a display. The test
    // is skipped when the build gives no editor path.
    void theEditorAnswersHelpAndVersionWithoutADisplay()
    {
#ifndef KOVRA_EDITOR_PATH
        QSKIP("the editor is not built");
#else
        QProcess kovra;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        kovra.setProcessEnvironment(env);
        kovra.start(QStringLiteral(KOVRA_EDITOR_PATH), {"--version"});
        // Waits at most 10 s, so a hung process fails the test instead of blocking it.
        QVERIFY(kovra.waitForFinished(10000));
        QCOMPARE(kovra.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(kovra.readAllStandardOutput()), QStringLiteral("kovra 1.0\n"));
        // The same QProcess starts again only after the first run has finished.
        kovra.start(QStringLiteral(KOVRA_EDITOR_PATH), {"--help"});
        QVERIFY(kovra.waitForFinished(10000));
        QCOMPARE(kovra.exitCode(), 0);
        QVERIFY(QString::fromUtf8(kovra.readAllStandardOutput()).startsWith(QStringLiteral("Usage: kovra [options]")));
#endif
    }

    // Runs the built CLI as a real process, so runCli's results must reach the actual exit code
    // and standard streams.
    void theProgramRunsAsACommand()
    {
        QProcess cli;
        cli.start(QStringLiteral(KOVRA_CLI_PATH), {"--help"});
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        const QString help = QString::fromUtf8(cli.readAllStandardOutput());
        QVERIFY(help.contains("frame FILE") && help.contains("image FILE") && help.contains("play FILE [--seconds N]"));

        cli.start(QStringLiteral(KOVRA_CLI_PATH), {"frame", m_dir.filePath("missing.dat")});
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 1);
        // Unlike errors(), which checks only the start, this compares the whole error text
        // including its newline.
        QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
                 QStringLiteral("Open Error : No such file or directory\n"));
    }
};

// The CLI tests create no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
