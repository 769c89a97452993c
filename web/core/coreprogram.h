// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as the browser edition holds it: the model's LightProgram, its
// edits with tiles named by their text keys ("led:3", "ledA:1"), and its
// state handed to JavaScript as typed values, so the page decides no rule.

#include <string>
#include <vector>

#include "coreedit.h"
#include "corestate.h"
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

    // Runs one edit (see model/programedit.h). An edit naming a tile that
    // does not exist changes nothing and is not accepted.
    EditAnswer edit(const CoreEdit &edit);
    bool hasRepeatCount(int column) const { return m_program.hasRepeatCount(column); }

    // Steps, markers and sensors, as the page draws them.
    ProgramState state() const;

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
    // What shows at ms.
    PlayedMoment moment(double ms) const;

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
