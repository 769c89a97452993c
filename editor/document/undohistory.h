// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of the program's history (model/programhistory.h, which
// decides every rule): the history on the window's clock, its step names in
// the window's language, and the Undo and Redo menu items that follow it
// ("&Undo Red on step 3"). Undo and redo hand what they give back to the
// document.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

#include "model/programhistory.h"

class QAction;

namespace kovra {

class UndoHistory final : public QObject {
    Q_OBJECT
public:
    // restore: shows the content, setting modified when the step set it.
    using Restorer = std::function<void(const LightProgram &content, bool setsModified)>;

    explicit UndoHistory(Restorer restore, QObject *parent = nullptr);

    // Milliseconds of a steady clock, for the merge window (tests set their own).
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }

    ProgramHistory::Recorded record(const LightProgram &before, const LightProgram &after, bool setsModified,
                                    int mergeKey, const Phrase &name);

    int count() const { return static_cast<int>(m_history.count()); }
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    QString undoText() const;
    QString redoText() const;
    void undo();
    void redo();
    void clear();

    // A menu item named prefix and the step it takes back, enabled while there is one.
    QAction *createUndoAction(QObject *parent, const QString &prefix);
    QAction *createRedoAction(QObject *parent, const QString &prefix);

signals:
    void changed();

private:
    QAction *createAction(QObject *parent, const QString &prefix, bool undo);

    ProgramHistory m_history;
    Restorer m_restore;
    QElapsedTimer m_elapsed;
    Clock m_clock;
};

} // namespace kovra
