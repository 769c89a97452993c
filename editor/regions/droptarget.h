// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes any widget a drop target for palette tiles: it accepts a drag that
// carries a tile and hands the dropped tile to a function. Works on widgets we
// don't own (the marker panels) because it listens from outside.

#include <QObject>

#include <functional>

#include "model/palettetile.h"

namespace kovra {

class DropTarget final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const PaletteTile &)>;

    // The target is owned by widget and lives as long as it.
    static DropTarget *install(QWidget *widget, Handler onDrop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DropTarget(QWidget *widget, Handler onDrop);
    Handler m_onDrop;
};

} // namespace kovra
