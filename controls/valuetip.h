// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The borderless tip that shows a slider's value beside its thumb while it is
// dragged. It is shown above other windows without taking the focus, on the
// info-tip background with a one-pixel frame, light on the top and left
// edges and dark shadow on the right and bottom.

#include <QWidget>

class QLabel;

namespace kovra {

class ValueTip final : public QWidget {
    Q_OBJECT

public:
    explicit ValueTip(QWidget *parent = nullptr);

    QLabel *tipLabel() const { return m_label; }  // lblTip
    // Sets the label's text and fits its width to it.
    void setTipText(const QString &text);
    QString tipText() const;
    // Moves and sizes the window to the rectangle (screen pixels) and shows
    // it without activating it.
    void showAt(const QRect &screenRect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
};

} // namespace kovra
