// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's colours and fonts in one place, so every region looks alike.

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QPainter;
class QRect;
class QWidget;

namespace kovra::style {

inline const QColor kWindowBack(17, 62, 140);     // the window and the sensor panels
inline const QColor kStripBack(76, 134, 195);     // picContent and the marker panels
inline const QColor kCardBack(17, 62, 140);       // the framed regions: the sensor panels' colour
inline const QColor kCardEdge(120, 170, 230);
inline const QColor kLabelText(255, 255, 255);

QFont labelFont();    // "Arial" 9.75 pt
QFont titleFont();    // "Arial" 12 pt, bold
QFont windowFont();   // the window's own font

// A region label, or a region title: white on the window's blue.
QLabel *label(QWidget *parent, const QString &text, const QString &objectName = {});
QLabel *title(QWidget *parent, const QString &text, const QString &objectName = {});

// A thin divider line (Line2(n)) in the cards' edge colour; its geometry is the caller's.
QFrame *line(QWidget *parent, const QString &objectName);

// A rounded, softly framed card behind a region.
void paintCard(QPainter &painter, const QRect &rect);

} // namespace kovra::style
