// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every field of the program travels as one byte, to the light and to disk.
// The bytes are composed as texts of binary digits (mode digits first, then the
// value padded with zeros), so the two digit-text conversions are part of the codecs.

#include <cstdint>
#include <optional>
#include <string>

#include "lightcolor.h"
#include "programstep.h"
#include "repeatmarker.h"
#include "sensorsettings.h"

namespace kovra {

// Binary digits of n (n >= 0), most significant first, no leading zeros; "" for 0.
std::string tenTOtwo(int n);
// The value of a binary digit text; "" gives 0. Only the low 16 bits are kept.
int binaryTextToNumber(const std::string &text);

std::uint8_t colorCode(const ProgramStep &step);
std::optional<LightColor> colorFromCode(std::uint8_t code);
std::uint8_t timeByte(const ProgramStep &step);
std::uint8_t repeatByte(const RepeatMarker &marker);
std::uint8_t lightSensorFrameByte(const SensorSettings &sensors);
std::uint8_t lightSensorFileByte(const SensorSettings &sensors);
std::uint8_t soundSensorByte(const SensorSettings &sensors);
std::uint8_t infraredSensorByte(const SensorSettings &sensors);

// Decoders used when a program file is read.
// The marker text a repeat byte stands for: "" (0), "-1" (64), "Continuous" (255),
// else the decimal count b mod 64.
std::string repeatTextFromByte(std::uint8_t b);

struct LightSensorSetting {
    std::string pair;   // "ac", "ad", "bc", "bd"; "" when not set
    int threshold = 0;
};
LightSensorSetting lightSensorFromFileByte(std::uint8_t b);

// The sound threshold a non-zero sound byte stands for; may lie outside -5..5
// for bytes the editor never writes.
int soundThresholdFromByte(std::uint8_t b);

} // namespace kovra
