// SPDX-License-Identifier: GPL-3.0-or-later
#include "deviceframe.h"

#include <algorithm>

#include "fieldcodecs.h"
#include "lightprogram.h"
#include "programfile.h"

namespace kovra {

namespace {

// The frame's layout: byte 0 start, 1..24 the step colours, 25..48 their times, 49..72 their
// repeat bytes, 73 light, 74 sound, 75 infrared, 76 the fill 255, 77 checksum, 78 end.
constexpr std::uint8_t kStartByte = 2;
constexpr std::uint8_t kEndByte = 3;
constexpr std::size_t kLightOffset = 73;
constexpr std::size_t kSoundOffset = 74;
constexpr std::size_t kFillOffset = 76;
constexpr std::size_t kChecksumOffset = 77;
constexpr std::size_t kEndOffset = 78;

// XOR of bytes 1..76: every byte after the start byte up to and including the 255 fill, but not
// the checksum or end byte. With only frame[1] = 7 and the fill set, the checksum is 7 ^ 255 =
// 248.
std::uint8_t checksumOf(std::span<const std::uint8_t> frame)
{
    std::uint8_t check = 0;
    for (std::size_t i = 1; i <= kFillOffset; ++i)
        check ^= frame[i];
    return check;
}

std::string refusal(const std::string &why)
{
    return "The bytes are not a program frame: " + why + ".";
}

// The frame's mode digits name a behaviour, the file's pair codes a tile
// arrangement: mode "10" becomes pair "ac" (file code "11"), mode "01" pair
// "ad" (file code "10"), with the threshold digits as they are.
std::uint8_t lightFileByteFromFrame(std::uint8_t b)
{
    // The top two bits are the mode and the low six the threshold. Frame byte 133 (10 000101)
    // becomes 0xc0 | 5 = 197, file code 11, pair "ac". Modes 00 and 11 give 0, which reads as not
    // set.
    const std::uint8_t threshold = b & 0x3f;
    switch (b >> 6) {
    case 0b10:
        return static_cast<std::uint8_t>(0xc0 | threshold);
    case 0b01:
        return static_cast<std::uint8_t>(0x80 | threshold);
    default:
        return 0;
    }
}

// A zero byte means sound off and stays 0. Any other byte is decoded, clamped into the editor's
// threshold range and re-encoded, so the file image only holds thresholds the editor can show.
std::uint8_t soundByteInRange(std::uint8_t b)
{
    if (b == 0)
        return 0;
    const int threshold = std::clamp(soundThresholdFromByte(b), SensorSettings::kSoundThresholdMin,
                                     SensorSettings::kSoundThresholdMax);
    SensorSettings sound;
    sound.soundOn = true;
    sound.soundThreshold = threshold;
    return soundSensorByte(sound);
}

} // namespace

DeviceFrame buildDeviceFrame(const LightProgram &program)
{
    // Value-initialised, so every byte not written below is 0.
    DeviceFrame frame{};
    frame[0] = kStartByte;
    // Step k-1 fills bytes k, 24+k and 48+k; step 0 goes to bytes 1, 25 and 49.
    for (int k = 1; k <= LightProgram::kStepCount; ++k) {
        const ProgramStep &s = program.step(k - 1);
        frame[static_cast<std::size_t>(k)] = colorCode(s);
        frame[static_cast<std::size_t>(24 + k)] = timeByte(s);
        frame[static_cast<std::size_t>(48 + k)] = repeatByte(s.marker);
    }
    // The frame takes the mode form of the light byte, not the file form.
    frame[kLightOffset] = lightSensorFrameByte(program.sensors());
    frame[kSoundOffset] = soundSensorByte(program.sensors());
    frame[75] = infraredSensorByte(program.sensors());
    frame[kFillOffset] = 255;
    // Must follow the fill byte, because checksumOf reads byte 76.
    frame[kChecksumOffset] = checksumOf(frame);
    frame[kEndOffset] = kEndByte;
    return frame;
}

DeviceFrame buildTransferFrame(LightProgram &program)
{
    // Changes the caller's program, so the hidden sensors stay switched off after the transfer.
    program.switchOffHiddenSensors();
    return buildDeviceFrame(program);
}

std::optional<std::string> checkDeviceFrame(std::span<const std::uint8_t> bytes)
{
    // The length is checked first so that the indexed reads below stay in bounds.
    if (bytes.size() != kDeviceFrameSize)
        return refusal("they are " + std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes")
                       + ", a program frame is " + std::to_string(kDeviceFrameSize));
    if (bytes[0] != kStartByte)
        return refusal("the first byte is " + std::to_string(bytes[0]) + ", not the start byte 2");
    if (bytes[kEndOffset] != kEndByte)
        return refusal("the last byte is " + std::to_string(bytes[kEndOffset]) + ", not the end byte 3");
    if (bytes[kFillOffset] != 255)
        return refusal("the byte before the checksum is " + std::to_string(bytes[kFillOffset]) + ", not 255");
    if (const std::uint8_t expected = checksumOf(bytes); bytes[kChecksumOffset] != expected)
        return refusal("the checksum is " + std::to_string(bytes[kChecksumOffset]) + " but the bytes give "
                       + std::to_string(expected));
    return std::nullopt;
}

// The frame's first 76 bytes are a program file's but for the light-sensor
// byte's form, so it is read as such a file.
std::optional<std::string> loadDeviceFrame(LightProgram &program, std::span<const std::uint8_t> bytes)
{
    if (auto problem = checkDeviceFrame(bytes))
        return problem;
    ProgramFileImage image{};
    // Copies as many leading bytes as a file image holds; the two sensor bytes are then rewritten
    // into file form.
    std::copy_n(bytes.begin(), image.size(), image.begin());
    image[kLightOffset] = lightFileByteFromFrame(bytes[kLightOffset]);
    image[kSoundOffset] = soundByteInRange(bytes[kSoundOffset]);
    return loadProgramImage(program, image);
}

} // namespace kovra
