// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/translatedwords.h"

#include <QCoreApplication>
#include <QFontMetricsF>

namespace kovra {

namespace {

// The translations' context of the report's words.
class ReportTextWords final {
    Q_DECLARE_TR_FUNCTIONS(kovra::ReportText)

public:
    static std::string word(const QString &text) { return text.toStdString(); }

    static ReportWords make()
    {
        ReportWords w;
        // The listing's columns keep the English words' widths: a longer word
        // is cut at the column's end, so these want to be short.
        w.order = word(tr("Order", "column head of the program listing"));
        w.repeat = word(tr("Repeat", "column head of the program listing"));
        w.lightColor = word(tr("Light color", "column head of the program listing"));
        w.time = word(tr("Time", "column head of the program listing"));
        w.led = word(tr("LED", "title above the program listing"));
        w.repeatStart = word(tr("Repeat start", "program listing: a repeated part begins (at most 16 columns)"));
        w.repeatCycles = word(tr("Repeat %1 cycles", "program listing: a repeated part ends; %1 is the count in "
                                                     "two digits (at most 16 columns)"));
        w.continuous = word(tr("Continuous", "program listing: a repeated part that repeats for ever (at most "
                                             "16 columns)"));
        w.colors = {word(tr("White")), word(tr("Red")),  word(tr("Yellow")), word(tr("Green")),
                    word(tr("Light Blue")), word(tr("Blue")), word(tr("Purple")),
                    word(tr("Lights off", "a step that shows no light"))};
        w.seconds = word(tr("%1Sec", "a step's time: %1 is the number of seconds, such as 1.5"));
        w.on = word(tr("on", "a step's time: the step lasts until the light is stopped"));
        w.lightSensor = word(tr("Light sensor"));
        w.soundSensor = word(tr("Sound sensor"));
        w.infraredSensor = word(tr("Infrared sensor"));
        w.condition1 = word(tr(" - Condition 1: ", "keep the spaces at both ends"));
        w.condition2 = word(tr(" - Condition 2: ", "keep the spaces at both ends"));
        w.threshold = word(tr(" - Threshold: ", "keep the spaces at both ends"));
        w.bright = word(tr("Bright", "light sensor condition: when it is bright"));
        w.dark = word(tr("Dark", "light sensor condition: when it is dark"));
        w.flash = word(tr("Flash", "the light's response: it flashes"));
        w.lightsOut = word(tr("Lights-out", "the light's response: it goes out"));
        w.sensorOn = word(tr("ON", "a sensor is switched on"));
        w.sensorOff = word(tr("OFF", "a sensor is switched off"));
        return w;
    }
};

} // namespace

ReportWords translatedReportWords() { return ReportTextWords::make(); }

ReportWords translatedReportWords(const QFont &screenFont)
{
    ReportWords w = translatedReportWords();
    const QFontMetricsF metrics(screenFont);
    w.screenWidth = [metrics](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    // A translation's words do not fit the English rooms: their own columns.
    const ReportWords &english = ReportWords::english();
    w.straightScreenColumns = w.order != english.order || w.repeat != english.repeat || w.colors != english.colors
        || w.repeatStart != english.repeatStart || w.continuous != english.continuous;
    return w;
}

} // namespace kovra
