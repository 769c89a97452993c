// SPDX-License-Identifier: GPL-3.0-or-later
#include "lightprogram.h"

#include <stdexcept>

#include "timelist.h"

namespace kovra {

const ProgramStep &LightProgram::step(int index) const
{
    // Throws instead of ignoring the index, unlike the editing operations below, which return
    // silently on a bad index.
    if (!validStep(index))
        throw std::out_of_range("step index out of range");
    return m_steps[static_cast<std::size_t>(index)];
}

// Unlike markModified, this does not bump m_modifiedMarks.
void LightProgram::setModified(bool modified)
{
    m_modified = modified;
}

void LightProgram::markModified()
{
    m_modified = true;
    // Counts each edit, even while the program is already modified.
    ++m_modifiedMarks;
}

bool LightProgram::sameContent(const LightProgram &other) const
{
    // Only steps and sensors are compared; the modified flag and the mark count are ignored.
    return m_steps == other.m_steps && m_sensors == other.m_sensors;
}

void LightProgram::replaceWith(const LightProgram &other)
{
    m_steps = other.m_steps;
    m_sensors = other.m_sensors;
    // Takes the other's modified flag too, where restoreContent keeps this one's. Neither touches
    // m_modifiedMarks.
    m_modified = other.m_modified;
}

void LightProgram::restoreContent(const LightProgram &other)
{
    m_steps = other.m_steps;
    m_sensors = other.m_sensors;
}

// Neither the modified flag nor the mark count changes here.
void LightProgram::resetProgram()
{
    for (ProgramStep &s : m_steps) {
        s.marker = RepeatMarker();
        s.color.reset();
        s.timeCode = TimeList::kBlank;
    }
    m_sensors = SensorSettings();
}

// ---- Step strip -------------------------------------------------------------

void LightProgram::placeColor(int step, const PaletteTile &tile)
{
    if (!validStep(step))
        return;
    // A tile with no colour changes nothing, yet the drop still counts as an edit. A new colour on
    // a blank step gets kFirstTime; an existing time is kept.
    if (auto color = tile.color()) {
        ProgramStep &s = m_steps[static_cast<std::size_t>(step)];
        s.color = color;
        if (s.timeCode == TimeList::kBlank)
            s.timeCode = TimeList::kFirstTime;
    }
    markModified();
}

void LightProgram::clearStep(int step)
{
    if (!validStep(step))
        return;
    ProgramStep &s = m_steps[static_cast<std::size_t>(step)];
    s.color.reset();
    s.timeCode = TimeList::kBlank;
    markModified();
}

void LightProgram::copyColumn(int from, int to)
{
    // There is no bounds check: insertColumn and deleteColumn pass only valid columns.
    const ProgramStep &src = m_steps[static_cast<std::size_t>(from)];
    ProgramStep &dst = m_steps[static_cast<std::size_t>(to)];
    dst.marker = src.marker.copiedByReference();
    dst.color = src.color;
    // The time travels as the spinner's text, so a second "on" (21) lands on the first (20).
    dst.timeCode = TimeList::positionForText(TimeList::textAt(src.timeCode), dst.timeCode);
    // A source without a colour always leaves the destination blank, whatever time it had.
    if (!dst.color)
        dst.timeCode = TimeList::kBlank;
}

void LightProgram::clearColumn(int column)
{
    ProgramStep &s = m_steps[static_cast<std::size_t>(column)];
    s.marker = RepeatMarker();
    s.color.reset();
    s.timeCode = TimeList::kBlank;
}

void LightProgram::insertColumn(int column)
{
    if (!validStep(column))
        return;
    // Walks from the end backwards so each column is copied before it is overwritten. For column
    // 5, 22 goes to 23, then down to 5 to 6; column 23's old content is lost, and column 5 is
    // cleared.
    for (int d = kStepCount - 1; d >= column + 1; --d)
        copyColumn(d - 1, d);
    clearColumn(column);
    markModified();
}

void LightProgram::deleteColumn(int column)
{
    if (!validStep(column))
        return;
    // Walks forwards for the same reason; the last column ends up cleared.
    for (int d = column; d <= kStepCount - 2; ++d)
        copyColumn(d + 1, d);
    clearColumn(kStepCount - 1);
    markModified();
}

void LightProgram::setTimeCode(int step, int position)
{
    if (!validStep(step))
        return;
    ProgramStep &s = m_steps[static_cast<std::size_t>(step)];
    // A blank step has no time to set.
    if (!s.color)
        return;
    const int settled = TimeList::settle(position);
    // A position that settles to the current time is not an edit.
    if (settled == s.timeCode)
        return;
    s.timeCode = settled;
    // Times are saved, and pupils tune them last: a change must not slip
    // past the question on the way out.
    markModified();
}

void LightProgram::pressStep(int step)
{
    if (!validStep(step))
        return;
    markModified();
}

// ---- Repeat markers -----------------------------------------------------------

std::optional<int> LightProgram::nearestMarker(int column, int direction) const
{
    // Scans outward from the neighbouring column and stops at the first non-empty marker, or at
    // the strip's edge with nullopt.
    for (int j = column + direction; validStep(j); j += direction) {
        if (!m_steps[static_cast<std::size_t>(j)].marker.isEmpty())
            return j;
    }
    return std::nullopt;
}

bool LightProgram::startAllowed(int column) const
{
    if (column == kStepCount - 1)
        return false;
    for (int direction : {-1, +1}) {
        // Starts may not be neighbours: with a start at 3 and nothing between, a start at 7 is
        // refused.
        if (auto j = nearestMarker(column, direction);
            j && m_steps[static_cast<std::size_t>(*j)].marker.isStartText())
            return false;
    }
    return true;
}

bool LightProgram::endAllowed(int column) const
{
    if (column == 0)
        return false;
    for (int direction : {-1, +1}) {
        // An end needs every nearest marker to read -1, the start's value; a neighbouring end
        // refuses it.
        if (auto j = nearestMarker(column, direction);
            j && m_steps[static_cast<std::size_t>(*j)].marker.numericValue() != -1)
            return false;
    }
    return true;
}

LightProgram::MarkerDrop LightProgram::placeMarker(int column, const PaletteTile &tile)
{
    if (!validStep(column))
        return MarkerDrop::Refused;
    const bool isStart = tile == PaletteTile::repeatStart();
    const bool isEnd = tile == PaletteTile::repeatEnd();
    if (!isStart && !isEnd) {
        // A tile that is no marker is ignored but counts as an edit; a refused drop does not.
        markModified();
        return MarkerDrop::Ignored;
    }
    if (isStart ? !startAllowed(column) : !endAllowed(column))
        return MarkerDrop::Refused;
    m_steps[static_cast<std::size_t>(column)].marker = isStart ? RepeatMarker::start() : RepeatMarker::end();
    markModified();
    return MarkerDrop::Placed;
}

void LightProgram::removeMarker(int column)
{
    if (!validStep(column))
        return;
    // Built with the Background look, unlike the default marker that clearColumn leaves.
    m_steps[static_cast<std::size_t>(column)].marker = RepeatMarker("", RepeatMarker::Look::Background);
    markModified();
}

void LightProgram::pressMarkerPanel(int column)
{
    if (!validStep(column))
        return;
    markModified();
}

bool LightProgram::hasRepeatCount(int column) const
{
    if (!validStep(column))
        return false;
    const RepeatMarker &marker = m_steps[static_cast<std::size_t>(column)].marker;
    // Only a non-empty marker whose value is not -1, that is an end, carries a count.
    return !marker.isEmpty() && marker.numericValue() != -1;
}

void LightProgram::setRepeatCount(int column, const std::string &chosen)
{
    if (!validStep(column))
        return;
    // An empty choice keeps the text, but the press still counts as an edit.
    if (hasRepeatCount(column) && !chosen.empty())
        m_steps[static_cast<std::size_t>(column)].marker.setText(chosen);
    markModified();
}

void LightProgram::setMarkerText(int column, const std::string &text)
{
    if (!validStep(column))
        return;
    // Does not mark the program modified.
    m_steps[static_cast<std::size_t>(column)].marker.setText(text);
}

// ---- Sensors ----------------------------------------------------------------

void LightProgram::placeSensorTile(int slot, const PaletteTile &tile)
{
    if (slot < 0 || slot > 3)
        return;
    if (auto letter = tile.sensorLetter()) {
        const bool levelTile = *letter == 'a' || *letter == 'b';
        if (levelTile == SensorSettings::isLevelSlot(slot)) {
            // A tile goes only into a slot of its own kind, and the partner slot gets the other
            // letter of the pair. 'c' in a non-level slot puts 'd' in its partner. A mismatched
            // tile changes nothing but still counts as an edit.
            const char other = levelTile ? static_cast<char>('a' + 'b' - *letter)
                                         : static_cast<char>('c' + 'd' - *letter);
            m_sensors.conditionSlots[static_cast<std::size_t>(slot)] = *letter;
            m_sensors.conditionSlots[static_cast<std::size_t>(SensorSettings::partnerSlot(slot))] = other;
        }
    }
    markModified();
}

void LightProgram::clearSensorPair(int slot)
{
    if (slot < 0 || slot > 3)
        return;
    m_sensors.conditionSlots[static_cast<std::size_t>(slot)] = '\0';
    m_sensors.conditionSlots[static_cast<std::size_t>(SensorSettings::partnerSlot(slot))] = '\0';
    markModified();
}

void LightProgram::pressSensorSlot(int slot)
{
    if (slot < 0 || slot > 3)
        return;
    markModified();
}

void LightProgram::toggleSoundPanel()
{
    m_sensors.soundPanelShown = !m_sensors.soundPanelShown;
    // Hiding or showing the panel always leaves the sound off.
    m_sensors.soundOn = false;
    markModified(); // the file says whether the panel shows
}

void LightProgram::toggleInfraredPanel()
{
    m_sensors.infraredPanelShown = !m_sensors.infraredPanelShown;
    m_sensors.infraredOn = false;
    markModified();
}

void LightProgram::clickSound(bool on)
{
    // The on button can only be reached while the panel shows.
    m_sensors.soundOn = on && m_sensors.soundPanelShown;
    markModified();
}

void LightProgram::clickInfrared(bool on)
{
    m_sensors.infraredOn = on && m_sensors.infraredPanelShown;
    markModified();
}

bool LightProgram::setLightThreshold(int value)
{
    // Out of range, false is returned and nothing changes; an equal value returns true without an
    // edit.
    if (value < SensorSettings::kLightThresholdMin || value > SensorSettings::kLightThresholdMax)
        return false;
    if (m_sensors.lightThreshold != value) {
        m_sensors.lightThreshold = value;
        markModified();
    }
    return true;
}

bool LightProgram::setSoundThreshold(int value)
{
    if (value < SensorSettings::kSoundThresholdMin || value > SensorSettings::kSoundThresholdMax)
        return false;
    if (m_sensors.soundThreshold != value) {
        m_sensors.soundThreshold = value;
        markModified();
    }
    return true;
}

void LightProgram::switchOffHiddenSensors()
{
    // Not an edit: nothing is marked modified.
    if (!m_sensors.soundPanelShown)
        m_sensors.soundOn = false;
    if (!m_sensors.infraredPanelShown)
        m_sensors.infraredOn = false;
}

void LightProgram::setLightSensor(const std::string &pair, int threshold)
{
    // An empty pair leaves both the condition pair and the threshold as they were. These setters
    // mark nothing modified.
    if (pair.empty())
        return;
    m_sensors.setConditionPair(pair);
    m_sensors.lightThreshold = threshold;
}

void LightProgram::setSoundSensor(bool on, int threshold)
{
    m_sensors.soundPanelShown = on;
    m_sensors.soundOn = on;
    // When off, the panel is hidden and the threshold is reset to 0.
    m_sensors.soundThreshold = on ? threshold : 0;
}

void LightProgram::setInfraredSensor(bool on)
{
    m_sensors.infraredPanelShown = on;
    m_sensors.infraredOn = on;
}

} // namespace kovra
