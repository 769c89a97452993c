#include "deviceframe.h"

#include "fieldcodecs.h"
#include "lightprogram.h"

namespace kovra {

DeviceFrame buildDeviceFrame(const LightProgram &program)
{
    DeviceFrame frame{};
    frame[0] = 2;
    for (int k = 1; k <= LightProgram::kStepCount; ++k) {
        const ProgramStep &s = program.step(k - 1);
        frame[static_cast<std::size_t>(k)] = colorCode(s);
        frame[static_cast<std::size_t>(24 + k)] = timeByte(s);
        frame[static_cast<std::size_t>(48 + k)] = repeatByte(s.marker);
    }
    frame[73] = lightSensorFrameByte(program.sensors());
    frame[74] = soundSensorByte(program.sensors());
    frame[75] = infraredSensorByte(program.sensors());
    frame[76] = 255;
    std::uint8_t check = 0;
    for (std::size_t i = 1; i <= 76; ++i)
        check ^= frame[i];
    frame[77] = check;
    frame[78] = 3;
    return frame;
}

DeviceFrame buildTransferFrame(LightProgram &program)
{
    program.switchOffHiddenSensors();
    return buildDeviceFrame(program);
}

} // namespace kovra
