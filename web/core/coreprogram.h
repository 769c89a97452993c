// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as the browser edition holds it: the model's LightProgram with
// tiles named by their text keys ("led:3", "ledA:1") and the program's state
// handed to JavaScript as one JSON text, so the page decides no rule itself.

#include <string>
#include <vector>

#include "model/lightprogram.h"

namespace kovra {

class CoreProgram final {
public:
    CoreProgram() = default;

    CoreProgram clone() const { return *this; }
    bool sameContent(const CoreProgram &other) const { return m_program.sameContent(other.m_program); }
    void restoreContent(const CoreProgram &other) { m_program.restoreContent(other.m_program); }
    void replaceWith(const CoreProgram &other) { m_program.replaceWith(other.m_program); }

    bool modified() const { return m_program.modified(); }
    void setModified(bool modified) { m_program.setModified(modified); }
    double modifiedMarks() const { return static_cast<double>(m_program.modifiedMarks()); }
    void resetProgram() { m_program.resetProgram(); }

    bool placeColor(int step, const std::string &tileKey);
    void clearStep(int step) { m_program.clearStep(step); }
    void insertColumn(int column) { m_program.insertColumn(column); }
    void deleteColumn(int column) { m_program.deleteColumn(column); }
    void setTimeCode(int step, int position) { m_program.setTimeCode(step, position); }
    void pressStep(int step) { m_program.pressStep(step); }

    // "placed", "refused" or "ignored", as the model answers the drop.
    std::string placeMarker(int column, const std::string &tileKey);
    void removeMarker(int column) { m_program.removeMarker(column); }
    void pressMarkerPanel(int column) { m_program.pressMarkerPanel(column); }
    bool hasRepeatCount(int column) const { return m_program.hasRepeatCount(column); }
    void setRepeatCount(int column, const std::string &chosen) { m_program.setRepeatCount(column, chosen); }

    bool placeSensorTile(int slot, const std::string &tileKey);
    void clearSensorPair(int slot) { m_program.clearSensorPair(slot); }
    void pressSensorSlot(int slot) { m_program.pressSensorSlot(slot); }
    void toggleSoundPanel() { m_program.toggleSoundPanel(); }
    void toggleInfraredPanel() { m_program.toggleInfraredPanel(); }
    void clickSound(bool on) { m_program.clickSound(on); }
    void clickInfrared(bool on) { m_program.clickInfrared(on); }
    bool setLightThreshold(int value) { return m_program.setLightThreshold(value); }
    bool setSoundThreshold(int value) { return m_program.setSoundThreshold(value); }

    // Steps, markers and sensors as JSON (see coreprogram.cpp for the fields).
    std::string stateJson() const;

    // The 76 bytes Save writes, and the 79 a transfer sends (which first
    // switches off a sensor whose panel is hidden, as every transfer does).
    std::vector<unsigned char> fileImage() const;
    std::vector<unsigned char> transferFrame();
    // Replaces the program with a file's bytes; "" when read, else the reason
    // (then nothing changed).
    std::string loadFileImage(const std::vector<unsigned char> &bytes);

    // What is kept of unsaved work so that it survives a closed page: the
    // desktop's recovery image, and reading it back (modified set).
    std::vector<unsigned char> recoveryImage() const;
    std::string loadRecoveryImage(const std::vector<unsigned char> &bytes);

    // When each step comes on in the first seconds, in kovra-cli play's lines.
    std::string timelineText(int seconds) const;
    // What shows at ms, as JSON: {"ended":true} or the step, colour, time left
    // (-1 while held) and repeat round (round 0 outside brackets, count -1 endless).
    std::string momentJson(double ms) const;

    const LightProgram &program() const { return m_program; }
    // Undo and redo: shows content, setting modified when the step set it.
    void restoreFrom(const LightProgram &content, bool setsModified)
    {
        m_program.restoreContent(content);
        if (setsModified)
            m_program.setModified(true);
    }

private:
    LightProgram m_program;
};

} // namespace kovra
