#pragma once
// Dresses the two threshold sliders with the window's rail and thumb pictures.

namespace kovra {

class Slider;

enum class Drawing {
    Now,
    OnFirstShow,   // for a slider on a panel that starts hidden
};

// range min..max, vertical or horizontal; value 0.
void setUpThresholdSlider(Slider &slider, bool vertical, int min, int max, Drawing drawing = Drawing::Now);

} // namespace kovra
