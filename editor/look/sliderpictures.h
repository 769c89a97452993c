// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dresses the two threshold sliders with the window's rail and thumb pictures.

namespace kovra {

class Slider;

// range min..max, vertical or horizontal; value 0. The pictures are drawn
// when the slider is first painted.
void setUpThresholdSlider(Slider &slider, bool vertical, int min, int max);

} // namespace kovra
