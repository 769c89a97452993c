// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview's large light: a round lamp glowing softly in a step's colour,
// in the colours of the step tiles, or dark with no glow (Lights off, a
// stopped preview, the program's end). It draws what it is given.

#include <QWidget>

#include <optional>

#include "model/lightcolor.h"

namespace kovra {

class PreviewLamp final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 220;   // pixels, square

    explicit PreviewLamp(QWidget *parent = nullptr);

    // The colour it glows in; none, or Lights off, for dark.
    void showColor(std::optional<LightColor> color);
    std::optional<LightColor> color() const { return m_color; }
    bool lit() const { return m_color && *m_color != LightColor::LightsOff; }

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A colour's light tint, its own hue and its deep edge, as the step tiles have them.
    struct Shades {
        QColor pale;
        QColor main;
        QColor deep;
    };
    static Shades shadesOf(std::optional<LightColor> color);

    void paintGlow(QPainter &painter, const Shades &shades, qreal bulbRadius) const;
    void paintRays(QPainter &painter, const Shades &shades, qreal bulbRadius) const;
    void paintBulb(QPainter &painter, const Shades &shades, qreal bulbRadius) const;

    std::optional<LightColor> m_color;
};

} // namespace kovra
