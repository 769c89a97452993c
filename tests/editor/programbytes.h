// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes a program stands for: what the file and the light would get, and
// what the window shows that no byte carries (a single condition slot, the
// light threshold, the panels shown). Two programs that a pupil cannot tell
// apart have the same bytes.

#include <QByteArray>

#include "model/deviceframe.h"
#include "model/lightprogram.h"
#include "model/programfile.h"

namespace kovra::test {

inline QByteArray programBytes(const LightProgram &program)
{
    const ProgramFileImage image = buildProgramFileImage(program);
    const DeviceFrame frame = buildDeviceFrame(program);
    const SensorSettings &sensors = program.sensors();
    QByteArray shown(sensors.conditionSlots.data(), 4);
    shown += QByteArray::number(sensors.lightThreshold);
    shown += sensors.soundPanelShown ? 'B' : '-';
    shown += sensors.infraredPanelShown ? 'C' : '-';
    return QByteArray(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()))
        + QByteArray(reinterpret_cast<const char *>(frame.data()), static_cast<qsizetype>(frame.size())) + shown;
}

} // namespace kovra::test
