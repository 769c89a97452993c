// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/exchangeresult.h"

namespace kovra::protocol {

namespace {

// Shorthands for the two ways these phrases are built: words for the English source texts, literal
// for numbers and the empty status.
Phrase words(std::string text, std::vector<Phrase> args = {})
{
    return Phrase::words(std::move(text), std::move(args));
}

Phrase literal(std::string text)
{
    return Phrase::literally(std::move(text));
}

} // namespace

Outcome judgeReply(const std::string &reply, const std::string &accepting, const std::string &refusing)
{
    // The empty reply is checked first, so it gives NoAnswer whatever the accepting and refusing
    // texts are. Any other text that matches neither gives Garbled.
    if (reply.empty())
        return Outcome::NoAnswer;
    if (reply == accepting)
        return Outcome::Accepted;
    if (reply == refusing)
        return Outcome::Refused;
    return Outcome::Garbled;
}

std::string tenthsOfSeconds(int ms, char decimal)
{
    // Adding 50 before the integer division rounds half up to tenths. For example, 1250 gives 13,
    // which reads "1.3", while 1249 gives 12, which reads "1.2".
    const int tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + decimal + std::to_string(tenths % 10);
}

Phrase outcomeStatus(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Accepted:
        // Accepted has no status of its own. transferStatus puts "Transferred" in its place, and
        // plainNotice puts "Start" or "Stop".
        return literal("");
    case Outcome::Refused:
        return words("Refused");
    case Outcome::NoAnswer:
        return words("No answer");
    case Outcome::Garbled:
        return words("Bad answer");
    case Outcome::ConnectionLost:
        return words("Connection lost");
    case Outcome::PortUnavailable:
        return words("No port");
    case Outcome::WriteFailed:
        return words("Not sent");
    case Outcome::ReadFailed:
        return words("Read failed");
    }
    // Reached only for a value outside the enum's listed outcomes.
    return literal("");
}

Phrase lateAnswer(int answeredAfterMs, char decimal)
{
    return words("the light answered late, after %1 s", {literal(tenthsOfSeconds(answeredAfterMs, decimal))});
}

Phrase transferStatus(const ExchangeResult &result, char decimal)
{
    // A late answer wraps the status with the time since the frame was out. For example, an
    // accepted transfer answered after 1520 ms gives "Transferred, late after 1.5 s".
    const Phrase status = result.accepted() ? words("Transferred") : outcomeStatus(result.outcome);
    if (!result.late)
        return status;
    return words("%1, late after %2 s", {status, literal(tenthsOfSeconds(result.answeredAfterMs, decimal))});
}

namespace {

Phrase plainNotice(bool start, Outcome outcome)
{
    // Only Accepted gives the bare "Start" or "Stop". Every other outcome joins the translated
    // prefix with its status, for example "Not stopped: " and "Connection lost".
    if (outcome == Outcome::Accepted)
        return words(start ? "Start" : "Stop");
    // The prefix and the status are two texts, as translators have them.
    return Phrase::literally("%1%2", {words(start ? "Not started: " : "Not stopped: "), outcomeStatus(outcome)});
}

} // namespace

Phrase runNotice(bool start, const ExchangeResult &result, char decimal)
{
    const Phrase notice = plainNotice(start, result.outcome);
    if (!result.late)
        return notice;
    // An accepted notice joins the late remark with a colon, while a failed one uses a semicolon.
    // For example, a Stop accepted after 2340 ms reads "Stop: the light answered late, after 2.3
    // s".
    return words(result.accepted() ? "%1: %2" : "%1; %2", {notice, lateAnswer(result.answeredAfterMs, decimal)});
}

} // namespace kovra::protocol
