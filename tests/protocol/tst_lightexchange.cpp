// SPDX-License-Identifier: GPL-3.0-or-later
// The light's protocol on a virtual clock: every case of exchange-cases.json
// (the same table the browser's core is tested with) run against the
// machine with a light that answers as the case says.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <map>

#include "casetable.h"
#include "model/deviceframe.h"
#include "model/lightprogram.h"
#include "protocol/lightexchange.h"

using namespace kovra::protocol;

namespace {

// Maps the table's reply names to the reply constants, which are dash-separated decimal bytes
// turned into real bytes by bytesOfReply.
const std::map<QString, std::string> kReplies = {
    {QStringLiteral("Ack"), reply::Ack},   {QStringLiteral("Nak"), reply::Nak},
    {QStringLiteral("Ack1"), reply::Ack1}, {QStringLiteral("Nak1"), reply::Nak1},
    {QStringLiteral("Ack2"), reply::Ack2}, {QStringLiteral("Nak2"), reply::Nak2},
};

// Maps each command's "run" name to the kind of exchange it starts; at() throws on an unknown
// name.
const std::map<QString, ExchangeKind> kKinds = {
    {QStringLiteral("probe"), ExchangeKind::Probe},         {QStringLiteral("start"), ExchangeKind::Start},
    {QStringLiteral("stop"), ExchangeKind::Stop},           {QStringLiteral("quietStop"), ExchangeKind::QuietStop},
    {QStringLiteral("transfer"), ExchangeKind::Transfer},   {QStringLiteral("plugIn"), ExchangeKind::PlugIn},
};

// Spells each outcome the way the case table does, so the comparison can be made as text.
QString outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Accepted: return QStringLiteral("accepted");
    case Outcome::Refused: return QStringLiteral("refused");
    case Outcome::NoAnswer: return QStringLiteral("noAnswer");
    case Outcome::Garbled: return QStringLiteral("garbled");
    case Outcome::ConnectionLost: return QStringLiteral("connectionLost");
    case Outcome::PortUnavailable: return QStringLiteral("portUnavailable");
    case Outcome::WriteFailed: return QStringLiteral("writeFailed");
    case Outcome::ReadFailed: return QStringLiteral("readFailed");
    }
    return {};
}

// "-4-7-255-248-5" back to its bytes.
Bytes bytesOfReply(const std::string &text)
{
    Bytes bytes;
    // The leading dash yields an empty first piece, which SkipEmptyParts drops; each remaining
    // piece is read as a decimal number and narrowed to a byte.
    for (const QString &part : QString::fromStdString(text).split(QLatin1Char('-'), Qt::SkipEmptyParts))
        bytes.push_back(static_cast<std::uint8_t>(part.toInt()));
    return bytes;
}

// A chunk on the line is either a named reply or an explicit list of bytes; when both keys are
// present the named reply wins.
Bytes chunkBytes(const QJsonObject &chunk)
{
    if (chunk.contains(QStringLiteral("reply")))
        return bytesOfReply(kReplies.at(chunk.value(QStringLiteral("reply")).toString()));
    Bytes bytes;
    for (const QJsonValue &b : chunk.value(QStringLiteral("bytes")).toArray())
        bytes.push_back(static_cast<std::uint8_t>(b.toInt()));
    return bytes;
}

// Names a written frame by comparing it with the Probe, Start and Stop frames; any other frame is
// the program being transferred.
QString frameName(const Bytes &frame)
{
    for (auto [name, command] : {std::pair{"Probe", Command::Probe}, {"Start", Command::Start}, {"Stop", Command::Stop}})
        if (frame == commandFrame(command))
            return QString::fromLatin1(name);
    return QStringLiteral("Program");
}

// One finished exchange: the request id, its result and the virtual time at which the machine
// reported it.
struct Verdict {
    int id;
    ExchangeResult result;
    Millis at;
};

// Runs one case to its end; what the port saw and what was decided.
struct CaseRun {
    // Each write as "Name@ms", for example "Start@0", in the order the machine asked for it.
    QStringList writes;
    std::vector<Verdict> verdicts;
    // Stays -1 unless the machine asks for the port to be closed.
    Millis closedAt = -1;
    int opens = 0;

    explicit CaseRun(const QJsonObject &c)
    {
        const QJsonObject light = c.value(QStringLiteral("light")).toObject();
        // Before onAt the light is off: writes are accepted but get no answer.
        const Millis onAt = light.value(QStringLiteral("onAt")).toInt(0);
        // An empty openFails lets opens succeed; "here" passes true to openFailed, and any other
        // text passes false.
        const QString openFails = light.value(QStringLiteral("openFails")).toString();
        const bool takesNoBytes = light.value(QStringLiteral("takesNoBytes")).toBool();
        // With openHangs the open is never answered at all, neither with success nor with failure.
        const bool openHangs = light.value(QStringLiteral("openHangs")).toBool();
        // With openTakes the open succeeds that many milliseconds after it was asked for, using
        // the openAnsweredAt schedule below.
        const std::optional<Millis> openTakes = light.contains(QStringLiteral("openTakes"))
            ? std::optional<Millis>(light.value(QStringLiteral("openTakes")).toInt())
            : std::nullopt;
        std::optional<Millis> openAnsweredAt;
        std::optional<Millis> lostAt, readErrorAt;
        if (light.contains(QStringLiteral("lostAt")))
            lostAt = light.value(QStringLiteral("lostAt")).toInt();
        if (light.contains(QStringLiteral("readErrorAt")))
            readErrorAt = light.value(QStringLiteral("readErrorAt")).toInt();

        // Bytes due on the line, keyed by virtual time; the multimap keeps chunks that share a
        // time in the order they were added.
        std::multimap<Millis, Bytes> arriving;
        for (const QJsonValue &v : light.value(QStringLiteral("line")).toArray())
            arriving.emplace(v.toObject().value(QStringLiteral("at")).toInt(), chunkBytes(v.toObject()));
        std::multimap<Millis, QJsonObject> commands;
        for (const QJsonValue &v : c.value(QStringLiteral("commands")).toArray())
            commands.emplace(v.toObject().value(QStringLiteral("at")).toInt(), v.toObject());
        // Counts the writes of each frame name, so the nth write of a frame gets the nth listed
        // answer.
        std::map<QString, int> heard;

        LightExchange machine;
        // A single ledger of owed answers is shared by every command in the case, as the
        // interruption test below relies on.
        auto ledger = std::make_shared<OwedAnswers>();
        int nextId = 1;
        Millis now = 0;

        // Drains the machine's outputs and answers each one as the port and light would; an
        // immediate opened() may queue more outputs, which the same loop then picks up.
        const auto carryOut = [&] {
            while (auto out = machine.poll()) {
                switch (out->kind) {
                case ExchangeOutput::Kind::Open:
                    ++opens;
                    if (openHangs)
                        break;
                    if (openTakes)
                        openAnsweredAt = now + *openTakes;
                    else if (openFails.isEmpty())
                        machine.opened(now);
                    else
                        machine.openFailed(openFails == QLatin1String("here"), "busy", now);
                    break;
                case ExchangeOutput::Kind::Write: {
                    const QString name = frameName(out->bytes);
                    writes << QStringLiteral("%1@%2").arg(name).arg(now);
                    if (takesNoBytes)
                        break;
                    // written() is reported before any answer is scheduled, so an answer is always
                    // timed after the write.
                    machine.written(now);
                    const QJsonArray answers = light.value(name).toArray();
                    const int n = heard[name]++;
                    if (now < onAt || answers.isEmpty())
                        break;
                    // Past the end of the list the last answer repeats; with two answers listed,
                    // the third write (n = 2) gets index 1.
                    const QJsonValue answer = answers.at(std::min<qsizetype>(n, answers.size() - 1));
                    for (const QJsonValue &chunk : answer.toArray())
                        arriving.emplace(now + chunk.toObject().value(QStringLiteral("after")).toInt(),
                                         chunkBytes(chunk.toObject()));
                    break;
                }
                case ExchangeOutput::Kind::Close:
                    closedAt = now;
                    break;
                case ExchangeOutput::Kind::Finished:
                    verdicts.push_back({out->id, out->result, now});
                    break;
                default:
                    break;
                }
            }
        };

        // Virtual time stops at 20 s even if events remain, so a case that never settles still
        // ends.
        constexpr Millis kEnd = 20000;
        while (now <= kEnd) {
            // The next instant is the earliest of the machine's wake time, the next chunk, the
            // next command and any scheduled open answer, line loss or read error; with none left
            // the run ends.
            std::optional<Millis> next = machine.wakeAt();
            const auto sooner = [&next](std::optional<Millis> t) {
                if (t && (!next || *t < *next))
                    next = t;
            };
            if (!arriving.empty())
                sooner(arriving.begin()->first);
            if (!commands.empty())
                sooner(commands.begin()->first);
            sooner(lostAt);
            sooner(readErrorAt);
            sooner(openAnsweredAt);
            if (!next)
                break;
            // Taking the maximum keeps the clock from running backwards when something is due at a
            // time already passed.
            now = std::max(now, *next);
            // Within one instant the order is fixed: the open answer, then arriving bytes, then
            // line loss, then read error, then new commands, then the tick; so bytes due at the
            // same moment as a loss are delivered first.
            if (openAnsweredAt && *openAnsweredAt <= now) {
                openAnsweredAt.reset();
                machine.opened(now);
                carryOut();
            }
            while (!arriving.empty() && arriving.begin()->first <= now) {
                machine.received(arriving.begin()->second, now);
                arriving.erase(arriving.begin());
                carryOut();
            }
            if (lostAt && *lostAt <= now) {
                machine.lineLost("gone", now);
                lostAt.reset();
            }
            if (readErrorAt && *readErrorAt <= now) {
                machine.readFailed("framing error", now);
                readErrorAt.reset();
            }
            carryOut();
            while (!commands.empty() && commands.begin()->first <= now) {
                const QJsonObject command = commands.begin()->second;
                commands.erase(commands.begin());
                // Ids start at 1 and rise by one per command in time order, which is what the id
                // check in cases() relies on.
                ExchangeRequest request{nextId++, kKinds.at(command.value(QStringLiteral("run")).toString()), {}};
                if (request.kind == ExchangeKind::Transfer) {
                    // A transfer always carries the device frame of an empty program; the cases
                    // check outcomes and timing, not content.
                    const auto frame = kovra::buildDeviceFrame(kovra::LightProgram());
                    request.programFrame.assign(frame.begin(), frame.end());
                }
                machine.run(request, ledger, now);
                carryOut();
            }
            // The machine is ticked once per instant, after every other event of that instant.
            machine.tick(now);
            carryOut();
        }
    }
};

// The user-facing English for a verdict: start and stop use runNotice, transfer uses
// transferStatus, and every other kind gives an empty string.
QString wordsFor(const QString &command, const ExchangeResult &result)
{
    if (command == QLatin1String("start") || command == QLatin1String("stop"))
        return QString::fromStdString(runNotice(command == QLatin1String("start"), result).english());
    if (command == QLatin1String("transfer"))
        return QString::fromStdString(transferStatus(result).english());
    return {};
}

} // namespace

class TestLightExchange final : public QObject {
    Q_OBJECT

private slots:
    void cases_data()
    {
        kovra::test::addCaseRows(QStringLiteral(KOVRA_EXCHANGE_CASES));
    }

    void cases()
    {
        QFETCH(QJsonObject, c);
        const CaseRun run(c);
        const QJsonArray commands = c.value(QStringLiteral("commands")).toArray();
        const QJsonArray expected = c.value(QStringLiteral("expect")).toArray();
        // Every expected verdict must be reported and no more; the ith verdict must carry id i +
        // 1, so verdicts have to arrive in the order the commands were given.
        QCOMPARE(run.verdicts.size(), std::size_t(expected.size()));
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QJsonObject want = expected.at(i).toObject();
            const Verdict &got = run.verdicts.at(std::size_t(i));
            QCOMPARE(got.id, int(i + 1));
            QCOMPARE(outcomeName(got.result.outcome), want.value(QStringLiteral("outcome")).toString());
            QCOMPARE(got.result.late, want.value(QStringLiteral("late")).toBool());
            // The answer delay is compared only for late answers.
            if (got.result.late)
                QCOMPARE(got.result.answeredAfterMs, want.value(QStringLiteral("after")).toInt());
            if (want.contains(QStringLiteral("detail")))
                QCOMPARE(QString::fromStdString(got.result.detail), want.value(QStringLiteral("detail")).toString());
            if (want.contains(QStringLiteral("words")))
                QCOMPARE(wordsFor(commands.at(i).toObject().value(QStringLiteral("run")).toString(), got.result),
                         want.value(QStringLiteral("words")).toString());
            if (want.contains(QStringLiteral("at")))
                QCOMPARE(got.at, Millis(want.value(QStringLiteral("at")).toInt()));
        }
        // The writes, opens and closing time are checked only when the case names them.
        if (c.contains(QStringLiteral("writes"))) {
            QStringList writes;
            for (const QJsonValue &w : c.value(QStringLiteral("writes")).toArray())
                writes << w.toString();
            QCOMPARE(run.writes, writes);
        }
        if (c.contains(QStringLiteral("opens")))
            QCOMPARE(run.opens, c.value(QStringLiteral("opens")).toInt());
        if (c.contains(QStringLiteral("closedAt")))
            QCOMPARE(run.closedAt, Millis(c.value(QStringLiteral("closedAt")).toInt()));
    }

    // The words of every verdict, as translators have them.
    void phrases_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("seconds");
        // Milliseconds round half up to tenths: 49 gives 0.0, 50 gives 0.1, 1249 gives 1.2 and
        // 1250 gives 1.3.
        QTest::newRow("0") << 0 << "0.0";
        QTest::newRow("49") << 49 << "0.0";
        QTest::newRow("50") << 50 << "0.1";
        QTest::newRow("1249") << 1249 << "1.2";
        QTest::newRow("1250") << 1250 << "1.3";
        QTest::newRow("2999") << 2999 << "3.0";
    }

    void phrases()
    {
        QFETCH(int, ms);
        QFETCH(QString, seconds);
        QCOMPARE(QString::fromStdString(tenthsOfSeconds(ms)), seconds);
        QCOMPARE(QString::fromStdString(tenthsOfSeconds(ms, ',')), QString(seconds).replace('.', ','));
        // The late-answer phrase keeps a %1 placeholder, and its first argument is marked literal.
        const Phrase late = lateAnswer(ms, ',');
        QCOMPARE(late.text, std::string("the light answered late, after %1 s"));
        QVERIFY(late.args.at(0).literal);
    }

    // A shell that ticks late (a busy thread, a background tab) gets the
    // verdicts it would have had on time.
    void aLateTickChangesNoVerdict()
    {
        LightExchange machine;
        machine.run({1, ExchangeKind::Start, {}}, std::make_shared<OwedAnswers>(), 0);
        machine.poll(); // Open
        machine.opened(0);
        machine.poll(); // Write
        machine.written(0);
        // After the write at 0, the machine's next wake-up is the end of the short window.
        QCOMPARE(machine.wakeAt(), std::optional<Millis>(LightExchange::kShortWindowMs));
        // No tick at the window's end: the answer at 1.3 s is late all the same.
        machine.received(bytesOfReply(reply::Ack1), 1300);
        std::optional<ExchangeOutput> finished;
        // Drains every output and keeps the last Finished one.
        while (auto o = machine.poll())
            if (o->kind == ExchangeOutput::Kind::Finished)
                finished = o;
        QVERIFY(finished);
        QVERIFY(finished->result.accepted());
        QVERIFY(finished->result.late);
        // The delay is measured from the write at 0, so an answer at 1300 gives 1300.
        QCOMPARE(finished->result.answeredAfterMs, 1300);
    }

    // A new exchange ends one under way, which is reported as interrupted.
    void runInterruptsTheExchangeUnderWay()
    {
        LightExchange machine;
        auto ledger = std::make_shared<OwedAnswers>();
        machine.run({1, ExchangeKind::Start, {}}, ledger, 0);
        machine.poll(); // Open
        machine.opened(0);
        machine.poll(); // Write
        // The Start's frame is reported written at 1, and the Stop arrives at 50 while the Start's
        // answer is still outstanding.
        machine.written(1);
        machine.run({2, ExchangeKind::Stop, {}}, ledger, 50);
        std::vector<ExchangeOutput> out;
        while (auto o = machine.poll())
            out.push_back(*o);
        // A new run first closes the port, then finishes request 1 as a lost connection, then asks
        // for a fresh open, in that order.
        QVERIFY(out.size() >= 3);
        QCOMPARE(out.at(0).kind, ExchangeOutput::Kind::Close);
        QCOMPARE(out.at(1).kind, ExchangeOutput::Kind::Finished);
        QCOMPARE(out.at(1).id, 1);
        QCOMPARE(out.at(1).result.outcome, Outcome::ConnectionLost);
        QCOMPARE(out.at(2).kind, ExchangeOutput::Kind::Open);
        // The interrupted Start's answer is owed: the Stop of its family waits.
        machine.opened(50);
        QVERIFY(!machine.poll().has_value());
        // The next wake-up is at 3050, which is 3000 ms after the reopen at 50.
        QCOMPARE(machine.wakeAt(), std::optional<Millis>(3050));
    }
};

QTEST_GUILESS_MAIN(TestLightExchange)
#include "tst_lightexchange.moc"
