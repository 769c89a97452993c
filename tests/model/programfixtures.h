// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small programs built through the editor's own operations, shared by the model tests.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "model/lightprogram.h"

namespace kovra::fixtures {

// Step 1 Red at 1.0 s with a repeat start; step 2 Blue at "on" with an end of
// count 3; light sensor "ac" at 0; sound on at 0; infrared off.
inline LightProgram workedExample()
{
    LightProgram p;
    p.placeColor(0, PaletteTile::forColor(LightColor::Red));
    p.setTimeCode(0, 2);
    p.placeColor(1, PaletteTile::forColor(LightColor::Blue));
    p.setTimeCode(1, 20);
    p.placeMarker(0, PaletteTile::repeatStart());
    p.placeMarker(1, PaletteTile::repeatEnd());
    p.setRepeatCount(1, "3");
    p.placeSensorTile(0, PaletteTile::ledA(0));
    p.placeSensorTile(1, PaletteTile::ledA(2));
    p.toggleSoundPanel();
    p.clickSound(true);
    return p;
}

inline std::vector<int> bytesOf(const auto &array)
{
    return std::vector<int>(array.begin(), array.end());
}

// Filled in place: GCC 12 warns falsely about out-of-bounds writes when the
// same frame is put together by repeated inserts.
inline std::vector<int> resetFrame()
{
    std::vector<int> f(79, 0);
    f[0] = 2;
    std::fill(f.begin() + 1, f.begin() + 25, 255);
    f[76] = 255;  // before the checksum
    f[77] = 255;  // checksum
    f[78] = 3;
    return f;
}

// A program written step by step, one token a step from column 1 on:
// "-" an empty step, else a colour letter (W R Y G L B P O, O for "Lights off",
// L for "Light Blue") and its time position ("R2" is Red at 1.0 s, "G20" Green
// at "on"). "[" before a token puts a repeat start on that step; "]3" after it
// an end with count 3, "]c" one that repeats without end, "]0" one of count 0.
// Markers go through the editor's drop; one the placing rules refuse keeps its
// text, as a file's does.
inline LightProgram programOf(const QString &text)
{
    static const QString letters = QStringLiteral("WRYGLBPO");
    LightProgram program;
    const QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) {
        QString token = tokens.at(i);
        if (token.startsWith(QLatin1Char('['))) {
            program.placeMarker(i, PaletteTile::repeatStart());
            program.setMarkerText(i, RepeatMarker::kStartText);
            token.remove(0, 1);
        }
        if (const qsizetype end = token.indexOf(QLatin1Char(']')); end >= 0) {
            const QString count = token.mid(end + 1);
            const std::string text = count == QLatin1String("c") ? RepeatMarker::kContinuousText : count.toStdString();
            if (program.placeMarker(i, PaletteTile::repeatEnd()) == LightProgram::MarkerDrop::Placed)
                program.setRepeatCount(i, text);
            else
                program.setMarkerText(i, text);
            token.truncate(end);
        }
        if (token == QLatin1String("-"))
            continue;
        const qsizetype colour = letters.indexOf(token.at(0));
        if (colour < 0)
            qFatal("unknown colour in %s", qPrintable(text));
        program.placeColor(i, PaletteTile::led(int(colour)));
        program.setTimeCode(i, token.mid(1).toInt());
    }
    return program;
}

} // namespace kovra::fixtures
