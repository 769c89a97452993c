// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace kovra {

namespace {

// Uses the widget's logical DPI for the axis if it is positive, otherwise the primary screen's,
// otherwise 96, so a null widget or a missing screen still gives a nonzero divisor.
double dpi(const QWidget *widget, bool horizontal)
{
    if (widget) {
        const int value = horizontal ? widget->logicalDpiX() : widget->logicalDpiY();
        if (value > 0)
            return value;
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const double value = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
        if (value > 0)
            return value;
    }
    return 96.0;
}

} // namespace

// At 96 DPI this gives 1440 / 96 = 15 twips per pixel.
double Twips::perPixelX(const QWidget *widget) { return PerInch / dpi(widget, true); }
double Twips::perPixelY(const QWidget *widget) { return PerInch / dpi(widget, false); }

// Rounds to the nearest pixel: at 96 DPI, 600 twips become 40 pixels and 22 twips become
// lround(1.47) = 1.
int Twips::toPixelsX(double twips, const QWidget *widget) { return int(std::lround(twips / perPixelX(widget))); }
int Twips::toPixelsY(double twips, const QWidget *widget) { return int(std::lround(twips / perPixelY(widget))); }
double Twips::fromPixelsX(double pixels, const QWidget *widget) { return pixels * perPixelX(widget); }
double Twips::fromPixelsY(double pixels, const QWidget *widget) { return pixels * perPixelY(widget); }

QPoint Twips::point(int x, int y, const QWidget *widget)
{
    return {toPixelsX(x, widget), toPixelsY(y, widget)};
}

QSize Twips::size(int width, int height, const QWidget *widget)
{
    return {toPixelsX(width, widget), toPixelsY(height, widget)};
}

QRect Twips::rect(int x, int y, int width, int height, const QWidget *widget)
{
    const int left = toPixelsX(x, widget);
    const int top = toPixelsY(y, widget);
    // Width and height are the converted far edge minus the converted near edge: at 96 DPI, x = 7
    // and width = 7 give left 0 and right lround(14/15) = 1, so width 1, though 7 twips alone
    // round to 0.
    return {left, top, toPixelsX(x + width, widget) - left, toPixelsY(y + height, widget) - top};
}

} // namespace kovra
