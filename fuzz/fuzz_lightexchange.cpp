// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for both ends of the serial line at once: arbitrary bytes reach
// the light emulator's responder, in any of its modes, and every answer it
// gives is read back the way the editor reads the light (reply text, then the
// judgement against the command's Ack and Nak). The emulator must account for
// every byte it was sent, and the editor must judge each answer as what the
// emulator meant: accepted from a working light that understood the frame,
// refused by a refusing one, and neither for a garbled or cut-off answer.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "link/deviceprotocol.h"
#include "protocol/replyreader.h"
#include "link/linkoutcome.h"
#include "link/serialport.h"
#include "tools/lightresponder.h"

namespace {

using kovra::fuzz::require;
using kovra::Bytes;
using kovra::EmulatorMode;
using kovra::LinkOutcome;
using Kind = kovra::ResponderEvent::Kind;

constexpr EmulatorMode kModes[] = {
    EmulatorMode::Normal, EmulatorMode::Silent,  EmulatorMode::Refusing, EmulatorMode::Garbled,
    EmulatorMode::CutOff, EmulatorMode::Slow,    EmulatorMode::HangUp,   EmulatorMode::WrongFamily,
    EmulatorMode::StrayByte,
};

Bytes toBytes(const QByteArray &array)
{
    return Bytes(array.begin(), array.end());
}

bool programFrameSound(const Bytes &frame)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i <= 76; ++i)
        sum ^= frame[i];
    return frame[76] == 255 && frame[77] == sum && frame[78] == 3;
}

// Whether a light would carry out this frame: one of the editor's own command
// frames, or a program frame whose framing and checksum are sound.
bool understood(const Bytes &frame)
{
    if (frame[0] == 2)
        return programFrameSound(frame);
    for (kovra::Command c : {kovra::Command::Probe, kovra::Command::Start, kovra::Command::Stop}) {
        if (frame == toBytes(kovra::commandFrame(c)))
            return true;
    }
    return false;
}

LinkOutcome editorJudgement(std::uint8_t family, const Bytes &reply)
{
    // As the editor reads it: the first whole frame, noise before it passed
    // over; a frame of another family, or no frame at all, is a bad answer.
    using kovra::protocol::ReplyReader;
    ReplyReader reader;
    reader.append(kovra::protocol::Bytes(reply.begin(), reply.end()));
    const ReplyReader::Step step = reader.next();
    if (step.kind == ReplyReader::Step::Kind::Frame && ReplyReader::family(step.frame) != family)
        return LinkOutcome::Garbled;
    const QString text = QString::fromStdString(
        kovra::protocol::replyText(step.kind == ReplyReader::Step::Kind::Frame ? step.frame : reader.held()));
    switch (family) {
    case 2:
        return kovra::judgeReply(text, kovra::reply::Ack, kovra::reply::Nak);
    case 4:
        return kovra::judgeReply(text, kovra::reply::Ack1, kovra::reply::Nak1);
    default:
        return kovra::judgeReply(text, kovra::reply::Ack2, kovra::reply::Nak2);
    }
}

void checkReply(EmulatorMode mode, const Bytes &frame, const Bytes &reply)
{
    require(mode != EmulatorMode::Silent, "a silent light never answers");
    const LinkOutcome outcome = editorJudgement(frame[0], reply);
    switch (mode) {
    case EmulatorMode::Normal:
    case EmulatorMode::Slow:
    case EmulatorMode::HangUp:
    case EmulatorMode::StrayByte:
        require(outcome == (understood(frame) ? LinkOutcome::Accepted : LinkOutcome::Refused),
                "a working light accepts what it understood and refuses the rest");
        break;
    case EmulatorMode::Refusing:
        require(outcome == LinkOutcome::Refused, "a refusing light's answer reads as refused");
        break;
    default:
        require(outcome == LinkOutcome::Garbled, "a garbled or cut-off answer reads as garbled");
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const EmulatorMode mode = kModes[data[0] % std::size(kModes)];
    kovra::LightResponder responder(mode);

    Bytes accounted;
    Bytes lastFrame;
    for (std::size_t i = 1; i < size; ++i) {
        for (const kovra::ResponderEvent &event : responder.receive(data[i])) {
            switch (event.kind) {
            case Kind::StrayByte:
                require(event.bytes.size() == 1 && kovra::LightResponder::frameLength(event.bytes[0]) == 0,
                        "only a byte that starts no frame is stray");
                accounted.insert(accounted.end(), event.bytes.begin(), event.bytes.end());
                break;
            case Kind::FrameReceived:
                require(!event.bytes.empty(), "a received frame has bytes");
                if (event.bytes.size() == kovra::LightResponder::frameLength(event.bytes[0]))
                    lastFrame = event.bytes;
                else
                    require(mode == EmulatorMode::HangUp && event.bytes[0] == 2, "only a hang-up cuts a frame short");
                accounted.insert(accounted.end(), event.bytes.begin(), event.bytes.end());
                break;
            case Kind::Reply:
                require(!lastFrame.empty(), "an answer follows a whole frame");
                checkReply(mode, lastFrame, event.bytes);
                lastFrame.clear();
                break;
            case Kind::HangUp:
                require(mode == EmulatorMode::HangUp, "only the hang-up mode hangs up");
                break;
            }
        }
    }
    const Bytes rest = responder.dropIncomplete();
    accounted.insert(accounted.end(), rest.begin(), rest.end());
    require(accounted == Bytes(data + 1, data + size), "every byte sent is a frame, part of one, or stray");
    return 0;
}
