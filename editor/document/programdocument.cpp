// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/programdocument.h"

#include "editor/document/controlwords.h"
#include "editor/document/gesturecommand.h"

namespace kovra {

namespace {

// Merge keys of the steps that merge while they follow each other closely.
constexpr int kMergeLightThreshold = 1;
constexpr int kMergeSoundThreshold = 2;
constexpr int kMergeTime = 100; // + the step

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
{
    m_undo.setUndoLimit(kUndoLimit);
}

void ProgramDocument::edit(const QString &text, const std::function<void(LightProgram &)> &gesture, int mergeKey)
{
    LightProgram before = m_program;
    const unsigned long marks = m_program.modifiedMarks();
    gesture(m_program);
    announce(before);
    if (m_program.sameContent(before))
        return;
    const bool setsModified = m_program.modifiedMarks() != marks;
    m_undo.push(new GestureCommand(*this, text, std::move(before), m_program, setsModified, mergeKey));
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
    m_undo.clear();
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
    edit(tr("%1 on step %2").arg(ControlWords::tile(tile)).arg(step + 1), [&](LightProgram &p) { p.placeColor(step, tile); });
}

void ProgramDocument::clearStep(int step)
{
    edit(tr("Delete step %1").arg(step + 1), [&](LightProgram &p) { p.clearStep(step); });
}

void ProgramDocument::insertColumn(int column)
{
    edit(tr("Add a column at %1").arg(column + 1), [&](LightProgram &p) { p.insertColumn(column); });
}

void ProgramDocument::deleteColumn(int column)
{
    edit(tr("Delete column %1").arg(column + 1), [&](LightProgram &p) { p.deleteColumn(column); });
}

void ProgramDocument::setTimeCode(int step, int position)
{
    edit(tr("Time of step %1").arg(step + 1), [&](LightProgram &p) { p.setTimeCode(step, position); },
         kMergeTime + step);
}

void ProgramDocument::pressStep(int step)
{
    edit(QString(), [&](LightProgram &p) { p.pressStep(step); });
}

// ---- Repeat markers ------------------------------------------------------------------

LightProgram::MarkerDrop ProgramDocument::placeMarker(int column, const PaletteTile &tile)
{
    LightProgram::MarkerDrop outcome = LightProgram::MarkerDrop::Ignored;
    edit(tr("%1 on step %2").arg(ControlWords::tile(tile)).arg(column + 1),
         [&](LightProgram &p) { outcome = p.placeMarker(column, tile); });
    return outcome;
}

void ProgramDocument::removeMarker(int column)
{
    edit(tr("Delete the marker on step %1").arg(column + 1), [&](LightProgram &p) { p.removeMarker(column); });
}

void ProgramDocument::pressMarkerPanel(int column)
{
    edit(QString(), [&](LightProgram &p) { p.pressMarkerPanel(column); });
}

void ProgramDocument::setRepeatCount(int column, const std::string &chosen)
{
    edit(tr("Repeat count on step %1").arg(column + 1), [&](LightProgram &p) { p.setRepeatCount(column, chosen); });
}

// ---- Sensors ----------------------------------------------------------------------------

void ProgramDocument::placeSensorTile(int slot, const PaletteTile &tile)
{
    edit(tr("Sensor tile in condition %1").arg(slot / 2 + 1), [&](LightProgram &p) { p.placeSensorTile(slot, tile); });
}

void ProgramDocument::clearSensorPair(int slot)
{
    edit(tr("Delete condition %1").arg(slot / 2 + 1), [&](LightProgram &p) { p.clearSensorPair(slot); });
}

void ProgramDocument::pressSensorSlot(int slot)
{
    edit(QString(), [&](LightProgram &p) { p.pressSensorSlot(slot); });
}

void ProgramDocument::toggleSoundPanel()
{
    edit(m_program.sensors().soundPanelShown ? tr("Hide sensor control B") : tr("Show sensor control B"),
         [](LightProgram &p) { p.toggleSoundPanel(); });
}

void ProgramDocument::toggleInfraredPanel()
{
    edit(m_program.sensors().infraredPanelShown ? tr("Hide sensor control C") : tr("Show sensor control C"),
         [](LightProgram &p) { p.toggleInfraredPanel(); });
}

void ProgramDocument::clickSound(bool on)
{
    edit(ControlWords::switchName(true, on), [&](LightProgram &p) { p.clickSound(on); });
}

void ProgramDocument::clickInfrared(bool on)
{
    edit(ControlWords::switchName(false, on), [&](LightProgram &p) { p.clickInfrared(on); });
}

bool ProgramDocument::setLightThreshold(int value)
{
    bool accepted = false;
    edit(tr("Light sensor threshold"), [&](LightProgram &p) { accepted = p.setLightThreshold(value); },
         kMergeLightThreshold);
    return accepted;
}

bool ProgramDocument::setSoundThreshold(int value)
{
    bool accepted = false;
    edit(tr("Sound sensor threshold"), [&](LightProgram &p) { accepted = p.setSoundThreshold(value); },
         kMergeSoundThreshold);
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
    edit(tr("Reset"), [](LightProgram &p) { p.resetProgram(); });
}

} // namespace kovra
