// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an exchange with the light ended, judged by the light's own reply, and
// the words every shell shows for it. The words are English source texts in
// the translation context "kovra::LinkOutcome", composed as a Phrase: a
// shell translates each text and puts its arguments in (%1, %2), so every
// shell says exactly the same in every language.

#include <string>
#include <vector>

#include "model/phrase.h"

namespace kovra::protocol {

enum class Outcome {
    Accepted,        // the expected Ack, Ack1 or Ack2
    Refused,         // Nak, Nak1 or Nak2
    NoAnswer,        // nothing arrived within the answer's window (or the write never left)
    Garbled,         // something arrived, but not a reply of this command
    ConnectionLost,  // the device went away during the exchange
    PortUnavailable, // no port, or it could not be opened
    WriteFailed,     // the frame did not leave in full
    ReadFailed,      // the line is there, but reading it failed (detail says why)
};

struct ExchangeResult {
    Outcome outcome = Outcome::PortUnavailable;
    std::string reply;  // the reply text read, "" when none
    std::string detail; // the platform's words when a port operation failed
    // The answer came after the command's window, before the late-answer
    // limit; answeredAfterMs counts from the moment the frame was out.
    bool late = false;
    int answeredAfterMs = 0;
    bool accepted() const { return outcome == Outcome::Accepted; }
    friend bool operator==(const ExchangeResult &, const ExchangeResult &) = default;
};

// Judges a reply text against the command's accepting and refusing replies.
Outcome judgeReply(const std::string &reply, const std::string &accepting, const std::string &refusing);

// The words of a verdict, in translation context kovra::LinkOutcome.
using Phrase = kovra::Phrase;

// The short status of an outcome: "No answer", "Refused", "Bad answer",
// "Connection lost", "No port", "Not sent", "Read failed"; "" for Accepted.
Phrase outcomeStatus(Outcome outcome);
// The transfer window's verdict: "Transferred" or the status above; a late
// answer adds ", late after 1.5 s".
Phrase transferStatus(const ExchangeResult &result, char decimal = '.');
// The Start or Stop notice: "Start", "Not started: No answer" ...; a late Ack1
// gives "Start: the light answered late, after 1.0 s", a late refusal
// "Not started: Refused; the light answered late, after 1.0 s".
Phrase runNotice(bool start, const ExchangeResult &result, char decimal = '.');
// "the light answered late, after 1.0 s".
Phrase lateAnswer(int answeredAfterMs, char decimal = '.');
// Seconds in tenths, rounded half up: 1250 ms gives "1.3".
std::string tenthsOfSeconds(int ms, char decimal = '.');

} // namespace kovra::protocol
