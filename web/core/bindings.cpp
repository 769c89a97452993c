// SPDX-License-Identifier: GPL-3.0-or-later
// The core's face in JavaScript: the program, its bytes, the player, the
// report texts and the time spinner's list, all from the desktop's model.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "model/deviceframe.h"
#include "model/lightcolor.h"
#include "model/timelist.h"
#include "corehistory.h"
#include "coreprogram.h"
#include "reportbindings.h"

using namespace emscripten;
using kovra::CoreProgram;

namespace {

val toBytes(const std::vector<unsigned char> &bytes)
{
    // A copy that outlives the wasm memory it came from.
    return val::global("Uint8Array").new_(typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

std::vector<unsigned char> fromBytes(const val &array)
{
    return vecFromJSArray<unsigned char>(array);
}

val fileImage(const CoreProgram &program) { return toBytes(program.fileImage()); }
val transferFrame(CoreProgram &program) { return toBytes(program.transferFrame()); }
std::string loadFileImage(CoreProgram &program, const val &bytes) { return program.loadFileImage(fromBytes(bytes)); }
val recoveryImage(const CoreProgram &program) { return toBytes(program.recoveryImage()); }
std::string loadRecoveryImage(CoreProgram &program, const val &bytes)
{
    return program.loadRecoveryImage(fromBytes(bytes));
}

std::string checkFrame(const val &bytes)
{
    const std::vector<unsigned char> frame = fromBytes(bytes);
    const std::vector<std::uint8_t> image(frame.begin(), frame.end());
    return kovra::checkDeviceFrame(image).value_or(std::string());
}

std::string timeText(int position, const std::string &decimal)
{
    return kovra::TimeList::textAt(position, decimal.empty() ? '.' : decimal[0]);
}

std::string colorName(int index)
{
    if (index < 0 || index >= static_cast<int>(kovra::kPaletteColors.size()))
        return {};
    return std::string(kovra::colorName(kovra::kPaletteColors[static_cast<std::size_t>(index)]));
}

int settleTime(int position) { return kovra::TimeList::settle(position); }

} // namespace

EMSCRIPTEN_BINDINGS(kovra_core)
{
    // The undo history: its rules and step names are the core's.
    class_<kovra::CoreHistory>("History")
        .constructor<>()
        .function("record", &kovra::CoreHistory::record)
        .function("canUndo", &kovra::CoreHistory::canUndo)
        .function("canRedo", &kovra::CoreHistory::canRedo)
        .function("undoName", &kovra::CoreHistory::undoName)
        .function("redoName", &kovra::CoreHistory::redoName)
        .function("undoInto", &kovra::CoreHistory::undoInto)
        .function("redoInto", &kovra::CoreHistory::redoInto)
        .function("clear", &kovra::CoreHistory::clear)
        .function("count", &kovra::CoreHistory::count);

    class_<CoreProgram>("Program")
        .constructor<>()
        .function("clone", &CoreProgram::clone)
        .function("sameContent", &CoreProgram::sameContent)
        .function("restoreContent", &CoreProgram::restoreContent)
        .function("replaceWith", &CoreProgram::replaceWith)
        .function("modified", &CoreProgram::modified)
        .function("setModified", &CoreProgram::setModified)
        .function("modifiedMarks", &CoreProgram::modifiedMarks)
        .function("resetProgram", &CoreProgram::resetProgram)
        .function("placeColor", &CoreProgram::placeColor)
        .function("clearStep", &CoreProgram::clearStep)
        .function("insertColumn", &CoreProgram::insertColumn)
        .function("deleteColumn", &CoreProgram::deleteColumn)
        .function("setTimeCode", &CoreProgram::setTimeCode)
        .function("pressStep", &CoreProgram::pressStep)
        .function("placeMarker", &CoreProgram::placeMarker)
        .function("removeMarker", &CoreProgram::removeMarker)
        .function("pressMarkerPanel", &CoreProgram::pressMarkerPanel)
        .function("hasRepeatCount", &CoreProgram::hasRepeatCount)
        .function("setRepeatCount", &CoreProgram::setRepeatCount)
        .function("placeSensorTile", &CoreProgram::placeSensorTile)
        .function("clearSensorPair", &CoreProgram::clearSensorPair)
        .function("pressSensorSlot", &CoreProgram::pressSensorSlot)
        .function("toggleSoundPanel", &CoreProgram::toggleSoundPanel)
        .function("toggleInfraredPanel", &CoreProgram::toggleInfraredPanel)
        .function("clickSound", &CoreProgram::clickSound)
        .function("clickInfrared", &CoreProgram::clickInfrared)
        .function("setLightThreshold", &CoreProgram::setLightThreshold)
        .function("setSoundThreshold", &CoreProgram::setSoundThreshold)
        .function("stateJson", &CoreProgram::stateJson)
        .function("fileImage", &fileImage)
        .function("transferFrame", &transferFrame)
        .function("loadFileImage", &loadFileImage)
        .function("recoveryImage", &recoveryImage)
        .function("loadRecoveryImage", &loadRecoveryImage)
        .function("timelineText", &CoreProgram::timelineText)
        .function("momentJson", &CoreProgram::momentJson)
        .function("report", &kovra::programReport);
    function("checkFrame", &checkFrame);
    function("timeText", &timeText);
    function("colorName", &colorName);
    function("settleTime", &settleTime);
}
