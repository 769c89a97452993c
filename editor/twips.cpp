/*
 * Turns twips into pixels at the primary screen's logical DPI. Points, sizes and rectangles all go
 * through toPixels, and rectangles convert their edges.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace kovra::twips {

double logicalDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX();
    return 96.0;
}

int toPixels(int twips)
{
    // Rounded to the nearest pixel: at 96 DPI, 4635 twips give 309; at 120 DPI, 1095 twips give
    // 91.25, which rounds to 91.
    return static_cast<int>(std::lround(twips * logicalDpi() / 1440.0));
}

QPoint point(int x, int y)
{
    return {toPixels(x), toPixels(y)};
}

QSize size(int width, int height)
{
    return {toPixels(width), toPixels(height)};
}

QRect rect(int x, int y, int width, int height)
{
    // Both edges are converted, so neighbouring boxes meet without gaps.
    const int left = toPixels(x);
    const int top = toPixels(y);
    return {left, top, toPixels(x + width) - left, toPixels(y + height) - top};
}

} // namespace kovra::twips
