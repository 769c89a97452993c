#include "cli.h"

#include <ostream>
#include <span>

#include "model/deviceframe.h"
#include "model/lightprogram.h"
#include "model/programfile.h"

namespace kovra {

namespace {

const char *const kUsage =
    "Usage: kovra-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  frame FILE   print the 79 bytes the editor sends to the light after opening FILE\n"
    "  image FILE   print the 76 bytes the editor saves after opening FILE\n"
    "  --help       show this help\n"
    "\n"
    "Bytes are printed as decimal numbers separated by single spaces.\n";

void printBytes(std::ostream &out, std::span<const std::uint8_t> bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out << ' ';
        out << static_cast<int>(bytes[i]);
    }
    out << '\n';
}

int openProgram(const std::string &path, LightProgram &program, std::ostream &err)
{
    if (auto problem = readProgramFile(program, path)) {
        err << "Open Error : " << *problem << '\n';
        return 1;
    }
    return 0;
}

int frameCommand(const std::string &path, std::ostream &out, std::ostream &err)
{
    LightProgram program;
    if (int rc = openProgram(path, program, err))
        return rc;
    // The editor switches off hidden sensors before every transfer.
    program.switchOffHiddenSensors();
    const DeviceFrame frame = buildDeviceFrame(program);
    printBytes(out, frame);
    return 0;
}

int imageCommand(const std::string &path, std::ostream &out, std::ostream &err)
{
    LightProgram program;
    if (int rc = openProgram(path, program, err))
        return rc;
    const ProgramFileImage image = buildProgramFileImage(program);
    printBytes(out, image);
    return 0;
}

} // namespace

int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << kUsage;
        return 0;
    }
    if (args.size() == 2 && args[0] == "frame")
        return frameCommand(args[1], out, err);
    if (args.size() == 2 && args[0] == "image")
        return imageCommand(args[1], out, err);
    err << kUsage;
    return 2;
}

} // namespace kovra
