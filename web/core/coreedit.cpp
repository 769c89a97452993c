// SPDX-License-Identifier: GPL-3.0-or-later
#include "coreedit.h"

namespace kovra {

std::optional<ProgramEdit> programEditOf(const CoreEdit &edit)
{
    ProgramEdit out{.kind = edit.kind, .at = edit.at, .value = edit.value, .on = edit.on, .chosen = edit.chosen};
    // Only edit kinds whose declaration takes a tile argument read the key; for any other kind the
    // tile text is ignored and out.tile keeps its default.
    if (declarationOf(edit.kind).arguments & kEditTile) {
        const std::optional<PaletteTile> tile = PaletteTile::fromKey(edit.tile);
        // An unknown key refuses the whole edit instead of passing on a default tile.
        if (!tile)
            return std::nullopt;
        out.tile = *tile;
    }
    return out;
}

} // namespace kovra
