// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commands on one port whose answer has not come within their window. The
// light answers in the order it was asked, so a frame of a family that an
// earlier command is still owed belongs to that command, however late, and
// never to the command just sent. A debt lapses after kLateLimit, the longest
// any answer is waited for: a light that never answered must not swallow the
// answers of the commands after it.

#include <QtGlobal>
#include <chrono>
#include <deque>
#include <optional>

namespace kovra {

class OwedAnswers final {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kLateLimit{3000};

    // The command of this family went unanswered at `now`.
    void owe(quint8 family, Clock::time_point now);
    // A frame of this family arrived at `now`: true when it settles an earlier
    // command's debt (a late answer), false when nobody before is owed one.
    bool settle(quint8 family, Clock::time_point now);
    bool owes(quint8 family, Clock::time_point now);
    bool owesAnything(Clock::time_point now);
    // When the oldest debt lapses; none when nothing is owed.
    std::optional<Clock::time_point> nextLapse(Clock::time_point now);

private:
    struct Debt {
        quint8 family;
        Clock::time_point lapses;
    };
    void lapse(Clock::time_point now);

    std::deque<Debt> m_debts;
};

} // namespace kovra
