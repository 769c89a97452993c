// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sensor control A, the light sensor, always shown: the light-level tiles
// sensorTile(0) "a" and sensorTile(1) "b", the LED-response tiles sensorTile(2) "c" and
// sensorTile(3) "d", the condition slots conditionSlot(0..3) and the threshold
// slider Slider1(1). It shows the settings and reports gestures.

#include <QWidget>

#include <array>

#include "model/palettetile.h"
#include "model/sensorsettings.h"

namespace kovra {

class PictureBox;
class Slider;

class LightSensorPanel final : public QWidget {
    Q_OBJECT
public:
    explicit LightSensorPanel(QWidget *parent = nullptr);

    void showSettings(const SensorSettings &settings);

    PictureBox *sensorTile(int i) const { return m_tiles.at(static_cast<std::size_t>(i)); }
    PictureBox *conditionSlot(int i) const { return m_slots.at(static_cast<std::size_t>(i)); }
    Slider *thresholdSlider() const { return m_slider; }   // Slider1(1)

signals:
    void dragRequested(QWidget *source, const kovra::PaletteTile &tile);
    void slotPressed(int slot, Qt::MouseButton button, const QPoint &globalPos);
    void slotDropped(int slot, const kovra::PaletteTile &tile);
    void thresholdChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The drops on the condition slots.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The condition slot at pos, or -1.
    int slotAt(const QPoint &pos) const;
    void buildTiles();
    void buildSlots();
    void buildSlider();

    std::array<PictureBox *, 4> m_tiles{};
    std::array<PictureBox *, 4> m_slots{};
    Slider *m_slider = nullptr;
};

} // namespace kovra
