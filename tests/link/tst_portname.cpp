// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "link/devicemonitor.h"
#include "link/portname.h"

using namespace kovra;

class TestPortName final : public QObject {
    Q_OBJECT

private slots:
    // COM names are upper-cased. With a trailing colon, one-digit names keep it, but two-digit
    // names get the device prefix (the C++ literal "\\\\.\\" is the four characters \\.\). Paths
    // and other names pass unchanged.
    void nameRule_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("opened");
        const QString nul(QChar(0));
        QTest::newRow("COM3") << "COM3" << "COM3";
        QTest::newRow("com3 upper-cased") << "com3" << "COM3";
        QTest::newRow("COM3: five characters keeps colon") << "COM3:" << "COM3:";
        QTest::newRow("COM9: keeps colon") << "COM9:" << "COM9:";
        QTest::newRow("COM12 five characters") << "COM12" << "COM12";
        QTest::newRow("COM12: device form") << "COM12:" << "\\\\.\\COM12";
        QTest::newRow("COM10: device form") << "COM10:" << "\\\\.\\COM10";
        QTest::newRow("com10: device form") << "com10:" << "\\\\.\\COM10";
        // A stored name ends in NUL; the NUL is dropped for opening.
        QTest::newRow("stored COM3 with NUL") << QString("COM3" + nul) << "COM3";
        // NUL followed by the start-up colon yields the prefixed form even for a one-digit port.
        QTest::newRow("stored COM3 with NUL and start-up colon") << QString("COM3" + nul + ":") << "\\\\.\\COM3";
        // A two-digit stored name gets the prefix from the NUL alone, with no colon.
        QTest::newRow("stored COM12 with NUL") << QString("COM12" + nul) << "\\\\.\\COM12";
        QTest::newRow("Linux path as is") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
        QTest::newRow("lower-case path as is") << "/dev/pts/com7" << "/dev/pts/com7";
        QTest::newRow("bare Linux name as is") << "ttyUSB0" << "ttyUSB0";
    }

    void nameRule()
    {
        QFETCH(QString, given);
        QFETCH(QString, opened);
        QCOMPARE(portNameToOpen(given), opened);
    }

    void ruleKeepsNulForTheMessage()
    {
        const QString stored = QStringLiteral("COM4") + QChar(0);
        // applyPortNameRule hands back the stored text with its NUL intact, unlike portNameToOpen,
        // which drops it.
        QCOMPARE(applyPortNameRule(stored), stored);
    }

    void startupNameTakesColonOnlyInComForm_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("probed");
        const QString nul(QChar(0));
        // startupPortName appends a colon after the NUL of a COM name; a path comes back as it
        // was.
        QTest::newRow("COM name") << QString("COM3" + nul) << QString("COM3" + nul + ":");
        QTest::newRow("path") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
    }

    void startupNameTakesColonOnlyInComForm()
    {
        QFETCH(QString, found);
        QFETCH(QString, probed);
        QCOMPARE(DeviceMonitor::startupPortName(found), probed);
    }
};

QTEST_GUILESS_MAIN(TestPortName)
#include "tst_portname.moc"
