// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/replyreader.h"

namespace kovra::protocol {

namespace {

bool isStartByte(std::uint8_t byte)
{
    return byte == kProgramFamily || byte == kRunFamily || byte == kProbeFamily;
}

bool isWholeFrame(const std::uint8_t *b, std::size_t size)
{
    // For example 4 7 255 248 5: start byte 4, 248 is 7 exclusive-or 255, and the end byte is 5.
    return size == ReplyReader::kFrameLength && isStartByte(b[0]) && b[2] == 255 && b[3] == (b[1] ^ 255)
        && b[4] == static_cast<std::uint8_t>(b[0] + 1);
}

} // namespace

std::uint8_t ReplyReader::family(const Bytes &frame)
{
    // Only exactly five bytes can count as a reply frame; any other size gives 0.
    return isWholeFrame(frame.data(), frame.size()) ? frame[0] : 0;
}

Bytes ReplyReader::held() const
{
    // Noise first, then the pending bytes, in the order they arrived.
    Bytes all = m_skipped;
    all.insert(all.end(), m_pending.begin(), m_pending.end());
    return all;
}

ReplyReader::Step ReplyReader::next()
{
    for (;;) {
        std::size_t start = 0;
        // Bytes before the first possible start byte can begin no frame and move to m_skipped.
        while (start < m_pending.size() && !isStartByte(m_pending[start]))
            ++start;
        m_skipped.insert(m_skipped.end(), m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(start));
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(start));
        // Fewer than five bytes from a start byte: the frame may still be arriving, so they stay
        // pending for the next append.
        if (m_pending.size() < kFrameLength)
            return {};
        if (isWholeFrame(m_pending.data(), kFrameLength)) {
            Step step{Step::Kind::Frame, Bytes(m_pending.begin(), m_pending.begin() + kFrameLength),
                      std::move(m_skipped)};
            m_pending.erase(m_pending.begin(), m_pending.begin() + kFrameLength);
            // Cleared after the move so the next frame's noise starts from nothing.
            m_skipped.clear();
            return step;
        }
        // Its start byte began no frame: look for one after it.
        m_skipped.push_back(m_pending.front());
        m_pending.erase(m_pending.begin());
    }
}

} // namespace kovra::protocol
