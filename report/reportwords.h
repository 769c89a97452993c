// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words the report texts and the printed page are made of. They are
// English by default, which is what kovra-cli prints; a shell hands in its
// translations through ReportWordList, which names each of them.
//
// The listings have fixed columns, set for the English words. A word in
// another language takes the English word's room: padded with spaces when it
// is narrower, cut when it is wider, so the columns stay where they were. Room
// is measured by a width function, one for the screen listing (in the
// proportional screen font) and one for paper (in the fixed-pitch page font).

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace kovra {

struct ReportWords {
    // How wide a text is, in any unit; the padding is counted in spaces of
    // that unit. The default counts columns of a fixed-pitch font.
    using Width = std::function<double(std::string_view)>;
    static double columns(std::string_view utf8);

    // The heads of the listing's columns, and the title above the screen listing.
    std::string order = "Order";
    std::string repeat = "Repeat";
    std::string lightColor = "Light color";
    std::string time = "Time";
    std::string led = "LED";

    // The repeat field; %1 is the count in two digits.
    std::string repeatStart = "Repeat start";
    std::string repeatCycles = "Repeat %1 cycles";
    std::string continuous = "Continuous";

    // The colour field, in palette order (White .. Lights off).
    std::array<std::string, 8> colors = {"White", "Red", "Yellow", "Green", "Light Blue", "Blue", "Purple",
                                         "Lights off"};

    // The time field; %1 is the number of seconds with one decimal.
    std::string seconds = "%1Sec";
    std::string on = "on";

    // The sensor summary, its lines' beginnings and its values.
    std::string lightSensor = "Light sensor";
    std::string soundSensor = "Sound sensor";
    std::string infraredSensor = "Infrared sensor";
    std::string condition1 = " - Condition 1: ";
    std::string condition2 = " - Condition 2: ";
    std::string threshold = " - Threshold: ";
    std::string bright = "Bright";
    std::string dark = "Dark";
    std::string flash = "Flash";
    std::string lightsOut = "Lights-out";
    std::string sensorOn = "ON";
    std::string sensorOff = "OFF";

    // The printed page's own labels (PrintedPage puts them in place).
    struct PageWords {
        std::string classLabel = "Class";
        std::string groupLabel = "Group";
        std::string numberLabel = "Number";
        std::string nameLabel = "Name";
        std::string programControl = "Program control";
        std::string sensorControl = "Sensor control";
        std::string lightSensorControl = "Light sensor control";
        std::string condition1 = " - Condition 1: ";
        std::string condition2 = " - Condition 2: ";
        std::string sensitivity = " - Sensitivity: ";
        std::string soundSensor = "Sound sensor";
        std::string infraredSensor = "Infrared sensor";
        std::string notes = "Notes";
    };
    PageWords page;

    Width screenWidth = &ReportWords::columns;
    Width paperWidth = &ReportWords::columns;
    // The screen listing's columns stand straight, measured with screenWidth
    // from the words themselves, instead of in the English words' rooms. For
    // translations: the English rooms suit only the English words. The paper
    // listing keeps its fixed-pitch columns either way.
    bool straightScreenColumns = false;

    // The English words, measured by characters: exactly what kovra-cli shows.
    static const ReportWords &english();

    // word followed by spaces, as wide as englishWord followed by englishSpaces:
    // at least minimumSpaces of them, the word cut where it would run more
    // than half a space into the next field. drift is how far the fields
    // before it ended past (or short of) their English ends; this field makes
    // up for it as well as whole spaces can, and passes on what is left.
    static std::string fitted(const std::string &word, const std::string &englishWord, std::size_t englishSpaces,
                              const Width &width, double &drift, std::size_t minimumSpaces = 1);
    static std::string fitted(const std::string &word, const std::string &englishWord, std::size_t englishSpaces,
                              const Width &width);
};

} // namespace kovra
