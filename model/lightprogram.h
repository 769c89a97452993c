// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one program the user edits: 24 steps and the sensor settings, with every
// editing rule of the step strip, the repeat markers and the sensor panels, and
// the flag that tells whether there are unsaved changes. The editor keeps one
// in its ProgramDocument, which runs each editor command as one of these
// operations; widgets only show it.

#include <array>
#include <optional>
#include <string>

#include "palettetile.h"
#include "programstep.h"
#include "sensorsettings.h"

namespace kovra {

class LightProgram final {
public:
    static constexpr int kStepCount = 24;

    enum class MarkerDrop {
        Placed,    // the marker now shows on the panel
        Refused,   // the placement rules said no; nothing changed, modified untouched
        Ignored,   // not a marker tile; nothing changed but modified is set
    };

    LightProgram() = default;

    const std::array<ProgramStep, kStepCount> &steps() const { return m_steps; }
    const ProgramStep &step(int index) const;
    const SensorSettings &sensors() const { return m_sensors; }

    bool modified() const { return m_modified; }
    void setModified(bool modified);

    // How many times an edit has set modified so far: tells whether a gesture
    // set it, even when it was set already.
    unsigned long modifiedMarks() const { return m_modifiedMarks; }
    // Whether the steps and sensors (not modified) are the same as other's.
    bool sameContent(const LightProgram &other) const;
    // Takes other's steps and sensors (not modified), for undo and redo.
    void restoreContent(const LightProgram &other);
    // Becomes other (modified included): a file is read into a program of
    // its own, then shown in one step.
    void replaceWith(const LightProgram &other);

    // Back to the start-up program. Leaves modified as it was.
    void resetProgram();

    // Step strip.
    void placeColor(int step, const PaletteTile &tile);
    void clearStep(int step);
    void insertColumn(int column);
    void deleteColumn(int column);
    // The time spinner's position written: settled as the spinner does. An empty
    // step's spinner is disabled, so its time cannot be set.
    void setTimeCode(int step, int position);
    // A mouse button pressed on a step tile, whatever follows.
    void pressStep(int step);

    // Repeat markers.
    MarkerDrop placeMarker(int column, const PaletteTile &tile);
    void removeMarker(int column);
    void pressMarkerPanel(int column);
    // Whether a double-click on this marker opens the cycle dialog (the editor
    // asks it, showing the marker's text).
    bool hasRepeatCount(int column) const;
    // The end of a double-click on a marker: the cycle dialog's choice, or ""
    // when cancelled or not asked, is kept by a marker with a repeat count.
    // The double-click sets modified whatever was chosen.
    void setRepeatCount(int column, const std::string &chosen);

    // Sensors.
    void placeSensorTile(int slot, const PaletteTile &tile);
    void clearSensorPair(int slot);
    void pressSensorSlot(int slot);
    void toggleSoundPanel();
    void toggleInfraredPanel();
    void clickSound(bool on);
    void clickInfrared(bool on);
    // Slider values; a value out of range is refused (false) and nothing changes.
    bool setLightThreshold(int value);
    bool setSoundThreshold(int value);
    // Before a transfer: a sensor whose panel is hidden must not be sent as on.
    void switchOffHiddenSensors();

    // Used by the file reader, which sets the panels and the light sensor the
    // way the window shows them rather than through the menu toggles.
    void setMarkerText(int column, const std::string &text);
    void setLightSensor(const std::string &pair, int threshold);
    void setSoundSensor(bool on, int threshold);
    void setInfraredSensor(bool on);
    // Used by the recovery copy, which keeps the sensor settings whole.
    void restoreSensors(const SensorSettings &sensors) { m_sensors = sensors; }

private:
    static bool validStep(int index) { return index >= 0 && index < kStepCount; }
    std::optional<int> nearestMarker(int column, int direction) const;
    bool startAllowed(int column) const;
    bool endAllowed(int column) const;
    void copyColumn(int from, int to);
    void clearColumn(int column);
    void markModified();

    std::array<ProgramStep, kStepCount> m_steps{};
    SensorSettings m_sensors;
    bool m_modified = false;
    unsigned long m_modifiedMarks = 0;
};

} // namespace kovra
