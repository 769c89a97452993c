// SPDX-License-Identifier: GPL-3.0-or-later
#include "corehistory.h"

#include "model/palettetile.h"

using emscripten::val;

namespace kovra {

val phraseValue(const Phrase &phrase); // protocolbindings.cpp

namespace {

struct Named {
    Phrase name;
    int mergeKey = 0;
};

PaletteTile tileOf(const std::string &key)
{
    return PaletteTile::fromKey(key).value_or(PaletteTile::led(0));
}

Named named(const std::string &op, int index, const std::string &tileKey, bool flag)
{
    if (op == "placeColor" || op == "placeMarker")
        return {stepname::placeTile(index, tileOf(tileKey))};
    if (op == "placeSensorTile")
        return {stepname::placeSensorTile(index)};
    if (op == "clearStep")
        return {stepname::clearStep(index)};
    if (op == "insertColumn")
        return {stepname::insertColumn(index)};
    if (op == "deleteColumn")
        return {stepname::deleteColumn(index)};
    if (op == "setTimeCode")
        return {stepname::timeOfStep(index), ProgramHistory::mergeTimeOf(index)};
    if (op == "removeMarker")
        return {stepname::removeMarker(index)};
    if (op == "setRepeatCount")
        return {stepname::repeatCount(index)};
    if (op == "clearSensorPair")
        return {stepname::clearCondition(index)};
    if (op == "toggleSoundPanel")
        return {stepname::soundPanel(flag)};
    if (op == "toggleInfraredPanel")
        return {stepname::infraredPanel(flag)};
    if (op == "clickSound" || op == "clickInfrared")
        return {stepname::sensorSwitch(op == "clickSound", flag)};
    if (op == "setLightThreshold")
        return {stepname::threshold(true), ProgramHistory::kMergeLightThreshold};
    if (op == "setSoundThreshold")
        return {stepname::threshold(false), ProgramHistory::kMergeSoundThreshold};
    if (op == "resetProgram")
        return {stepname::reset()};
    return {}; // a press: it changes no content, so it makes no step
}

const char *recordedName(ProgramHistory::Recorded recorded)
{
    switch (recorded) {
    case ProgramHistory::Recorded::Nothing: return "nothing";
    case ProgramHistory::Recorded::Added: return "added";
    case ProgramHistory::Recorded::Merged: return "merged";
    case ProgramHistory::Recorded::MergedAway: return "mergedAway";
    }
    return "nothing";
}

} // namespace

std::string CoreHistory::record(const CoreProgram &before, const CoreProgram &after, bool setsModified,
                                const std::string &operation, int index, const std::string &tileKey, bool flag,
                                double now)
{
    Named n = named(operation, index, tileKey, flag);
    return recordedName(m_history.record(before.program(), after.program(), setsModified, n.mergeKey,
                                         std::move(n.name), static_cast<ProgramHistory::Millis>(now)));
}

val CoreHistory::undoName() const
{
    return phraseValue(m_history.undoName());
}

val CoreHistory::redoName() const
{
    return phraseValue(m_history.redoName());
}

bool CoreHistory::undoInto(CoreProgram &program)
{
    const auto back = m_history.undo();
    if (!back)
        return false;
    program.restoreFrom(back->content, back->setsModified);
    return true;
}

bool CoreHistory::redoInto(CoreProgram &program)
{
    const auto again = m_history.redo();
    if (!again)
        return false;
    program.restoreFrom(again->content, again->setsModified);
    return true;
}

} // namespace kovra
