// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's style: the platform's own, except that the one picture Qt
// reads from a PNG file while building the main window (the menu bar's
// overflow arrow) comes from the window's artwork. Reading that PNG makes Qt
// load and probe every image-format plugin installed, a cost paid at every
// start for a button that never shows in the fixed-size window.

#include <QProxyStyle>

namespace kovra {

class WindowStyle final : public QProxyStyle {
public:
    WindowStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace kovra
