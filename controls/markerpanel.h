// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marker panel: a small picture holder of three layers, back to front:
// the background colour (with an optional background picture, Image), a
// white-edged rounded rectangle filled with FillColor, and the picture frame
// (inset 16 twips) that stretches Picture over the face. Presses and
// double-clicks are reported only over the picture frame's area.
//
// Drops: the panel accepts drops and hands every drag-enter/drag-move event
// to dragOver and every drop to dragDrop; a connected slot decides by calling
// acceptProposedAction() (or accept()) on the event, which is left ignored
// otherwise. Connect with a direct connection (the default).

#include <QPixmap>
#include <QWidget>
#include <optional>

#include "controls/colorvalue.h"

class QDragMoveEvent;
class QDropEvent;

namespace kovra {

class MarkerPanel final : public QWidget {
    Q_OBJECT

public:
    // Inset of the picture frame from each edge.
    static constexpr int PictureInsetTwips = 16;

    explicit MarkerPanel(QWidget *parent = nullptr);

    // Picture by reference: nullopt or an empty (null) pixmap clears the frame
    // and shows the rounded rectangle; a picture hides the rectangle.
    void setPictureByReference(const std::optional<QPixmap> &picture);
    // Picture by value: nullopt or an empty pixmap clears the frame and hides
    // the rectangle too, leaving only the background; a picture hides the
    // rectangle.
    void setPictureByValue(const std::optional<QPixmap> &picture);
    // The picture in the frame; nullopt when the frame is empty.
    std::optional<QPixmap> picture() const { return m_picture; }

    ColorValue fillColor() const { return m_fillColor; }
    void setFillColor(ColorValue color);
    ColorValue backColor() const { return m_backColor; }
    void setBackColor(ColorValue color);
    // The background picture, drawn at the top-left corner at its own size.
    std::optional<QPixmap> image() const { return m_image; }
    void setImage(const std::optional<QPixmap> &image);

    // Whether the rounded rectangle is showing.
    bool isShapeVisible() const { return m_shapeVisible; }

    // The text every placed control carries for its window's use.
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // The picture frame's area in pixels.
    QRectF pictureRect() const;

    QSize sizeHint() const override;

signals:
    void dblClick();
    // button as Qt reports it; shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in twips
    // relative to the picture frame.
    void mouseDown(Qt::MouseButton button, int shift, double x, double y);
    void mouseUp(Qt::MouseButton button, int shift, double x, double y);
    void dragOver(QDragMoveEvent *event);
    void dragDrop(QDropEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool overPicture(const QPointF &position) const;
    QPointF toPictureTwips(const QPointF &position) const;
    static bool isEmpty(const std::optional<QPixmap> &picture);

    std::optional<QPixmap> m_picture;
    std::optional<QPixmap> m_image;
    ColorValue m_fillColor;
    ColorValue m_backColor;
    bool m_shapeVisible = true;
    QString m_tag;
};

} // namespace kovra
