// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sensor controls B (picB, the sound sensor) and C (picC, the infrared sensor):
// an "ON" and an "OFF" picture button, each with a radio dot that shows which
// one is chosen, and for the sound sensor the threshold slider Slider1(0).

#include <QWidget>

class QLabel;

namespace kovra {

class PictureBox;
class Slider;

class SensorSwitchPanel final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Sound, Infrared };

    explicit SensorSwitchPanel(Kind kind, QWidget *parent = nullptr);

    void showOn(bool on);
    void showThreshold(int value);

    PictureBox *onButton() const { return m_onButton; }     // PicSound0 / PicRay0
    PictureBox *offButton() const { return m_offButton; }   // PicSound1 / PicRay1
    PictureBox *onDot() const { return m_onDot; }           // PicSoundopt1 / PicRayopt1
    PictureBox *offDot() const { return m_offDot; }         // PicSoundopt2 / PicRayopt2
    Slider *slider() const { return m_slider; }             // Slider1(0), sound only

signals:
    void switchClicked(bool on);
    void thresholdChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PictureBox *makeButton(const QString &name, const QString &up, const QString &down, bool on);
    void buildSlider();

    PictureBox *m_onButton = nullptr;
    PictureBox *m_offButton = nullptr;
    PictureBox *m_onDot = nullptr;
    PictureBox *m_offDot = nullptr;
    Slider *m_slider = nullptr;
};

} // namespace kovra
