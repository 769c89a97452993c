// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window geometry is kept in twips (1/1440 inch). This converts at the
// screen's logical DPI, so 15 twips make one pixel at 96 DPI; the device pixel
// ratio of high-DPI screens is the painter's business, not this one's.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kovra {

class Twips final {
public:
    static constexpr double PerInch = 1440.0;

    // Twips per logical pixel for the widget's screen (or the primary screen).
    static double perPixelX(const QWidget *widget = nullptr);
    static double perPixelY(const QWidget *widget = nullptr);

    static int toPixelsX(double twips, const QWidget *widget = nullptr);
    static int toPixelsY(double twips, const QWidget *widget = nullptr);
    static double fromPixelsX(double pixels, const QWidget *widget = nullptr);
    static double fromPixelsY(double pixels, const QWidget *widget = nullptr);

    // Places and sizes designed in twips, in pixels.
    static QPoint point(int x, int y, const QWidget *widget = nullptr);
    static QSize size(int width, int height, const QWidget *widget = nullptr);
    // Both edges are converted, so neighbouring boxes meet without gaps.
    static QRect rect(int x, int y, int width, int height, const QWidget *widget = nullptr);
};

// A region placed at (left, top) of the window whose children are designed in
// the window's twips: rect() gives such a place in the region's own pixels.
struct TwipsOrigin {
    int left = 0;
    int top = 0;

    QRect rect(int x, int y, int width, int height) const
    {
        return Twips::rect(x - left, y - top, width, height);
    }
};

} // namespace kovra
