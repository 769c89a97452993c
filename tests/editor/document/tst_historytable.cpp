// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history's table (tests/history/gestures.json), the same rows the
// browser's document runs: steps kept, the name undo shows, and the way back.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "editor/document/programdocument.h"
#include "jsonedit.h"
#include "model/programfile.h"

using namespace kovra;

namespace {

// A row's gesture is an edit by its declared name, with its arguments.
void perform(ProgramDocument &doc, const QJsonObject &g)
{
    // editFromJson gives an empty optional for an op it does not know. QFAIL then records the
    // failure and returns from perform before apply could dereference it.
    const std::optional<ProgramEdit> edit = test::editFromJson(g);
    if (!edit)
        QFAIL(qPrintable(QStringLiteral("unknown edit ") + g.value(QStringLiteral("op")).toString()));
    doc.apply(*edit);
}

// Serialises the program to its file image and copies those bytes into a QByteArray, so two
// programs can be compared byte for byte with QCOMPARE.
QByteArray fileBytes(const LightProgram &program)
{
    const ProgramFileImage image = buildProgramFileImage(program);
    return QByteArray(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
}

} // namespace

class TestHistoryTable final : public QObject {
    Q_OBJECT

private slots:
    // Every entry of the JSON table's "rows" array becomes one data row, named by its "name"
    // field. The isEmpty check keeps a missing or misread table from passing with zero rows.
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
        // The history reads time from this lambda instead of the wall clock, so the table decides
        // how far apart gestures fall. now is declared before doc, so it outlives the history that
        // holds the reference.
        doc.history().setClock([&now] { return now; });
        // Taken before any gesture: the bytes that undoing every step must bring back.
        const QByteArray empty = fileBytes(doc.program());
        for (const QJsonValue &g : row.value(QStringLiteral("gestures")).toArray()) {
            // Each gesture moves the clock on by its "after" value, or by 5000 when the row gives
            // none. Two gestures without "after" therefore run at 6000 and 11000.
            now += g.toObject().value(QStringLiteral("after")).toInt(5000);
            perform(doc, g.toObject());
        }
        // Gestures the history merges count once, so "steps" can be lower than the number of
        // gestures.
        QCOMPARE(doc.history().count(), row.value(QStringLiteral("steps")).toInt());
        QCOMPARE(doc.history().undoText(), row.value(QStringLiteral("undo")).toString());
        // Undoes until nothing is left, so every step the row created has to be reversible.
        while (doc.history().canUndo())
            doc.history().undo();
        QCOMPARE(fileBytes(doc.program()), empty);
    }
};

QTEST_GUILESS_MAIN(TestHistoryTable)
#include "tst_historytable.moc"
