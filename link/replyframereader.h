// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cuts what arrives from the light into whole reply frames: five bytes of a
// frame family (start byte 2, 4 or 8), code, 255, the code's check byte and
// the family's end byte. A reply is judged by the first whole frame, never by
// a pause on the line; bytes that cannot begin or complete a frame are not an
// answer at all.

#include <QByteArray>
#include <QtGlobal>

namespace kovra {

class ReplyFrameReader final {
public:
    static constexpr qsizetype kFrameLength = 5;

    struct Step {
        enum class Kind {
            NeedMore,  // nothing decided yet: a frame may still be arriving
            Frame,     // a whole reply frame (frame holds its five bytes)
            NotAFrame, // bytes that are no reply frame (frame holds what was seen)
        };
        Kind kind = Kind::NeedMore;
        QByteArray frame;
    };

    void append(const QByteArray &bytes) { m_pending += bytes; }
    // The next decision about the bytes held. After NotAFrame the reader holds
    // nothing more: the rest of a garbled line cannot be trusted to be framed.
    Step next();
    // Bytes held that do not yet make a frame.
    QByteArray pending() const { return m_pending; }
    void clear() { m_pending.clear(); }

    // The family a reply frame belongs to (its start byte), 0 when it is no reply frame.
    static quint8 family(const QByteArray &frame);
    static quint8 code(const QByteArray &frame) { return static_cast<quint8>(frame.at(1)); }

private:
    QByteArray m_pending;
};

} // namespace kovra
