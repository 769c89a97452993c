// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Program control" region: the 24 columns of the step strip (marker panel
// markerPanel(i), column number stepNumber(i), step tile stepTile(i), time spinner
// UpDown1(i)) on picContent, which scrolls sideways inside picHolder under the
// scroll bar HScroll1. It shows a LightProgram and reports gestures; it
// decides nothing.

#include <QWidget>

#include "editor/regions/stripcontent.h"

#include <array>

#include "model/lightprogram.h"
#include "model/palettetile.h"
#include "model/repeatmarker.h"

class QLabel;
class QScrollBar;

namespace kovra {

class MarkerPanel;
class PictureBox;
class TimeSpinner;
class PlayingFrame;

class StepStrip final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = LightProgram::kStepCount;
    static constexpr int kContentWidth = 20160;   // picContent, twips
    static constexpr int kContentHeight = 1790;
    static constexpr int kHolderWidth = 6870;      // picHolder
    static constexpr int kHolderHeight = 2065;

    explicit StepStrip(QWidget *parent = nullptr);

    // Start-up pieces, in the order the window runs them.
    void setTimeSpinnersEnabled(bool enabled);
    void prepareScrollBar();
    void fillTimeLists();
    void blankSteps();

    // Redraws every column from the program.
    void showProgram(const LightProgram &program);
    // Redraws the tiles and times, or the marker panels, of columns first..last.
    void showSteps(const LightProgram &program, int first, int last);
    void showMarkers(const LightProgram &program, int first, int last);

    // Left edge of column i's step tile in picContent, twips.
    static int tileLeft(int column);

    // The column the preview plays: framed, and scrolled into view when it
    // is not (wholly) in view; -1 for none.
    void setPlayingStep(int step);
    int playingStep() const { return m_playingStep; }

    PictureBox *stepTile(int i) const { return m_columns.at(static_cast<std::size_t>(i)).tile; }
    TimeSpinner *timeSpinner(int i) const { return m_columns.at(static_cast<std::size_t>(i)).spinner; }
    MarkerPanel *markerPanel(int i) const { return m_columns.at(static_cast<std::size_t>(i)).panel; }
    QLabel *stepNumber(int i) const { return m_columns.at(static_cast<std::size_t>(i)).number; }
    QScrollBar *scrollBar() const { return m_scroll; }
    QWidget *holder() const { return m_holder; }
    QWidget *content() const { return m_content; }
    // Which picture the marker panel was last given, and whether it shows faded.
    RepeatMarker::Look panelLook(int i) const { return m_columns.at(static_cast<std::size_t>(i)).shown.look; }
    bool panelFaded(int i) const { return m_columns.at(static_cast<std::size_t>(i)).shown.unpaired; }

signals:
    void stepPressed(int step, Qt::MouseButton button, const QPoint &globalPos);
    void stepDropped(int step, const kovra::PaletteTile &tile);
    void markerPressed(int column, Qt::MouseButton button, const QPoint &globalPos);
    void markerDoubleClicked(int column);
    void markerDropped(int column, const kovra::PaletteTile &tile);
    void timeEdited(int step, int position);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Column {
        MarkerPanel *panel = nullptr;
        QLabel *number = nullptr;
        PictureBox *tile = nullptr;
        TimeSpinner *spinner = nullptr;
        RepeatMarker::Appearance shown;
        bool lookShown = false;
    };

    void buildLegend();
    void buildColumn(int i);
    void showMarker(int i, const RepeatMarker &marker);
    void scrollTo(int value);
    void keepInView(int column);

    QWidget *m_holder = nullptr;
    StripContent *m_content = nullptr;
    QScrollBar *m_scroll = nullptr;
    std::array<Column, kColumns> m_columns{};
    PlayingFrame *m_playingFrame = nullptr;
    int m_playingStep = -1;
};

} // namespace kovra
