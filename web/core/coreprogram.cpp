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

const char *lookName(RepeatMarker::Look look)
{
    switch (look) {
    case RepeatMarker::Look::Outline: return "outline";
    case RepeatMarker::Look::Background: return "background";
    case RepeatMarker::Look::StartIcon: return "start";
    case RepeatMarker::Look::EndIcon: return "end";
    }
    return "outline";
}

std::string slotText(char letter)
{
    return letter ? std::string(1, letter) : std::string();
}

template <std::size_t N>
std::vector<unsigned char> bytesOf(const std::array<std::uint8_t, N> &array)
{
    return std::vector<unsigned char>(array.begin(), array.end());
}

} // namespace

bool CoreProgram::placeColor(int step, const std::string &tileKey)
{
    const std::optional<PaletteTile> tile = PaletteTile::fromKey(tileKey);
    if (!tile)
        return false;
    m_program.placeColor(step, *tile);
    return true;
}

std::string CoreProgram::placeMarker(int column, const std::string &tileKey)
{
    const std::optional<PaletteTile> tile = PaletteTile::fromKey(tileKey);
    if (!tile)
        return "ignored";
    switch (m_program.placeMarker(column, *tile)) {
    case LightProgram::MarkerDrop::Placed: return "placed";
    case LightProgram::MarkerDrop::Refused: return "refused";
    case LightProgram::MarkerDrop::Ignored: return "ignored";
    }
    return "ignored";
}

bool CoreProgram::placeSensorTile(int slot, const std::string &tileKey)
{
    const std::optional<PaletteTile> tile = PaletteTile::fromKey(tileKey);
    if (!tile)
        return false;
    m_program.placeSensorTile(slot, *tile);
    return true;
}

// {"modified":b,"steps":[{"color":-1..7,"time":code,"timeEnabled":b,
//   "marker":text,"look":name,"unpaired":b,"hasCount":b}],
//  "sensors":{"slots":["a","",..],"lightThreshold":n,"soundShown":b,"soundOn":b,
//   "soundThreshold":n,"infraredShown":b,"infraredOn":b,"lightSet":b}}
std::string CoreProgram::stateJson() const
{
    std::ostringstream out;
    out << "{\"modified\":" << (m_program.modified() ? "true" : "false") << ",\"steps\":[";
    for (int i = 0; i < LightProgram::kStepCount; ++i) {
        const ProgramStep &step = m_program.step(i);
        const RepeatMarker::Appearance look = step.marker.appearance();
        out << (i ? "," : "") << "{\"color\":" << (step.color ? paletteIndex(*step.color) : -1)
            << ",\"time\":" << step.timeCode << ",\"timeEnabled\":" << (step.timeEnabled() ? "true" : "false")
            << ",\"marker\":" << quoted(step.marker.text()) << ",\"look\":\"" << lookName(look.look) << '"'
            << ",\"unpaired\":" << (look.unpaired ? "true" : "false")
            << ",\"hasCount\":" << (m_program.hasRepeatCount(i) ? "true" : "false") << '}';
    }
    const SensorSettings &s = m_program.sensors();
    out << "],\"sensors\":{\"slots\":[";
    for (std::size_t i = 0; i < s.conditionSlots.size(); ++i)
        out << (i ? "," : "") << quoted(slotText(s.conditionSlots[i]));
    out << "],\"lightThreshold\":" << s.lightThreshold << ",\"soundShown\":" << (s.soundPanelShown ? "true" : "false")
        << ",\"soundOn\":" << (s.soundOn ? "true" : "false") << ",\"soundThreshold\":" << s.soundThreshold
        << ",\"infraredShown\":" << (s.infraredPanelShown ? "true" : "false")
        << ",\"infraredOn\":" << (s.infraredOn ? "true" : "false")
        << ",\"lightSet\":" << (s.lightSensorSet() ? "true" : "false") << "}}";
    return out.str();
}

std::vector<unsigned char> CoreProgram::fileImage() const
{
    return bytesOf(buildProgramFileImage(m_program));
}

std::vector<unsigned char> CoreProgram::transferFrame()
{
    return bytesOf(buildTransferFrame(m_program));
}

std::string CoreProgram::loadFileImage(const std::vector<unsigned char> &bytes)
{
    const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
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
    return kovra::loadRecoveryImage(m_program, image).value_or(std::string());
}

std::string CoreProgram::timelineText(int seconds) const
{
    const ProgramPlayer player(m_program);
    return kovra::timelineText(player.timeline(ProgramPlayer::Millis{seconds} * 1000));
}

std::string CoreProgram::momentJson(double ms) const
{
    const ProgramPlayer player(m_program);
    const ProgramPlayer::Moment moment = player.at(static_cast<ProgramPlayer::Millis>(ms));
    if (moment.ended())
        return "{\"ended\":true}";
    const PlayedStep &shown = *moment.shown;
    std::ostringstream out;
    out << "{\"ended\":false,\"step\":" << shown.step << ",\"color\":" << paletteIndex(shown.color)
        << ",\"startMs\":" << shown.startMs << ",\"remainingMs\":" << (moment.remainingMs ? *moment.remainingMs : -1)
        << ",\"round\":" << (shown.repeat ? shown.repeat->round : 0)
        << ",\"count\":" << (shown.repeat && shown.repeat->count ? *shown.repeat->count : -1) << '}';
    return out.str();
}

} // namespace kovra
