// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldcodecs.h"

#include <array>

namespace kovra {

namespace {

// Left-pads with zeros to at least width digits and never truncates. padded(5, 6) is "000101";
// padded(0, 6) is "000000", since tenTOtwo(0) is "".
std::string padded(int value, std::size_t width)
{
    std::string digits = tenTOtwo(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// The cast keeps only the low eight bits, so callers pass texts of at most eight digits.
std::uint8_t toByte(const std::string &digits)
{
    return static_cast<std::uint8_t>(binaryTextToNumber(digits));
}

std::string lastDigits(const std::string &digits, std::size_t count)
{
    return digits.size() <= count ? digits : digits.substr(digits.size() - count);
}

} // namespace

// Any n <= 0 gives "". 6 gives "110".
std::string tenTOtwo(int n)
{
    std::string text;
    while (n > 0) {
        text.insert(text.begin(), static_cast<char>('0' + n % 2));
        n /= 2;
    }
    return text;
}

int binaryTextToNumber(const std::string &text)
{
    // A 16-bit value, as the codecs use it; longer texts keep their low 16 bits
    // instead of overflowing.
    unsigned value = 0;
    // Each character shifts the value left. Any character other than '1' counts as 0.
    for (char digit : text)
        value = ((value << 1) | (digit == '1' ? 1u : 0u)) & 0xFFFFu;
    return static_cast<int>(value);
}

std::uint8_t colorCode(const ProgramStep &step)
{
    // An unset colour is 255; the colour codes run 0..7.
    if (!step.color)
        return 255;
    switch (*step.color) {
    case LightColor::White: return 7;
    case LightColor::Red: return 1;
    case LightColor::Yellow: return 4;
    case LightColor::Green: return 2;
    case LightColor::Blue: return 3;
    case LightColor::LightBlue: return 5;
    case LightColor::Purple: return 6;
    case LightColor::LightsOff: return 0;
    }
    return 255;
}

std::optional<LightColor> colorFromCode(std::uint8_t code)
{
    // Indexed by device code, the inverse of colorCode: code 4 is Yellow. Codes 8 and up, 255
    // among them, give nullopt.
    static constexpr std::array<LightColor, 8> byCode = {
        LightColor::LightsOff, LightColor::Red,       LightColor::Green,  LightColor::Blue,
        LightColor::Yellow,    LightColor::LightBlue, LightColor::Purple, LightColor::White,
    };
    if (code < byCode.size())
        return byCode[code];
    return std::nullopt;
}

std::uint8_t timeByte(const ProgramStep &step)
{
    // A blank step or a negative time code is sent as 0.
    if (!step.color || step.timeCode < 0)
        return 0;
    return static_cast<std::uint8_t>(step.timeCode);
}

std::uint8_t repeatByte(const RepeatMarker &marker)
{
    if (marker.isEmpty())
        return 0;
    // Start is "01000000" = 64 and continuous is 255. A count is 192 + count, so 5 gives
    // "11000101" = 197.
    if (marker.isStartText())
        return toByte("01" + padded(0, 6));
    if (marker.isContinuous())
        return toByte("11" + std::string(6, '1'));
    // Counts only ever come from the cycle list (1..20) or a file (0..63).
    const int count = marker.numericValue() & 63;
    return toByte("11" + padded(count, 6));
}

std::uint8_t lightSensorFrameByte(const SensorSettings &sensors)
{
    const std::string pair = sensors.conditionPair();
    std::string mode;
    if (pair == "ac" || pair == "bd")
        mode = "10";
    else if (pair == "ad" || pair == "bc")
        mode = "01";
    else
        return 0;
    // The threshold is stored plus 4 in six digits. Threshold -3 with mode 10 gives "10000001" =
    // 129.
    return toByte(mode + padded(sensors.lightThreshold + 4, 6));
}

std::uint8_t lightSensorFileByte(const SensorSettings &sensors)
{
    const std::string pair = sensors.conditionPair();
    std::string code;
    if (pair == "ac")
        code = "11";
    else if (pair == "ad")
        code = "10";
    else if (pair == "bc")
        code = "01";
    else if (pair == "bd")
        code = "00";
    else
        return 0;
    // Code "00" ("bd") leaves the leading digits zero, so the decoder tells pairs apart by the
    // digit length of the byte.
    return toByte(code + padded(sensors.lightThreshold + 4, 6));
}

std::uint8_t soundSensorByte(const SensorSettings &sensors)
{
    if (!sensors.soundOn)
        return 0;
    // A leading 1 for on, then threshold + 6 in seven digits. Threshold 0 gives "10000110" = 134.
    return toByte("1" + padded(sensors.soundThreshold + 6, 7));
}

std::uint8_t infraredSensorByte(const SensorSettings &sensors)
{
    // On is 128; off is 0.
    return sensors.infraredOn ? toByte("1" + padded(0, 7)) : 0;
}

std::string repeatTextFromByte(std::uint8_t b)
{
    if (b == 0)
        return {};
    const std::string d = tenTOtwo(b);
    if (d == "1000000")
        return RepeatMarker::kStartText;
    if (d == "11111111")
        return RepeatMarker::kContinuousText;
    // Only the last six digits count: 197 is "11000101", so the count is 5.
    return std::to_string(binaryTextToNumber(lastDigits(d, 6)));
}

LightSensorSetting lightSensorFromFileByte(std::uint8_t b)
{
    if (b == 0)
        return {};
    const std::string d = tenTOtwo(b);
    LightSensorSetting setting;
    // Eight digits mean a leading 1, and the second digit splits "ac" from "ad". Seven digits are
    // "01..." ("bc"); fewer are "00..." ("bd"). The "bd" byte 4 is "100", three digits.
    if (d.size() == 8)
        setting.pair = d[1] == '1' ? "ac" : "ad";
    else if (d.size() == 7)
        setting.pair = "bc";
    else
        setting.pair = "bd";
    const int x = binaryTextToNumber(lastDigits(d, 6));
    // Stored values 1..7 map to thresholds -3..3; any other value reads as 0.
    setting.threshold = (x >= 1 && x <= 7) ? x - 4 : 0;
    return setting;
}

int soundThresholdFromByte(std::uint8_t b)
{
    const std::string d = tenTOtwo(b);
    // Drops the first digit (the on flag) and undoes the +6. Byte 134 gives "0000110" = 6, so 0.
    // For a byte under 128 the dropped digit is not bit 7.
    return binaryTextToNumber(d.empty() ? d : d.substr(1)) - 6;
}

} // namespace kovra
