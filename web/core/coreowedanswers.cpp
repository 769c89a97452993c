// SPDX-License-Identifier: GPL-3.0-or-later
#include "coreowedanswers.h"

#include <cmath>
#include <cstdint>

namespace kovra {

protocol::Millis toMillis(double ms)
{
    // Floors rather than rounds, so 12.9 ms becomes 12 and the protocol never sees a time later
    // than the page's clock.
    return static_cast<protocol::Millis>(std::floor(ms));
}

void CoreOwedAnswers::owe(int family, double now)
{
    // family narrows to uint8_t, so only its low eight bits count: 257 is taken as 1.
    m_ledger->owe(static_cast<std::uint8_t>(family), toMillis(now));
}

bool CoreOwedAnswers::settle(int family, double now)
{
    return m_ledger->settle(static_cast<std::uint8_t>(family), toMillis(now));
}

bool CoreOwedAnswers::owes(int family, double now)
{
    // Every query takes now as well, so the ledger can judge which debts have lapsed against the
    // page's clock.
    return m_ledger->owes(static_cast<std::uint8_t>(family), toMillis(now));
}

bool CoreOwedAnswers::owesAnything(double now)
{
    return m_ledger->owesAnything(toMillis(now));
}

double CoreOwedAnswers::nextLapse(double now)
{
    const auto lapse = m_ledger->nextLapse(toMillis(now));
    // The empty optional collapses to -1 because the bound method returns a plain double.
    return lapse ? static_cast<double>(*lapse) : -1;
}

} // namespace kovra
