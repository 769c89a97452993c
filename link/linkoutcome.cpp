// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkoutcome.h"

#include <QCoreApplication>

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
