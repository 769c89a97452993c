// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/preview/previewdialog.h"

#include <algorithm>

#include <QGuiApplication>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/decimalseparator.h"
#include "editor/look/editorstyle.h"
#include "editor/preview/previewlamp.h"
#include "editor/document/programdocument.h"
#include "editor/preview/transportbutton.h"
#include "report/reporttext.h"
#include "report/translatedwords.h"

namespace kovra {

namespace {

// The buttons' faces: the ON button's green, the deep edge of the palette's
// yellow (white on it still reads), the OFF button's red, and a light blue.
const QColor kPlayFace(0x2f, 0xc4, 0x4b);
const QColor kPauseFace(0xe0, 0x8a, 0x00);
const QColor kStopFace(0xf2, 0x4a, 0x3d);
const QColor kRestartFace(0x08, 0x98, 0xc2);

constexpr int kWidth = 320;   // pixels; the height follows the contents

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

QLabel *centredLabel(QWidget *parent, const QString &objectName, qreal points, bool bold)
{
    QLabel *label = style::label(parent, QString(), objectName);
    QFont font = style::labelFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // The same room whether it says something or not, so nothing jumps.
    label->setMinimumHeight(QFontMetrics(font).height());
    return label;
}

} // namespace

PreviewDialog::PreviewDialog(ProgramDocument &document, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_document(document)
    , m_words(translatedReportWords())
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(tr("Preview"));
    setModal(false);
    setFont(style::windowFont());
    buildControls();
    connect(&m_session, &PreviewSession::changed, this, &PreviewDialog::render);
    connectDocument();
    showSensors(m_document.program().sensors());
    render();
}

void PreviewDialog::buildControls()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 12, 18, 18);
    column->setSpacing(4);

    m_lamp = new PreviewLamp(this);
    column->addWidget(m_lamp, 0, Qt::AlignHCenter);
    m_step = centredLabel(this, QStringLiteral("lblStep"), 20, true);
    m_color = centredLabel(this, QStringLiteral("lblColor"), 14, true);
    m_time = centredLabel(this, QStringLiteral("lblTime"), 12, false);
    m_repeat = centredLabel(this, QStringLiteral("lblRepeat"), 12, false);
    m_time->setWordWrap(true);   // it also says what to press, in a sentence
    for (QLabel *label : {m_step, m_color, m_time, m_repeat})
        column->addWidget(label);
    column->addSpacing(10);
    column->addWidget(buildSensorCard());
    // Room the window gains goes above the buttons: nothing else moves.
    column->addStretch(1);
    column->addSpacing(14);
    column->addWidget(buildButtons());
    setFixedWidth(kWidth);
}

QWidget *PreviewDialog::buildSensorCard()
{
    // Each sensor's name, and beside it its settings, a line each.
    m_sensorCard = new QWidget(this);
    m_sensorCard->setObjectName(QStringLiteral("picSensors"));
    auto *grid = new QGridLayout(m_sensorCard);
    grid->setContentsMargins(14, 10, 14, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    QFont bold = style::labelFont();
    bold.setBold(true);
    m_sensorTitle = style::label(m_sensorCard, tr("Sensor settings"), QStringLiteral("lblSensorTitle"));
    m_sensorTitle->setFont(bold);
    grid->addWidget(m_sensorTitle, 0, 0, 1, 2);
    const std::array<std::string, 3> names = {m_words.lightSensor, m_words.soundSensor, m_words.infraredSensor};
    for (int sensor = LightSensor; sensor <= InfraredSensor; ++sensor) {
        QLabel *name = style::label(m_sensorCard, fromStd(names.at(sensor)),
                                    QStringLiteral("lblSensorName(%1)").arg(sensor));
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QLabel *words = style::label(m_sensorCard, QString(), QStringLiteral("lblSensorWords(%1)").arg(sensor));
        words->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        words->setWordWrap(true);
        m_sensorWords.at(sensor) = words;
        grid->addWidget(name, sensor + 1, 0);
        grid->addWidget(words, sensor + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    m_sensorNote = style::label(m_sensorCard, tr("The sensors work only on the real light."),
                                QStringLiteral("lblSensorNote"));
    m_sensorNote->setWordWrap(true);
    QFont small = style::labelFont();
    small.setItalic(true);
    m_sensorNote->setFont(small);
    grid->addWidget(m_sensorNote, 4, 0, 1, 2);
    return m_sensorCard;
}

QWidget *PreviewDialog::buildButtons()
{
    // Play/Pause, the button pressed most, across the whole window; Stop and
    // Restart side by side under it.
    auto *row = new QWidget(this);
    auto *buttons = new QGridLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    m_play = new TransportButton(TransportButton::Symbol::Play, kPlayFace, row);
    m_play->setObjectName(QStringLiteral("btnPlay"));
    m_play->setMinimumHeight(m_play->sizeHint().height() + 10);
    m_stop = new TransportButton(TransportButton::Symbol::Stop, kStopFace, row);
    m_stop->setObjectName(QStringLiteral("btnStop"));
    m_stop->setText(tr("&Stop"));
    m_restart = new TransportButton(TransportButton::Symbol::Restart, kRestartFace, row);
    m_restart->setObjectName(QStringLiteral("btnRestart"));
    m_restart->setText(tr("&Restart"));
    for (TransportButton *button : {m_play, m_stop, m_restart})
        button->setAutoDefault(false);
    buttons->addWidget(m_play, 0, 0, 1, 2);
    buttons->addWidget(m_stop, 1, 0);
    buttons->addWidget(m_restart, 1, 1);
    connect(m_play, &QPushButton::clicked, &m_session, &PreviewSession::togglePlay);
    connect(m_stop, &QPushButton::clicked, &m_session, &PreviewSession::stop);
    connect(m_restart, &QPushButton::clicked, &m_session, &PreviewSession::restart);
    return row;
}

void PreviewDialog::connectDocument()
{
    // What the light does depends on the steps and markers only; the sensors
    // are shown in words and change nothing that plays.
    connect(&m_document, &ProgramDocument::stepsChanged, this, &PreviewDialog::reload);
    connect(&m_document, &ProgramDocument::markersChanged, this, &PreviewDialog::reload);
    connect(&m_document, &ProgramDocument::replaced, this, &PreviewDialog::reload);
    connect(&m_document, &ProgramDocument::replaced, this,
            [this] { showSensors(m_document.program().sensors()); });
    connect(&m_document, &ProgramDocument::sensorsChanged, this,
            [this] { showSensors(m_document.program().sensors()); });
}

void PreviewDialog::reload()
{
    if (isVisible())
        m_session.load(m_document.program());
}

void PreviewDialog::showAndPlay()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    showSensors(m_document.program().sensors());
    m_session.load(m_document.program());
    m_session.restart();
    adjustSize();
    fitHeight();
    layout()->activate();
    // Where the user last left it, once it has been shown.
    if (!m_placed)
        placeBesideOwner();
    m_placed = true;
    show();
    raise();
    activateWindow();
    m_play->setFocus();
}

void PreviewDialog::placeBesideOwner()
{
    // To the right of the main window where the screen has room, else to its
    // left, else as far right as the screen allows: the strip stays in view.
    const QWidget *owner = parentWidget();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!owner || !screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect main = owner->frameGeometry();
    const QSize size = frameGeometry().size();
    constexpr int kGap = 8;
    int left = main.right() + kGap;
    if (left + size.width() > area.right() && main.left() - kGap - size.width() >= area.left())
        left = main.left() - kGap - size.width();
    left = std::clamp(left, area.left(), std::max(area.left(), area.right() - size.width()));
    const int top = std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() - size.height()));
    move(left, top);
}

void PreviewDialog::hideEvent(QHideEvent *event)
{
    // Closed (Esc, the close box, the main window going): nothing plays on.
    if (!event->spontaneous())
        m_session.stop();
    QDialog::hideEvent(event);
}

// ---- Showing the session ----------------------------------------------------------

void PreviewDialog::render()
{
    const ProgramPlayer::Moment moment = m_session.moment();
    if (moment.shown)
        showMoment(moment);
    else
        showIdle();
    showButtons();
    fitHeight();
}

void PreviewDialog::fitHeight()
{
    // A sentence that wraps onto another line makes the window taller; it
    // never shrinks while open, so the buttons do not jump up and down.
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void PreviewDialog::showMoment(const ProgramPlayer::Moment &moment)
{
    const PlayedStep &shown = *moment.shown;
    m_lamp->showColor(shown.color);
    const QString color = fromStd(m_words.colors[static_cast<std::size_t>(paletteIndex(shown.color))]);
    nameLamp(tr("Light: %1").arg(color));
    m_step->setText(m_session.state() == PreviewSession::State::Paused ? tr("Step %1 (paused)").arg(shown.step + 1)
                                                                        : tr("Step %1").arg(shown.step + 1));
    m_color->setText(color);
    m_time->setText(moment.remainingMs ? timeLeftText(*moment.remainingMs) : tr("on"));
    if (!shown.repeat)
        m_repeat->clear();
    else if (shown.repeat->endless())
        m_repeat->setText(tr("Repeat %1").arg(shown.repeat->round));
    else
        m_repeat->setText(tr("Repeat %1 of %2").arg(shown.repeat->round).arg(*shown.repeat->count));
    setPlayingStep(shown.step);
}

void PreviewDialog::showIdle()
{
    const bool stopped = m_session.state() == PreviewSession::State::Stopped;
    m_lamp->showIdle(stopped ? PreviewLamp::Idle::Stopped : PreviewLamp::Idle::Ended);
    nameLamp(tr("Light: dark"));
    m_color->clear();
    m_repeat->clear();
    if (stopped) {
        m_step->setText(tr("Stopped"));
        m_time->setText(tr("Press Play to start."));
    } else if (m_session.empty()) {
        m_step->setText(tr("Nothing to play"));
        m_time->setText(tr("Put some colors on the steps."));
    } else {
        m_step->setText(tr("End"));
        m_time->setText(tr("Press Play to watch it again."));
    }
    setPlayingStep(-1);
}

void PreviewDialog::nameLamp(const QString &name)
{
    // Said again only when it changes, not at every tenth of a second.
    if (m_lamp->accessibleName() != name)
        m_lamp->setAccessibleName(name);
}

void PreviewDialog::showButtons()
{
    const bool playing = m_session.state() == PreviewSession::State::Playing;
    if (playing) {
        m_play->setSymbol(TransportButton::Symbol::Pause, kPauseFace);
        m_play->setText(tr("P&ause"));
    } else {
        m_play->setSymbol(TransportButton::Symbol::Play, kPlayFace);
        m_play->setText(tr("&Play"));
    }
    // Stop only while something plays or waits paused; not at the end, and
    // not when there is nothing to play.
    m_stop->setEnabled(m_session.state() == PreviewSession::State::Playing
                       || m_session.state() == PreviewSession::State::Paused);
}

QString PreviewDialog::timeLeftText(ProgramPlayer::Millis remainingMs) const
{
    const ProgramPlayer::Millis tenths = PreviewSession::tenthsLeft(remainingMs);
    const QString seconds = QStringLiteral("%1%2%3")
                                .arg(tenths / 10)
                                .arg(QLatin1Char(systemDecimalSeparator()))
                                .arg(tenths % 10);
    //: The time the step on show stays on; %1 is seconds with one decimal, such as 1.5.
    return tr("%1 s left").arg(seconds);
}

void PreviewDialog::showSensors(const SensorSettings &sensors)
{
    const SensorSummary summary = ReportText::summaryOf(sensors, m_words);
    m_sensorWords.at(LightSensor)->setText(
        summary.condition1Text.empty()
            ? tr("not set")
            : QStringList{fromStd(summary.condition1Text), fromStd(summary.condition2Text),
                          tr("threshold %1").arg(fromStd(summary.lightThresholdText))}
                  .join(QLatin1Char('\n')));
    m_sensorWords.at(SoundSensor)->setText(
        summary.soundText == m_words.sensorOn
            //: The sound sensor switched on ("ON") and its threshold.
            ? tr("%1, threshold %2").arg(fromStd(summary.soundText), fromStd(summary.soundThresholdText))
            : fromStd(summary.soundText));
    m_sensorWords.at(InfraredSensor)->setText(fromStd(summary.infraredText));
    // Now, not at the next event: the window's height is judged from it.
    m_sensorCard->layout()->activate();
}

void PreviewDialog::setPlayingStep(int step)
{
    if (step == m_playingStep)
        return;
    m_playingStep = step;
    emit playingStepChanged(step);
}

void PreviewDialog::paintEvent(QPaintEvent *)
{
    // The main window's blue, with the sensor words on one of its cards.
    QPainter painter(this);
    painter.fillRect(rect(), style::kWindowBack);
    style::paintCard(painter, m_sensorCard->geometry());
}

} // namespace kovra
