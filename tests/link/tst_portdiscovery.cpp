// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "link/devicerecords.h"
#include "link/emulatorregistry.h"
#include "link/fixedportdiscovery.h"
#include "link/portdiscovery.h"
#include "link/usbserialpresence.h"

using namespace kovra;

using Records = QList<SerialDeviceRecord>;
// Registering the list type lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Records)

namespace {
// A one-character string holding U+0000; every row built from windowsDeviceRecord expects the
// chosen port to end with it, while Unix paths get none.
const QString nul(QChar(0));
}

class TestPortDiscovery final : public QObject {
    Q_OBJECT

private slots:
    // Each row is a device list and the port selectDevicePort must pick from it, where an empty
    // port means that no device qualifies.
    void selection_data()
    {
        QTest::addColumn<Records>("devices");
        QTest::addColumn<QString>("port");
        QTest::newRow("nothing") << Records{} << "";
        QTest::newRow("Linux adapter")
            << Records{unixDeviceRecord("Prolific Technology Inc.", "USB-Serial Controller", 0x067b, "/dev/ttyUSB0")}
            << "/dev/ttyUSB0";
        // A Unix record with no maker, no product and no vendor id is never chosen, even though it
        // is a serial port.
        QTest::newRow("Linux serial without maker")
            << Records{unixDeviceRecord("", "", std::nullopt, "/dev/ttyS0")} << "";
        // No maker text, but the same vendor id as the first row: the id alone is enough to choose
        // the device.
        QTest::newRow("vendor id only")
            << Records{unixDeviceRecord("", "USB-Serial Controller D", 0x067b, "/dev/ttyUSB1")} << "/dev/ttyUSB1";
        // Same product text as the first row but a different vendor id and no maker: nothing is
        // chosen, so the product text alone does not decide.
        QTest::newRow("other vendor without maker")
            << Records{unixDeviceRecord("", "USB-Serial Controller", 0x0403, "/dev/ttyUSB1")} << "";
        QTest::newRow("Windows adapter")
            << Records{windowsDeviceRecord("\\Device\\ProlificSerial0", "COM3")} << QString("COM3" + nul);
        QTest::newRow("Windows two-digit port")
            << Records{windowsDeviceRecord("\\Device\\ProlificSerial0", "COM12")} << QString("COM12" + nul);
        // Spaces around the port text are trimmed before the NUL is added.
        QTest::newRow("spaces around the port")
            << Records{windowsDeviceRecord("\\Device\\ProlificSerial0", "  COM4  ")} << QString("COM4" + nul);
        // Three records, two of which qualify: the last match in the list wins, not the first.
        QTest::newRow("two matches, the later wins")
            << Records{windowsDeviceRecord("\\Device\\ProlificSerial0", "COM3"),
                       windowsDeviceRecord("\\Device\\Serial0", "COM1"),
                       windowsDeviceRecord("\\Device\\ProlificSerial1", "COM7")}
            << QString("COM7" + nul);
        // The name match is case-sensitive, as the countOccurrences rows also show.
        QTest::newRow("lower-case prolific does not match")
            << Records{windowsDeviceRecord("\\Device\\prolificSerial0", "COM3")} << "";
        // A matching record with empty port text is passed over, and the earlier match stays
        // chosen.
        QTest::newRow("empty port text is skipped")
            << Records{windowsDeviceRecord("\\Device\\ProlificSerial0", "COM3"),
                       windowsDeviceRecord("\\Device\\ProlificSerial1", "")}
            << QString("COM3" + nul);
        // A plain two-field record whose port is a path: it is chosen by its name alone, and no
        // NUL is added.
        QTest::newRow("emulator link")
            << Records{{"Prolific Kovra light emulator (pid 12)", "/dev/pts/4"}} << "/dev/pts/4";
    }

    // Each row is checked twice, once on the raw list and once on what FixedPortDiscovery hands
    // back, so that class must return the list unchanged.
    void selection()
    {
        QFETCH(Records, devices);
        QFETCH(QString, port);
        QCOMPARE(selectDevicePort(devices), port);
        FixedPortDiscovery fixed(devices);
        QCOMPARE(selectDevicePort(fixed.serialDevices()), port);
    }

    // Matches are counted without overlap and case-sensitively: "aaaa" holds "aa" twice and "aaa"
    // only once.
    void countOccurrences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << "Prolific" << 0;
        // A text of only spaces counts zero occurrences of a single space.
        QTest::newRow("only spaces") << "   " << " " << 0;
        QTest::newRow("once") << "\\Device\\ProlificSerial0" << "Prolific" << 1;
        QTest::newRow("case differs") << "PROLIFIC" << "Prolific" << 0;
        QTest::newRow("non-overlapping") << "aaaa" << "aa" << 2;
        QTest::newRow("non-overlapping odd") << "aaa" << "aa" << 1;
    }

    void countOccurrences()
    {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(int, count);
        QCOMPARE(kovra::countOccurrences(text, part), count);
    }

    void displayNameDropsNul()
    {
        // The display form drops the trailing NUL that selection adds to Windows ports.
        QCOMPARE(displayPortName(QString("COM3" + nul)), QStringLiteral("COM3"));
    }

    // Registering creates the registry folder, puts a symbolic link to the target inside it, and
    // lists the entry back with its name and target. Unregistering by link path empties the list
    // again.
    void registryCreatesPrivateFolderAndLink()
    {
        QTemporaryDir runtime;
        QFile target(runtime.filePath("pty"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        const EmulatorRegistry registry(runtime.filePath("kovra"));
        QString error;
        const QString link = registry.registerEmulator("Prolific test light", target.fileName(), &error);
        QVERIFY2(!link.isEmpty(), qPrintable(error));
        struct stat folder {};
        QCOMPARE(::stat(QFile::encodeName(registry.folder()).constData(), &folder), 0);
        // Masking with 0777 keeps only the permission bits: the folder must be open to its owner
        // alone.
        QCOMPARE(folder.st_mode & 0777, 0700u);
        QVERIFY(QFileInfo(link).isSymLink());
        const Records found = registry.emulators();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].deviceName, QStringLiteral("Prolific test light"));
        QCOMPARE(found[0].portText, target.fileName());
        EmulatorRegistry::unregisterEmulator(link);
        QVERIFY(registry.emulators().isEmpty());
    }

    // All three registrations succeed, but emulators() lists only the one whose target exists and
    // whose process id is alive.
    void registryIgnoresDanglingAndDeadLinks()
    {
        QTemporaryDir runtime;
        const EmulatorRegistry registry(runtime.filePath("kovra"));
        QFile target(runtime.filePath("pty"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        QString error;
        // The link target is never created, so this entry dangles and is left out.
        QVERIFY(!registry.registerEmulator("Prolific gone", runtime.filePath("no-such-pty"), &error).isEmpty());
        // No process has this id (above the kernel's limit).
        QVERIFY(!registry.registerEmulator(EmulatorRegistry::emulatorDeviceName(99999999), target.fileName(), &error)
                     .isEmpty());
        // The test process's own id is surely alive and its target exists, so this is the one
        // entry listed.
        QVERIFY(!registry.registerEmulator(EmulatorRegistry::emulatorDeviceName(QCoreApplication::applicationPid()),
                                           target.fileName(), &error)
                     .isEmpty());
        const Records found = registry.emulators();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].deviceName, EmulatorRegistry::emulatorDeviceName(QCoreApplication::applicationPid()));
    }

    void registryWithoutFolderIsEmpty()
    {
        QTemporaryDir runtime;
        // The folder was never created, so listing finds nothing rather than failing.
        QVERIFY(EmulatorRegistry(runtime.filePath("kovra")).emulators().isEmpty());
    }
    // The kernel's tree decides whether the tty walk is needed at all.
    void usbSerialPresence_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("mayBePresent");
        // A root with no bus folder at all gives no answer either way, so the device walk must
        // still run (true).
        QTest::newRow("no sysfs: cannot tell") << QStringList{} << QStringList{} << true;
        // A bus tree without a usb-serial folder means no such driver is present: no adapter.
        QTest::newRow("no usb-serial driver loaded") << QStringList{"bus/pci"} << QStringList{} << false;
        QTest::newRow("driver loaded, nothing attached")
            << QStringList{"bus/usb-serial/devices"} << QStringList{} << false;
        QTest::newRow("an adapter attached")
            << QStringList{"bus/usb-serial/devices"} << QStringList{"bus/usb-serial/devices/ttyUSB0"} << true;
    }
    // Each row builds a fake kernel tree under a temporary root, with folders made by mkpath and
    // empty files standing for attached devices, then asks whether an adapter may be present.
    void usbSerialPresence()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(bool, mayBePresent);
        QTemporaryDir sys;
        QVERIFY(sys.isValid());
        for (const QString &folder : folders)
            QVERIFY(QDir(sys.path()).mkpath(folder));
        for (const QString &file : files) {
            // The QFile is closed when it goes out of scope at the end of each loop pass, which
            // leaves an empty file behind.
            QFile entry(sys.filePath(file));
            QVERIFY(entry.open(QIODevice::WriteOnly));
        }
        QCOMPARE(usbSerialAdapterMayBePresent(sys.path()), mayBePresent);
    }
};

QTEST_GUILESS_MAIN(TestPortDiscovery)
#include "tst_portdiscovery.moc"
