// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/owedanswers.h"

#include <algorithm>

namespace kovra::protocol {

void OwedAnswers::lapse(Millis now)
{
    // A debt owed at 1000 lapses at 4000 and is already gone from a call made at 4000.
    std::erase_if(m_debts, [now](const Debt &debt) { return debt.lapses <= now; });
}

void OwedAnswers::owe(std::uint8_t family, Millis now)
{
    lapse(now);
    // Each debt gets the same lifetime and is appended, so while calls come with times that never
    // go back, the front debt lapses first.
    m_debts.push_back({family, now + kLateLimitMs});
}

bool OwedAnswers::settle(std::uint8_t family, Millis now)
{
    lapse(now);
    // The oldest debt of that family is settled first, since the light answers in the order it was
    // asked.
    const auto oldest = std::find_if(m_debts.begin(), m_debts.end(),
                                     [family](const Debt &debt) { return debt.family == family; });
    if (oldest == m_debts.end())
        return false;
    m_debts.erase(oldest);
    return true;
}

bool OwedAnswers::owes(std::uint8_t family, Millis now)
{
    lapse(now);
    return std::any_of(m_debts.begin(), m_debts.end(), [family](const Debt &debt) { return debt.family == family; });
}

bool OwedAnswers::owesAnything(Millis now)
{
    lapse(now);
    return !m_debts.empty();
}

std::optional<Millis> OwedAnswers::nextLapse(Millis now)
{
    lapse(now);
    if (m_debts.empty())
        return std::nullopt;
    // The front debt is the oldest, hence the earliest lapse.
    return m_debts.front().lapses;
}

} // namespace kovra::protocol
