// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an exchange with the light ended, judged by the light's own reply.

#include <QString>

namespace kovra {

enum class LinkOutcome {
    Accepted,        // the expected Ack, Ack1 or Ack2
    Refused,         // Nak, Nak1 or Nak2
    NoAnswer,        // nothing arrived within the read's bound
    Garbled,         // something arrived, but not a reply of this command
    ConnectionLost,  // the device went away during the exchange
    PortUnavailable, // no port, or it could not be opened (ends silently in the editor)
    WriteFailed,     // the frame did not leave in full
    ReadFailed,      // the line is there, but reading it failed (detail says why)
};

struct ExchangeResult {
    LinkOutcome outcome = LinkOutcome::PortUnavailable;
    QString reply;  // the reply text read, "" when none
    QString detail; // the platform's words when a port operation failed
    // The answer came after the command's window, before the late-answer
    // limit; answeredAfterMs counts from the moment the frame was out.
    bool late = false;
    int answeredAfterMs = 0;
    bool accepted() const { return outcome == LinkOutcome::Accepted; }
};

// Short texts for the transfer window's status label and the run notices:
// "No answer", "Refused", "Bad answer", "Connection lost", "No port", "Not sent",
// "Read failed".
// Accepted has no text here; its caller shows "Transferred", "Start" or "Stop".
QString outcomeStatusText(LinkOutcome outcome);

// The transfer window's last status: "Transferred" on Accepted, otherwise the
// short text above ("Refused", "No answer", ...).
QString transferStatusText(LinkOutcome outcome);
// The same for a whole result: a late answer adds ", late after 1.5 s".
QString transferStatusText(const ExchangeResult &result);

// The Start or Stop notice: "Start" or "Stop" on Accepted,
// otherwise "Not started: " or "Not stopped: " and the short text, for example
// "Not started: No answer".
QString runNoticeText(bool start, LinkOutcome outcome);
// The same for a whole result: a late Ack1 gives "Start: the light answered
// late, after 1.0 s", a late refusal "Not started: Refused; the light answered
// late, after 1.0 s".
QString runNoticeText(bool start, const ExchangeResult &result);

// "the light answered late, after 1.0 s" (tenths of a second, rounded).
QString lateAnswerText(int answeredAfterMs);

// Judges a reply text against the command's accepting and refusing replies.
LinkOutcome judgeReply(const QString &reply, const QString &accepting, const QString &refusing);

} // namespace kovra
