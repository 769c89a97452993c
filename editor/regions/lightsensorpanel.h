// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sensor control A, the light sensor, always shown: the light-level tiles
// sensorTile(0) "a" and sensorTile(1) "b", the LED-response tiles sensorTile(2) "c" and
// sensorTile(3) "d", the condition slots conditionSlot(0..3) and the threshold
// slider Slider1(1). It shows the settings and reports gestures; tiles dropped
// on its slots arrive as tileDropped.

#include <array>

#include "editor/regions/tiledroparea.h"
#include "model/sensorsettings.h"

namespace kovra {

class PictureBox;
class Slider;

class LightSensorPanel final : public TileDropArea {
    Q_OBJECT
public:
    explicit LightSensorPanel(QWidget *parent = nullptr);

    void showSettings(const SensorSettings &settings);

    PictureBox *sensorTile(int i) const { return m_tiles.at(static_cast<std::size_t>(i)); }
    PictureBox *conditionSlot(int i) const { return m_slots.at(static_cast<std::size_t>(i)); }
    Slider *thresholdSlider() const { return m_slider; }   // Slider1(1)

signals:
    void slotPressed(int slot, Qt::MouseButton button, const QPoint &globalPos);
    void thresholdChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildTiles();
    void buildSlots();
    void buildSlider();

    std::array<PictureBox *, 4> m_tiles{};
    std::array<PictureBox *, 4> m_slots{};
    Slider *m_slider = nullptr;
};

} // namespace kovra
