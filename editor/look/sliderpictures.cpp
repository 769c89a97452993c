// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/look/sliderpictures.h"

#include <QEvent>

#include "editor/look/artwork.h"
#include "controls/controlpicture.h"
#include "controls/slider.h"

namespace kovra {

namespace {

// Rail pictures: 113 x 36 and 36 x 79 pixels; the thumb 32 x 32.
QSize railSize(bool vertical)
{
    return vertical ? QSize(36, 79) : QSize(113, 36);
}

constexpr QSize kThumbSize(32, 32);

void drawPictures(Slider &slider, bool vertical, int min, int max)
{
    const qreal ratio = slider.devicePixelRatioF();
    const QString rail = vertical ? art::kRailVertical : art::kRailHorizontal;
    const QString thumb = vertical ? art::kThumbVertical : art::kThumbHorizontal;
    // Through the picture cache: the two sound and infrared sliders share theirs.
    slider.setRailPicture(art::exists(rail)
                              ? art::pixmap(rail, railSize(vertical), ratio)
                              : Slider::drawnRail(slider.orientation(), railSize(vertical), max - min + 1, ratio));
    slider.setSliderIcon(art::exists(thumb) ? art::pixmap(thumb, kThumbSize, ratio)
                                            : Slider::drawnThumb(kThumbSize, ratio));
}

// Draws the slider's pictures just before it is first painted, as the
// window's other pictures are: until then (and for good on a panel that
// stays hidden) it holds two blank pictures of the same size, so its
// geometry is settled from the start.
class DrawOnFirstPaint final : public QObject {
public:
    DrawOnFirstPaint(Slider &slider, bool vertical, int min, int max)
        : QObject(&slider), m_vertical(vertical), m_min(min), m_max(max)
    {
        slider.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *slider = static_cast<Slider *>(watched);
            slider->removeEventFilter(this);
            drawPictures(*slider, m_vertical, m_min, m_max);
            deleteLater();
        }
        return false;
    }

private:
    bool m_vertical;
    int m_min;
    int m_max;
};

} // namespace

void setUpThresholdSlider(Slider &slider, bool vertical, int min, int max)
{
    slider.setBackColor(ColorValue::rgb(17, 62, 140));
    slider.setOrientation(vertical ? Slider::Vertical : Slider::Horizontal);
    slider.setRailStyle(Slider::RailPicture);
    const qreal ratio = slider.devicePixelRatioF();
    slider.setRailPicture(ControlPicture::blank(railSize(vertical), ratio));
    slider.setSliderIcon(ControlPicture::blank(kThumbSize, ratio));
    new DrawOnFirstPaint(slider, vertical, min, max);
    slider.setMax(max);
    slider.setMin(min);
    slider.setMax(max);
    slider.setValue(0);
}

} // namespace kovra
