// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkoutcome.h"

#include <QCoreApplication>
#include <QLocale>

namespace kovra {

QString outcomeStatusText(LinkOutcome outcome)
{
    switch (outcome) {
    case LinkOutcome::Accepted:
        return QString();
    case LinkOutcome::Refused:
        return QCoreApplication::translate("kovra::LinkOutcome", "Refused");
    case LinkOutcome::NoAnswer:
        return QCoreApplication::translate("kovra::LinkOutcome", "No answer");
    case LinkOutcome::Garbled:
        return QCoreApplication::translate("kovra::LinkOutcome", "Bad answer");
    case LinkOutcome::ConnectionLost:
        return QCoreApplication::translate("kovra::LinkOutcome", "Connection lost");
    case LinkOutcome::PortUnavailable:
        return QCoreApplication::translate("kovra::LinkOutcome", "No port");
    case LinkOutcome::WriteFailed:
        return QCoreApplication::translate("kovra::LinkOutcome", "Not sent");
    case LinkOutcome::ReadFailed:
        return QCoreApplication::translate("kovra::LinkOutcome", "Read failed");
    }
    return QString();
}

QString transferStatusText(LinkOutcome outcome)
{
    return outcome == LinkOutcome::Accepted ? QCoreApplication::translate("kovra::LinkOutcome", "Transferred")
                                            : outcomeStatusText(outcome);
}

QString runNoticeText(bool start, LinkOutcome outcome)
{
    if (outcome == LinkOutcome::Accepted)
        return start ? QCoreApplication::translate("kovra::LinkOutcome", "Start")
                     : QCoreApplication::translate("kovra::LinkOutcome", "Stop");
    return (start ? QCoreApplication::translate("kovra::LinkOutcome", "Not started: ")
                  : QCoreApplication::translate("kovra::LinkOutcome", "Not stopped: "))
        + outcomeStatusText(outcome);
}

QString lateAnswerText(int answeredAfterMs)
{
    const QString seconds = QLocale().toString((answeredAfterMs + 50) / 100 / 10.0, 'f', 1);
    return QCoreApplication::translate("kovra::LinkOutcome", "the light answered late, after %1 s").arg(seconds);
}

QString transferStatusText(const ExchangeResult &result)
{
    const QString status = transferStatusText(result.outcome);
    if (!result.late)
        return status;
    const QString seconds = QLocale().toString((result.answeredAfterMs + 50) / 100 / 10.0, 'f', 1);
    return QCoreApplication::translate("kovra::LinkOutcome", "%1, late after %2 s").arg(status, seconds);
}

QString runNoticeText(bool start, const ExchangeResult &result)
{
    if (!result.late)
        return runNoticeText(start, result.outcome);
    if (result.outcome == LinkOutcome::Accepted)
        return QCoreApplication::translate("kovra::LinkOutcome", "%1: %2")
            .arg(runNoticeText(start, result.outcome), lateAnswerText(result.answeredAfterMs));
    return QCoreApplication::translate("kovra::LinkOutcome", "%1; %2")
        .arg(runNoticeText(start, result.outcome), lateAnswerText(result.answeredAfterMs));
}

LinkOutcome judgeReply(const QString &reply, const QString &accepting, const QString &refusing)
{
    if (reply.isEmpty())
        return LinkOutcome::NoAnswer;
    if (reply == accepting)
        return LinkOutcome::Accepted;
    if (reply == refusing)
        return LinkOutcome::Refused;
    return LinkOutcome::Garbled;
}

} // namespace kovra
