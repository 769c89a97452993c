// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/programdocument.h"


namespace kovra {

namespace {

// The history's step names (model/programhistory.cpp), listed for lupdate.
[[maybe_unused]] const char *const kStepNames[] = {
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "%1 on step %2"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Sensor tile in condition %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Delete step %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Add a column at %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Delete column %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Time of step %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Delete the marker on step %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Repeat count on step %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Delete condition %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Hide sensor control B"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Show sensor control B"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Hide sensor control C"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Show sensor control C"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Light sensor threshold"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Sound sensor threshold"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Reset"),
};

// The first and last index where two step arrays differ in what the test says.
template <typename Differs>
void changedRange(const LightProgram &a, const LightProgram &b, Differs differs, int &first, int &last)
{
    first = -1;
    last = -1;
    for (int i = 0; i < LightProgram::kStepCount; ++i) {
        if (differs(a.step(i), b.step(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
}

} // namespace

ProgramDocument::ProgramDocument(QObject *parent)
    : QObject(parent)
    , m_history([this](const LightProgram &content, bool setsModified) { restore(content, setsModified); }, this)
{
}

void ProgramDocument::edit(const Phrase &name, const std::function<void(LightProgram &)> &gesture, int mergeKey)
{
    const LightProgram before = m_program;
    const unsigned long marks = m_program.modifiedMarks();
    gesture(m_program);
    announce(before);
    m_history.record(before, m_program, m_program.modifiedMarks() != marks, mergeKey, name);
}

void ProgramDocument::announce(const LightProgram &before)
{
    int first = 0;
    int last = 0;
    changedRange(before, m_program,
                 [](const ProgramStep &a, const ProgramStep &b) { return a.color != b.color || a.timeCode != b.timeCode; },
                 first, last);
    if (first >= 0)
        emit stepsChanged(first, last);
    changedRange(before, m_program, [](const ProgramStep &a, const ProgramStep &b) { return a.marker != b.marker; },
                 first, last);
    if (first >= 0)
        emit markersChanged(first, last);
    if (!(before.sensors() == m_program.sensors()))
        emit sensorsChanged();
    if (before.modified() != m_program.modified())
        emit modifiedChanged(m_program.modified());
}

void ProgramDocument::restore(const LightProgram &content, bool setsModified)
{
    const LightProgram before = m_program;
    m_program.restoreContent(content);
    if (setsModified)
        m_program.setModified(true);
    announce(before);
}

void ProgramDocument::replace(const LightProgram &opened)
{
    m_program.replaceWith(opened);
    m_history.clear();
    emit replaced();
}

void ProgramDocument::setModified(bool modified)
{
    const LightProgram before = m_program;
    m_program.setModified(modified);
    announce(before);
}

// ---- Step strip ------------------------------------------------------------------

void ProgramDocument::placeColor(int step, const PaletteTile &tile)
{
    edit(stepname::placeTile(step, tile), [&](LightProgram &p) { p.placeColor(step, tile); });
}

void ProgramDocument::clearStep(int step)
{
    edit(stepname::clearStep(step), [&](LightProgram &p) { p.clearStep(step); });
}

void ProgramDocument::insertColumn(int column)
{
    edit(stepname::insertColumn(column), [&](LightProgram &p) { p.insertColumn(column); });
}

void ProgramDocument::deleteColumn(int column)
{
    edit(stepname::deleteColumn(column), [&](LightProgram &p) { p.deleteColumn(column); });
}

void ProgramDocument::setTimeCode(int step, int position)
{
    edit(stepname::timeOfStep(step), [&](LightProgram &p) { p.setTimeCode(step, position); },
         ProgramHistory::mergeTimeOf(step));
}

void ProgramDocument::pressStep(int step)
{
    edit(Phrase{}, [&](LightProgram &p) { p.pressStep(step); });
}

// ---- Repeat markers ------------------------------------------------------------------

LightProgram::MarkerDrop ProgramDocument::placeMarker(int column, const PaletteTile &tile)
{
    LightProgram::MarkerDrop outcome = LightProgram::MarkerDrop::Ignored;
    edit(stepname::placeTile(column, tile), [&](LightProgram &p) { outcome = p.placeMarker(column, tile); });
    return outcome;
}

void ProgramDocument::removeMarker(int column)
{
    edit(stepname::removeMarker(column), [&](LightProgram &p) { p.removeMarker(column); });
}

void ProgramDocument::pressMarkerPanel(int column)
{
    edit(Phrase{}, [&](LightProgram &p) { p.pressMarkerPanel(column); });
}

void ProgramDocument::setRepeatCount(int column, const std::string &chosen)
{
    edit(stepname::repeatCount(column), [&](LightProgram &p) { p.setRepeatCount(column, chosen); });
}

// ---- Sensors ----------------------------------------------------------------------------

void ProgramDocument::placeSensorTile(int slot, const PaletteTile &tile)
{
    edit(stepname::placeSensorTile(slot), [&](LightProgram &p) { p.placeSensorTile(slot, tile); });
}

void ProgramDocument::clearSensorPair(int slot)
{
    edit(stepname::clearCondition(slot), [&](LightProgram &p) { p.clearSensorPair(slot); });
}

void ProgramDocument::pressSensorSlot(int slot)
{
    edit(Phrase{}, [&](LightProgram &p) { p.pressSensorSlot(slot); });
}

void ProgramDocument::toggleSoundPanel()
{
    edit(stepname::soundPanel(m_program.sensors().soundPanelShown), [](LightProgram &p) { p.toggleSoundPanel(); });
}

void ProgramDocument::toggleInfraredPanel()
{
    edit(stepname::infraredPanel(m_program.sensors().infraredPanelShown),
         [](LightProgram &p) { p.toggleInfraredPanel(); });
}

void ProgramDocument::clickSound(bool on)
{
    edit(stepname::sensorSwitch(true, on), [&](LightProgram &p) { p.clickSound(on); });
}

void ProgramDocument::clickInfrared(bool on)
{
    edit(stepname::sensorSwitch(false, on), [&](LightProgram &p) { p.clickInfrared(on); });
}

bool ProgramDocument::setLightThreshold(int value)
{
    bool accepted = false;
    edit(stepname::threshold(true), [&](LightProgram &p) { accepted = p.setLightThreshold(value); },
         ProgramHistory::kMergeLightThreshold);
    return accepted;
}

bool ProgramDocument::setSoundThreshold(int value)
{
    bool accepted = false;
    edit(stepname::threshold(false), [&](LightProgram &p) { accepted = p.setSoundThreshold(value); },
         ProgramHistory::kMergeSoundThreshold);
    return accepted;
}

DeviceFrame ProgramDocument::transferFrame()
{
    const LightProgram before = m_program;
    const DeviceFrame frame = buildTransferFrame(m_program);
    announce(before);
    return frame;
}

void ProgramDocument::resetProgram()
{
    edit(stepname::reset(), [](LightProgram &p) { p.resetProgram(); });
}

} // namespace kovra
