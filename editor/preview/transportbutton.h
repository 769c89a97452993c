// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A play, pause, stop or restart button of the preview: a rounded, glossy
// coloured button like the ON and OFF buttons, with its symbol drawn beside
// the caption, so that it reads without words and needs no symbol font.

#include <QPushButton>

namespace kovra {

class TransportButton final : public QPushButton {
    Q_OBJECT
public:
    enum class Symbol { Play, Pause, Stop, Restart };

    TransportButton(Symbol symbol, const QColor &face, QWidget *parent = nullptr);

    Symbol symbol() const { return m_symbol; }
    void setSymbol(Symbol symbol, const QColor &face);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kSymbolSize = 14;

    void paintFace(QPainter &painter, const QRectF &box) const;
    void paintSymbol(QPainter &painter, const QRectF &box) const;

    Symbol m_symbol;
    QColor m_face;
};

} // namespace kovra
