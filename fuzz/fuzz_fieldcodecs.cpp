// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the field codecs. Every input byte is read as each kind of
// field byte: its decoding must lie in the field's range, encode to the byte a
// save writes, and decode from that byte to the same value. The input is also
// read as a binary digit text, cut to 15 digits (the codecs work in 16-bit
// numbers and binaryTextToNumber overflows on texts past 31 digits), and each
// pair of bytes as a number for tenTOtwo.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "model/fieldcodecs.h"
#include "model/programstep.h"
#include "model/repeatmarker.h"
#include "model/sensorsettings.h"

namespace {

using kovra::fuzz::require;

void checkColorByte(std::uint8_t b)
{
    const auto color = kovra::colorFromCode(b);
    require(color.has_value() == (b < 8), "codes 0..7 are the colours");
    kovra::ProgramStep step;
    step.color = color;
    step.timeCode = b % 22;
    require(kovra::colorCode(step) == (color ? b : 255), "a colour encodes to its code");
    require(kovra::timeByte(step) == (color ? step.timeCode : 0), "only a coloured step has a time");
}

void checkRepeatByte(std::uint8_t b)
{
    const std::string text = kovra::repeatTextFromByte(b);
    require(text.empty() == (b == 0), "only 0 means no marker");
    const kovra::RepeatMarker marker(text, kovra::RepeatMarker::Look::EndIcon);
    const std::uint8_t encoded = kovra::repeatByte(marker);
    const std::uint8_t expected = (b == 0 || b == 64) ? b : static_cast<std::uint8_t>(192 | (b & 63));
    require(encoded == expected, "a decoded marker encodes as start or end with the low six bits");
    const std::string again = kovra::repeatTextFromByte(encoded);
    require(again == text || (text == "63" && again == kovra::RepeatMarker::kContinuousText),
            "a marker decodes to the same text after encoding");
}

void checkLightByte(std::uint8_t b)
{
    const kovra::LightSensorSetting setting = kovra::lightSensorFromFileByte(b);
    require(setting.pair.empty() == (b == 0), "only 0 leaves the light sensor unset");
    require(setting.threshold >= kovra::SensorSettings::kLightThresholdMin
                && setting.threshold <= kovra::SensorSettings::kLightThresholdMax,
            "the light threshold lies in -3..3");
    if (b == 0)
        return;
    kovra::SensorSettings sensors;
    sensors.setConditionPair(setting.pair);
    sensors.lightThreshold = setting.threshold;
    require(sensors.conditionPair() == setting.pair, "the decoded pair fills the slots");
    const std::uint8_t file = kovra::lightSensorFileByte(sensors);
    require((file & 0xC0) == (b & 0xC0), "the pair code is kept");
    const kovra::LightSensorSetting again = kovra::lightSensorFromFileByte(file);
    require(again.pair == setting.pair && again.threshold == setting.threshold, "the light sensor decodes the same after encoding");
    const std::uint8_t frame = kovra::lightSensorFrameByte(sensors);
    const bool sameBehaviour = setting.pair == "ac" || setting.pair == "bd";
    require(frame == (sameBehaviour ? 132 : 68) + setting.threshold, "the frame byte carries the behaviour and threshold");
}

void checkSoundByte(std::uint8_t b)
{
    if (b == 0)
        return;
    const int threshold = kovra::soundThresholdFromByte(b);
    if (threshold < kovra::SensorSettings::kSoundThresholdMin || threshold > kovra::SensorSettings::kSoundThresholdMax)
        return;   // the program file refuses such a byte
    kovra::SensorSettings sensors;
    sensors.soundPanelShown = sensors.soundOn = true;
    sensors.soundThreshold = threshold;
    const std::uint8_t encoded = kovra::soundSensorByte(sensors);
    require(encoded == 134 + threshold, "sound on encodes as 134 + threshold");
    require(kovra::soundThresholdFromByte(encoded) == threshold, "the sound threshold decodes the same after encoding");
    sensors.soundOn = false;
    require(kovra::soundSensorByte(sensors) == 0, "sound off encodes as 0");
}

void checkDigitText(const std::uint8_t *data, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size && i < 15; ++i)
        text += (data[i] & 1) ? '1' : '0';
    const int value = kovra::binaryTextToNumber(text);
    std::string canonical = text.substr(std::min(text.find('1'), text.size()));
    require(kovra::tenTOtwo(value) == canonical, "a digit text reads back without its leading zeros");
}

void checkNumber(int n)
{
    const std::string text = kovra::tenTOtwo(n);
    require(text.empty() == (n == 0), "only 0 gives the empty text");
    require(text.empty() || text.front() == '1', "no leading zeros");
    require(text.find_first_not_of("01") == std::string::npos, "only binary digits");
    require(kovra::binaryTextToNumber(text) == n, "the text reads back as the number");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Every byte value has its fixed meaning, so a short input covers them all.
    for (std::size_t i = 0; i < size && i < 64; ++i) {
        checkColorByte(data[i]);
        checkRepeatByte(data[i]);
        checkLightByte(data[i]);
        checkSoundByte(data[i]);
    }
    checkDigitText(data, size);
    for (std::size_t i = 0; i + 1 < size && i < 128; i += 2)
        checkNumber(((data[i] << 8) | data[i + 1]) & 0x7FFF);   // a signed 16-bit n >= 0
    return 0;
}
