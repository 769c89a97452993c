// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an exchange with the light ended, as the desktop carries it (Qt
// strings), and its words in the window's language. The outcome, the
// verdict and the words themselves are the protocol core's
// (protocol/exchangeresult.h); this only translates them.

#include <QString>

#include "protocol/exchangeresult.h"

namespace kovra {

using LinkOutcome = protocol::Outcome;

struct ExchangeResult {
    LinkOutcome outcome = LinkOutcome::PortUnavailable;
    QString reply;  // the reply text read, "" when none
    QString detail; // the platform's words when a port operation failed
    // The answer came after the command's window, before the late-answer
    // limit; answeredAfterMs counts from the moment the frame was out.
    bool late = false;
    int answeredAfterMs = 0;
    bool accepted() const { return outcome == LinkOutcome::Accepted; }

    static ExchangeResult fromCore(const protocol::ExchangeResult &result);
    protocol::ExchangeResult toCore() const;
};

// The core's words, translated (context kovra::LinkOutcome).
QString translatedPhrase(const protocol::Phrase &phrase);

// "No answer", "Refused", "Bad answer", "Connection lost", "No port", "Not
// sent", "Read failed"; "" for Accepted.
QString outcomeStatusText(LinkOutcome outcome);
// The transfer window's last status: "Transferred", the short text above, and
// for a late answer ", late after 1.5 s".
QString transferStatusText(LinkOutcome outcome);
QString transferStatusText(const ExchangeResult &result);
// The Start or Stop notice: "Start", "Not started: No answer", and for a late
// answer "Start: the light answered late, after 1.0 s".
QString runNoticeText(bool start, LinkOutcome outcome);
QString runNoticeText(bool start, const ExchangeResult &result);
// "the light answered late, after 1.0 s" (tenths of a second, rounded).
QString lateAnswerText(int answeredAfterMs);

// Judges a reply text against the command's accepting and refusing replies.
LinkOutcome judgeReply(const QString &reply, const QString &accepting, const QString &refusing);

} // namespace kovra
