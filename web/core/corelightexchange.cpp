// SPDX-License-Identifier: GPL-3.0-or-later
#include "corelightexchange.h"

using emscripten::val;

namespace kovra {

void CoreLightExchange::run(const protocol::ExchangeRequest &request, const CoreOwedAnswers &owed, double now)
{
    // The exchange gets the port's shared ledger, so debts recorded in this run stay visible to
    // the next run on the same port.
    m_exchange.run(request, owed.ledger(), toMillis(now));
}

void CoreLightExchange::openFailed(bool heldHere, const std::string &why, double now)
{
    m_exchange.openFailed(heldHere, why, toMillis(now));
}

void CoreLightExchange::received(const val &bytes, double now)
{
    // The JavaScript array is copied element by element into a byte vector before the machine sees
    // it.
    m_exchange.received(emscripten::vecFromJSArray<std::uint8_t>(bytes), toMillis(now));
}

val CoreLightExchange::poll()
{
    std::optional<protocol::ExchangeOutput> next = m_exchange.poll();
    // Outputs come out one per call, each moved into an embind value object; null tells the page
    // nothing is waiting.
    return next ? val(std::move(*next)) : val::null();
}

val CoreLightExchange::wakeAt() const
{
    const std::optional<protocol::Millis> due = m_exchange.wakeAt();
    // The whole-millisecond deadline crosses to JavaScript as a plain number.
    return due ? val(static_cast<double>(*due)) : val::null();
}

} // namespace kovra
