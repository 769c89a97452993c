// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One undo step: the program before and after a gesture. The gesture has
// already run when the command is pushed; redo and undo show the kept
// content through the document, so the window redraws what differs.

#include <QElapsedTimer>
#include <QUndoCommand>

#include "model/lightprogram.h"

namespace kovra {

class ProgramDocument;

class GestureCommand final : public QUndoCommand {
public:
    GestureCommand(ProgramDocument &document, const QString &text, LightProgram before, LightProgram after,
                   bool setsModified, int mergeKey);

    void redo() override;
    void undo() override;
    int id() const override { return m_mergeKey > 0 ? m_mergeKey : -1; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    ProgramDocument &m_document;
    LightProgram m_before;
    LightProgram m_after;
    bool m_setsModified;
    int m_mergeKey;
    bool m_done = false;
    QElapsedTimer m_clock;
};

} // namespace kovra
