// SPDX-License-Identifier: GPL-3.0-or-later
#include "replyframereader.h"

namespace kovra {

namespace {

bool isStartByte(quint8 byte)
{
    return byte == 2 || byte == 4 || byte == 8;
}

bool isWholeFrame(const QByteArray &bytes)
{
    const auto at = [&bytes](int i) { return static_cast<quint8>(bytes.at(i)); };
    // Byte 3 must be byte 1 with every bit flipped, and byte 4 the start byte plus one; for
    // example 2, 16, 255, 239, 3.
    return bytes.size() == ReplyFrameReader::kFrameLength && isStartByte(at(0)) && at(2) == 255
        && at(3) == (at(1) ^ 255) && at(4) == static_cast<quint8>(at(0) + 1);
}

} // namespace

quint8 ReplyFrameReader::family(const QByteArray &frame)
{
    return isWholeFrame(frame) ? static_cast<quint8>(frame.at(0)) : 0;
}

ReplyFrameReader::Step ReplyFrameReader::next()
{
    for (;;) {
        qsizetype start = 0;
        while (start < m_pending.size() && !isStartByte(static_cast<quint8>(m_pending.at(start))))
            ++start;
        m_skipped += m_pending.left(start);
        m_pending.remove(0, start);
        // Fewer than five bytes stay pending for the next append, and the default Step is
        // NeedMore.
        if (m_pending.size() < kFrameLength)
            return {};
        const QByteArray candidate = m_pending.left(kFrameLength);
        if (isWholeFrame(candidate)) {
            m_pending.remove(0, kFrameLength);
            Step step{Step::Kind::Frame, candidate, m_skipped};
            m_skipped.clear();
            return step;
        }
        // Its start byte began no frame: look for one after it.
        m_skipped += m_pending.left(1);
        m_pending.remove(0, 1);
    }
}

} // namespace kovra
