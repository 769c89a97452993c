// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/palettedrag.h"

#include <QMimeData>

namespace kovra::palettedrag {

QMimeData *mimeData(const PaletteTile &tile)
{
    // The caller receives the new QMimeData; QDrag::setMimeData takes ownership of it.
    auto *data = new QMimeData;
    data->setData(kMimeType, QByteArray::fromStdString(tile.key()));
    return data;
}

std::optional<PaletteTile> tile(const QMimeData *data)
{
    // Null data, or data without this mime type, such as dragged files or text, gives no tile.
    if (!data || !data->hasFormat(kMimeType))
        return std::nullopt;
    return PaletteTile::fromKey(data->data(kMimeType).toStdString());
}

} // namespace kovra::palettedrag
