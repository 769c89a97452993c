// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's protocol on one port, as a state machine that does no I/O.
// A shell (the desktop's link worker, the browser's Web Serial driver, a
// test on a virtual clock) feeds it what happened, each with the time it
// happened, and carries out what it asks:
//
//   shell -> machine: run, abort, opened, openFailed, written, writeFailed,
//                     received, lineLost, readFailed, letGo, closeNow, tick
//   machine -> shell: poll() for Open, Write, Close and the events
//                     ProgramWritten, Finished, Failed, Lingering;
//                     wakeAt() for when tick() is next due.
//
// The shell hands over every byte that has arrived before each call (so
// what waited on the line is known to be stale when a command goes out),
// and calls tick() at wakeAt(); a tick that comes late is caught up on by
// the next call. Every rule lives here: the frames, reading whole replies
// among noise, the 20 ms quiet rule, the answer windows, the late-answer
// limit and its verdicts, answers owed per port, holding a frame back while
// its family is owed, the bound on writes, and the bound on openings.
//
// Each exchange keeps the light's shape of things: it opens the port,
// writes, waits for the answer, and closes; a probe makes its five rounds on
// one opening, a transfer sends its Stop and its program on two. Start, Stop
// and the program wait past their window, up to the late-answer limit, and a
// late answer is reported as such. A probe round or the quiet Stop that goes
// unanswered leaves its answer owed; the port then stays open (lingers)
// until it comes or lapses, so nobody else can mistake it for theirs.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/exchangeresult.h"
#include "protocol/lightframes.h"
#include "protocol/owedanswers.h"
#include "protocol/replyreader.h"

namespace kovra::protocol {

enum class ExchangeKind {
    Probe,     // five Probe rounds on one opening: is the light there and ready?
    Start,     // Start, judged by Ack1
    Stop,      // Stop, judged by Ack1
    QuietStop, // the Stop before a transfer and after a plug-in; nothing is shown of it
    Transfer,  // a quiet Stop, then the program frame on an opening of its own, judged by Ack
    PlugIn,    // the monitor's probe of a newly found adapter, then a quiet Stop; judged by the probe
};

struct ExchangeRequest {
    int id = 0;
    ExchangeKind kind = ExchangeKind::Probe;
    Bytes programFrame; // Transfer only: the 79-byte device frame
};

struct ExchangeOutput {
    enum class Kind {
        Open,           // open the port; answer with opened() or openFailed()
        Write,          // write bytes; answer with written() once all have left, or writeFailed()
        Close,          // close the port (a write still under way is abandoned)
        ProgramWritten, // id: the transfer's program frame is out; its answer is awaited
        Finished,       // id, result: the exchange has ended
        Failed,         // result.detail: a frame did not leave in full (shown as an error)
        Lingering,      // lingering: the port stays open for an answer owed (true), or no longer
    };
    Kind kind = Kind::Open;
    int id = 0;
    Bytes bytes;
    ExchangeResult result;
    bool lingering = false;
};

class LightExchange final {
public:
    static constexpr int kProbeRounds = 5;
    // A short command's answer window: 1 ms for each of 255 bytes, plus 1.
    static constexpr Millis kShortWindowMs = 256;
    // A transfer gives the light the transfer window's one-second animation
    // and then one short command's window to answer.
    static constexpr Millis kTransferWindowMs = 1000 + kShortWindowMs;
    // A read ends when more than 20 ms pass between two bytes: bytes that
    // made no frame and were followed by that much quiet are the answer, a bad one.
    static constexpr Millis kQuietGapMs = 20;
    // How often a port that another user in this process holds is tried again.
    static constexpr Millis kRetryOpenMs = 20;
    // How long an opening may take. One not ended by then (Web Serial's
    // open() is not bound to settle) ends the exchange as a port that cannot
    // be opened; it is not tried again in that exchange. The browser's
    // opening waits for the last close to end, and on a busy machine has
    // taken 3 s: the bound is well beyond that.
    static constexpr Millis kOpenBoundMs = 5000;
    static constexpr Millis kLateLimitMs = OwedAnswers::kLateLimitMs;
    // How long a write of that many bytes may take to leave: 1 ms a byte plus
    // 10, and 100 for the driver to put them on the line (79 bytes need
    // about 82 ms at 9600 baud). A write not done by then was not heard.
    static constexpr Millis writeBoundMs(std::size_t bytes) { return static_cast<Millis>(bytes) + 10 + 100; }

    // Starts the exchange; one under way is ended first (reported as
    // interrupted). ledger: what the light owes on this port, shared by
    // every user of the port. A port lingering for another port's answer
    // must be let go first (closeNow).
    void run(const ExchangeRequest &request, std::shared_ptr<OwedLedger> ledger, Millis now);
    // Ends that exchange now, if it is under way, and closes the port.
    void abort(int id, Millis now);

    // An opening the machine no longer waits for (past its bound, or its
    // exchange ended) is closed again: Close, and no verdict changes.
    void opened(Millis now);
    // heldHere: another user in this process has the port and will let go
    // of it; the opening is tried again for a while. why: the system's words.
    void openFailed(bool heldHere, const std::string &why, Millis now);
    void written(Millis now);
    void writeFailed(const std::string &why, Millis now);
    void received(const Bytes &bytes, Millis now);
    // The device went away (unplugged, hung up).
    void lineLost(const std::string &why, Millis now);
    // Reading failed on a line that is still there.
    void readFailed(const std::string &why, Millis now);
    // Another user wants the port: given up if it only waits for a late answer.
    void letGo(Millis now);
    // Gives the port up now, whatever it waits for (the shell wants another port).
    void closeNow(Millis now);
    // Runs the timers that are due. Every other call also runs those that
    // were due before its time first, so a late tick changes no verdict.
    void tick(Millis now);

    std::optional<ExchangeOutput> poll();
    std::optional<Millis> wakeAt() const;

    bool busy() const { return m_request.has_value(); }
    bool portOpen() const { return m_port == Port::Open; }
    bool lingering() const { return !m_request && m_port == Port::Open; }
    // Holding the port for an exchange (not only for a late answer).
    bool inExchange() const { return m_request && m_port == Port::Open; }

private:
    enum class Port { Closed, Opening, Open };
    enum class Phase { Idle, Opening, Holding, Writing, Waiting };
    struct Round {
        Bytes frame;
        std::uint8_t family;
        std::string accepting;
        std::string refusing;
        Millis windowMs;
        bool waitsLate; // past its window, it keeps waiting up to the late-answer limit
    };
    struct Stage {
        std::vector<Round> rounds;
        bool reported = true;        // its result is the exchange's result
        bool announcesWrite = false; // ProgramWritten once its frame is out
    };

    static std::vector<Stage> stagesFor(const ExchangeRequest &request);
    void catchUp(Millis now);
    void runTimers(Millis now, bool dueNowToo);
    const Round &round() const { return m_stages.at(m_stage).rounds.at(m_round); }
    void push(ExchangeOutput output) { m_out.push_back(std::move(output)); }
    void beginStage(Millis now);
    void tryOpen(Millis now);
    void openTimedOut(Millis now);
    void beginRound(Millis now);
    void dropStaleInput(Millis now);
    void decide(Millis now);
    void watchForQuiet(Millis now);
    void windowEnded(Millis now);
    void lineWentQuiet(Millis now);
    bool lineFailed(Outcome outcome, const std::string &why, Millis now);
    void roundDone(const ExchangeResult &result, bool owed, Millis now);
    void stageDone(const ExchangeResult &result, Millis now);
    void finish(Millis now);
    void lingerOrClose(Millis now);
    void lingerEnded(Millis now);
    void closePort();
    bool owesAnything(Millis now) const { return m_ledger && m_ledger->owesAnything(now); }
    ExchangeResult answered(const std::string &text, Millis now) const;

    // An answer to an Open or a Write counts only when it answers the latest
    // one asked for: outputs queue up, and a shell answers each as it takes
    // it, perhaps after the machine has moved on (an exchange interrupted
    // while its port was opening).
    bool answersLatest(ExchangeOutput::Kind kind) const;

    std::deque<ExchangeOutput> m_out;
    unsigned m_opensAsked = 0;
    unsigned m_opensTaken = 0;
    unsigned m_writesAsked = 0;
    unsigned m_writesTaken = 0;
    std::shared_ptr<OwedLedger> m_ledger;
    ReplyReader m_reader;
    std::optional<ExchangeRequest> m_request;
    std::vector<Stage> m_stages;
    std::size_t m_stage = 0;
    std::size_t m_round = 0;
    Port m_port = Port::Closed;
    Phase m_phase = Phase::Idle;
    bool m_pastWindow = false;
    Millis m_sentAt = 0;
    Millis m_openGivesUp = 0;
    // The last Open was given up while under way: an opened() for it gets a Close.
    bool m_openAbandoned = false;
    ExchangeResult m_result;

    // Timers: when each is due, if set.
    std::optional<Millis> m_windowEnds;   // the answer's window, then the late-answer limit
    std::optional<Millis> m_quietEnds;    // bytes that made no frame, then quiet
    std::optional<Millis> m_retryOpenAt;
    std::optional<Millis> m_openEnds;     // the opening's bound
    std::optional<Millis> m_holdEnds;     // a frame held back while its family is owed
    std::optional<Millis> m_writeEnds;    // the write's bound
    std::optional<Millis> m_lingerEnds;
};

} // namespace kovra::protocol
