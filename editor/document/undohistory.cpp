// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/undohistory.h"

#include <QAction>
#include <QCoreApplication>

namespace kovra {

UndoHistory::UndoHistory(Restorer restore, QObject *parent) : QObject(parent), m_restore(std::move(restore))
{
    m_elapsed.start();
    // The default clock counts from construction, and only the difference between readings matters
    // for the merge window; setClock replaces it.
    m_clock = [this] { return m_elapsed.elapsed(); };
}

ProgramHistory::Recorded UndoHistory::record(const LightProgram &before, const LightProgram &after,
                                             bool setsModified, int mergeKey, const Phrase &name)
{
    const auto recorded = m_history.record(before, after, setsModified, mergeKey, name, m_clock());
    // Listeners such as the menu items are told only when the history actually took or merged the
    // step.
    if (recorded != ProgramHistory::Recorded::Nothing)
        emit changed();
    return recorded;
}

namespace {

// A step's name in the window's language.
QString stepText(const Phrase &name)
{
    const auto translate = [](const std::string &context, const std::string &text) {
        return QCoreApplication::translate(context.c_str(), text.c_str()).toStdString();
    };
    // The context is the one the step names are listed under for lupdate, so their translations
    // are found.
    return QString::fromStdString(name.render(translate, "kovra::ProgramDocument"));
}

} // namespace

QString UndoHistory::undoText() const
{
    return stepText(m_history.undoName());
}

QString UndoHistory::redoText() const
{
    return stepText(m_history.redoName());
}

void UndoHistory::undo()
{
    // An empty optional means there is nothing to undo: no restore and no changed signal.
    if (const auto back = m_history.undo()) {
        m_restore(back->content, back->setsModified);
        emit changed();
    }
}

void UndoHistory::redo()
{
    if (const auto again = m_history.redo()) {
        m_restore(again->content, again->setsModified);
        emit changed();
    }
}

void UndoHistory::clear()
{
    m_history.clear();
    // Emitted even when the history was already empty, so the menu items are updated after every
    // replace.
    emit changed();
}

QAction *UndoHistory::createUndoAction(QObject *parent, const QString &prefix)
{
    return createAction(parent, prefix, true);
}

QAction *UndoHistory::createRedoAction(QObject *parent, const QString &prefix)
{
    return createAction(parent, prefix, false);
}

QAction *UndoHistory::createAction(QObject *parent, const QString &prefix, bool undo)
{
    auto *action = new QAction(prefix, parent);
    // Prefix "&Undo" and step "Red on step 3" give "&Undo Red on step 3"; a step name that renders
    // empty leaves the prefix alone.
    const auto follow = [this, action, prefix, undo] {
        const QString step = undo ? undoText() : redoText();
        action->setText(step.isEmpty() ? prefix : prefix + QLatin1Char(' ') + step);
        action->setEnabled(undo ? canUndo() : canRedo());
    };
    // Run once now so the item's text and enabled state are right before the first changed signal.
    follow();
    // The action is the connection's context, so the connection ends when the action is destroyed.
    connect(this, &UndoHistory::changed, action, follow);
    connect(action, &QAction::triggered, this, undo ? &UndoHistory::undo : &UndoHistory::redo);
    return action;
}

} // namespace kovra
