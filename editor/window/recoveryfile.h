// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a copy of unsaved work in the user's state folder, so a crash, a power
// cut or a closed session loses nothing. The copy is written atomically a
// second after the last change while there are unsaved changes, and removed
// when the program is saved or the editor ends cleanly.
//
// Each editor holds a slot of its own (a lock beside the copy, given up only
// when the editor ends or dies), so two editors never write or offer the same
// copy. At start-up a slot whose editor is gone and whose copy is still there
// is taken over, and its copy offered back.

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace kovra {

class FileLock;
class ProgramDocument;

class RecoveryFile final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1000;
    static constexpr int kSlots = 16;

    // $XDG_STATE_HOME/kovra (the platform's state folder).
    static QString defaultFolder();

    explicit RecoveryFile(ProgramDocument &document, QObject *parent = nullptr);
    ~RecoveryFile() override;

    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const { return m_folder; }

    // Takes a slot; true when it holds a copy left by an editor that ended
    // without saving. False also when no slot can be had (nothing is kept then).
    bool claim();
    bool hasLeftCopy() const { return m_leftCopy; }
    QString path() const;

    // Shows the left copy with modified set. On a copy that cannot be read the
    // reason is returned, the copy is set aside (never loaded half) and the
    // program is left as it was; setAsidePath() then names where it went.
    std::optional<QString> restore();
    QString setAsidePath() const { return m_setAside; }
    // Throws the left copy away.
    void discard();

    // What the timer does a second after the last change (tests call it by hand).
    void writeNow();
    bool writePending() const { return m_timer.isActive(); }
    // The editor is ending cleanly: nothing needs keeping.
    void remove();

signals:
    void written(const QString &path);

private:
    void changed();

    ProgramDocument &m_document;
    QString m_folder;
    int m_slot = 0;
    std::unique_ptr<FileLock> m_lock;
    bool m_leftCopy = false;
    QString m_setAside;
    QTimer m_timer;
};

} // namespace kovra
