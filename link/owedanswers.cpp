// SPDX-License-Identifier: GPL-3.0-or-later
#include "owedanswers.h"

#include <algorithm>

namespace kovra {

void OwedAnswers::lapse(Clock::time_point now)
{
    // Debts whose time is at or before now are dropped; every query lapses first, so an expired
    // debt never counts.
    std::erase_if(m_debts, [now](const Debt &debt) { return debt.lapses <= now; });
}

void OwedAnswers::owe(quint8 family, Clock::time_point now)
{
    lapse(now);
    // Debts are appended, so with a fixed kLateLimit and nondecreasing now they stay ordered by
    // lapse time.
    m_debts.push_back({family, now + kLateLimit});
}

bool OwedAnswers::settle(quint8 family, Clock::time_point now)
{
    lapse(now);
    // Only the oldest debt of that family is settled: two owes of one family need two settles.
    const auto oldest = std::find_if(m_debts.begin(), m_debts.end(),
                                     [family](const Debt &debt) { return debt.family == family; });
    if (oldest == m_debts.end())
        return false;
    m_debts.erase(oldest);
    return true;
}

bool OwedAnswers::owes(quint8 family, Clock::time_point now)
{
    lapse(now);
    return std::any_of(m_debts.begin(), m_debts.end(), [family](const Debt &debt) { return debt.family == family; });
}

bool OwedAnswers::owesAnything(Clock::time_point now)
{
    lapse(now);
    return !m_debts.empty();
}

std::optional<OwedAnswers::Clock::time_point> OwedAnswers::nextLapse(Clock::time_point now)
{
    lapse(now);
    if (m_debts.empty())
        return std::nullopt;
    // By the append order, the front debt lapses first.
    return m_debts.front().lapses;
}

} // namespace kovra
