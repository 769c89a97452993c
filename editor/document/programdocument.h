// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program on screen. It owns the one LightProgram, runs every edit of it
// as one undo step, and says exactly what changed, so that each region of the
// window redraws only what a signal names:
//   stepsChanged(first, last)    a colour or time of steps first..last
//   markersChanged(first, last)  the repeat markers above columns first..last
//   sensorsChanged()             the sensor settings or which panels show
//   modifiedChanged(modified)    the unsaved-changes flag
//   replaced()                   a new program as a whole (Open); nothing else
//                                is emitted with it
//
// A gesture that changes nothing (a press, a refused drop) adds no undo step,
// though it may set modified as the editing rules say. Undo and redo set
// modified as the gesture they take back or repeat does.

#include <QObject>
#include <QString>

#include "editor/document/undohistory.h"
#include "model/deviceframe.h"
#include "model/lightprogram.h"
#include "model/programedit.h"

namespace kovra {

class ProgramDocument final : public QObject {
    Q_OBJECT
public:
    explicit ProgramDocument(QObject *parent = nullptr);

    const LightProgram &program() const { return m_program; }
    UndoHistory &history() { return m_history; }

    // Runs one edit (see model/programedit.h) as one undo step, and says what
    // changed. The editor asks the cycle dialog before a SetRepeatCount when
    // the program says the marker has a repeat count, and passes its answer.
    EditAnswer apply(const ProgramEdit &edit);

    // What a transfer sends: a sensor whose panel is hidden is switched off
    // in the program first, as every transfer does (no undo step).
    DeviceFrame transferFrame();
    void setModified(bool modified);

    // Open: the program read from a file becomes the document's at once (one
    // replaced signal), and the history starts again.
    void replace(const LightProgram &opened);

    // Undo and redo: shows content's steps and sensors, setting modified
    // when the gesture taken back or repeated set it.
    void restore(const LightProgram &content, bool setsModified);

signals:
    void stepsChanged(int first, int last);
    void markersChanged(int first, int last);
    void sensorsChanged();
    void modifiedChanged(bool modified);
    void replaced();

private:
    // Emits what differs between before and the program now.
    void announce(const LightProgram &before);

    LightProgram m_program;
    UndoHistory m_history;
};

} // namespace kovra
