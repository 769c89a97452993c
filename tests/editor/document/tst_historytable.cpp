// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history's table (tests/history/gestures.json), the same rows the
// browser's document runs: steps kept, the name undo shows, and the way back.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "editor/document/programdocument.h"
#include "model/programfile.h"

using namespace kovra;

namespace {

PaletteTile tileOf(const QJsonObject &g)
{
    return PaletteTile::fromKey(g.value(QStringLiteral("tile")).toString().toStdString()).value_or(PaletteTile::led(0));
}

void perform(ProgramDocument &doc, const QJsonObject &g)
{
    const QString op = g.value(QStringLiteral("op")).toString();
    const int index = g.value(QStringLiteral("index")).toInt();
    const int value = g.value(QStringLiteral("value")).toInt();
    const bool on = g.value(QStringLiteral("on")).toBool();
    if (op == QLatin1String("placeColor"))
        doc.placeColor(index, tileOf(g));
    else if (op == QLatin1String("placeMarker"))
        doc.placeMarker(index, tileOf(g));
    else if (op == QLatin1String("placeSensorTile"))
        doc.placeSensorTile(index, tileOf(g));
    else if (op == QLatin1String("pressStep"))
        doc.pressStep(index);
    else if (op == QLatin1String("clearStep"))
        doc.clearStep(index);
    else if (op == QLatin1String("insertColumn"))
        doc.insertColumn(index);
    else if (op == QLatin1String("deleteColumn"))
        doc.deleteColumn(index);
    else if (op == QLatin1String("setTimeCode"))
        doc.setTimeCode(index, value);
    else if (op == QLatin1String("clearSensorPair"))
        doc.clearSensorPair(index);
    else if (op == QLatin1String("setLightThreshold"))
        doc.setLightThreshold(value);
    else if (op == QLatin1String("setSoundThreshold"))
        doc.setSoundThreshold(value);
    else if (op == QLatin1String("clickSound"))
        doc.clickSound(on);
    else if (op == QLatin1String("clickInfrared"))
        doc.clickInfrared(on);
    else if (op == QLatin1String("toggleSoundPanel"))
        doc.toggleSoundPanel();
    else if (op == QLatin1String("toggleInfraredPanel"))
        doc.toggleInfraredPanel();
    else if (op == QLatin1String("resetProgram"))
        doc.resetProgram();
    else
        QFAIL(qPrintable(QStringLiteral("unknown operation ") + op));
}

QByteArray fileBytes(const LightProgram &program)
{
    const ProgramFileImage image = buildProgramFileImage(program);
    return QByteArray(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
}

} // namespace

class TestHistoryTable final : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QFile file(QStringLiteral(KOVRA_HISTORY_GESTURES));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray();
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &row : rows)
            QTest::newRow(qPrintable(row.toObject().value(QStringLiteral("name")).toString())) << row.toObject();
    }

    void rows()
    {
        QFETCH(QJsonObject, row);
        ProgramDocument doc;
        qint64 now = 1000;
        doc.history().setClock([&now] { return now; });
        const QByteArray empty = fileBytes(doc.program());
        for (const QJsonValue &g : row.value(QStringLiteral("gestures")).toArray()) {
            now += g.toObject().value(QStringLiteral("after")).toInt(5000);
            perform(doc, g.toObject());
        }
        QCOMPARE(doc.history().count(), row.value(QStringLiteral("steps")).toInt());
        QCOMPARE(doc.history().undoText(), row.value(QStringLiteral("undo")).toString());
        while (doc.history().canUndo())
            doc.history().undo();
        QCOMPARE(fileBytes(doc.program()), empty);
    }
};

QTEST_GUILESS_MAIN(TestHistoryTable)
#include "tst_historytable.moc"
