// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The push button of every dialog (OK, Cancel, Exit, ...): a caption in the
// given font on the given background colour, drawn flat with a thin edge.
// It clicks on a left release over it, on Enter or a Space release while it
// has the focus, and on its access key (an & in the caption).

#include <QPushButton>

#include "controls/colorvalue.h"

namespace kovra {

class DialogButton final : public QPushButton {
    Q_OBJECT

public:
    static constexpr quint32 DialogBackColor = 15199212;  // red 236, green 235, blue 231

    explicit DialogButton(const QString &caption = {}, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    // 2 on dialog buttons, 13 on the About window's button (a softer, rounder face).
    int buttonStyle() const { return m_buttonStyle; }
    void setButtonStyle(int style);
    ColorValue backColor() const { return m_backColor; }
    void setBackColor(ColorValue color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_buttonStyle = 2;
    ColorValue m_backColor = DialogBackColor;
};

} // namespace kovra
