// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/device/transferdialog.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include "controls/controlfont.h"
#include "controls/dialogbutton.h"
#include "controls/progressbar.h"
#include "controls/twips.h"
#include "editor/document/controlwords.h"

namespace kovra {

TransferDialog::TransferDialog(QWidget *owner, DesktopHooks &hooks)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_hooks(hooks)
    , m_progress(new ProgressBar(this))
    , m_status(new QLabel(this))
    , m_percent(new QLabel(this))
    , m_exit(new DialogButton(tr("Exit"), this))
{
    setWindowTitle(QString());
    // The window shows no caption; screen readers still need its name.
    setAccessibleName(ControlWords::tr("Data transfer"));
    setModal(true);
    setFixedSize(Twips::toPixelsX(4470, this), Twips::toPixelsY(3225, this));

    m_progress->setBackColor(16777215);
    m_progress->setFillColor(16750899);
    for (QLabel *label : {m_status, m_percent}) {
        label->setFont(labelFont());
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_status->setWordWrap(true);
    m_exit->setFont(namedFont(QStringLiteral("Verdana"), 9));
    placeControls();

    m_timerStatus.setInterval(1000);
    connect(&m_timerStatus, &QTimer::timeout, this, &TransferDialog::timerStatusTick);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            m_returningFromOutside = true;
    });
}

void TransferDialog::placeControls()
{
    m_progress->setGeometry(Twips::rect(1130, 1925, 2250, 280, this));
    // Both wider than designed (1380 and 435 twips), so that a failure such
    // as "Connection lost" and the final "100%" show whole in the fonts that
    // stand in for MS PGothic; the percentage keeps its right edge. The status
    // keeps its bottom line and grows upwards, to the exit button, for the
    // longer texts of a light that answers late.
    m_status->setGeometry(Twips::rect(1125, 1200, 1650, 690, this));
    m_percent->setGeometry(Twips::rect(2790, 1515, 585, 360, this));
    m_exit->setGeometry(Twips::rect(1485, 750, 1500, 435, this));
}

bool TransferDialog::event(QEvent *event)
{
    // Coming back from another program is no activation within the application.
    if (event->type() == QEvent::WindowActivate && !m_returningFromOutside)
        restart();
    if (event->type() == QEvent::WindowActivate)
        m_returningFromOutside = false;
    return QDialog::event(event);
}

void TransferDialog::restart()
{
    m_progress->setMax(100);
    m_progress->setMin(0);
    m_timerStatus.setInterval(kTickMs);
    m_progress->setValue(m_progress->min());
    m_timerStatus.start();
    m_exit->setEnabled(false);
    m_verdictShown = false;
    m_status->setText(tr("Transferring..."));
}

void TransferDialog::setResult(const ExchangeResult &result)
{
    m_result = result;
    if (m_progress->value() == 100 && !m_verdictShown)
        showVerdict();
}

QString TransferDialog::waitingText()
{
    return tr("Waiting for the light…");
}

void TransferDialog::timerStatusTick()
{
    m_progress->setValue(m_progress->value() + 1);
    m_percent->setText(QString::number(m_progress->value()) + QLatin1Char('%'));
    if (m_progress->value() == m_progress->max())
        m_timerStatus.stop();
    if (m_progress->value() == 100 && m_result)
        showVerdict();
    else if (m_progress->value() == 100)
        m_status->setText(waitingText()); // the bar keeps its time; only the verdict waits
}

void TransferDialog::showVerdict()
{
    // A later activation replays the animation and the same verdict.
    m_verdictShown = true;
    m_status->setText(transferStatusText(*m_result));
    if (m_result->accepted())
        m_hooks.beep();
    m_exit->setEnabled(true);
}

QFont TransferDialog::labelFont()
{
    QFont font = namedFont(QStringLiteral("MS PGothic"), 9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void TransferDialog::paintBackground(QPainter &painter, const QRect &rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, QColor(255, 253, 231));
    gradient.setColorAt(1.0, QColor(250, 236, 170));
    painter.fillRect(rect, gradient);
}

void TransferDialog::paintEvent(QPaintEvent *)
{
    // A pale yellow gradient with a thin dark-blue frame around the bar.
    QPainter painter(this);
    paintBackground(painter, rect());
    painter.setPen(QPen(QColor(17, 62, 140), 1));
    painter.drawRect(m_progress->geometry().adjusted(-2, -2, 1, 1));
}

} // namespace kovra
