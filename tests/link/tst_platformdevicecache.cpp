// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's device list is taken again only after the device folder changed.
#include <QtTest>

#include "link/platformdevicecache.h"

using namespace kovra;
using namespace std::chrono_literals;

class TestPlatformDeviceCache final : public QObject {
    Q_OBJECT

private slots:
    // The lister counts its own calls and puts the count into portText, so the text tells which
    // listing the cache handed back: "1" before the folder changes and "2" after. Repeated calls
    // without a change must not list again.
    void listsAgainOnlyAfterAChange()
    {
        QTemporaryDir dev;
        int listings = 0;
        PlatformDeviceCache cache(
            [&] {
                ++listings;
                return QList<SerialDeviceRecord>{{QStringLiteral("Prolific"), QString::number(listings)}};
            },
            {dev.path()}, 0ms);
        QCOMPARE(cache.devices().first().portText, QStringLiteral("1"));
        QCOMPARE(cache.devices().first().portText, QStringLiteral("1"));
        QCOMPARE(listings, 1);

        QFile node(dev.filePath(QStringLiteral("ttyUSB0")));
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
        // QTRY_COMPARE keeps running the event loop until the cache has taken in the new file,
        // after which one more listing happens and the next call reuses it.
        QTRY_COMPARE(cache.devices().first().portText, QStringLiteral("2"));
        QCOMPARE(cache.devices().first().portText, QStringLiteral("2"));
    }

    void keepsListingWhileADeviceSettles()
    {
        int listings = 0;
        // With a span of 1h, the first two calls list once, but after invalidate() both following
        // calls list again, so the count goes from 1 to 3.
        PlatformDeviceCache cache([&] { ++listings; return QList<SerialDeviceRecord>{}; },
                                  {QDir::tempPath()}, 1h);
        cache.devices();
        cache.devices();
        QCOMPARE(listings, 1);
        cache.invalidate();
        cache.devices();
        cache.devices();
        QCOMPARE(listings, 3);
    }

    void withoutAWatchNothingIsKept()
    {
        int listings = 0;
        // A folder that does not exist cannot be watched, so each call lists anew: two calls give
        // two listings.
        PlatformDeviceCache cache([&] { ++listings; return QList<SerialDeviceRecord>{}; },
                                  {QStringLiteral("/no/such/folder")}, 0ms);
        cache.devices();
        cache.devices();
        QCOMPARE(listings, 2);
    }
};

QTEST_GUILESS_MAIN(TestPlatformDeviceCache)
#include "tst_platformdevicecache.moc"
