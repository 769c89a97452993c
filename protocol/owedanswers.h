// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commands on one port whose answer has not come within their window. The
// light answers in the order it was asked and its answers name no command,
// so a frame of a family that an earlier command is still owed belongs to
// that command, however late, and never to the command just sent. A debt
// lapses after kLateLimitMs, the longest any answer is waited for: a light
// that never answered must not swallow the answers of the commands after it.
//
// OwedLedger is what an exchange asks; a shell whose port is shared by
// several threads wraps OwedAnswers in its own lock.

#include <cstdint>
#include <deque>
#include <optional>

namespace kovra::protocol {

using Millis = std::int64_t; // a monotonic clock, in milliseconds

class OwedLedger {
public:
    virtual ~OwedLedger() = default;
    // The command of this family went unanswered at now.
    virtual void owe(std::uint8_t family, Millis now) = 0;
    // A frame of this family arrived at now: true when it settles an earlier
    // command's debt (a late answer), false when nobody before is owed one.
    virtual bool settle(std::uint8_t family, Millis now) = 0;
    virtual bool owes(std::uint8_t family, Millis now) = 0;
    virtual bool owesAnything(Millis now) = 0;
    // When the oldest debt lapses; none when nothing is owed.
    virtual std::optional<Millis> nextLapse(Millis now) = 0;
};

class OwedAnswers final : public OwedLedger {
public:
    static constexpr Millis kLateLimitMs = 3000;

    void owe(std::uint8_t family, Millis now) override;
    bool settle(std::uint8_t family, Millis now) override;
    bool owes(std::uint8_t family, Millis now) override;
    bool owesAnything(Millis now) override;
    std::optional<Millis> nextLapse(Millis now) override;

private:
    struct Debt {
        std::uint8_t family;
        Millis lapses;
    };
    void lapse(Millis now);

    std::deque<Debt> m_debts;
};

} // namespace kovra::protocol
