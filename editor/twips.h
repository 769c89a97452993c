#pragma once
// Window places and sizes are designed in twips (1/1440 inch). These turn them
// into pixels at the screen's logical DPI, so 15 twips are one pixel at 96 DPI.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kovra::twips {

// Pixels per inch used for the conversion: the primary screen's logical DPI, 96 without a screen.
double logicalDpi();

int toPixels(int twips);
QPoint point(int x, int y);
QSize size(int width, int height);
QRect rect(int x, int y, int width, int height);

} // namespace kovra::twips
