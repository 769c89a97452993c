// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/transferstrip.h"

#include <QLabel>
#include <QPainter>

#include "editor/look/artwork.h"
#include "editor/look/editorstyle.h"
#include "editor/regions/pressicon.h"
#include "controls/twips.h"

namespace kovra {

// Lays out both looks at fixed twip places, then starts in the no-device look.
TransferStrip::TransferStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PicSend"));
    resize(Twips::size(4635, 1095));

    m_txtTrans = style::title(this, tr("Data transfer"), QStringLiteral("txtTrans"));
    m_txtTrans->setGeometry(Twips::rect(1140, 120, 3300, 360));

    m_sendIcon = new PressIcon(this);
    m_sendIcon->setObjectName(QStringLiteral("PicSendicon"));
    m_sendIcon->setPicture(art::kSendIcon);
    m_sendIcon->resize(Twips::size(780, 780));
    m_sendIcon->setHome(Twips::point(195, 150));
    m_sendIcon->setToolTip(tr("Data transfer"));
    // A hidden widget takes no clicks, so sendClicked can only come while the device-present look
    // shows.
    connect(m_sendIcon, &PressIcon::clicked, this, &TransferStrip::sendClicked);

    m_warning = new PictureBox(this);
    m_warning->setObjectName(QStringLiteral("PicWarning"));
    m_warning->setPicture(art::kWarningIcon);
    // The warning (660 twips) is centred on the send icon's 780-twip square, 60 twips in on each
    // side, and only one of the two shows at a time.
    m_warning->setGeometry(Twips::rect(255, 210, 660, 660));

    m_txtNodevice = style::label(this, tr("Connect the main body to your PC"),
                                 QStringLiteral("txtNodevice"));
    m_txtNodevice->setWordWrap(true);
    m_txtNodevice->setGeometry(Twips::rect(1140, 480, 3330, 480));

    // Until the monitor reports a device, the warning and its text show and the send icon is
    // hidden.
    showDevicePresent(false);
}

void TransferStrip::showDevicePresent(bool present)
{
    m_sendIcon->setVisible(present);
    // The title shows in both looks.
    m_txtTrans->setVisible(true);
    m_warning->setVisible(!present);
    m_txtNodevice->setVisible(!present);
}

// The card background fills the whole strip under the children.
void TransferStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    style::paintCard(p, rect());
}

} // namespace kovra
