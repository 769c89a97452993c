// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/noticebox.h"

#include <QLabel>
#include <QPainter>

#include "controls/colorvalue.h"
#include "controls/controlfont.h"
#include "controls/controlpicture.h"
#include "controls/dialogbutton.h"
#include "controls/twips.h"
#include "controls/windowtitles.h"

namespace kovra {

namespace {

} // namespace

// Builds the fixed-size dialog, places the icon, message and OK button by converting twips for
// this widget, then beeps through the given hooks and starts the countdown. The two seconds
// therefore run from construction, not from exec().
NoticeBox::NoticeBox(QWidget *owner, DesktopHooks &hooks)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_icon(new QLabel(this)), m_message(new QLabel(this)), m_ok(new DialogButton(tr("OK"), this))
{
    setWindowTitle(titles::program());
    setFont(namedFont(QStringLiteral("Arial"), 8.25));
    // Width and height are converted separately because the horizontal and vertical twip
    // conversions are separate calls and may differ.
    setFixedSize(Twips::toPixelsX(3450, this), Twips::toPixelsY(1905, this));

    m_icon->setObjectName(QStringLiteral("picIcon"));
    m_icon->setGeometry(Twips::rect(330, 450, 525, 495, this));
    m_icon->setAutoFillBackground(true);
    QPalette iconPalette = m_icon->palette();
    // The icon label paints its own background in the resolved window-background colour, so the
    // transparent corners of the drawn icon show that colour.
    iconPalette.setColor(QPalette::Window, ColorValue(ColorValue::WindowBackground).resolve(palette()));
    m_icon->setPalette(iconPalette);
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The icon is drawn at 35x34 logical pixels at this widget's device pixel ratio, so it is
    // rendered for the screen's pixel density rather than scaled.
    m_icon->setPixmap(informationIcon(QSize(35, 34), devicePixelRatioF()));

    m_message->setObjectName(QStringLiteral("lblMsg"));
    m_message->setGeometry(Twips::rect(1245, 600, 1215, 330, this));
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message->setFont(namedFont(QStringLiteral("Arial"), 9.75));

    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setGeometry(Twips::rect(1155, 1365, 1140, 390, this));
    m_ok->setFont(namedFont(QStringLiteral("Verdana"), 8.25));
    m_ok->setBackColor(DialogButton::DialogBackColor);
    // As the default button, OK is the one Enter presses.
    m_ok->setDefault(true);
    // OK goes through accept, which reaches the overridden done, so the countdown is stopped on
    // that path too.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    m_exitTimer.setInterval(ExitIntervalMs);
    connect(&m_exitTimer, &QTimer::timeout, this, &NoticeBox::exitTimerTick);

    // Loading: beep once, then start this notice's own countdown.
    hooks.beep();
    // Started last, after the beep. Each tick after ExitIntervalMs calls exitTimerTick.
    m_exitTimer.start();
}

void NoticeBox::setMessage(const QString &message)
{
    m_message->setText(message);
    // "Start" and "Stop" fit the label's own place; a longer notice (why the
    // light did not start) gets the width between the icon and the edge.
    const QRect normal = Twips::rect(1245, 600, 1215, 330, this);
    // The message's one-line width is measured with the label's own font (the 9.75 Arial set in
    // the constructor). Text wider than the normal rectangle turns on word wrap and moves to the
    // wider, taller rectangle.
    const bool fits = m_message->fontMetrics().horizontalAdvance(message) <= normal.width();
    m_message->setWordWrap(!fits);
    m_message->setGeometry(fits ? normal : Twips::rect(945, 450, 2400, 800, this));
}

QString NoticeBox::message() const { return m_message->text(); }

void NoticeBox::exitTimerTick()
{
    // Stopping first keeps a repeating timer from firing again while the dialog closes. accept
    // then reaches done, which stops it once more without effect.
    m_exitTimer.stop();
    accept();
}

void NoticeBox::done(int result)
{
    m_exitTimer.stop();  // closed by OK: no later tick may follow
    QDialog::done(result);
}

void NoticeBox::showNotice(QWidget *owner, const QString &message, DesktopHooks &hooks)
{
    // The notice lives on the stack: exec runs a local event loop until OK or the timer closes it,
    // and the dialog is destroyed on return. The countdown began in the constructor.
    NoticeBox notice(owner, hooks);
    notice.setMessage(message);
    notice.exec();
}

QPixmap NoticeBox::informationIcon(const QSize &logicalSize, qreal devicePixelRatio)
{
    QPixmap pixmap = ControlPicture::blank(logicalSize, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc is the largest circle that fits the smaller side, less 2 pixels, centred. For 35x34
    // the side is 32 and the disc sits at (1.5, 1).
    const double side = std::min(logicalSize.width(), logicalSize.height()) - 2.0;
    const QRectF disc((logicalSize.width() - side) / 2.0, (logicalSize.height() - side) / 2.0, side, side);
    // Moving the gradient's centre up and to the left of the disc centre makes that part
    // brightest.
    QRadialGradient shade(disc.center() - QPointF(side * 0.2, side * 0.25), side * 0.75);
    shade.setColorAt(0.0, QColor(92, 156, 236));
    shade.setColorAt(1.0, QColor(20, 78, 178));
    painter.setPen(QPen(QColor(16, 60, 140), 1.0));
    painter.setBrush(shade);
    painter.drawEllipse(disc);
    // The letter i: a dot and a stem with small serifs.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const double cx = disc.center().x();
    // The letter is laid out on a 32-unit grid over the disc, so at side 32 one unit is one pixel.
    // The dot sits 8.5 down with radius 2.4, the stem is 4 wide from 13 to 25, a 2x2 serif sits
    // left of the stem's top, and an 8-wide base spans 23 to 25.
    const double unit = side / 32.0;
    painter.drawEllipse(QPointF(cx, disc.top() + 8.5 * unit), 2.4 * unit, 2.4 * unit);
    painter.drawRect(QRectF(cx - 2.0 * unit, disc.top() + 13 * unit, 4.0 * unit, 12 * unit));
    painter.drawRect(QRectF(cx - 4.0 * unit, disc.top() + 13 * unit, 2.0 * unit, 2.0 * unit));
    painter.drawRect(QRectF(cx - 4.0 * unit, disc.top() + 23 * unit, 8.0 * unit, 2.0 * unit));
    return pixmap;
}

} // namespace kovra
