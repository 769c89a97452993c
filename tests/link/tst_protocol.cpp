// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "../bytes.h"
#include "link/deviceprotocol.h"
#include "link/linkoutcome.h"
#include "protocol/owedanswers.h"
#include "protocol/replyreader.h"
#include "link/portsettings.h"
#include "link/serialport.h"

using namespace kovra;

// Registering both types lets them serve as QTest data columns.
Q_DECLARE_METATYPE(kovra::Command)
Q_DECLARE_METATYPE(kovra::LinkOutcome)

using kovra::test::bytes;

class TestProtocol final : public QObject {
    Q_OBJECT

private slots:
    void commandFrames_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QByteArray>("frame");
        // In every command frame the third byte is 255, the fourth is 255 minus the second (65 +
        // 190 = 255), and the last is the first plus one.
        QTest::newRow("Probe") << Command::Probe << bytes({8, 65, 255, 190, 9});
        QTest::newRow("Start") << Command::Start << bytes({4, 100, 255, 155, 5});
        QTest::newRow("Stop") << Command::Stop << bytes({4, 101, 255, 154, 5});
    }

    void commandFrames()
    {
        QFETCH(Command, command);
        QFETCH(QByteArray, frame);
        QCOMPARE(kovra::commandFrame(command), frame);
    }

    // replyText writes each byte as a dash and its decimal value, so an empty input gives an empty
    // string and a lone zero byte gives "-0".
    void replyTexts_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QByteArray() << "";
        QTest::newRow("single zero") << bytes({0}) << "-0";
        QTest::newRow("Ack") << bytes({2, 6, 255, 249, 3}) << "-2-6-255-249-3";
        QTest::newRow("Nak") << bytes({2, 21, 255, 234, 3}) << "-2-21-255-234-3";
        // The reply frames follow the same pattern as the command frames: 7 + 248 = 255, and 4
        // becomes 5 at the end.
        QTest::newRow("Ack1") << bytes({4, 7, 255, 248, 5}) << "-4-7-255-248-5";
        QTest::newRow("Nak1") << bytes({4, 22, 255, 233, 5}) << "-4-22-255-233-5";
        QTest::newRow("Ack2") << bytes({8, 10, 255, 245, 9}) << "-8-10-255-245-9";
        QTest::newRow("Nak2") << bytes({8, 23, 255, 232, 9}) << "-8-23-255-232-9";
    }

    void replyTexts()
    {
        QFETCH(QByteArray, received);
        QFETCH(QString, text);
        QCOMPARE(replyText(received), text);
    }

    // The six replies the light gives, as the words of the protocol spell them.
    void theSixReplies_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("frame");
        // The reply constants are these dash texts themselves, not byte arrays.
        QTest::newRow("Ack") << reply::Ack << "-2-6-255-249-3" << bytes({2, 6, 255, 249, 3});
        QTest::newRow("Nak") << reply::Nak << "-2-21-255-234-3" << bytes({2, 21, 255, 234, 3});
        QTest::newRow("Ack1") << reply::Ack1 << "-4-7-255-248-5" << bytes({4, 7, 255, 248, 5});
        QTest::newRow("Nak1") << reply::Nak1 << "-4-22-255-233-5" << bytes({4, 22, 255, 233, 5});
        QTest::newRow("Ack2") << reply::Ack2 << "-8-10-255-245-9" << bytes({8, 10, 255, 245, 9});
        QTest::newRow("Nak2") << reply::Nak2 << "-8-23-255-232-9" << bytes({8, 23, 255, 232, 9});
    }

    void theSixReplies()
    {
        QFETCH(QString, word);
        QFETCH(QString, text);
        QFETCH(QByteArray, frame);
        QCOMPARE(word, text);
        // shortFrame rebuilds the whole five-byte frame from its first two bytes. The casts keep
        // the char elements of QByteArray from being read as signed values.
        QCOMPARE(shortFrame(static_cast<quint8>(frame[0]), static_cast<quint8>(frame[1])), frame);
    }

    void replyFramesAreCutWhole_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        // Each step is written as "frame TEXT" (with " after NOISE" when bytes were skipped first)
        // or "more" once the reader needs more input; held is what stays buffered at the end.
        QTest::addColumn<QStringList>("steps"); // "frame TEXT" (after noise: "frame TEXT after NOISE"), "more"
        QTest::addColumn<QString>("held");
        const QByteArray ack = shortFrame(2, 6);
        const QByteArray ack1 = shortFrame(4, 7);
        QTest::newRow("one frame") << QList<QByteArray>{ack} << QStringList{"frame -2-6-255-249-3", "more"} << "";
        // The frame arrives in pieces of 2, 2 and 1 bytes: the reader asks for more after each of
        // the first two and yields the frame only once all five bytes are in.
        QTest::newRow("in pieces") << QList<QByteArray>{ack.left(2), ack.mid(2, 2), ack.mid(4)}
                                   << QStringList{"more", "more", "frame -2-6-255-249-3", "more"} << "";
        // Two frames in one chunk come out one by one, in arrival order, before the reader asks
        // for more.
        QTest::newRow("two frames at once") << QList<QByteArray>{ack1 + ack}
                                            << QStringList{"frame -4-7-255-248-5", "frame -2-6-255-249-3", "more"}
                                            << "";
        // Bytes that form no frame are neither dropped nor reported; they stay held.
        QTest::newRow("text is no frame") << QList<QByteArray>{QByteArray("$GPGGA")} << QStringList{"more"}
                                          << "-36-71-80-71-71-65";
        // 163 is not 255 minus 6, so the check fails and all five bytes stay held.
        QTest::newRow("wrong check byte") << QList<QByteArray>{bytes({2, 6, 255, 163, 3})} << QStringList{"more"}
                                          << "-2-6-255-163-3";
        QTest::newRow("wrong end byte") << QList<QByteArray>{bytes({4, 7, 255, 248, 3})} << QStringList{"more"}
                                        << "-4-7-255-248-3";
        // A frame cut short stays held, waiting for its remaining bytes.
        QTest::newRow("cut off") << QList<QByteArray>{bytes({8, 10, 255})} << QStringList{"more"} << "-8-10-255";
        // Bytes after a complete frame stay held once it has been returned.
        QTest::newRow("frame then noise") << QList<QByteArray>{ack + bytes({0, 1})}
                                          << QStringList{"frame -2-6-255-249-3", "more"} << "-0-1";
        // Noise before an answer hides nothing: the frame after it is read.
        QTest::newRow("stray byte, then a frame") << QList<QByteArray>{bytes({127}) + ack1}
                                                  << QStringList{"frame -4-7-255-248-5 after -127", "more"} << "";
        // A lone 4 could begin a frame, so the reader waits. Once the next chunk starts a real
        // frame, that 4 is reported as passed over.
        QTest::newRow("stray start byte, then a frame") << QList<QByteArray>{bytes({4}), ack1}
                                                        << QStringList{"more", "frame -4-7-255-248-5 after -4", "more"}
                                                        << "";
        // A whole five-byte frame with a bad check byte is skipped and reported, and the good
        // frame after it is returned.
        QTest::newRow("garbled frame, then a good one") << QList<QByteArray>{bytes({4, 7, 255, 162, 5}) + ack1}
                                                        << QStringList{"frame -4-7-255-248-5 after -4-7-255-162-5",
                                                                       "more"}
                                                        << "";
    }

    // Each chunk is appended, and next() is then called until it asks for more, so every complete
    // frame is taken before the next chunk arrives.
    void replyFramesAreCutWhole()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, steps);
        QFETCH(QString, held);
        protocol::ReplyReader reader;
        QStringList seen;
        const auto text = [](const protocol::Bytes &b) { return QString::fromStdString(protocol::replyText(b)); };
        for (const QByteArray &chunk : chunks) {
            reader.append(toBytes(chunk));
            for (;;) {
                const protocol::ReplyReader::Step step = reader.next();
                if (step.kind == protocol::ReplyReader::Step::Kind::NeedMore) {
                    seen << QStringLiteral("more");
                    break;
                }
                seen << QStringLiteral("frame ") + text(step.frame)
                            + (step.passedOver.empty() ? QString() : " after " + text(step.passedOver));
            }
        }
        QCOMPARE(seen, steps);
        QCOMPARE(text(reader.held()), held);
    }

    void lateAnswersSettleTheOldestDebtOfTheirFamily()
    {
        protocol::OwedAnswers owed;
        // Times are in milliseconds from an arbitrary base of one hour.
        const protocol::Millis t0 = 3'600'000;
        // settle returns true only when an unlapsed debt of that family exists, and it then
        // consumes the oldest such debt.
        QVERIFY(!owed.settle(4, t0)); // nobody is owed: the frame is the current command's
        owed.owe(4, t0);              // a Stop went unanswered
        owed.owe(8, t0 + 10);         // so did a Probe
        // Nothing of family 2 is owed, so this frame settles nothing.
        QVERIFY(!owed.settle(2, t0 + 20));
        QVERIFY(owed.settle(4, t0 + 20));  // the Stop's late Ack1
        QVERIFY(!owed.settle(4, t0 + 30)); // the next one is Start's own
        // A debt lapses: a light that never answered must not swallow later answers.
        QVERIFY(!owed.settle(8, t0 + 10 + protocol::OwedAnswers::kLateLimitMs));
        // Two debts of one family are settled oldest first, one per call: owes stays true after
        // the first settle and turns false after the second.
        owed.owe(4, t0);
        owed.owe(4, t0 + 1);
        QVERIFY(owed.settle(4, t0 + 2));
        QVERIFY(owed.owes(4, t0 + 2));
        QVERIFY(owed.settle(4, t0 + 3));
        QVERIFY(!owed.owes(4, t0 + 3));
    }

    void judging_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<LinkOutcome>("outcome");
        QTest::newRow("accepted") << "-4-7-255-248-5" << LinkOutcome::Accepted;
        QTest::newRow("refused") << "-4-22-255-233-5" << LinkOutcome::Refused;
        QTest::newRow("nothing") << "" << LinkOutcome::NoAnswer;
        QTest::newRow("cut off") << "-4-7-255" << LinkOutcome::Garbled;
        QTest::newRow("other family") << "-2-6-255-249-3" << LinkOutcome::Garbled;
        QTest::newRow("Ack with extra byte") << "-4-7-255-248-5-0" << LinkOutcome::Garbled;
    }

    void judging()
    {
        QFETCH(QString, reply);
        QFETCH(LinkOutcome, outcome);
        // The reply text is compared against the accept and refuse texts. Empty means NoAnswer;
        // anything else, including a cut frame, another family's frame or an extra byte, is
        // Garbled.
        QCOMPARE(judgeReply(reply, reply::Ack1, reply::Nak1), outcome);
    }

    void settingsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The text reads baud,parity,data bits,stop bits. Parity is accepted in either case, all
        // four fields are required, and 9 data bits are rejected.
        QTest::newRow("the light's") << "9600,n,8,1" << true;
        QTest::newRow("upper-case parity") << "9600,N,8,1" << true;
        QTest::newRow("even, two stops") << "19200,e,7,2" << true;
        QTest::newRow("missing field") << "9600,n,8" << false;
        QTest::newRow("bad parity") << "9600,x,8,1" << false;
        QTest::newRow("bad baud") << "fast,n,8,1" << false;
        QTest::newRow("nine data bits") << "9600,n,9,1" << false;
    }

    void settingsText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(parsePortSettings(text).has_value(), valid);
    }

    void configurationMessages()
    {
        // The message joins the settings text and the error number into a fixed Chinese sentence.
        QCOMPARE(SerialPort::settingsRefusedMessage("9600,x,8,1", 87), QStringLiteral("无效设备 DCB 块 9600,x,8,1 错误: 87"));
    }

    void statusTexts()
    {
        QCOMPARE(outcomeStatusText(LinkOutcome::Refused), QStringLiteral("Refused"));
        QCOMPARE(outcomeStatusText(LinkOutcome::NoAnswer), QStringLiteral("No answer"));
        QCOMPARE(outcomeStatusText(LinkOutcome::Garbled), QStringLiteral("Bad answer"));
        QCOMPARE(outcomeStatusText(LinkOutcome::ConnectionLost), QStringLiteral("Connection lost"));
        // Success has no outcome status, while the transfer and run notices give it a word of its
        // own.
        QVERIFY(outcomeStatusText(LinkOutcome::Accepted).isEmpty());
        QCOMPARE(transferStatusText(LinkOutcome::Accepted), QStringLiteral("Transferred"));
        QCOMPARE(transferStatusText(LinkOutcome::Refused), QStringLiteral("Refused"));
        QCOMPARE(runNoticeText(true, LinkOutcome::Accepted), QStringLiteral("Start"));
        QCOMPARE(runNoticeText(false, LinkOutcome::Accepted), QStringLiteral("Stop"));
        // Failed run notices are "Not started:" or "Not stopped:" followed by the outcome's status
        // text.
        QCOMPARE(runNoticeText(true, LinkOutcome::NoAnswer), QStringLiteral("Not started: No answer"));
        QCOMPARE(runNoticeText(false, LinkOutcome::Refused), QStringLiteral("Not stopped: Refused"));
        QCOMPARE(outcomeStatusText(LinkOutcome::ReadFailed), QStringLiteral("Read failed"));
    }

    // A late answer is that answer, and says it was late.
    void lateVerdicts_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<LinkOutcome>("outcome");
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("transferStatus");
        // The delay is shown in seconds with one decimal, rounded: 1460 ms becomes 1.5 s and 2549
        // ms becomes 2.5 s.
        QTest::newRow("late Ack1 to Start") << true << LinkOutcome::Accepted << 1000
                                            << "Start: the light answered late, after 1.0 s"
                                            << "Transferred, late after 1.0 s";
        QTest::newRow("late Ack1 to Stop") << false << LinkOutcome::Accepted << 1460
                                           << "Stop: the light answered late, after 1.5 s"
                                           << "Transferred, late after 1.5 s";
        QTest::newRow("late Nak1 to Start") << true << LinkOutcome::Refused << 2549
                                            << "Not started: Refused; the light answered late, after 2.5 s"
                                            << "Refused, late after 2.5 s";
    }

    void lateVerdicts()
    {
        QFETCH(bool, start);
        QFETCH(LinkOutcome, outcome);
        QFETCH(int, afterMs);
        QFETCH(QString, notice);
        QFETCH(QString, transferStatus);
        // The fields are filled in order: the outcome, two empty texts, late set to true, and the
        // delay in milliseconds.
        const ExchangeResult late{outcome, QString(), QString(), true, afterMs};
        QCOMPARE(runNoticeText(start, late), notice);
        QCOMPARE(transferStatusText(late), transferStatus);
        // With late cleared, the texts must equal the outcome-only overloads, so the delay is then
        // ignored.
        ExchangeResult inTime = late;
        inTime.late = false;
        QCOMPARE(runNoticeText(start, inTime), runNoticeText(start, outcome));
        QCOMPARE(transferStatusText(inTime), transferStatusText(outcome));
    }
};

QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
