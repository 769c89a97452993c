// SPDX-License-Identifier: GPL-3.0-or-later
// The light's commands taking turns: every case of command-cases.json (the
// same table the browser's core is tested with) run against CommandTurns.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <map>

#include "casetable.h"
#include "protocol/commandturns.h"

using kovra::protocol::CommandTurns;
using kovra::protocol::LightCommand;

namespace {

// Maps the command names used in the case table to commands; lookups use at(), which throws on a
// name the table should not contain.
const std::map<QString, LightCommand> kCommands = {
    {QStringLiteral("check"), LightCommand::Check},
    {QStringLiteral("transfer"), LightCommand::Transfer},
    {QStringLiteral("transferToAll"), LightCommand::TransferToAll},
    {QStringLiteral("start"), LightCommand::Start},
    {QStringLiteral("stop"), LightCommand::Stop},
};

// Turns a command back into its table name, or into JSON null when there is none, because an empty
// optional compares unequal to every value.
QJsonValue nameOf(std::optional<LightCommand> command)
{
    for (const auto &[name, value] : kCommands) {
        if (command == value)
            return name;
    }
    return QJsonValue(QJsonValue::Null);
}

} // namespace

class TestCommandTurns final : public QObject {
    Q_OBJECT

private slots:
    void cases_data()
    {
        // One data row per case in the table file named by the build macro; each row is fetched
        // below as the object c.
        kovra::test::addCaseRows(QStringLiteral(KOVRA_COMMAND_CASES));
    }

    void cases()
    {
        QFETCH(QJsonObject, c);
        CommandTurns turns;
        // Every case starts from a fresh CommandTurns, so no state carries over between cases.
        int stepNumber = 0;
        for (const QJsonValue &value : c.value(QStringLiteral("steps")).toArray()) {
            const QJsonObject step = value.toObject();
            // Failure messages name the step counting from 1, matching the order of the steps
            // array.
            const QByteArray where = "step " + QByteArray::number(++stepNumber);
            // A step is dispatched by the first of these keys it contains, in the order give,
            // next, ended, clear; any other step must be a non-empty expect object.
            if (step.contains(QStringLiteral("give"))) {
                const bool taken = turns.give(kCommands.at(step.value(QStringLiteral("give")).toString()));
                // The result of give is checked only when the step states what it should be.
                if (step.contains(QStringLiteral("taken")))
                    QVERIFY2(taken == step.value(QStringLiteral("taken")).toBool(), where);
            } else if (step.contains(QStringLiteral("next"))) {
                QVERIFY2(nameOf(turns.next()) == step.value(QStringLiteral("next")), where);
            } else if (step.contains(QStringLiteral("ended"))) {
                turns.ended();
            } else if (step.contains(QStringLiteral("clear"))) {
                turns.clear();
            } else {
                const QJsonObject want = step.value(QStringLiteral("expect")).toObject();
                QVERIFY2(!want.isEmpty(), where);
                // The expect object may list any subset of running (a name or null), waiting (a
                // count) and idle; only the keys it lists are compared.
                const QJsonObject got{{QStringLiteral("running"), nameOf(turns.running())},
                                      {QStringLiteral("waiting"), int(turns.waiting())},
                                      {QStringLiteral("idle"), turns.idle()}};
                for (auto it = want.begin(); it != want.end(); ++it)
                    QVERIFY2(got.value(it.key()) == it.value(), where + " " + it.key().toUtf8());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandTurns)
#include "tst_commandturns.moc"
