// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drag from the palette carries: which tile it is, as PaletteTile::key()
// under a mime type of our own, so drops from elsewhere are never mistaken for tiles.

#include <QString>

#include <optional>

#include "model/palettetile.h"

class QMimeData;

namespace kovra::palettedrag {

inline const QString kMimeType = QStringLiteral("application/x-kovra-palette-tile");

QMimeData *mimeData(const PaletteTile &tile);
std::optional<PaletteTile> tile(const QMimeData *data);

} // namespace kovra::palettedrag
