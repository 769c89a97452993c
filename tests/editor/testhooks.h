// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// EditorHooks that answer at once from queues the test fills, and remember
// what the window asked for, so no dialog, popup, drag, notice or beep ever
// blocks a test.

#include <QAction>
#include <QDialog>
#include <QDrag>
#include <QMenu>
#include <QPixmap>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "editor/dialogs/editorhooks.h"
#include "editor/regions/palettedrag.h"

namespace kovra {

class TestHooks final : public EditorHooks {
public:
    std::deque<QString> openPaths;      // "" = cancel
    std::deque<QString> savePaths;      // "" = cancel
    std::deque<QMessageBox::StandardButton> saveAnswers;
    QStringList errors;
    int saveQuestions = 0;
    std::deque<bool> restoreAnswers;    // true = Restore; none left: Discard
    int restoreQuestions = 0;
    QStringList notices;

    // The popup item to choose by its object name; "" closes the popup.
    QString popupChoice;
    QStringList popupsOpened;           // the popups' object names
    // Each drag asked for: the tile it carries, its source's object name and its picture.
    std::vector<PaletteTile> drags;
    QStringList dragSources;
    QList<QPixmap> dragPictures;
    // Drags go through the window system (a real QDrag) instead of ending at once.
    bool realDrags = false;
    // When set, the cycle dialog is answered by this; else the real dialog opens.
    std::optional<std::function<std::string(const std::string &)>> repeatCount;
    std::vector<std::string> repeatCountAsked;
    int aboutShown = 0;
    int reportShown = 0;
    // The light's side: its notices and errors, and each transfer window the
    // controller shows (the test drives it; it is not shown).
    int beeps = 0;
    QStringList runNotices;
    QStringList deviceErrors;
    std::function<void(QDialog &)> deviceWindowShown;

    QString openFileName(QWidget *) override { return take(openPaths); }
    QString saveFileName(QWidget *) override { return take(savePaths); }
    QMessageBox::StandardButton askToSave(QWidget *) override
    {
        ++saveQuestions;
        if (saveAnswers.empty())
            return QMessageBox::Cancel;
        const auto answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    void showFileError(QWidget *, const QString &message) override { errors << message; }
    bool askRestore(QWidget *) override
    {
        ++restoreQuestions;
        if (restoreAnswers.empty())
            return false;
        const bool answer = restoreAnswers.front();
        restoreAnswers.pop_front();
        return answer;
    }
    void showNotice(QWidget *, const QString &message) override { notices << message; }
    QAction *popup(QMenu *menu, const QPoint &) override
    {
        popupsOpened << menu->objectName();
        if (popupChoice.isEmpty())
            return nullptr;
        return findIn(menu, popupChoice);
    }
    Qt::DropAction runDrag(QDrag &drag, Qt::DropActions actions) override
    {
        const auto tile = palettedrag::tile(drag.mimeData());
        if (tile)
            drags.push_back(*tile);
        dragSources << drag.source()->objectName();
        dragPictures << drag.pixmap();
        if (realDrags)
            return EditorHooks::runDrag(drag, actions);
        return Qt::IgnoreAction;
    }
    std::string askRepeatCount(QWidget *parent, const std::string &text) override
    {
        repeatCountAsked.push_back(text);
        if (repeatCount)
            return (*repeatCount)(text);
        return EditorHooks::askRepeatCount(parent, text);
    }
    void showAbout(QWidget *) override { ++aboutShown; }
    void showReport(QWidget *, const LightProgram &) override { ++reportShown; }
    void beep() override { ++beeps; }
    void showDeviceWindow(QDialog &window) override
    {
        if (deviceWindowShown)
            deviceWindowShown(window);
    }
    void showRunNotice(QWidget *, const QString &text) override { runNotices << text; }
    void showDeviceError(QWidget *, const QString &text) override { deviceErrors << text; }
    void showConfigurationMessage(QWidget *, const QString &text) override { deviceErrors << text; }

private:
    static QString take(std::deque<QString> &queue)
    {
        if (queue.empty())
            return {};
        QString path = queue.front();
        queue.pop_front();
        return path;
    }
    static QAction *findIn(QMenu *menu, const QString &name)
    {
        for (QAction *a : menu->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }
};

} // namespace kovra
