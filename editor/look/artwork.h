// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's pictures, kept as SVG resources under ":/art/" so they stay crisp
// at any scale. Names here are the files without folder and suffix.

#include <QPixmap>
#include <QSize>
#include <QString>

#include "model/lightcolor.h"
#include "model/palettetile.h"
#include "model/repeatmarker.h"

namespace kovra::art {

QString resourcePath(const QString &name);
bool exists(const QString &name);

// The picture's SVG as it is drawn: its words in the window's language, in
// pictureFontFamily() (controls/controlfont.h); "" when there is no such picture.
QByteArray pictureSvg(const QString &name);

// The picture drawn at size (device pixel ratio ratio); a plain stand-in when the file is missing.
QPixmap pixmap(const QString &name, QSize size, qreal ratio = 1.0);

// The pictures of the palette, the steps and the markers.
QString paletteTile(const PaletteTile &tile);        // paletteTile(0..9), sensorTile(0..3)
QString stepPicture(LightColor color);               // paletteTile(20..27)
inline const QString kStepBlank = QStringLiteral("step-blank");             // stepTile(24)
QString markerIcon(RepeatMarker::Look look);         // paletteTile(28), paletteTile(29); "" for none
QString sensorSlotPlaceholder(int slot);             // conditionSlot(4..7)
QString sensorSlotPicture(char letter, int slot);    // a tile letter or the placeholder
inline const QString kButtonOn = QStringLiteral("button-on");               // PicSel
inline const QString kButtonOnDown = QStringLiteral("button-on-down");      // PicSelDown
inline const QString kButtonOff = QStringLiteral("button-off");             // PicNoSel
inline const QString kButtonOffDown = QStringLiteral("button-off-down");    // PicNoSelDown
inline const QString kRadioOn = QStringLiteral("radio-on");                 // PicSelect
inline const QString kRadioOff = QStringLiteral("radio-off");               // PicNoselect
inline const QString kLogo = QStringLiteral("logo");                        // PicBC
inline const QString kSendIcon = QStringLiteral("icon-send");
inline const QString kReportIcon = QStringLiteral("icon-report");
inline const QString kWarningIcon = QStringLiteral("icon-warning");
inline const QString kLedIcon = QStringLiteral("icon-led");                 // Image1 beside "Light color"
inline const QString kAbout = QStringLiteral("about");
inline const QString kAppIcon = QStringLiteral("app-icon");
inline const QString kDragIcon = QStringLiteral("drag-icon");
inline const QString kMenuMore = QStringLiteral("menu-more");        // the menu bar's overflow button
inline const QString kThumbHorizontal = QStringLiteral("slider-thumb-h");
inline const QString kThumbVertical = QStringLiteral("slider-thumb-v");
inline const QString kRailHorizontal = QStringLiteral("slider-rail-h");
inline const QString kRailVertical = QStringLiteral("slider-rail-v");

} // namespace kovra::art
