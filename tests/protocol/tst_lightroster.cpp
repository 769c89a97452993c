// SPDX-License-Identifier: GPL-3.0-or-later
// Which attached port is the light: every case of roster-cases.json (the
// same table the browser's core is tested with) run against the roster.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "casetable.h"
#include "protocol/lightroster.h"

using kovra::protocol::LightRoster;

namespace {

// Reads a JSON array of port names in order; an entry that is not a string becomes an empty name.
std::vector<std::string> portsOf(const QJsonValue &value)
{
    std::vector<std::string> ports;
    for (const QJsonValue &port : value.toArray())
        ports.push_back(port.toString().toStdString());
    return ports;
}

// A missing port is shown as JSON null, as the table writes it.
QJsonValue portValue(const std::optional<std::string> &port)
{
    return port ? QJsonValue(QString::fromStdString(*port)) : QJsonValue(QJsonValue::Null);
}

// Keeps the roster's order, so expected lists have to give ports in the same order.
QJsonValue listValue(const std::vector<std::string> &ports)
{
    QJsonArray list;
    for (const std::string &port : ports)
        list.append(QString::fromStdString(port));
    return list;
}

// What the roster says now, under the names the table uses.
QJsonObject stateOf(const LightRoster &roster)
{
    // Each of the six keys matches one roster query, and a step's expect may name any subset of
    // them.
    return {{QStringLiteral("light"), portValue(roster.light())},
            {QStringLiteral("commandPort"), portValue(roster.commandPort())},
            {QStringLiteral("toProbe"), listValue(roster.toProbe())},
            {QStringLiteral("answering"), listValue(roster.answering())},
            {QStringLiteral("ports"), listValue(roster.ports())},
            {QStringLiteral("allLights"), roster.allLightsOffered()}};
}

} // namespace

class TestLightRoster final : public QObject {
    Q_OBJECT

private slots:
    void cases_data()
    {
        kovra::test::addCaseRows(QStringLiteral(KOVRA_ROSTER_CASES));
    }

    void cases()
    {
        QFETCH(QJsonObject, c);
        // Each case starts from an empty roster and changes it only through its steps.
        LightRoster roster;
        int stepNumber = 0;
        for (const QJsonValue &value : c.value(QStringLiteral("steps")).toArray()) {
            const QJsonObject step = value.toObject();
            // Failure messages name the step counting from 1.
            const QByteArray where = "step " + QByteArray::number(++stepNumber);
            // A step is dispatched by the first of these keys it contains, in the order list, add,
            // remove, probed, holdOffRetries; any other step must be a non-empty expect object.
            if (step.contains(QStringLiteral("list"))) {
                // A missing whileNoneAnswers key passes an empty string, and the returned change
                // flag is checked only when the step gives "changed".
                const bool changed = roster.list(portsOf(step.value(QStringLiteral("list"))),
                                                 step.value(QStringLiteral("whileNoneAnswers")).toString().toStdString());
                if (step.contains(QStringLiteral("changed")))
                    QVERIFY2(changed == step.value(QStringLiteral("changed")).toBool(), where);
            } else if (step.contains(QStringLiteral("add"))) {
                const bool added = roster.add(step.value(QStringLiteral("add")).toString().toStdString());
                if (step.contains(QStringLiteral("added")))
                    QVERIFY2(added == step.value(QStringLiteral("added")).toBool(), where);
            } else if (step.contains(QStringLiteral("remove"))) {
                roster.remove(step.value(QStringLiteral("remove")).toString().toStdString());
            } else if (step.contains(QStringLiteral("probed"))) {
                // A missing answered key counts as false, so that probe is reported as unanswered.
                roster.probed(step.value(QStringLiteral("probed")).toString().toStdString(),
                              step.value(QStringLiteral("answered")).toBool());
            } else if (step.contains(QStringLiteral("holdOffRetries"))) {
                roster.holdOffRetries();
            } else {
                const QJsonObject want = step.value(QStringLiteral("expect")).toObject();
                QVERIFY2(!want.isEmpty(), where);
                const QJsonObject got = stateOf(roster);
                // On a mismatch the message shows the key and the roster's actual value as compact
                // JSON, so a failing step shows what was really there.
                for (auto it = want.begin(); it != want.end(); ++it)
                    QVERIFY2(got.value(it.key()) == it.value(),
                             where + " " + it.key().toUtf8() + ": "
                                 + QJsonDocument(QJsonObject{{it.key(), got.value(it.key())}}).toJson(QJsonDocument::Compact));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestLightRoster)
#include "tst_lightroster.moc"
