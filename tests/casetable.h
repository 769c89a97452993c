// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table of cases kept as data in tests/ (its "cases" array, each case
// with a "name"), which the browser's tests read too: one data row a case.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace kovra::test {

inline QJsonArray casesIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("cases")).toArray();
}

// The data rows of a test slot: column "c" holds each case; no case is a failure.
inline void addCaseRows(const QString &path)
{
    QTest::addColumn<QJsonObject>("c");
    const QJsonArray cases = casesIn(path);
    QVERIFY2(!cases.isEmpty(), qPrintable(QStringLiteral("no cases in ") + path));
    for (const QJsonValue &c : cases)
        QTest::newRow(qPrintable(c.toObject().value(QStringLiteral("name")).toString())) << c.toObject();
}

} // namespace kovra::test
