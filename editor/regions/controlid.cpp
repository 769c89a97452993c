// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/controlid.h"

#include <QVariant>
#include <QWidget>

// Registers ControlId with QVariant so that it can be stored as a dynamic property.
Q_DECLARE_METATYPE(kovra::ControlId)

namespace kovra {

namespace {

constexpr char kProperty[] = "kovraControlId";

} // namespace

void setControlId(QWidget *widget, ControlId id)
{
    widget->setProperty(kProperty, QVariant::fromValue(id));
}

std::optional<ControlId> controlId(const QWidget *widget)
{
    if (!widget)
        return std::nullopt;
    const QVariant id = widget->property(kProperty);
    // A widget that was never marked has an invalid property, which cannot convert, so it reads as
    // having no id.
    if (!id.canConvert<ControlId>())
        return std::nullopt;
    return id.value<ControlId>();
}

} // namespace kovra
