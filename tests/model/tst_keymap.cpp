// SPDX-License-Identifier: GPL-3.0-or-later
// The key map's table (tests/editor/keymap.json), the same rows the browser's
// core runs: what each key means on each kind of control.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <string>

#include "model/keymap.h"

using namespace kovra;

namespace {

// Turns a table row into the stroke the key map looks up. An absent shift, ctrl or repeat field
// counts as false, since QJsonValue::toBool gives false for undefined.
KeyStroke strokeOf(const QJsonObject &row)
{
    return {row.value(QStringLiteral("key")).toString().toStdString(), row.value(QStringLiteral("shift")).toBool(),
            row.value(QStringLiteral("ctrl")).toBool(), row.value(QStringLiteral("repeat")).toBool()};
}

} // namespace

class TestKeyMap final : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QFile file(QStringLiteral(KOVRA_KEYMAP_TABLE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The rows sit under a top-level "rows" array. Requiring more than 100 stops a truncated
        // or misread table from passing with only a few rows.
        const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray();
        QVERIFY(rows.size() > 100);
        for (const QJsonValue &row : rows) {
            const QJsonObject r = row.toObject();
            std::string held;
            if (r.value(QStringLiteral("shift")).toBool())
                held += "shift+";
            if (r.value(QStringLiteral("ctrl")).toBool())
                held += "ctrl+";
            if (r.value(QStringLiteral("repeat")).toBool())
                held += "repeated ";
            // Row names join the control, the held modifiers and the key, so a failure points at
            // the exact table row.
            QTest::addRow("%s %s%s", qPrintable(r.value(QStringLiteral("control")).toString()), held.c_str(),
                          qPrintable(r.value(QStringLiteral("key")).toString()))
                << r;
        }
    }

    void rows()
    {
        QFETCH(QJsonObject, row);
        const std::string control = row.value(QStringLiteral("control")).toString().toStdString();
        const auto kind = ControlId::kindNamed(control);
        // A row's control is either a kind name or "window". Window rows go to forWindow; the rest
        // go to forControl with the parsed kind.
        QVERIFY2(kind || control == "window", control.c_str());
        const KeyStroke stroke = strokeOf(row);
        const KeyAction action = kind ? KeyMap::forControl(*kind, stroke) : KeyMap::forWindow(stroke);
        // The command, compared by its name, and the amount must both match the row.
        QCOMPARE(KeyMap::commandName(action.command), row.value(QStringLiteral("command")).toString().toStdString());
        QCOMPARE(action.amount, row.value(QStringLiteral("amount")).toInt());
    }

    // The names the table and the browser use stand for one thing each.
    void namesGoBothWays()
    {
        // Walks the enums by integer value from first to last, which relies on the values in
        // between being contiguous. Every name must parse back to the same value.
        for (int k = int(KeyCommand::None); k <= int(KeyCommand::ChangeToMaximum); ++k) {
            const std::string name = KeyMap::commandName(KeyCommand(k));
            QVERIFY(!name.empty());
            QCOMPARE(KeyMap::commandNamed(name), std::optional<KeyCommand>(KeyCommand(k)));
        }
        for (int k = int(ControlId::Kind::PaletteTile); k <= int(ControlId::Kind::Warning); ++k) {
            const std::string name = ControlId::kindName(ControlId::Kind(k));
            QVERIFY(!name.empty());
            QCOMPARE(ControlId::kindNamed(name), std::optional<ControlId::Kind>(ControlId::Kind(k)));
        }
        // "window" must not parse as a kind, because rows() relies on that to send window rows to
        // forWindow.
        QVERIFY(!KeyMap::commandNamed("jump"));
        QVERIFY(!ControlId::kindNamed("window"));
    }
};

QTEST_GUILESS_MAIN(TestKeyMap)
#include "tst_keymap.moc"
