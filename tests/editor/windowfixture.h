// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds a started main window with TestHooks and a private lock file, and
// small helpers to drop tiles and press widgets the way a pupil does.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "editor/window/mainwindow.h"
#include "editor/regions/palettedrag.h"
#include "editor/document/programdocument.h"
#include "testhooks.h"

namespace kovra {

struct WindowFixture {
    QTemporaryDir dir;
    TestHooks *hooks = nullptr;
    std::unique_ptr<MainWindow> window;
    int deviceChecks = 0;

    // stateFolder: where unsaved work is kept ("" for one of the fixture's own).
    explicit WindowFixture(bool show = true, const QString &stateFolder = {},
                           const std::function<void(TestHooks &)> &prepare = {})
    {
        auto owned = std::make_unique<TestHooks>();
        hooks = owned.get();
        if (prepare)
            prepare(*hooks);
        window = std::make_unique<MainWindow>(std::move(owned), dir.filePath(QStringLiteral("Kovra.lock")));
        window->setRecoveryFolder(stateFolder.isEmpty() ? dir.filePath(QStringLiteral("state")) : stateFolder);
        window->setStartupDeviceCheck([this] {
            ++deviceChecks;
            window->showDevicePresent(false);
        });
        window->startUp();
        if (show) {
            window->show();
            QApplication::setActiveWindow(window.get());
            (void)QTest::qWaitForWindowExposed(window.get());
        }
    }

    const LightProgram &program() const { return window->program(); }
    ProgramDocument &document() { return window->document(); }
};

// Where a drag over the centre of the widget goes, as Qt sends it: to the
// nearest widget from it outwards that takes drops (the region holding it),
// at that point in the receiver's own coordinates.
inline QWidget *dropReceiver(QWidget *target, QPointF &at)
{
    at = QRectF(target->rect()).center();
    QWidget *receiver = target;
    while (receiver && !receiver->acceptDrops()) {
        at = receiver->mapToParent(at);
        receiver = receiver->parentWidget();
    }
    return receiver;
}

// Delivers a drop of the tile on the widget, as the end of a real drag would.
inline bool dropTile(QWidget *target, const PaletteTile &tile)
{
    std::unique_ptr<QMimeData> data(palettedrag::mimeData(tile));
    QPointF at;
    QWidget *receiver = dropReceiver(target, at);
    if (!receiver)
        return false;
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &drop);
    return drop.isAccepted();
}

} // namespace kovra
