// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the light on one port still owes, as JavaScript holds it: one per
// port, handed to every exchange run on that port. Times are the page's
// milliseconds (performance.now()), as doubles.

#include <memory>

#include "protocol/owedanswers.h"

namespace kovra {

class CoreOwedAnswers final {
public:
    CoreOwedAnswers() : m_ledger(std::make_shared<protocol::OwedAnswers>()) {}

    void owe(int family, double now);
    bool settle(int family, double now);
    bool owes(int family, double now);
    bool owesAnything(double now);
    // When the oldest debt lapses; -1 when nothing is owed.
    double nextLapse(double now);

    std::shared_ptr<protocol::OwedLedger> ledger() const { return m_ledger; }

private:
    std::shared_ptr<protocol::OwedAnswers> m_ledger;
};

// The page's clock in the protocol's whole milliseconds.
protocol::Millis toMillis(double ms);

} // namespace kovra
