// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview's large light: a round lamp glowing softly in a step's colour,
// in the colours of the step tiles, or dark with no glow: plain for a step
// whose light is off, with a stop square when stopped and an end mark at the
// program's end. It draws what it is given.

#include <QWidget>

#include <optional>

#include "model/lightcolor.h"

namespace kovra {

class PreviewLamp final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 220;   // pixels, square

    explicit PreviewLamp(QWidget *parent = nullptr);

    // Why the lamp is dark when no step plays: each has a look of its own
    // (a stop square, an end mark), apart from a step whose light is off.
    enum class Idle { None, Stopped, Ended };

    // The colour it glows in; none, or Lights off, for dark.
    void showColor(std::optional<LightColor> color);
    // Dark, with the mark of why nothing plays.
    void showIdle(Idle idle);
    std::optional<LightColor> color() const { return m_color; }
    Idle idle() const { return m_idle; }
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
    void paintIdleMark(QPainter &painter, qreal bulbRadius) const;

    std::optional<LightColor> m_color;
    Idle m_idle = Idle::None;
};

} // namespace kovra
