// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report window's print button: a picture that sinks a little to the
// lower right while a mouse button (or Space) holds it down and reports a
// click when released over it. It is a real button to the keyboard and to
// screen readers: it takes the focus, shows it, and answers Enter and Space.

#include <QAbstractButton>
#include <QPixmap>

namespace kovra {

class PrintButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit PrintButton(QWidget *parent = nullptr);

    // The picture's offset while pressed, in pixels.
    static int pressOffset();
    bool isPressed() const { return m_pressed; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static QPixmap buttonPicture();
    void sink(bool down);

    QPixmap m_picture;
    bool m_pressed = false;
    QPoint m_restPos;
};

} // namespace kovra
