// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which attached port is the editor's light, which ports a check probes, and
// where a command goes: the same for every shell (the desktop's device
// monitor, the browser's granted ports). Ports are named by the shell, by
// any string it likes, and kept in the order they are probed.
//
// The light is the first port that answered its probe, so a port that does
// not answer (a light switched off, another device) never hides one that
// does. A port never probed is probed; one that did not answer is asked
// again only while no light answers; a light that answered is not asked
// again while it stays. A port that goes away forgets what it answered:
// whatever comes there next is new. Commands go to the light, or, while none
// answers, to the port named for that (the first one unless the shell names
// another), so the command says what it found there. The transfer to all
// lights is offered while two or more answer.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kovra::protocol {

class LightRoster final {
public:
    using Port = std::string;

    // The ports a search lists now, in the order they are probed; those no
    // longer listed are forgotten. whileNoneAnswers: where commands go while
    // no light answers ("" for the first port). A search that lists no port
    // ends holdOffRetries(). True when the ports listed changed.
    bool list(const std::vector<Port> &ports, const Port &whileNoneAnswers = {});
    // Adds a port at the end; false when it is listed already.
    bool add(const Port &port);
    void remove(const Port &port);
    bool has(const Port &port) const;

    // What the port answered to its probe.
    void probed(const Port &port, bool answered);
    // A start-up check that found no light leaves the ports that did not
    // answer alone (the desktop's start-up: no probe is made until the
    // adapter goes and comes back), until a light answers or a search lists
    // no port; ports never probed are still probed.
    void holdOffRetries() { m_holdingOff = true; }

    // What the next check probes, in order.
    std::vector<Port> toProbe() const;
    // The ports that answered their probe, in order.
    std::vector<Port> answering() const;
    // The editor's light: the first port that answered.
    std::optional<Port> light() const;
    // Where a command goes; none while no port is listed.
    std::optional<Port> commandPort() const;
    std::vector<Port> ports() const;
    std::size_t size() const { return m_entries.size(); }
    bool allLightsOffered() const { return answering().size() > 1; }

private:
    enum class Answer { NotProbed, Silent, Answered };
    struct Entry {
        Port port;
        Answer answer = Answer::NotProbed;
    };
    const Entry *find(const Port &port) const;

    std::vector<Entry> m_entries;
    Port m_whileNoneAnswers;
    bool m_holdingOff = false;
};

} // namespace kovra::protocol
