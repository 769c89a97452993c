// SPDX-License-Identifier: GPL-3.0-or-later
#include "repeatmarker.h"

#include <cctype>

namespace kovra {

// Skips leading spaces, takes one optional sign, then adds up digits until a non-digit. It stops
// once the value passes a million, so a long run of digits cannot overflow an int. For example, "
// -12x" gives -12, and "Continuous" gives 0.
int RepeatMarker::numericValue() const
{
    std::size_t i = 0;
    while (i < m_text.size() && m_text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < m_text.size() && (m_text[i] == '-' || m_text[i] == '+')) {
        negative = m_text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[i])); ++i) {
        value = value * 10 + (m_text[i] - '0');
        if (value > 1'000'000)
            break;
    }
    return static_cast<int>(negative ? -value : value);
}

// Empty markers and those already showing an icon keep their look and are not unpaired. A text
// marker still showing Outline or Background gets its icon from its text: "-1" gives the start
// icon, anything else the end icon. It is then flagged as unpaired.
RepeatMarker::Appearance RepeatMarker::appearance() const
{
    if (isEmpty() || m_look == Look::StartIcon || m_look == Look::EndIcon)
        return {m_look, false};
    return {isStartText() ? Look::StartIcon : Look::EndIcon, true};
}

RepeatMarker RepeatMarker::copiedByReference() const
{
    RepeatMarker copy = *this;
    // Only Background changes, becoming Outline. Outline and both icons are copied as they are.
    if (copy.m_look == Look::Background)
        copy.m_look = Look::Outline;
    return copy;
}

} // namespace kovra
