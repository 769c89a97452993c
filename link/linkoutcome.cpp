#include "linkoutcome.h"

namespace kovra {

QString outcomeStatusText(LinkOutcome outcome)
{
    switch (outcome) {
    case LinkOutcome::Accepted:
        return QString();
    case LinkOutcome::Refused:
        return QStringLiteral("Refused");
    case LinkOutcome::NoAnswer:
        return QStringLiteral("No answer");
    case LinkOutcome::Garbled:
        return QStringLiteral("Bad answer");
    case LinkOutcome::ConnectionLost:
        return QStringLiteral("Connection lost");
    case LinkOutcome::PortUnavailable:
        return QStringLiteral("No port");
    case LinkOutcome::WriteFailed:
        return QStringLiteral("Not sent");
    }
    return QString();
}

QString transferStatusText(LinkOutcome outcome)
{
    return outcome == LinkOutcome::Accepted ? QStringLiteral("Transferred") : outcomeStatusText(outcome);
}

QString runNoticeText(bool start, LinkOutcome outcome)
{
    if (outcome == LinkOutcome::Accepted)
        return start ? QStringLiteral("Start") : QStringLiteral("Stop");
    return (start ? QStringLiteral("Not started: ") : QStringLiteral("Not stopped: ")) + outcomeStatusText(outcome);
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
