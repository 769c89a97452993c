// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/reportstrip.h"

#include <QLabel>
#include <QPainter>

#include "editor/look/artwork.h"
#include "editor/regions/controlid.h"
#include "editor/look/editorstyle.h"
#include "editor/regions/pressicon.h"
#include "controls/twips.h"

namespace kovra {

ReportStrip::ReportStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PicReport"));
    setControlId(this, {ControlId::Kind::Region, 6});
    // The strip is only sized here; unlike the palette and the light panel, it sets no position of
    // its own.
    resize(Twips::size(4515, 1065));

    // Designed as "Text display     && report": the doubled ampersand shows as one.
    m_label1 = style::title(this, tr("Text display     & report"), QStringLiteral("Label1"));
    // The label starts at 1140 twips, to the right of the icon, which ends at 195 + 780 = 975.
    m_label1->setGeometry(Twips::rect(1140, 120, 3300, 360));

    m_reportIcon = new PressIcon(this);
    m_reportIcon->setObjectName(QStringLiteral("PicReporticon"));
    setControlId(m_reportIcon, {ControlId::Kind::Icon, 1});
    m_reportIcon->setPicture(art::kReportIcon);
    m_reportIcon->resize(Twips::size(780, 780));
    // setHome is used rather than move, because the icon places itself 20 twips off this home
    // while held and returns to it on release.
    m_reportIcon->setHome(Twips::point(195, 135));
    m_reportIcon->setToolTip(tr("Text display & report"));
    // clicked fires only on a left release over the icon, so moving off the icon before releasing
    // sends nothing.
    connect(m_reportIcon, &PressIcon::clicked, this, &ReportStrip::reportClicked);
}

void ReportStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    style::paintCard(p, rect());
}

} // namespace kovra
