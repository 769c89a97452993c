#pragma once
// Window geometry is kept in twips (1/1440 inch). This converts at the
// screen's logical DPI, so 15 twips make one pixel at 96 DPI; the device pixel
// ratio of high-DPI screens is the painter's business, not this one's.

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
};

} // namespace kovra
