// SPDX-License-Identifier: GPL-3.0-or-later
#include "coreprogram.h"

#include <optional>
#include <sstream>

#include "model/deviceframe.h"
#include "model/palettetile.h"
#include "model/programfile.h"
#include "model/programplayer.h"
#include "model/recoveryimage.h"
#include "model/timelinetext.h"

namespace kovra {

namespace {

std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xf];
                out += hex[c & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Copies a fixed-size image into the vector type embind hands to JavaScript.
template <std::size_t N>
std::vector<unsigned char> bytesOf(const std::array<std::uint8_t, N> &array)
{
    return std::vector<unsigned char>(array.begin(), array.end());
}

} // namespace

EditAnswer CoreProgram::edit(const CoreEdit &edit)
{
    // The tile key is resolved first; when it is unknown, refused keeps every other EditAnswer
    // field at its default and m_program is never touched.
    const std::optional<ProgramEdit> known = programEditOf(edit);
    if (!known) {
        EditAnswer refused;
        refused.accepted = false;
        return refused;
    }
    return applyEdit(m_program, *known);
}

ProgramState CoreProgram::state() const
{
    return stateOf(m_program);
}

std::vector<unsigned char> CoreProgram::fileImage() const
{
    return bytesOf(buildProgramFileImage(m_program));
}

// Not const, because building the transfer frame works on m_program itself.
std::vector<unsigned char> CoreProgram::transferFrame()
{
    return bytesOf(buildTransferFrame(m_program));
}

std::string CoreProgram::loadFileImage(const std::vector<unsigned char> &bytes)
{
    const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
    // The optional reason becomes "" when loading succeeded, so the page tests for an empty
    // string.
    return loadProgramImage(m_program, image).value_or(std::string());
}

std::vector<unsigned char> CoreProgram::recoveryImage() const
{
    const std::vector<std::uint8_t> image = buildRecoveryImage(m_program);
    return std::vector<unsigned char>(image.begin(), image.end());
}

std::string CoreProgram::loadRecoveryImage(const std::vector<unsigned char> &bytes)
{
    const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
    // Qualified with kovra:: because the member of the same name would otherwise hide the free
    // function; the same holds for timelineText below.
    return kovra::loadRecoveryImage(m_program, image).value_or(std::string());
}

std::string CoreProgram::timelineText(int seconds) const
{
    // A player is built fresh from the current program on every call, so no play position is kept
    // between calls.
    const ProgramPlayer player(m_program);
    // seconds becomes Millis before the multiply: 10 asks for a 10000 ms timeline.
    return kovra::timelineText(player.timeline(ProgramPlayer::Millis{seconds} * 1000));
}

PlayedMoment CoreProgram::moment(double ms) const
{
    const ProgramPlayer player(m_program);
    // The cast truncates ms, so 1500.7 asks for the moment at 1500.
    const ProgramPlayer::Moment moment = player.at(static_cast<ProgramPlayer::Millis>(ms));
    // Past the end the default PlayedMoment goes back, whose ended is true.
    if (moment.ended())
        return {};
    const PlayedStep &shown = *moment.shown;
    // Each optional the player leaves empty becomes the sentinel PlayedMoment documents, and color
    // goes out as a palette index.
    return {.ended = false,
            .step = shown.step,
            .color = paletteIndex(shown.color),
            .startMs = static_cast<double>(shown.startMs),
            .remainingMs = moment.remainingMs ? static_cast<double>(*moment.remainingMs) : -1.0,
            .round = shown.repeat ? static_cast<double>(shown.repeat->round) : 0.0,
            .count = shown.repeat && shown.repeat->count ? *shown.repeat->count : -1};
}

} // namespace kovra
