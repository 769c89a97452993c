#include "programfile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define KOVRA_HAVE_FSYNC 1
#endif

#include "fieldcodecs.h"
#include "lightprogram.h"
#include "sensorsettings.h"

namespace kovra {

namespace fs = std::filesystem;

namespace {

std::string systemMessage(int error)
{
    return std::generic_category().message(error);
}

struct FileCloser {
    void operator()(std::FILE *f) const
    {
        if (f)
            std::fclose(f);
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

fs::path temporaryNameBeside(const fs::path &target)
{
    std::random_device rd;
    std::uniform_int_distribution<unsigned> dist(0, 0xFFFFFF);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x", dist(rd));
    return target.parent_path() / ("." + target.filename().string() + ".kovra-" + suffix + ".tmp");
}

std::optional<std::string> writeImageInto(const fs::path &file, const ProgramFileImage &image, bool fresh)
{
    errno = 0;
    FileHandle f(std::fopen(file.c_str(), fresh ? "wbx" : "r+b"));
    if (!f)
        return systemMessage(errno);
    if (std::fwrite(image.data(), 1, image.size(), f.get()) != image.size() || std::fflush(f.get()) != 0)
        return systemMessage(errno ? errno : EIO);
#ifdef KOVRA_HAVE_FSYNC
    if (::fsync(::fileno(f.get())) != 0)
        return systemMessage(errno);
#endif
    if (std::fclose(f.release()) != 0)
        return systemMessage(errno ? errno : EIO);
    return std::nullopt;
}

} // namespace

ProgramFileImage buildProgramFileImage(const LightProgram &program)
{
    ProgramFileImage image{};
    image[0] = 2;
    for (int k = 1; k <= LightProgram::kStepCount; ++k) {
        const ProgramStep &s = program.step(k - 1);
        image[static_cast<std::size_t>(k)] = colorCode(s);
        image[static_cast<std::size_t>(24 + k)] = timeByte(s);
        image[static_cast<std::size_t>(48 + k)] = repeatByte(s.marker);
    }
    image[73] = lightSensorFileByte(program.sensors());
    image[74] = soundSensorByte(program.sensors());
    image[75] = infraredSensorByte(program.sensors());
    return image;
}

std::optional<std::string> checkProgramImage(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kProgramFileSize) {
        return "The file is not a Kovra program: it holds " + std::to_string(bytes.size())
               + (bytes.size() == 1 ? " byte" : " bytes") + ", a program needs "
               + std::to_string(kProgramFileSize) + ".";
    }
    if (bytes[74] != 0) {
        const int threshold = soundThresholdFromByte(bytes[74]);
        if (threshold < SensorSettings::kSoundThresholdMin || threshold > SensorSettings::kSoundThresholdMax)
            return "The file is not a Kovra program: its sound sensor setting (" + std::to_string(bytes[74])
                   + ") is out of range.";
    }
    return std::nullopt;
}

std::optional<std::string> loadProgramImage(LightProgram &program, std::span<const std::uint8_t> bytes)
{
    if (auto problem = checkProgramImage(bytes))
        return problem;

    program.resetProgram();
    for (int k = 1; k <= LightProgram::kStepCount; ++k) {
        if (auto color = colorFromCode(bytes[static_cast<std::size_t>(k)])) {
            program.placeColor(k - 1, PaletteTile::forColor(*color));
            program.setTimeCode(k - 1, bytes[static_cast<std::size_t>(24 + k)]);
        }
    }
    for (int k = 1; k <= LightProgram::kStepCount; ++k) {
        const std::uint8_t b = bytes[static_cast<std::size_t>(48 + k)];
        if (b == 0)
            continue;
        // The text is restored even when the placing rules refuse the picture.
        const std::string text = repeatTextFromByte(b);
        program.placeMarker(k - 1, text == RepeatMarker::kStartText ? PaletteTile::repeatStart()
                                                                    : PaletteTile::repeatEnd());
        program.setMarkerText(k - 1, text);
    }
    const LightSensorSetting light = lightSensorFromFileByte(bytes[73]);
    program.setLightSensor(light.pair, light.threshold);
    const std::uint8_t sound = bytes[74];
    program.setSoundSensor(sound != 0, sound != 0 ? soundThresholdFromByte(sound) : 0);
    program.setInfraredSensor(bytes[75] != 0);
    program.setModified(false);
    return std::nullopt;
}

std::optional<std::string> readProgramFile(LightProgram &program, const std::string &path)
{
    errno = 0;
    FileHandle f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return systemMessage(errno ? errno : ENOENT);
    // Everything after the program is ignored, so a few bytes are all there is to read.
    std::array<std::uint8_t, kProgramFileSize> buffer{};
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f.get());
    if (got < buffer.size() && std::ferror(f.get()))
        return systemMessage(errno ? errno : EIO);
    return loadProgramImage(program, std::span<const std::uint8_t>(buffer.data(), got));
}

std::optional<std::string> writeProgramFile(LightProgram &program, const std::string &path)
{
    const ProgramFileImage image = buildProgramFileImage(program);
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        // Save through the link, so the link keeps pointing at the program.
        target = fs::weakly_canonical(target, ec);
        if (ec)
            return ec.message();
    }
    const bool exists = fs::exists(target, ec);
    if (exists) {
        if (fs::is_directory(target, ec))
            return systemMessage(EISDIR);
        // The file itself must be writable, exactly as if it were written in place.
        errno = 0;
        FileHandle probe(std::fopen(target.c_str(), "r+b"));
        if (!probe)
            return systemMessage(errno ? errno : EACCES);
    }

    const fs::path temp = temporaryNameBeside(target);
    std::optional<std::string> problem;
    if (exists) {
        // Bytes after the 76th of an existing file stay as they were.
        fs::copy_file(target, temp, ec);
        problem = ec ? std::optional<std::string>(ec.message()) : writeImageInto(temp, image, false);
    } else {
        problem = writeImageInto(temp, image, true);
    }
    if (!problem) {
        fs::rename(temp, target, ec);
        if (ec)
            problem = ec.message();
    }
    if (problem) {
        fs::remove(temp, ec);
        return problem;
    }
    program.setModified(false);
    return std::nullopt;
}

} // namespace kovra
