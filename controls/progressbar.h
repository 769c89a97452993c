// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A horizontal progress bar with a guarded integer range and two colours. The
// platform's own progress bar fills the control; the setters drop values that
// would break 0 <= Min < Max <= 65534 or put Value outside Min..Max.

#include <QWidget>

#include "controls/colorvalue.h"

class QProgressBar;

namespace kovra {

class ProgressBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxLimit = 65535;  // Max must stay below this

    explicit ProgressBar(QWidget *parent = nullptr);

    int min() const { return m_min; }
    // Each setter returns whether it took the value; a refused one changes nothing.
    bool setMin(int min);
    int max() const { return m_max; }
    bool setMax(int max);
    int value() const { return m_value; }
    bool setValue(int value);

    // Unset colours leave the platform's look.
    ColorValue backColor() const { return m_backColor; }
    void setBackColor(ColorValue color);
    ColorValue fillColor() const { return m_fillColor; }
    void setFillColor(ColorValue color);

    QProgressBar *bar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    QProgressBar *m_bar;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    ColorValue m_backColor = 32768;
    ColorValue m_fillColor = 16777152;
    bool m_colorsSet = false;
};

} // namespace kovra
