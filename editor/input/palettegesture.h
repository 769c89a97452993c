// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a left press on a palette tile (paletteTile(i) or sensorTile(i))
// becomes, decided here alone. Released over the same tile before the pointer
// has moved QApplication::startDragDistance(), it is a click (clicked, which
// click-to-place takes). Moved that far with the button held, it is a drag of
// that tile: made here, with what it carries and its picture, and carried out
// by EditorHooks::runDrag, which returns once the tile is dropped. A
// double-click's second press is no click (it was counted at the first) but
// may still start a drag.

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <optional>

#include "editor/regions/editorregions.h"
#include "model/palettetile.h"

class QMouseEvent;
class QWidget;

namespace kovra {

class EditorHooks;

class PaletteGesture final : public QObject {
    Q_OBJECT
public:
    PaletteGesture(const EditorRegions &regions, EditorHooks &hooks, QObject *parent);

    // The tile a palette or sensor tile widget stands for; nullopt for any other widget.
    std::optional<PaletteTile> tileOf(const QWidget *source) const;

signals:
    void clicked(QWidget *source);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addSource(QWidget *source, const PaletteTile &tile);
    void pressed(QWidget *source, const QMouseEvent &mouse, bool mayClick);
    void moved(QWidget *source, const QMouseEvent &mouse);
    void released(QWidget *source, const QMouseEvent &mouse);
    bool movedFarFromPress(const QMouseEvent &mouse) const;
    void drag(QWidget *source);

    EditorHooks &m_hooks;
    QHash<const QWidget *, PaletteTile> m_sources;

    // The press still undecided: neither a click nor a drag yet.
    QPointer<QWidget> m_pressed;
    QPointF m_pressedAt;   // global
    bool m_mayClick = false;
};

} // namespace kovra
