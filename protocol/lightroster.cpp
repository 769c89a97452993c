// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/lightroster.h"

#include <algorithm>

namespace kovra::protocol {

// Linear search by exact name; the pointer points into m_entries and holds only until the entries
// next change.
const LightRoster::Entry *LightRoster::find(const Port &port) const
{
    const auto at = std::find_if(m_entries.begin(), m_entries.end(), [&port](const Entry &e) { return e.port == port; });
    return at == m_entries.end() ? nullptr : &*at;
}

bool LightRoster::list(const std::vector<Port> &ports, const Port &whileNoneAnswers)
{
    std::vector<Entry> listed;
    for (const Port &port : ports) {
        const Entry *known = find(port);
        // A port listed before keeps what it answered; a port new to this listing, including one
        // that dropped out of an earlier listing, starts as never probed.
        listed.push_back(known ? *known : Entry{port});
    }
    // Compared before m_entries is replaced, and order counts: the same ports in another order
    // also report a change.
    const bool changed = ports != this->ports();
    m_entries = std::move(listed);
    m_whileNoneAnswers = whileNoneAnswers;
    // A listing with no port ends the hold-off set by holdOffRetries.
    if (m_entries.empty())
        m_holdingOff = false;
    return changed;
}

bool LightRoster::add(const Port &port)
{
    if (has(port))
        return false;
    m_entries.push_back({port});
    return true;
}

void LightRoster::remove(const Port &port)
{
    // Erases every entry with that name.
    std::erase_if(m_entries, [&port](const Entry &e) { return e.port == port; });
}

bool LightRoster::has(const Port &port) const
{
    return find(port) != nullptr;
}

void LightRoster::probed(const Port &port, bool answered)
{
    // Only the first entry with that name is marked; a port that is not listed is ignored.
    auto at = std::find_if(m_entries.begin(), m_entries.end(), [&port](const Entry &e) { return e.port == port; });
    if (at == m_entries.end())
        return;
    at->answer = answered ? Answer::Answered : Answer::Silent;
    // A port that answered ends the hold-off; a silent one leaves it as it is.
    if (answered)
        m_holdingOff = false;
}

std::vector<LightRoster::Port> LightRoster::toProbe() const
{
    // Ports never probed are always returned; silent ones only while no port has answered and
    // retries are not held off.
    const bool askSilentAgain = !light() && !m_holdingOff;
    std::vector<Port> ports;
    for (const Entry &e : m_entries) {
        if (e.answer == Answer::NotProbed || (e.answer == Answer::Silent && askSilentAgain))
            ports.push_back(e.port);
    }
    return ports;
}

std::vector<LightRoster::Port> LightRoster::answering() const
{
    std::vector<Port> ports;
    for (const Entry &e : m_entries) {
        if (e.answer == Answer::Answered)
            ports.push_back(e.port);
    }
    return ports;
}

std::optional<LightRoster::Port> LightRoster::light() const
{
    for (const Entry &e : m_entries) {
        // The first answering port in list order wins, so a silent port listed earlier never hides
        // it.
        if (e.answer == Answer::Answered)
            return e.port;
    }
    return std::nullopt;
}

std::optional<LightRoster::Port> LightRoster::commandPort() const
{
    if (auto found = light())
        return found;
    // The named port is returned even when it is not in the list.
    if (!m_whileNoneAnswers.empty())
        return m_whileNoneAnswers;
    if (m_entries.empty())
        return std::nullopt;
    // With no name given, the first listed port, in the order ports were listed.
    return m_entries.front().port;
}

std::vector<LightRoster::Port> LightRoster::ports() const
{
    std::vector<Port> all;
    for (const Entry &e : m_entries)
        all.push_back(e.port);
    return all;
}

} // namespace kovra::protocol
