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
};

struct ExchangeResult {
    LinkOutcome outcome = LinkOutcome::PortUnavailable;
    QString reply;  // the reply text read, "" when none
    QString detail; // the platform's words when a port operation failed
    bool accepted() const { return outcome == LinkOutcome::Accepted; }
};

// Short texts for the transfer window's status label and the run notices:
// "No answer", "Refused", "Bad answer", "Connection lost", "No port", "Not sent".
// Accepted has no text here; its caller shows "Transferred", "Start" or "Stop".
QString outcomeStatusText(LinkOutcome outcome);

// The transfer window's last status: "Transferred" on Accepted, otherwise the
// short text above ("Refused", "No answer", ...).
QString transferStatusText(LinkOutcome outcome);

// The Start or Stop notice: "Start" or "Stop" on Accepted,
// otherwise "Not started: " or "Not stopped: " and the short text, for example
// "Not started: No answer".
QString runNoticeText(bool start, LinkOutcome outcome);

// Judges a reply text against the command's accepting and refusing replies.
LinkOutcome judgeReply(const QString &reply, const QString &accepting, const QString &refusing);

} // namespace kovra
