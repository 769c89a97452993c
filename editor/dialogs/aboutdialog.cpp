// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/dialogs/aboutdialog.h"

#include "editor/look/artwork.h"
#include "controls/controlfont.h"
#include "controls/dialogbutton.h"
#include "editor/regions/picturebox.h"
#include "controls/twips.h"
#include "controls/windowtitles.h"

namespace kovra {

AboutDialog::AboutDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(titles::caption());
    setModal(true);
    // The picture is 320 x 240 pixels at the usual 15 twips a pixel.
    const QSize pictureSize = Twips::size(320 * 15, 240 * 15);
    // The window is exactly the picture's size, 4800 by 3600 twips, so the picture placed at the
    // origin below fills it with no margin.
    setFixedSize(pictureSize);

    m_picBg = new PictureBox(this);
    m_picBg->setObjectName(QStringLiteral("PicBg"));
    m_picBg->setPicture(art::kAbout);
    m_picBg->setGeometry(QRect(QPoint(0, 0), pictureSize));

    m_cmdOK = new DialogButton(tr("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setButtonStyle(13);
    m_cmdOK->setFont(namedFont(QStringLiteral("Verdana"), 8.25));
    // The button ends at 4500 by 3360 twips, inside the picture, so it is drawn over the artwork
    // near its lower right corner.
    m_cmdOK->setGeometry(Twips::rect(3480, 2985, 1020, 375));
    // As the default button, Enter closes the window through accept.
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &DialogButton::clicked, this, &QDialog::accept);
}

} // namespace kovra
