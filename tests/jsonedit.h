// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table's edit ({"op": "placeColor", "at": 2, "tile": "led:1", ...}) as the
// model's ProgramEdit, found by the name its declaration gives it, so the
// desktop's tests read the same rows the browser's do.

#include <QJsonObject>
#include <QString>

#include <optional>

#include "model/programedit.h"

namespace kovra::test {

inline std::optional<ProgramEdit> editFromJson(const QJsonObject &g)
{
    const EditDeclaration *declared = declarationNamed(g.value(QStringLiteral("op")).toString().toStdString());
    if (!declared)
        return std::nullopt;
    return ProgramEdit{
        .kind = declared->kind,
        .at = g.value(QStringLiteral("at")).toInt(),
        .value = g.value(QStringLiteral("value")).toInt(),
        .tile = PaletteTile::fromKey(g.value(QStringLiteral("tile")).toString().toStdString()).value_or(PaletteTile{}),
        .on = g.value(QStringLiteral("on")).toBool(),
        .chosen = g.value(QStringLiteral("chosen")).toString().toStdString()};
}

} // namespace kovra::test
