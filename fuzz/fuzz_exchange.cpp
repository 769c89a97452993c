// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the light's protocol machine: arbitrary commands, port
// events, bytes and passing time, in any order. Whatever happens, the
// machine asks for nothing it cannot want (a write on a closed port, a close
// of nothing), never asks to be woken in the past, reports each exchange's
// end exactly once, judges "late" only between an answer's window and the
// late-answer limit, gives up an opening that does not end by its bound,
// closes again an opening it no longer waits for, and, once the port does as
// it is told and time runs on, ends every exchange and lets the port go
// (also while an opening never ends).

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "fuzz/fuzzcheck.h"
#include "protocol/lightexchange.h"

using kovra::fuzz::require;
using namespace kovra::protocol;

namespace {

struct Shell {
    LightExchange machine;
    std::shared_ptr<OwedAnswers> ledger = std::make_shared<OwedAnswers>();
    Millis now = 0;
    bool open = false;
    // An opening the shell has not answered yet; it may answer long after,
    // also after the machine asked to close.
    bool openPending = false;
    Millis openAskedAt = 0;
    std::map<int, int> finished; // id -> how often its end was told
    int lastId = 0;

    // Carries out what the machine asks; answers opens and writes as told.
    void carryOut(bool obedient, std::uint8_t how)
    {
        while (auto out = machine.poll()) {
            switch (out->kind) {
            case ExchangeOutput::Kind::Open:
                if (!obedient && (how & 16)) {
                    openPending = true;
                    openAskedAt = now;
                    break;
                }
                openPending = false;
                if (obedient || (how & 1)) {
                    open = true;
                    machine.opened(now);
                } else {
                    machine.openFailed(how & 2, "busy", now);
                }
                break;
            case ExchangeOutput::Kind::Write:
                require(open, "writes go only to an open port");
                require(!out->bytes.empty(), "a write has bytes");
                if (obedient || (how & 4))
                    machine.written(now);
                else if (how & 8)
                    machine.writeFailed("refused", now);
                break;
            case ExchangeOutput::Kind::Close:
                // Also what an Open still under way (or refused) leaves behind.
                open = false;
                break;
            case ExchangeOutput::Kind::Finished: {
                require(out->id > 0 && out->id <= lastId, "an end is told of an exchange that was asked for");
                require(++finished[out->id] == 1, "each exchange's end is told once");
                const ExchangeResult &r = out->result;
                if (r.late)
                    require(r.answeredAfterMs >= LightExchange::kShortWindowMs
                                && r.answeredAfterMs <= LightExchange::kLateLimitMs,
                            "late means after the window and within the limit");
                break;
            }
            default:
                break;
            }
        }
        require(machine.portOpen() == open, "the machine knows whether the port is open");
        if (openPending && machine.busy() && !machine.portOpen()) {
            const auto due = machine.wakeAt();
            require(due && *due <= openAskedAt + LightExchange::kOpenBoundMs,
                    "an opening is waited for no longer than its bound");
        }
    }

    // Answers the opening left pending, however late.
    void answerOpening(std::uint8_t how)
    {
        openPending = false;
        if (how & 4) {
            open = true;
            machine.opened(now);
        } else {
            machine.openFailed(how & 8, "refused late", now);
        }
    }

    void tick(Millis to)
    {
        now = std::max(now, to);
        machine.tick(now);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Shell shell;
    std::size_t at = 0;
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const std::uint8_t op = next();
        const std::uint8_t how = next();
        switch (op % 9) {
        case 0: {
            ExchangeRequest request{++shell.lastId, static_cast<ExchangeKind>(how % 6), {}};
            if (request.kind == ExchangeKind::Transfer)
                request.programFrame.assign(79, how);
            shell.machine.run(request, shell.ledger, shell.now);
            break;
        }
        case 1: {
            Bytes bytes;
            for (int n = how % 12; n > 0 && at < size; --n)
                bytes.push_back(next());
            shell.machine.received(bytes, shell.now);
            break;
        }
        case 2:
            shell.now += how * 13;
            break;
        case 3:
            if (const auto due = shell.machine.wakeAt())
                shell.tick(*due + how % 3);
            break;
        case 4:
            if (shell.openPending && (how & 2)) {
                shell.answerOpening(how);
                break;
            }
            // The machine closes what is left of a lost line itself.
            if (shell.open && (how & 1))
                shell.machine.lineLost("gone", shell.now);
            break;
        case 5:
            shell.machine.readFailed("framing", shell.now);
            break;
        case 6:
            shell.machine.letGo(shell.now);
            break;
        case 7:
            shell.machine.abort(how % (shell.lastId + 1), shell.now);
            break;
        default:
            shell.machine.closeNow(shell.now);
            break;
        }
        shell.carryOut(false, how);
        if (const auto due = shell.machine.wakeAt(); due && op % 9 == 3)
            require(*due > shell.now, "after a tick, nothing due is left waiting");
    }
    // From here the port does as it is told and time runs on: all ends, the port is let go.
    for (int round = 0; round < 2000 && (shell.machine.busy() || shell.machine.portOpen()); ++round) {
        shell.carryOut(true, 0);
        const auto due = shell.machine.wakeAt();
        if (!due)
            break;
        shell.tick(*due);
        shell.carryOut(true, 0);
    }
    require(!shell.machine.busy(), "every exchange ends");
    require(!shell.machine.portOpen(), "the port is let go once nothing is owed");
    for (int id = 1; id <= shell.lastId; ++id)
        require(shell.finished[id] == 1, "every exchange asked for has its end told");
    return 0;
}
