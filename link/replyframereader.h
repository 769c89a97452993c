// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cuts what arrives from the light into whole reply frames: five bytes of a
// frame family (start byte 2, 4 or 8), code, 255, the code's check byte and
// the family's end byte. A reply is judged by the first whole frame, never by
// a pause on the line. Bytes that cannot begin a frame, or that begin one that
// does not hold together, are passed over, so noise before an answer does not
// hide it; they are kept (held()) for whoever must judge a line that brought
// no frame at all.

#include <QByteArray>
#include <QtGlobal>

namespace kovra {

class ReplyFrameReader final {
public:
    static constexpr qsizetype kFrameLength = 5;

    struct Step {
        enum class Kind {
            NeedMore, // no whole frame yet: one may still be arriving
            Frame,    // a whole reply frame (frame holds its five bytes)
        };
        Kind kind = Kind::NeedMore;
        QByteArray frame;
        QByteArray passedOver; // Frame: the noise before it, now dropped
    };

    void append(const QByteArray &bytes) { m_pending += bytes; }
    // The next whole frame among the bytes held, passing over what is no frame.
    Step next();
    // Every byte since the last frame that made no frame: passed-over noise,
    // then the start of a frame that may still be arriving.
    QByteArray held() const { return m_skipped + m_pending; }
    void clear()
    {
        m_pending.clear();
        m_skipped.clear();
    }

    // The family a reply frame belongs to (its start byte), 0 when it is no reply frame.
    static quint8 family(const QByteArray &frame);
    static quint8 code(const QByteArray &frame) { return static_cast<quint8>(frame.at(1)); }

private:
    QByteArray m_pending;
    QByteArray m_skipped;
};

} // namespace kovra
