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
    if (m_pending.isEmpty())
        return {};
    if (!isStartByte(static_cast<quint8>(m_pending.at(0))) ) {
        Step step{Step::Kind::NotAFrame, m_pending};
        m_pending.clear();
        return step;
    }
    if (m_pending.size() < kFrameLength)
        return {};
    const QByteArray candidate = m_pending.left(kFrameLength);
    if (!isWholeFrame(candidate)) {
        Step step{Step::Kind::NotAFrame, m_pending};
        m_pending.clear();
        return step;
    }
    m_pending.remove(0, kFrameLength);
    return {Step::Kind::Frame, candidate};
}

} // namespace kovra
