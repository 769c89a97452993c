// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's protocol on one port (protocol::LightExchange) as the page
// drives it: times are the page's milliseconds as doubles, and what the
// machine asks for comes out one step at a time, null when there is none.

#include <emscripten/val.h>

#include "coreowedanswers.h"
#include "protocol/lightexchange.h"

namespace kovra {

class CoreLightExchange final {
public:
    void run(const protocol::ExchangeRequest &request, const CoreOwedAnswers &owed, double now);
    void abort(int id, double now) { m_exchange.abort(id, toMillis(now)); }

    void opened(double now) { m_exchange.opened(toMillis(now)); }
    void openFailed(bool heldHere, const std::string &why, double now);
    void written(double now) { m_exchange.written(toMillis(now)); }
    void writeFailed(const std::string &why, double now) { m_exchange.writeFailed(why, toMillis(now)); }
    void received(const emscripten::val &bytes, double now);
    void lineLost(const std::string &why, double now) { m_exchange.lineLost(why, toMillis(now)); }
    void readFailed(const std::string &why, double now) { m_exchange.readFailed(why, toMillis(now)); }
    void letGo(double now) { m_exchange.letGo(toMillis(now)); }
    void closeNow(double now) { m_exchange.closeNow(toMillis(now)); }
    void tick(double now) { m_exchange.tick(toMillis(now)); }

    // The next ExchangeOutput, or null.
    emscripten::val poll();
    // When tick() is next due, or null.
    emscripten::val wakeAt() const;

    bool busy() const { return m_exchange.busy(); }
    bool portOpen() const { return m_exchange.portOpen(); }
    bool lingering() const { return m_exchange.lingering(); }

private:
    protocol::LightExchange m_exchange;
};

} // namespace kovra
