// SPDX-License-Identifier: GPL-3.0-or-later
#include "programfile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#if __has_include(<unistd.h>) && __has_include(<fcntl.h>) && __has_include(<sys/stat.h>)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define KOVRA_HAVE_POSIX 1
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

std::string describe(fs::file_type type)
{
    switch (type) {
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::fifo:
        return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block:
        return "a device";
    case fs::file_type::socket:
        return "a socket";
    default:
        return "a special file";
    }
}

#ifdef KOVRA_HAVE_POSIX
fs::file_type typeOf(mode_t mode)
{
    if (S_ISREG(mode))
        return fs::file_type::regular;
    if (S_ISDIR(mode))
        return fs::file_type::directory;
    if (S_ISFIFO(mode))
        return fs::file_type::fifo;
    if (S_ISCHR(mode))
        return fs::file_type::character;
    if (S_ISBLK(mode))
        return fs::file_type::block;
    if (S_ISSOCK(mode))
        return fs::file_type::socket;
    return fs::file_type::unknown;
}
#endif

// An open regular file and its permissions, or why there is none: the
// system's error, or else the kind of thing found at the path.
struct OpenedFile {
    FileHandle file;
    fs::perms permissions = fs::perms::none;
    int error = 0;
    fs::file_type type = fs::file_type::regular;
};

// Opens path (following links) only when it is a regular file. A FIFO would
// block the open until someone writes into it, and opening a serial device can
// reset whatever hangs on it, so the type is checked before opening; the open
// itself does not block and the check is repeated on what was opened, in case
// something else took the file's place in between.
OpenedFile openRegularFile(const fs::path &path, bool forWriting)
{
    OpenedFile opened;
#ifdef KOVRA_HAVE_POSIX
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        opened.error = errno;
        return opened;
    }
    if (!S_ISREG(st.st_mode)) {
        opened.type = typeOf(st.st_mode);
        return opened;
    }
    const int fd = ::open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        opened.error = errno;
        return opened;
    }
    if (::fstat(fd, &st) != 0) {
        opened.error = errno;
        ::close(fd);
        return opened;
    }
    if (!S_ISREG(st.st_mode)) {
        opened.type = typeOf(st.st_mode);
        ::close(fd);
        return opened;
    }
    opened.permissions = fs::perms(st.st_mode & 07777);
    // Only the open needed it; a regular file reads and writes the same either way.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    opened.file.reset(::fdopen(fd, forWriting ? "r+b" : "rb"));
    if (!opened.file) {
        opened.error = errno;
        ::close(fd);
    }
#else
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        opened.error = ENOENT;
        return opened;
    }
    // When the type is unknown, the open below tells why.
    if (!ec && status.type() != fs::file_type::regular) {
        opened.type = status.type();
        return opened;
    }
    opened.permissions = status.permissions();
    errno = 0;
    opened.file.reset(std::fopen(path.string().c_str(), forWriting ? "r+b" : "rb"));
    if (!opened.file)
        opened.error = errno ? errno : EACCES;
#endif
    return opened;
}

// A fixed-length name, so the temporary file fits wherever the target's name
// does, however long that is.
fs::path temporaryNameIn(const fs::path &folder)
{
    std::random_device rd;
    std::uniform_int_distribution<unsigned> dist(0, 0xFFFFFF);
    char name[32];
    std::snprintf(name, sizeof name, ".kovra-%06x.tmp", dist(rd));
    return folder / name;
}

// Creates a new temporary file beside target, or sets error to why it cannot.
FileHandle createTemporaryBeside(const fs::path &target, fs::path &temp, int &error)
{
    error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        temp = temporaryNameIn(target.parent_path());
        errno = 0;
        FileHandle f(std::fopen(temp.string().c_str(), "wbx"));
        if (f)
            return f;
        error = errno ? errno : EIO;
    }
    return nullptr;
}

// Flushes f to the disk and closes it.
std::optional<std::string> finish(FileHandle f)
{
    errno = 0;
    if (std::fflush(f.get()) != 0)
        return systemMessage(errno ? errno : EIO);
#ifdef KOVRA_HAVE_POSIX
    if (::fsync(::fileno(f.get())) != 0)
        return systemMessage(errno);
#endif
    if (std::fclose(f.release()) != 0)
        return systemMessage(errno ? errno : EIO);
    return std::nullopt;
}

std::optional<std::string> writeImage(std::FILE *f, const ProgramFileImage &image)
{
    errno = 0;
    if (std::fwrite(image.data(), 1, image.size(), f) != image.size())
        return systemMessage(errno ? errno : EIO);
    return std::nullopt;
}

// Copies what old holds after its first 76 bytes to the end of into.
std::optional<std::string> copyTail(std::FILE *old, std::FILE *into)
{
    errno = 0;
    if (std::fseek(old, long(kProgramFileSize), SEEK_SET) != 0)
        return systemMessage(errno ? errno : EIO);
    char buffer[65536];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, old)) {
        if (std::fwrite(buffer, 1, got, into) != got)
            return systemMessage(errno ? errno : EIO);
    }
    if (std::ferror(old))
        return systemMessage(errno ? errno : EIO);
    return std::nullopt;
}

// The new file goes beside the old one and then takes its place, so a failure
// never leaves a half-written program behind.
std::optional<std::string> replaceAtomically(const fs::path &target, OpenedFile old, const ProgramFileImage &image,
                                             FileHandle temp, const fs::path &tempPath)
{
    std::error_code ec;
    std::optional<std::string> problem;
    if (old.file) {
        // The new file takes the old one's permissions, as a file written in place keeps them.
        fs::permissions(tempPath, old.permissions, ec);
        if (ec)
            problem = ec.message();
    }
    if (!problem)
        problem = writeImage(temp.get(), image);
    if (!problem && old.file)
        problem = copyTail(old.file.get(), temp.get());
    old.file.reset();
    if (!problem)
        problem = finish(std::move(temp));
    temp.reset();
    if (!problem) {
        fs::rename(tempPath, target, ec);
        if (ec)
            problem = ec.message();
    }
    if (problem)
        fs::remove(tempPath, ec);
    return problem;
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
    const OpenedFile opened = openRegularFile(path, false);
    if (opened.error)
        return systemMessage(opened.error);
    if (!opened.file)
        return "The file is not a Kovra program: it is not a regular file (" + describe(opened.type) + ").";
    // Everything after the program is ignored, so a few bytes are all there is to read.
    std::array<std::uint8_t, kProgramFileSize> buffer{};
    errno = 0;
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), opened.file.get());
    if (got < buffer.size() && std::ferror(opened.file.get()))
        return systemMessage(errno ? errno : EIO);
    return loadProgramImage(program, std::span<const std::uint8_t>(buffer.data(), got));
}

std::optional<std::string> writeProgramFile(const LightProgram &program, const std::string &path)
{
    const ProgramFileImage image = buildProgramFileImage(program);
    std::error_code ec;
    fs::path target(path);
    // Save through a link (and a link to a link), so the link keeps pointing
    // at the program, also when the file it names is not there yet.
    for (int hops = 0; fs::is_symlink(target, ec); ++hops) {
        if (hops == 40)
            return systemMessage(ELOOP);
        const fs::path next = fs::read_symlink(target, ec);
        if (ec)
            return ec.message();
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // The file itself must be writable, exactly as if it were written in place.
    OpenedFile old = openRegularFile(target, true);
    if (!old.file && old.error != ENOENT) {
        if (old.error)
            return systemMessage(old.error);
        if (old.type == fs::file_type::directory)
            return systemMessage(EISDIR);
        return "Not a regular file (" + describe(old.type) + ").";
    }

    fs::path tempPath;
    int error = 0;
    FileHandle temp = createTemporaryBeside(target, tempPath, error);
    std::optional<std::string> problem;
    if (temp) {
        problem = replaceAtomically(target, std::move(old), image, std::move(temp), tempPath);
    } else if (old.file && (error == EACCES || error == EPERM || error == EROFS)) {
        // The folder takes no new file but the file itself may be written: write
        // it in place, as a save without a temporary file would. The bytes after
        // the program stay; a failure part way can leave the first 76 mixed.
        errno = 0;
        if (std::fseek(old.file.get(), 0, SEEK_SET) != 0)
            problem = systemMessage(errno ? errno : EIO);
        if (!problem)
            problem = writeImage(old.file.get(), image);
        if (!problem)
            problem = finish(std::move(old.file));
    } else {
        problem = systemMessage(error);
    }
    return problem;
}

} // namespace kovra
