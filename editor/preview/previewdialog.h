// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview window: the program played on screen as the light would play
// it. A large light glows in the current step's colour; under it the step,
// its colour, the time it has left and its repeat round, and the sensor
// settings in the report's words (the preview does not sense anything).
// Play/Pause, Stop and Restart drive the PreviewSession; Esc closes it.
//
// It follows the document: an edit restarts a playing preview from the
// changed program. It says which step plays (playingStepChanged) so the
// window can frame that column on the strip; -1 once nothing plays, and
// always when the window closes.

#include <QDialog>

#include <array>

#include "editor/preview/previewsession.h"
#include "report/reportwords.h"

class QLabel;
class QWidget;

namespace kovra {

class PreviewLamp;
class ProgramDocument;
class TransportButton;
struct SensorSettings;

class PreviewDialog final : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(ProgramDocument &document, QWidget *owner = nullptr);

    // Shows the window beside its owner and plays the program from the
    // start; a window already open is only brought to the front.
    void showAndPlay();

    PreviewSession &session() { return m_session; }
    int playingStep() const { return m_playingStep; }

    PreviewLamp *lamp() const { return m_lamp; }
    QLabel *stepLabel() const { return m_step; }
    QLabel *colorLabel() const { return m_color; }
    QLabel *timeLabel() const { return m_time; }
    QLabel *repeatLabel() const { return m_repeat; }
    enum Sensor { LightSensor, SoundSensor, InfraredSensor };
    // The words beside a sensor's name.
    QLabel *sensorLabel(Sensor sensor) const { return m_sensorWords.at(sensor); }
    TransportButton *playButton() const { return m_play; }
    TransportButton *stopButton() const { return m_stop; }
    TransportButton *restartButton() const { return m_restart; }

signals:
    void playingStepChanged(int step);

protected:
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    QWidget *buildSensorCard();
    QWidget *buildButtons();
    void connectDocument();
    void reload();
    void placeBesideOwner();

    void render();
    void showMoment(const ProgramPlayer::Moment &moment);
    void showIdle();
    void nameLamp(const QString &name);
    void showButtons();
    void fitHeight();
    void showSensors(const SensorSettings &sensors);
    void setPlayingStep(int step);
    QString timeLeftText(ProgramPlayer::Millis remainingMs) const;

    ProgramDocument &m_document;
    // The colour and sensor words, as the report says them.
    const ReportWords m_words;
    PreviewSession m_session;
    int m_playingStep = -1;
    bool m_placed = false;

    PreviewLamp *m_lamp = nullptr;
    QLabel *m_step = nullptr;
    QLabel *m_color = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_repeat = nullptr;
    QWidget *m_sensorCard = nullptr;
    QLabel *m_sensorTitle = nullptr;
    std::array<QLabel *, 3> m_sensorWords{};
    QLabel *m_sensorNote = nullptr;
    TransportButton *m_play = nullptr;
    TransportButton *m_stop = nullptr;
    TransportButton *m_restart = nullptr;
};

} // namespace kovra
