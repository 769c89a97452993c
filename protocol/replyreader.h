// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cuts what arrives from the light into whole reply frames: five bytes of a
// frame family (start byte 2, 4 or 8), code, 255, the code's check byte and
// the family's end byte. Bytes that cannot begin a frame, or that begin one
// that does not hold together, are passed over, so noise before an answer
// does not hide it; they are kept (held()) for whoever must judge a line that
// brought no frame at all (see the quiet rule in lightexchange.h).

#include <cstddef>
#include <cstdint>

#include "protocol/lightframes.h"

namespace kovra::protocol {

class ReplyReader final {
public:
    static constexpr std::size_t kFrameLength = 5;

    struct Step {
        enum class Kind {
            NeedMore, // no whole frame yet: one may still be arriving
            Frame,    // a whole reply frame (frame holds its five bytes)
        };
        Kind kind = Kind::NeedMore;
        Bytes frame;
        Bytes passedOver; // Frame: the noise before it, now dropped
    };

    void append(const Bytes &bytes) { m_pending.insert(m_pending.end(), bytes.begin(), bytes.end()); }
    // The next whole frame among the bytes held, passing over what is no frame.
    Step next();
    // Every byte since the last frame that made no frame: passed-over noise,
    // then the start of a frame that may still be arriving.
    Bytes held() const;
    bool holdsAnything() const { return !m_pending.empty() || !m_skipped.empty(); }
    void clear()
    {
        m_pending.clear();
        m_skipped.clear();
    }

    // The family a reply frame belongs to (its start byte), 0 when it is no reply frame.
    static std::uint8_t family(const Bytes &frame);

private:
    Bytes m_pending;
    Bytes m_skipped;
};

} // namespace kovra::protocol
