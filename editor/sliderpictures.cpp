/*
 * Dresses a threshold slider with its colour, orientation, rail and thumb pictures, drawing them
 * in code when the artwork is missing. It then sets the range and puts the value at 0.
 */
#include "sliderpictures.h"

#include "artwork.h"
#include "controls/slider.h"

namespace kovra {

void setUpThresholdSlider(Slider &slider, bool vertical, int min, int max)
{
    // The pictures are made at the screen's pixel ratio so they stay sharp on scaled displays.
    const qreal ratio = slider.devicePixelRatioF();
    // Rail pictures: 113 x 36 and 36 x 79 pixels; the thumb 32 x 32.
    const QSize railSize = vertical ? QSize(36, 79) : QSize(113, 36);
    const QSize thumbSize(32, 32);
    const QString rail = vertical ? art::kRailVertical : art::kRailHorizontal;
    const QString thumb = vertical ? art::kThumbVertical : art::kThumbHorizontal;

    slider.setBackColor(ColorValue::rgb(17, 62, 140));
    slider.setOrientation(vertical ? Slider::Vertical : Slider::Horizontal);
    slider.setRailStyle(Slider::RailPicture);
    // Through the picture cache: the two sound and infrared sliders share theirs.
    slider.setRailPicture(art::exists(rail)
                              ? art::pixmap(rail, railSize, ratio)
                              : Slider::drawnRail(slider.orientation(), railSize, max - min + 1, ratio));
    slider.setSliderIcon(art::exists(thumb) ? art::pixmap(thumb, thumbSize, ratio)
                                            : Slider::drawnThumb(thumbSize, ratio));
    // Max is set before and after min, so a limit that the old range turns away on the first pass
    // gets a second try.
    slider.trySetMax(max);
    slider.trySetMin(min);
    slider.trySetMax(max);
    slider.trySetValue(0);
}

} // namespace kovra
