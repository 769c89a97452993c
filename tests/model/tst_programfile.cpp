// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "model/deviceframe.h"
#include "model/programfile.h"
#include "programfixtures.h"

using namespace kovra;
using namespace kovra::fixtures;

namespace {

// A file image: everything empty, then the given bytes placed at their offsets.
std::vector<std::uint8_t> imageWith(std::initializer_list<std::pair<int, int>> bytes, std::size_t size = 76)
{
    // Colour bytes 1 to 24 hold 255, the no-colour code, so steps that are not listed load empty.
    // Byte 0 holds 2, and every later byte is 0 unless listed.
    std::vector<std::uint8_t> image(size, 0);
    image[0] = 2;
    for (int k = 1; k <= 24; ++k)
        image[std::size_t(k)] = 255;
    for (auto [offset, value] : bytes)
        image[std::size_t(offset)] = std::uint8_t(value);
    return image;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, which then fails any content
    // comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed QVERIFY here returns only from this helper, so the calling test runs on after the
    // failure is recorded.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs check() as an ordinary user, so that file permissions apply even when
// the tests run as root (as CI does). Returns false when the check failed.
bool asOrdinaryUser(const std::function<bool()> &check)
{
    // When not root, permissions already apply, so the check runs in this process.
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped before the user, because once the user is no longer root the group
        // could not be changed. Exit status 3 marks a failed drop.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    // Only a normal exit with status 0 counts as success, so a crash or a failed drop also returns
    // false.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray imageBytes(const LightProgram &program)
{
    // Copies the built image into a QByteArray so it compares directly with what readAll returns.
    const auto image = buildProgramFileImage(program);
    return QByteArray(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
}

// Everything in folder, hidden files included: a save must leave no temporary file behind.
QStringList entriesOf(const QString &folder)
{
    // Sorted by name, so tests can compare against a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A socket file at path; the file stays after the socket is closed.
bool makeSocketFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // sun_path needs room for the terminating zero, which the zero-initialised address supplies. A
    // path of its full size or longer is therefore rejected.
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket file on disk, and closing the socket afterwards does not remove it.
    const bool bound = s >= 0 && ::bind(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (s >= 0)
        ::close(s);
    return bound;
}

} // namespace

class TestProgramFile final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // All slots of this object share one temporary folder, so a name such as "bad.dat" is
    // rewritten by each data row.
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    void resetProgramImage()
    {
        // A saved default program must equal the first 76 values of the reset frame. resize cuts a
        // longer frame, or pads a shorter one with zeros.
        std::vector<int> expected = resetFrame();
        expected.resize(76);
        QCOMPARE(bytesOf(buildProgramFileImage(LightProgram())), expected);
    }

    void lightSensorRoundTrip_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("response");
        QTest::addColumn<QString>("pair");
        QTest::newRow("ac") << 0 << 2 << "ac";
        QTest::newRow("ad") << 0 << 3 << "ad";
        QTest::newRow("bc") << 1 << 2 << "bc";
        QTest::newRow("bd") << 1 << 3 << "bd";
    }
    void lightSensorRoundTrip()
    {
        QFETCH(int, level);
        QFETCH(int, response);
        QFETCH(QString, pair);
        for (int t = -3; t <= 3; ++t) {
            LightProgram saved;
            // ledA(1 - level) on slot 2 puts the level letter in partner slot 0: level 0 puts b on
            // 2 and a on 0. ledA(5 - response) on slot 3 does the same for slot 1: response 2 puts
            // d on 3 and c on 1, giving "ac".
            saved.placeSensorTile(2, PaletteTile::ledA(1 - level)); // via the partner slot
            saved.placeSensorTile(3, PaletteTile::ledA(5 - response));
            saved.setLightThreshold(t);
            QCOMPARE(QString::fromStdString(saved.sensors().conditionPair()), pair);
            const ProgramFileImage image = buildProgramFileImage(saved);
            LightProgram read;
            // loadProgramImage returns an empty optional on success, hence the negation.
            QVERIFY(!loadProgramImage(read, image));
            QCOMPARE(read.sensors().conditionSlots, saved.sensors().conditionSlots);
            QCOMPARE(read.sensors().lightThreshold, t);
        }
    }

    void workedExampleRoundTrip()
    {
        LightProgram saved = workedExample();
        LightProgram read;
        // Loading must clear modified even when it was set beforehand.
        read.setModified(true);
        QVERIFY(!loadProgramImage(read, buildProgramFileImage(saved)));
        QVERIFY(!read.modified());
        QCOMPARE(read.steps(), saved.steps());
        QCOMPARE(read.sensors(), saved.sensors());
    }

    void aFilesRepeatCountKeepsItsSixBits()
    {
        LightProgram p;
        p.placeMarker(0, PaletteTile::repeatStart());
        p.placeMarker(1, PaletteTile::repeatEnd());
        ProgramFileImage image = buildProgramFileImage(p);
        // Offsets 49 to 72 hold one repeat byte per step, so 50 belongs to the second step. 228 is
        // an end with count 36, and it must survive a load and a rebuild.
        image[50] = 228; // the end on step 2 repeats 36 times, more than the dialog offers
        LightProgram read;
        QVERIFY(!loadProgramImage(read, image));
        QCOMPARE(read.step(1).marker.text(), std::string("36"));
        QCOMPARE(int(buildProgramFileImage(read)[50]), 228);
    }

    void whatTheFileDoesNotHold()
    {
        LightProgram saved;
        // Each of these is either not saved or saved as unset, so all read back as defaults. They
        // are: a shown sound panel with the sound off and its threshold, a shown infrared panel,
        // and a level letter with no response together with its threshold.
        saved.toggleSoundPanel();            // shown, but off
        saved.setSoundThreshold(3);
        saved.toggleInfraredPanel();
        saved.placeSensorTile(0, PaletteTile::ledA(0)); // only the level: unset
        saved.setLightThreshold(2);
        LightProgram read;
        QVERIFY(!loadProgramImage(read, buildProgramFileImage(saved)));
        QVERIFY(!read.sensors().soundPanelShown);
        QCOMPARE(read.sensors().soundThreshold, 0);
        QVERIFY(!read.sensors().infraredPanelShown);
        QCOMPARE(read.sensors().conditionSlots, (std::array<char, 4>{}));
        QCOMPARE(read.sensors().lightThreshold, 0);
    }

    void timesAreSettledAsTheSpinnerDoes_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("timeCode");
        QTest::newRow("0 moves on to 1") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("20") << 20 << 20;
        QTest::newRow("21 stays") << 21 << 21;
        QTest::newRow("22 clamps") << 22 << 21;
        QTest::newRow("255 clamps") << 255 << 21;
    }
    void timesAreSettledAsTheSpinnerDoes()
    {
        QFETCH(int, byte);
        QFETCH(int, timeCode);
        LightProgram p;
        // Offset 1 gives the first step colour 7, White, and offset 25 holds its time byte. The
        // loaded time must settle into 1 to 21, and it is saved back settled.
        QVERIFY(!loadProgramImage(p, imageWith({{1, 7}, {25, byte}})));
        QCOMPARE(p.step(0).color, std::optional(LightColor::White));
        QCOMPARE(p.step(0).timeCode, timeCode);
        QCOMPARE(int(buildProgramFileImage(p)[25]), timeCode);
    }

    void unknownColourCodesGiveEmptySteps()
    {
        for (int code : {8, 100, 254, 255}) {
            LightProgram p;
            // Offset 5 is the fifth step's colour and 29 its time. An unknown colour drops the
            // step's time too, and the rebuilt image holds 255 and 0 there.
            QVERIFY(!loadProgramImage(p, imageWith({{5, code}, {29, 9}})));
            QVERIFY(p.step(4).isEmpty());
            QCOMPARE(p.step(4).timeCode, -1);
            QCOMPARE(int(buildProgramFileImage(p)[5]), 255);
            QCOMPARE(int(buildProgramFileImage(p)[29]), 0);
        }
    }

    void refusedMarkersKeepTheirText_data()
    {
        QTest::addColumn<std::vector<int>>("repeatBytes"); // 24 bytes
        QTest::addColumn<QStringList>("texts");            // per column, "" elsewhere
        QTest::addColumn<QList<int>>("pictured");          // columns that show a picture
        // Each row gives the 24 repeat bytes of a file. Markers the drop rules would refuse, such
        // as a start on 24, an end on 1 or a second start, keep their text but show no picture.
        std::vector<int> none(24, 0);

        auto startOn24 = none;
        startOn24[23] = 64;
        // QStringList(24) holds 24 empty strings, the text expected on columns without a marker.
        QStringList t24(24);
        t24[23] = "-1";
        QTest::newRow("start on 24") << startOn24 << t24 << QList<int>{};

        auto endOn1 = none;
        endOn1[0] = 193;
        QStringList t1(24);
        t1[0] = "1";
        QTest::newRow("end on 1") << endOn1 << t1 << QList<int>{};

        auto twoStarts = none;
        twoStarts[2] = 64;
        twoStarts[5] = 64;
        // 255 is Continuous, an end. It follows the start on index 5, yet the expected pictures
        // are on indices 2 and 8, not on the second start.
        twoStarts[8] = 255;
        QStringList tt(24);
        tt[2] = "-1";
        tt[5] = "-1";
        tt[8] = "Continuous";
        QTest::newRow("start after start") << twoStarts << tt << QList<int>{2, 8};

        auto alternating = none;
        alternating[0] = 64;
        alternating[3] = 197;
        alternating[4] = 64;
        alternating[10] = 212;
        QStringList ta(24);
        ta[0] = "-1";
        ta[3] = "5";
        ta[4] = "-1";
        ta[10] = "20";
        QTest::newRow("alternating") << alternating << ta << QList<int>{0, 3, 4, 10};
    }
    void refusedMarkersKeepTheirText()
    {
        QFETCH(std::vector<int>, repeatBytes);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, pictured);
        auto image = imageWith({});
        // Offsets 49 to 72 take the repeat bytes, one per step in order.
        for (int k = 0; k < 24; ++k)
            image[std::size_t(49 + k)] = std::uint8_t(repeatBytes[std::size_t(k)]);
        LightProgram p;
        QVERIFY(!loadProgramImage(p, image));
        for (int k = 0; k < 24; ++k) {
            const RepeatMarker &m = p.step(k).marker;
            QCOMPARE(QString::fromStdString(m.text()), texts[k]);
            const bool hasPicture = m.look() == RepeatMarker::Look::StartIcon || m.look() == RepeatMarker::Look::EndIcon;
            QCOMPARE(hasPicture, pictured.contains(k));
            // Each saved byte must equal the loaded one, even for a marker shown without a
            // picture. Loading must also leave modified false.
            QCOMPARE(int(buildProgramFileImage(p)[std::size_t(49 + k)]), repeatBytes[std::size_t(k)]);
        }
        QVERIFY(!p.modified());
    }

    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reasonPart");
        // Any file shorter than 76 bytes is refused with its size in the reason, whether it is 0,
        // 10 or 75 bytes.
        QTest::newRow("empty") << QByteArray() << "0 bytes";
        QTest::newRow("10 bytes") << QByteArray(10, 1) << "10 bytes";
        QTest::newRow("75 bytes") << QByteArray(75, 1) << "75 bytes";
        // Offset 74 is the sound byte, and 140 lies one past 139, the on byte for threshold 5.
        // Both rows must be refused with a reason that names the sound sensor.
        const auto image = imageWith({{74, 140}});
        QTest::newRow("sound threshold 6") << QByteArray(reinterpret_cast<const char *>(image.data()), 76)
                                           << "sound sensor";
        const auto low = imageWith({{74, 1}});
        QTest::newRow("sound byte 1") << QByteArray(reinterpret_cast<const char *>(low.data()), 76)
                                      << "sound sensor";
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reasonPart);
        writeAll(path("bad.dat"), bytes);
        // The target is the already modified worked example. A refused read must leave its steps,
        // sensors and modified flag exactly as they were.
        LightProgram p = workedExample();
        const LightProgram before = workedExample();
        const auto problem = readProgramFile(p, path("bad.dat").toStdString());
        QVERIFY(problem);
        QVERIFY2(QString::fromStdString(*problem).contains(reasonPart), problem->c_str());
        QCOMPARE(p.steps(), before.steps());
        QCOMPARE(p.sensors(), before.sensors());
        QVERIFY(p.modified());
    }

    void soundBytesAtTheEdgesOfTheRange()
    {
        // 129 and 139 are the on bytes for thresholds -5 and 5, and 70 is accepted too. Each turns
        // the sound on with its panel shown.
        for (int s : {129, 139, 70}) {
            LightProgram p;
            QVERIFY(!loadProgramImage(p, imageWith({{74, s}})));
            QVERIFY(p.sensors().soundOn && p.sensors().soundPanelShown);
        }
    }

    void missingFileReportsTheSystemReason()
    {
        LightProgram p;
        const auto problem = readProgramFile(p, path("no-such.dat").toStdString());
        QVERIFY(problem);
        // The reason is the system's error text for the missing path, with nothing added.
        QCOMPARE(QString::fromStdString(*problem), QStringLiteral("No such file or directory"));
    }

    void longerFilesReadLikeTheirFirst76Bytes_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("79, a device frame") << 79;
        QTest::newRow("100") << 100;
    }
    void longerFilesReadLikeTheirFirst76Bytes()
    {
        QFETCH(int, size);
        const auto image = buildProgramFileImage(workedExample());
        // Bytes after the 76th are ignored, whatever they hold (0x7f here).
        QByteArray bytes(reinterpret_cast<const char *>(image.data()), 76);
        bytes.append(QByteArray(size - 76, char(0x7f)));
        writeAll(path("long.dat"), bytes);
        LightProgram p;
        QVERIFY(!readProgramFile(p, path("long.dat").toStdString()));
        QCOMPARE(p.steps(), workedExample().steps());
    }

    void saveKeepsTheTailOfAnExistingFile()
    {
        const QString target = path("hundred.dat");
        // The old file is 100 bytes of 0x5a. The save overwrites the first 76 and leaves the last
        // 24 in place.
        writeAll(target, QByteArray(100, char(0x5a)));
        LightProgram p = workedExample();
        QVERIFY(!writeProgramFile(p, target.toStdString()));
        QVERIFY(p.modified());   // saved or not is the document's to say
        const QByteArray bytes = readAll(target);
        QCOMPARE(bytes.size(), 100);
        const auto image = buildProgramFileImage(p);
        QCOMPARE(bytes.left(76), QByteArray(reinterpret_cast<const char *>(image.data()), 76));
        QCOMPARE(bytes.mid(76), QByteArray(24, char(0x5a)));
    }

    void saveWritesExactly76Bytes()
    {
        LightProgram p;
        p.setModified(true);
        // With no file at the path, the save creates one holding exactly the image.
        QVERIFY(!writeProgramFile(p, path("new.dat").toStdString()));
        QCOMPARE(readAll(path("new.dat")).size(), 76);
        QVERIFY(p.modified());   // saved or not is the document's to say
        // No temporary files are left beside the target.
        QCOMPARE(QDir(m_dir.path()).entryList(QStringList{".*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
    }

    void failedSaveLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        // A writable file in a locked folder is written in place (see saveInPlace...).
        QTest::newRow("file not writable") << 0777 << 0444;
        QTest::newRow("neither writable") << 0555 << 0444;
    }
    void failedSaveLeavesTheOldFileWhole()
    {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        const QString folder = path("locked");
        QDir().mkpath(folder);
        const QString target = folder + "/old.dat";
        QFile::remove(target); // an earlier row may have left it read-only
        // m_dir is opened to 0755 below so the child's user can reach the folder. The modes then
        // lock the file, or both the folder and the file.
        writeAll(target, QByteArray(76, char(9)));
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode));
        ::chmod(QFile::encodeName(target).constData(), mode_t(fileMode));
        // The save runs as an ordinary user, since root would ignore these modes. It must return a
        // non-empty reason and leave modified set.
        const bool refused = asOrdinaryUser([&] {
            LightProgram p = workedExample();
            const auto problem = writeProgramFile(p, target.toStdString());
            return problem && !problem->empty() && p.modified();
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        // The folder mode is restored before any check, so a failed check cannot leave a folder
        // the temporary directory cannot clean up.
        QVERIFY(refused);
        // The old 76 bytes of 9 must be untouched, with no temporary file beside them.
        QCOMPARE(readAll(target), QByteArray(76, char(9)));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.dat"});
    }

    void saveIntoAMissingFolderFails()
    {
        LightProgram p = workedExample();
        // A folder that does not exist yields a reason and leaves modified set.
        const auto problem = writeProgramFile(p, path("nowhere/x.dat").toStdString());
        QVERIFY(problem);
        QVERIFY(p.modified());
    }

    void openingRefusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("kind");
        // A FIFO with a program waiting in it would be read as one; with nobody
        // at the other end, opening it would wait for a writer for good.
        QTest::newRow("FIFO holding a program") << "fifo with data" << "a FIFO";
        QTest::newRow("FIFO with nobody writing") << "fifo" << "a FIFO";
        QTest::newRow("link to a FIFO") << "link to fifo" << "a FIFO";
        QTest::newRow("folder") << "folder" << "a folder";
        QTest::newRow("device") << "device" << "a device";
        QTest::newRow("socket") << "socket" << "a socket";
    }
    void openingRefusesWhatIsNoRegularFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString target = dir.filePath("thing.dat");
        const QByteArray fifo = QFile::encodeName(dir.filePath("fifo"));
        int writer = -1;
        // The two plain FIFO rows use the FIFO itself as the target. The link row reaches it
        // through the relative link thing.dat.
        if (what.startsWith("fifo") || what == "link to fifo") {
            QCOMPARE(::mkfifo(fifo.constData(), 0644), 0);
            if (what == "link to fifo")
                QVERIFY(QFile::link("fifo", target));
            else
                target = dir.filePath("fifo");
            if (what == "fifo with data") {
                // Read and write ends at once, so neither this open nor a reader's waits.
                writer = ::open(fifo.constData(), O_RDWR | O_NONBLOCK);
                QVERIFY(writer >= 0);
                // The worked example's full image sits in the FIFO, so a reader that took it as a
                // file would load a valid program. The read must still be refused.
                const QByteArray program = imageBytes(workedExample());
                QCOMPARE(::write(writer, program.constData(), std::size_t(program.size())), ssize_t(program.size()));
            }
        } else if (what == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else if (what == "device") {
            // /dev/null replaces the target for the device row.
            target = "/dev/null";
        } else if (what == "socket") {
            if (!makeSocketFile(target))
                QSKIP("The temporary folder's path is too long for a socket");
        }
        // The placed colour makes the program differ from a blank one and sets modified, so the
        // checks below can see that a refused read changed neither.
        LightProgram p;
        p.placeColor(3, PaletteTile::forColor(LightColor::Green));
        const LightProgram before = p;
        // QFile::encodeName gives the native byte form of the path the reader takes.
        const auto problem = readProgramFile(p, QFile::encodeName(target).toStdString());
        // The writer end stays open until the read has returned.
        if (writer >= 0)
            ::close(writer);
        QVERIFY(problem);
        // The reason names the kind found at the end of any link, so the link row also reports a
        // FIFO.
        QCOMPARE(QString::fromStdString(*problem),
                 "The file is not a Kovra program: it is not a regular file (" + kind + ").");
        QCOMPARE(p.steps(), before.steps());
        QVERIFY(p.modified());
    }

    void aLinkToAProgramOpens()
    {
        QTemporaryDir dir;
        writeAll(dir.filePath("real.dat"), imageBytes(workedExample()));
        // Opening follows this relative link in the same folder and reads the real program.
        QVERIFY(QFile::link("real.dat", dir.filePath("link.dat")));
        LightProgram p;
        QVERIFY(!readProgramFile(p, QFile::encodeName(dir.filePath("link.dat")).toStdString()));
        QCOMPARE(p.steps(), workedExample().steps());
        QCOMPARE(p.sensors(), workedExample().sensors());
    }

    void longNamesSave_data()
    {
        QTest::addColumn<QString>("name");
        // Each name is its length before ".dat" plus 4: 234 + 4 = 238, 246 + 4 = 250, and 251 + 4
        // = 255.
        QTest::newRow("238 bytes") << QString(234, 'a') + ".dat";
        QTest::newRow("250 bytes") << QString(246, 'b') + ".dat";
        QTest::newRow("255 bytes, the most a name may hold") << QString(251, 'c') + ".dat";
        // Three bytes each in UTF-8: 240 bytes before the extension.
        const QString kana = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
        QString japanese;
        // The kana string has 46 characters, so two rounds give 92 and left(80) keeps 80. That is
        // 240 bytes in UTF-8, 244 with ".dat".
        while (japanese.size() < 80)
            japanese += kana;
        QTest::newRow("80 Japanese characters") << japanese.left(80) + ".dat";
    }
    void longNamesSave()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString target = dir.filePath(name);
        const std::string native = QFile::encodeName(target).toStdString();
        LightProgram p = workedExample();
        const auto problem = writeProgramFile(p, native);
        QVERIFY2(!problem, problem ? problem->c_str() : "");
        QVERIFY(p.modified());   // saved or not is the document's to say
        // The new file must hold exactly the image.
        QCOMPARE(readAll(target), imageBytes(p));

        // Saving again over the file keeps what follows the program.
        QFile tail(target);
        QVERIFY(tail.open(QIODevice::Append));
        // Four 0x33 bytes appended after the program must survive a second save, and only the one
        // name may remain in the folder.
        tail.write(QByteArray(4, char(0x33)));
        tail.close();
        p.setModified(true);
        QVERIFY(!writeProgramFile(p, native));
        QCOMPARE(readAll(target), imageBytes(p) + QByteArray(4, char(0x33)));
        QCOMPARE(entriesOf(dir.path()), QStringList{name});

        LightProgram read;
        QVERIFY(!readProgramFile(read, native));
        // Reading back through the same long native name gives the saved steps.
        QCOMPARE(read.steps(), p.steps());
    }

    void saveInPlaceWhenTheFolderRefuses_data()
    {
        QTest::addColumn<int>("oldSize");
        // The old size decides what is kept: bytes past 76 stay, while a 10-byte file grows to
        // exactly the 76-byte image.
        QTest::newRow("shorter than a program") << 10;
        QTest::newRow("a program") << 76;
        QTest::newRow("with bytes after the program") << 100;
    }
    void saveInPlaceWhenTheFolderRefuses()
    {
        QFETCH(int, oldSize);
        QTemporaryDir dir;
        const QString folder = dir.filePath("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + "/old.dat";
        writeAll(target, QByteArray(oldSize, char(0x5a)));
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(target).constData(), 0666);
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        // As an ordinary user, nothing new can be created in the 0555 folder. The writable 0666
        // file must still be overwritten in place.
        const bool saved = asOrdinaryUser([&] {
            const LightProgram p = workedExample();
            return !writeProgramFile(p, target.toStdString());
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY(saved);
        // qMax(0, oldSize - 76) gives 0 for the 10- and 76-byte rows and 24 for 100, the tail
        // expected after the image.
        QCOMPARE(readAll(target), imageBytes(workedExample()) + QByteArray(qMax(0, oldSize - 76), char(0x5a)));
        QCOMPARE(entriesOf(folder), QStringList{"old.dat"});
    }

    void aNewFileInALockedFolderFails()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("locked");
        QVERIFY(QDir().mkpath(folder));
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        const bool refused = asOrdinaryUser([&] {
            LightProgram p = workedExample();
            const auto problem = writeProgramFile(p, (folder + "/new.dat").toStdString());
            // The reason must be exactly the system's "Permission denied", and modified must stay
            // set.
            return problem == std::optional<std::string>("Permission denied") && p.modified();
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY(refused);
        // Nothing, not even a temporary file, may be left in the folder.
        QCOMPARE(entriesOf(folder), QStringList());
    }

    void saveThroughALinkWritesWhereItPoints_data()
    {
        QTest::addColumn<QString>("linkPath");   // in the temporary folder
        QTest::addColumn<QString>("linkTarget"); // as the link holds it; empty: the absolute path
        QTest::newRow("beside") << "link.dat" << "real.dat";
        QTest::newRow("from another folder") << "sub/link.dat" << "../real.dat";
        QTest::newRow("absolute") << "sub/link.dat" << "";
        QTest::newRow("link to a link") << "sub/second.dat" << "link.dat";
    }
    void saveThroughALinkWritesWhereItPoints()
    {
        QFETCH(QString, linkPath);
        QFETCH(QString, linkTarget);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("sub")));
        const QString real = dir.filePath("real.dat");
        writeAll(real, QByteArray(100, char(0x5a)));
        // An empty linkTarget stands for the absolute path of real.dat.
        if (linkTarget.isEmpty())
            linkTarget = real;
        // For the link-to-a-link row, sub/link.dat is made first, pointing at ../real.dat.
        // second.dat then names it relative to sub.
        if (linkPath == "sub/second.dat")
            QVERIFY(QFile::link("../real.dat", dir.filePath("sub/link.dat")));
        const QString link = dir.filePath(linkPath);
        QCOMPARE(::symlink(QFile::encodeName(linkTarget).constData(), QFile::encodeName(link).constData()), 0);

        LightProgram p = workedExample();
        QVERIFY(!writeProgramFile(p, QFile::encodeName(link).toStdString()));
        QVERIFY(p.modified());   // saved or not is the document's to say

        // The link must hold the same target text afterwards, showing the save wrote through it
        // rather than replacing it.
        char held[4096] = {};
        QVERIFY(::readlink(QFile::encodeName(link).constData(), held, sizeof held - 1) > 0);
        QCOMPARE(QFile::decodeName(held), linkTarget);
        // real.dat gets the 76-byte image, followed by its old last 24 bytes of 0x5a.
        QCOMPARE(readAll(real), imageBytes(p) + QByteArray(24, char(0x5a)));
        // In sorted order, the top folder holds real.dat and sub, plus link.dat when the link is
        // beside them. sub holds only the links its row made.
        QStringList top{"real.dat", "sub"};
        if (linkPath == "link.dat")
            top.prepend("link.dat");
        QCOMPARE(entriesOf(dir.path()), top);
        QStringList sub;
        if (linkPath.startsWith("sub/"))
            sub << "link.dat";
        if (linkPath == "sub/second.dat")
            sub << "second.dat";
        QCOMPARE(entriesOf(dir.filePath("sub")), sub);
    }

    // A link whose file is not there yet: the file is made where the link
    // points, and the link stays a link.
    void danglingLinkIsSavedThrough_data()
    {
        QTest::addColumn<QString>("linkPath");
        QTest::addColumn<QString>("linkTarget"); // empty: the absolute path of missing.dat
        QTest::newRow("beside") << "link.dat" << "missing.dat";
        QTest::newRow("from another folder") << "sub/link.dat" << "../missing.dat";
        QTest::newRow("absolute") << "sub/link.dat" << "";
        QTest::newRow("link to a dangling link") << "sub/second.dat" << "link.dat";
    }
    void danglingLinkIsSavedThrough()
    {
        QFETCH(QString, linkPath);
        QFETCH(QString, linkTarget);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("sub")));
        const QString missing = dir.filePath("missing.dat");
        // missing.dat does not exist when the save starts; an empty linkTarget stands for its
        // absolute path.
        if (linkTarget.isEmpty())
            linkTarget = missing;
        if (linkPath == "sub/second.dat")
            QVERIFY(QFile::link("../missing.dat", dir.filePath("sub/link.dat")));
        const QString link = dir.filePath(linkPath);
        QCOMPARE(::symlink(QFile::encodeName(linkTarget).constData(), QFile::encodeName(link).constData()), 0);

        LightProgram p = workedExample();
        const auto problem = writeProgramFile(p, QFile::encodeName(link).toStdString());
        QVERIFY2(!problem, problem ? problem->c_str() : "");
        QVERIFY(p.modified());   // saved or not is the document's to say
        // After the save, the link is still a link with the same target. missing.dat is now a
        // regular file, not a link, holding exactly the image.
        QVERIFY(QFileInfo(link).isSymLink());
        char held[4096] = {};
        QVERIFY(::readlink(QFile::encodeName(link).constData(), held, sizeof held - 1) > 0);
        QCOMPARE(QFile::decodeName(held), linkTarget);
        QVERIFY(!QFileInfo(missing).isSymLink());
        QCOMPARE(readAll(missing), imageBytes(p));
        LightProgram read;
        // Reading through the link reaches the new file.
        QVERIFY(!readProgramFile(read, QFile::encodeName(link).toStdString()));
        QCOMPARE(read.steps(), p.steps());
    }

    void linksInACircleAreRefused()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::link("b.dat", dir.filePath("a.dat")));
        QVERIFY(QFile::link("a.dat", dir.filePath("b.dat")));
        LightProgram p = workedExample();
        // a.dat and b.dat point at each other, so no file can be reached. The save must fail, keep
        // modified set, and leave both links as they were.
        const auto problem = writeProgramFile(p, QFile::encodeName(dir.filePath("a.dat")).toStdString());
        QVERIFY(problem);
        QVERIFY(p.modified());
        QVERIFY(QFileInfo(dir.filePath("a.dat")).isSymLink());
        QVERIFY(QFileInfo(dir.filePath("b.dat")).isSymLink());
    }

    // A name longer than the system takes is refused with the system's reason.
    void nameTooLongGivesTheReason()
    {
        QTemporaryDir dir;
        LightProgram p = workedExample();
        // 300 'n's plus ".dat" is 304 bytes, past the 255-byte name longNamesSave saves. The
        // reason is the system's text, and no file is created.
        const auto problem = writeProgramFile(p, QFile::encodeName(dir.filePath(QString(300, 'n') + ".dat")).toStdString());
        QVERIFY(problem);
        QCOMPARE(QString::fromStdString(*problem), QStringLiteral("File name too long"));
        QVERIFY(p.modified());
        QCOMPARE(entriesOf(dir.path()), QStringList());
    }

    // Saving over a file keeps who may read and write it: a program shared
    // with the class stays shared, a private one stays private.
    void saveKeepsTheFilesPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("private 0600") << 0600;
        QTest::newRow("group reads 0640") << 0640;
        QTest::newRow("everyone reads 0644") << 0644;
        QTest::newRow("group writes 0664") << 0664;
    }
    void saveKeepsTheFilesPermissions()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString target = dir.filePath("shared.dat");
        writeAll(target, QByteArray(76, char(0x5a)));
        // chmod sets the mode exactly, so the file starts with it whatever the umask.
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
        LightProgram p = workedExample();
        QVERIFY(!writeProgramFile(p, QFile::encodeName(target).toStdString()));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        // Masking with 07777 drops the file-type bits of st_mode, leaving the permission and
        // special bits.
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(readAll(target), imageBytes(p));
    }

    void saveRefusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        // A FIFO or a socket is refused with a reason naming its kind. A folder gives the system's
        // text "Is a directory".
        QTest::newRow("FIFO") << "fifo" << "Not a regular file (a FIFO).";
        QTest::newRow("socket") << "socket" << "Not a regular file (a socket).";
        QTest::newRow("folder") << "folder" << "Is a directory";
    }
    void saveRefusesWhatIsNoRegularFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString target = dir.filePath("thing.dat");
        const QByteArray native = QFile::encodeName(target);
        // Each row puts something that is not a regular file at the target name. A socket path too
        // long for sun_path skips the row.
        if (what == "fifo")
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        else if (what == "socket" && !makeSocketFile(target))
            QSKIP("The temporary folder's path is too long for a socket");
        else if (what == "folder")
            QVERIFY(QDir().mkpath(target));
        LightProgram p = workedExample();
        const auto problem = writeProgramFile(p, native.toStdString());
        QVERIFY(problem);
        QCOMPARE(QString::fromStdString(*problem), reason);
        QVERIFY(p.modified());
        // The target must still exist and must not be a regular file, and no other entry may
        // appear beside it.
        QVERIFY(QFileInfo::exists(target) && !QFileInfo(target).isFile());
        QCOMPARE(entriesOf(dir.path()), QStringList{"thing.dat"});
    }

};

QTEST_APPLESS_MAIN(TestProgramFile)
#include "tst_programfile.moc"
