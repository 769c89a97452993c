// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for what the light sends back. Arbitrary bytes become a reply
// text, which must spell exactly those bytes, and the text is judged as the
// answer to each command: accepted or refused only for the very bytes of that
// command's Ack or Nak frame, no answer only for nothing at all. The input also
// names short frames, which must keep the framing every message shares.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcheck.h"
#include "link/deviceprotocol.h"
#include "link/linkoutcome.h"
#include "protocol/replyreader.h"
#include "link/serialport.h"

namespace {

using kovra::fuzz::require;

// The bytes a reply text spells, read back independently of replyText().
bool spells(const QString &text, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return text.isEmpty();
    if (!text.startsWith(QLatin1Char('-')))
        return false;
    const QStringList parts = text.mid(1).split(QLatin1Char('-'));
    if (parts.size() != bytes.size())
        return false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        if (!ok || value != static_cast<quint8>(bytes[i]) || parts[i] != QString::number(value))
            return false;
    }
    return true;
}

struct Exchange {
    quint8 start;       // the reply's start byte
    quint8 ackCode;
    quint8 nakCode;
    QString ack;
    QString nak;
};

// The replies of the transfer, of Start and Stop, and of the probe, each with
// the frame the light sends for it.
const Exchange kExchanges[] = {
    {2, 6, 21, kovra::reply::Ack, kovra::reply::Nak},
    {4, 7, 22, kovra::reply::Ack1, kovra::reply::Nak1},
    {8, 10, 23, kovra::reply::Ack2, kovra::reply::Nak2},
};

void checkFrame(quint8 start, quint8 code)
{
    const QByteArray frame = kovra::shortFrame(start, code);
    require(frame.size() == 5, "a short frame has five bytes");
    require(static_cast<quint8>(frame[0]) == start && static_cast<quint8>(frame[1]) == code, "start byte, then code");
    require(static_cast<quint8>(frame[2]) == 255, "255 follows the code");
    require(static_cast<quint8>(frame[3]) == (code ^ 255), "the check byte is the code exclusive-or 255");
    require(static_cast<quint8>(frame[4]) == static_cast<quint8>(start + 1), "the end byte is one more than the start");
}

void checkJudgement(const QString &text, const QByteArray &bytes)
{
    for (const Exchange &e : kExchanges) {
        const kovra::LinkOutcome outcome = kovra::judgeReply(text, e.ack, e.nak);
        const bool isAck = bytes == kovra::shortFrame(e.start, e.ackCode);
        const bool isNak = bytes == kovra::shortFrame(e.start, e.nakCode);
        require((outcome == kovra::LinkOutcome::Accepted) == isAck, "accepted exactly on the Ack frame");
        require((outcome == kovra::LinkOutcome::Refused) == isNak, "refused exactly on the Nak frame");
        require((outcome == kovra::LinkOutcome::NoAnswer) == bytes.isEmpty(), "no answer exactly when nothing came");
        if (!isAck && !isNak && !bytes.isEmpty())
            require(outcome == kovra::LinkOutcome::Garbled, "anything else is garbled");
    }
}

// However the bytes come in, the reader hands out only whole reply frames and
// accounts for every byte: in a frame, in the noise passed over before one,
// or still held.
void checkFrameReader(const QByteArray &bytes, std::size_t chunk)
{
    using kovra::protocol::ReplyReader;
    ReplyReader reader;
    std::size_t accounted = 0;
    for (qsizetype at = 0; at < bytes.size(); at += static_cast<qsizetype>(chunk)) {
        reader.append(kovra::toBytes(bytes.mid(at, static_cast<qsizetype>(chunk))));
        for (;;) {
            const ReplyReader::Step step = reader.next();
            if (step.kind == ReplyReader::Step::Kind::NeedMore)
                break;
            require(ReplyReader::family(step.frame) != 0, "a frame handed out is a whole reply frame");
            accounted += step.frame.size() + step.passedOver.size();
        }
    }
    const kovra::protocol::Bytes held = reader.held();
    require(accounted + held.size() == static_cast<std::size_t>(bytes.size()), "every byte is accounted for");
    for (std::size_t at = 0; at + ReplyReader::kFrameLength <= held.size(); ++at)
        require(ReplyReader::family(kovra::protocol::Bytes(held.begin() + static_cast<std::ptrdiff_t>(at),
                                                            held.begin() + static_cast<std::ptrdiff_t>(at + ReplyReader::kFrameLength)))
                    == 0,
                "no whole frame is held back");
}

bool constantsChecked = [] {
    for (const Exchange &e : kExchanges) {
        require(kovra::replyText(kovra::shortFrame(e.start, e.ackCode)) == e.ack, "Ack texts spell their frames");
        require(kovra::replyText(kovra::shortFrame(e.start, e.nakCode)) == e.nak, "Nak texts spell their frames");
    }
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    require(constantsChecked, "constants checked");
    // The serial port hands over at most 255 bytes per read.
    const QByteArray bytes(reinterpret_cast<const char *>(data),
                           static_cast<qsizetype>(size < kovra::SerialPort::kMaxBytes ? size : kovra::SerialPort::kMaxBytes));
    const QString text = kovra::replyText(bytes);
    require(spells(text, bytes), "a reply text spells its bytes");
    checkJudgement(text, bytes);
    checkFrameReader(bytes, size == 0 ? 1 : 1 + data[0] % 7);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        checkFrame(data[i], data[i + 1]);
    return 0;
}
