// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkoutcome.h"

#include <QCoreApplication>
#include <QLocale>

namespace kovra {

namespace {

// The core's words, listed here so that lupdate finds them for translators.
[[maybe_unused]] const char *const kCoreWords[] = {
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Refused"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "No answer"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Bad answer"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Connection lost"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "No port"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Not sent"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Read failed"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Transferred"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Start"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Stop"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Not started: "),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "Not stopped: "),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "the light answered late, after %1 s"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "%1, late after %2 s"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "%1: %2"),
    QT_TRANSLATE_NOOP("kovra::LinkOutcome", "%1; %2"),
};

// The core takes a single char, so a decimal point of several characters or outside ASCII falls
// back to '.'; a German locale keeps its ','.
char decimalPoint()
{
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 128 ? point.at(0).toLatin1() : '.';
}

} // namespace

// Field by field; fromStdString reads the core's strings as UTF-8, and toStdString writes them
// back as UTF-8.
ExchangeResult ExchangeResult::fromCore(const protocol::ExchangeResult &result)
{
    return {result.outcome, QString::fromStdString(result.reply), QString::fromStdString(result.detail), result.late,
            result.answeredAfterMs};
}

protocol::ExchangeResult ExchangeResult::toCore() const
{
    return {outcome, reply.toStdString(), detail.toStdString(), late, answeredAfterMs};
}

QString translatedPhrase(const protocol::Phrase &phrase)
{
    // The core renders a phrase by calling this for each of its texts with the context it is
    // given; the lookup uses the same context under which kCoreWords lists the words, so lupdate's
    // entries and the lookups agree.
    const auto translate = [](const std::string &context, const std::string &text) {
        return QCoreApplication::translate(context.c_str(), text.c_str()).toStdString();
    };
    return QString::fromStdString(phrase.render(translate, "kovra::LinkOutcome"));
}

QString outcomeStatusText(LinkOutcome outcome)
{
    return translatedPhrase(protocol::outcomeStatus(outcome));
}

QString transferStatusText(LinkOutcome outcome)
{
    // The result built here has an empty reply and detail and late false, so the text never gets a
    // late-answer suffix.
    return transferStatusText(ExchangeResult{outcome, {}, {}});
}

QString transferStatusText(const ExchangeResult &result)
{
    return translatedPhrase(protocol::transferStatus(result.toCore(), decimalPoint()));
}

QString runNoticeText(bool start, LinkOutcome outcome)
{
    // As for transferStatusText: late stays false, so no late-answer wording is added to the
    // notice.
    return runNoticeText(start, ExchangeResult{outcome, {}, {}});
}

QString runNoticeText(bool start, const ExchangeResult &result)
{
    return translatedPhrase(protocol::runNotice(start, result.toCore(), decimalPoint()));
}

QString lateAnswerText(int answeredAfterMs)
{
    return translatedPhrase(protocol::lateAnswer(answeredAfterMs, decimalPoint()));
}

LinkOutcome judgeReply(const QString &reply, const QString &accepting, const QString &refusing)
{
    // The verdict is the core's; both replies and the reply read are passed as UTF-8.
    return protocol::judgeReply(reply.toStdString(), accepting.toStdString(), refusing.toStdString());
}

} // namespace kovra
