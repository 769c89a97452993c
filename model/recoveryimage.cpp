// SPDX-License-Identifier: GPL-3.0-or-later
#include "recoveryimage.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "lightprogram.h"
#include "programfile.h"

namespace kovra {

namespace {

// The magic is 16 characters, which is where kImageStart puts the program bytes.
constexpr std::string_view kMagic = "KOVRA-RECOVERY1\n";
constexpr std::size_t kImageStart = 16;
constexpr std::size_t kSensorsStart = kImageStart + kProgramFileSize;
// Layout: magic 0–15, program 16–91, sensors 92–101, checksum 102–105, 106 bytes in all.
constexpr std::size_t kChecksumStart = kSensorsStart + 10;
// Thresholds are stored plus 128, so a threshold of -20 is stored as 108.
constexpr int kThresholdBias = 128;

// FNV-1a: enough to tell a torn or foreign file from ours.
std::uint32_t checksum(std::span<const std::uint8_t> bytes)
{
    // These are the standard 32-bit FNV offset basis and prime.
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 16777619u;
    }
    return hash;
}

bool validSlot(std::uint8_t c)
{
    // 0 is an empty slot; otherwise only the letters 'a' to 'd' are accepted.
    return c == 0 || (c >= 'a' && c <= 'd');
}

bool validFlag(std::uint8_t b)
{
    return b == 0 || b == 1;
}

} // namespace

std::vector<std::uint8_t> buildRecoveryImage(const LightProgram &program)
{
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    const ProgramFileImage image = buildProgramFileImage(program);
    bytes.insert(bytes.end(), image.begin(), image.end());
    const SensorSettings &s = program.sensors();
    for (const char c : s.conditionSlots)
        bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(static_cast<std::uint8_t>(s.lightThreshold + kThresholdBias));
    bytes.push_back(s.soundPanelShown ? 1 : 0);
    bytes.push_back(s.soundOn ? 1 : 0);
    bytes.push_back(static_cast<std::uint8_t>(s.soundThreshold + kThresholdBias));
    bytes.push_back(s.infraredPanelShown ? 1 : 0);
    bytes.push_back(s.infraredOn ? 1 : 0);
    // The checksum covers magic, image and sensors, and is written high byte first (shift 24
    // first).
    const std::uint32_t sum = checksum(bytes);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(sum >> shift));
    return bytes;
}

std::optional<std::string> loadRecoveryImage(LightProgram &program, std::span<const std::uint8_t> bytes)
{
    // The size is checked first so that every fixed offset below is in range.
    if (bytes.size() != kRecoveryImageSize)
        return "the kept copy has " + std::to_string(bytes.size()) + " bytes, not "
            + std::to_string(kRecoveryImageSize);
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return "the kept copy is not one this editor wrote";
    std::uint32_t stored = 0;
    // The checksum is read high byte first, mirroring how it was written.
    for (std::size_t i = kChecksumStart; i < kRecoveryImageSize; ++i)
        stored = (stored << 8) | bytes[i];
    if (stored != checksum(bytes.first(kChecksumStart)))
        return "the kept copy is damaged";

    const auto sensorBytes = bytes.subspan(kSensorsStart, 10);
    SensorSettings s;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!validSlot(sensorBytes[i]))
            return "the kept copy is damaged";
        s.conditionSlots[i] = static_cast<char>(sensorBytes[i]);
    }
    // The bias is removed; range checks come below.
    s.lightThreshold = int(sensorBytes[4]) - kThresholdBias;
    s.soundThreshold = int(sensorBytes[7]) - kThresholdBias;
    for (const std::size_t flag : {5u, 6u, 8u, 9u})
        if (!validFlag(sensorBytes[flag]))
            return "the kept copy is damaged";
    s.soundPanelShown = sensorBytes[5] != 0;
    s.soundOn = sensorBytes[6] != 0;
    s.infraredPanelShown = sensorBytes[8] != 0;
    s.infraredOn = sensorBytes[9] != 0;
    // A sensor switched on with its panel hidden is refused as well as an out-of-range threshold.
    if (s.lightThreshold < SensorSettings::kLightThresholdMin || s.lightThreshold > SensorSettings::kLightThresholdMax
        || s.soundThreshold < SensorSettings::kSoundThresholdMin || s.soundThreshold > SensorSettings::kSoundThresholdMax
        || (s.soundOn && !s.soundPanelShown) || (s.infraredOn && !s.infraredPanelShown))
        return "the kept copy is damaged";

    // The image is loaded into a fresh program, so a refusal here leaves program untouched;
    // program is replaced only at the end.
    LightProgram restored;
    if (auto error = loadProgramImage(restored, bytes.subspan(kImageStart, kProgramFileSize)))
        return error;
    // Sensors are restored after the image because the image cannot hold these settings.
    restored.restoreSensors(s);
    // The kept copy was never saved, so the restored program is marked modified.
    restored.setModified(true);
    program.replaceWith(restored);
    return std::nullopt;
}

} // namespace kovra
