// SPDX-License-Identifier: GPL-3.0-or-later
// The core's face in JavaScript: the program, its bytes, the player, the
// report texts and the time spinner's list, all from the desktop's model.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <utility>

#include "model/deviceframe.h"
#include "model/programedit.h"
#include "model/programhistory.h"
#include "model/repeatcountchoices.h"
#include "model/lightcolor.h"
#include "model/timelist.h"
#include "corehistory.h"
#include "coreprogram.h"
#include "reportbindings.h"

using namespace emscripten;
using kovra::CoreProgram;

namespace {

// typed_memory_view points straight into wasm memory and the vector's own buffer; slice copies
// those bytes into a new Uint8Array that JavaScript owns.
val toBytes(const std::vector<unsigned char> &bytes)
{
    // A copy that outlives the wasm memory it came from.
    return val::global("Uint8Array").new_(typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

std::vector<unsigned char> fromBytes(const val &array)
{
    // Each element of the JavaScript array or typed array is converted to one unsigned char.
    return vecFromJSArray<unsigned char>(array);
}

// These wrappers let the page pass and receive Uint8Array instead of vectors. Bound as methods
// below, so the program is the JavaScript object they are called on.
val fileImage(const CoreProgram &program) { return toBytes(program.fileImage()); }
val transferFrame(CoreProgram &program) { return toBytes(program.transferFrame()); }
std::string loadFileImage(CoreProgram &program, const val &bytes) { return program.loadFileImage(fromBytes(bytes)); }
val recoveryImage(const CoreProgram &program) { return toBytes(program.recoveryImage()); }
std::string loadRecoveryImage(CoreProgram &program, const val &bytes)
{
    return program.loadRecoveryImage(fromBytes(bytes));
}

// A frame check that needs no program object, only the frame's bytes.
std::string checkFrame(const val &bytes)
{
    const std::vector<unsigned char> frame = fromBytes(bytes);
    // The bytes are copied into the uint8_t form checkDeviceFrame takes; when it returns nothing,
    // the page gets an empty string, so "" means nothing was reported.
    const std::vector<std::uint8_t> image(frame.begin(), frame.end());
    return kovra::checkDeviceFrame(image).value_or(std::string());
}

std::string timeText(int position, const std::string &decimal)
{
    // An empty decimal string falls back to '.'; otherwise only its first character counts, so
    // ",." acts as ','.
    return kovra::TimeList::textAt(position, decimal.empty() ? '.' : decimal[0]);
}

std::string colorName(int index)
{
    // An index outside the palette gives an empty name instead of reading past kPaletteColors.
    if (index < 0 || index >= static_cast<int>(kovra::kPaletteColors.size()))
        return {};
    return std::string(kovra::colorName(kovra::kPaletteColors[static_cast<std::size_t>(index)]));
}

// The page spins and tests times through the same TimeList rules as the desktop, so both agree on
// every position.
int spinTime(int current, int by) { return kovra::TimeList::spun(current, by); }
bool isTimeOn(int position) { return kovra::TimeList::isOn(position); }

// The program's limits, as the page's controls need them.
struct ProgramLimits {
    // The defaults copy the model's constants, so limits() fills a ProgramLimits with no code of
    // its own and any change to those constants reaches the page.
    int steps = kovra::LightProgram::kStepCount;
    int timeMin = kovra::TimeList::kMin;
    int timeMax = kovra::TimeList::kMax;
    int lightThresholdMin = kovra::SensorSettings::kLightThresholdMin;
    int lightThresholdMax = kovra::SensorSettings::kLightThresholdMax;
    int soundThresholdMin = kovra::SensorSettings::kSoundThresholdMin;
    int soundThresholdMax = kovra::SensorSettings::kSoundThresholdMax;
};

// Empty braces take every default above.
ProgramLimits limits() { return {}; }

val repeatCountChoices()
{
    // Pushed one by one, so each std::string becomes a JavaScript string in the same order as the
    // texts.
    val out = val::array();
    for (const std::string &text : kovra::RepeatCountChoices::texts())
        out.call<void>("push", text);
    return out;
}

// Every edit with the arguments it takes, for the page's declarations
// (web/build.mjs writes them out) and its tests.
val editDeclarations()
{
    // Each argument has its own bit in d.arguments. This table fixes the order names are listed
    // in, so an edit taking at and value gets ["at", "value"] whatever order the bits have.
    static const std::pair<unsigned, const char *> kArguments[] = {
        {kovra::kEditAt, "at"}, {kovra::kEditValue, "value"}, {kovra::kEditTile, "tile"},
        {kovra::kEditOn, "on"}, {kovra::kEditChosen, "chosen"}};
    val out = val::array();
    for (const kovra::EditDeclaration &d : kovra::programEdits()) {
        val arguments = val::array();
        for (const auto &[bit, name] : kArguments) {
            if (d.arguments & bit)
                arguments.call<void>("push", val(name));
        }
        // Each entry is a plain object {name, arguments}, one per declared edit, in programEdits
        // order.
        val entry = val::object();
        entry.set("name", std::string(d.name));
        entry.set("arguments", arguments);
        out.call<void>("push", entry);
    }
    return out;
}

// A fixed-size array as a JavaScript array, element by element.
template <typename Array, std::size_t... I>
void registerArray(const char *name, std::index_sequence<I...>)
{
    // value_array maps a fixed-size C++ type to a JavaScript array of the same length; the fold
    // expression registers elements 0 to N-1 in order.
    auto array = value_array<Array>(name);
    (array.element(emscripten::index<I>()), ...);
}

template <typename T, std::size_t N>
void registerArray(const char *name)
{
    // make_index_sequence<N> gives the indexes 0 to N-1, so StepStates becomes a JavaScript array
    // of kStepCount StepState objects.
    registerArray<std::array<T, N>>(name, std::make_index_sequence<N>());
}

} // namespace

// The names registered here are the ones JavaScript sees; renaming one changes what the page
// calls.
EMSCRIPTEN_BINDINGS(kovra_core)
{
    // The undo history: its rules and step names are the core's.
    // The edits, by the names their declarations give them.
    auto kinds = enum_<kovra::EditKind>("EditKind");
    // EditKind takes its value names from programEdits, so an edit added there gets its JavaScript
    // name with no change here. value takes a C string, so each d.name must end with a terminating
    // null.
    for (const kovra::EditDeclaration &d : kovra::programEdits())
        kinds.value(d.name.data(), d.kind);
    // The outcomes of dropping a marker, under lowercase names.
    enum_<kovra::LightProgram::MarkerDrop>("MarkerDrop")
        .value("placed", kovra::LightProgram::MarkerDrop::Placed)
        .value("refused", kovra::LightProgram::MarkerDrop::Refused)
        .value("ignored", kovra::LightProgram::MarkerDrop::Ignored);
    // What recording an edit into the history did, with the same lowercase naming.
    enum_<kovra::ProgramHistory::Recorded>("Recorded")
        .value("nothing", kovra::ProgramHistory::Recorded::Nothing)
        .value("added", kovra::ProgramHistory::Recorded::Added)
        .value("merged", kovra::ProgramHistory::Recorded::Merged)
        .value("mergedAway", kovra::ProgramHistory::Recorded::MergedAway);
    // value_object converts by value both ways, so a JavaScript Edit is a plain object with these
    // six fields, not a handle to C++ memory.
    value_object<kovra::CoreEdit>("Edit")
        .field("kind", &kovra::CoreEdit::kind)
        .field("at", &kovra::CoreEdit::at)
        .field("value", &kovra::CoreEdit::value)
        .field("tile", &kovra::CoreEdit::tile)
        .field("on", &kovra::CoreEdit::on)
        .field("chosen", &kovra::CoreEdit::chosen);
    // What an edit answers: whether it was accepted, and how a marker drop went.
    value_object<kovra::EditAnswer>("EditAnswer")
        .field("accepted", &kovra::EditAnswer::accepted)
        .field("drop", &kovra::EditAnswer::drop);

    // The program's state, as the page draws it.
    value_object<kovra::StepState>("StepState")
        .field("color", &kovra::StepState::color)
        .field("time", &kovra::StepState::time)
        .field("timeEnabled", &kovra::StepState::timeEnabled)
        .field("marker", &kovra::StepState::marker)
        .field("look", &kovra::StepState::look)
        .field("unpaired", &kovra::StepState::unpaired)
        .field("hasCount", &kovra::StepState::hasCount);
    // The per-step array is registered as a value_array so ProgramState's steps arrive as a
    // JavaScript array of exactly kStepCount entries.
    registerArray<kovra::StepState, kovra::LightProgram::kStepCount>("StepStates");
    // SensorState's four condition slots, as an array of four strings.
    registerArray<std::string, 4>("ConditionSlots");
    value_object<kovra::SensorState>("SensorState")
        .field("slots", &kovra::SensorState::slots)
        .field("lightThreshold", &kovra::SensorState::lightThreshold)
        .field("soundShown", &kovra::SensorState::soundShown)
        .field("soundOn", &kovra::SensorState::soundOn)
        .field("soundThreshold", &kovra::SensorState::soundThreshold)
        .field("infraredShown", &kovra::SensorState::infraredShown)
        .field("infraredOn", &kovra::SensorState::infraredOn)
        .field("lightSet", &kovra::SensorState::lightSet);
    // ProgramState nests StepStates and SensorState, so each of those types is registered above as
    // well.
    value_object<kovra::ProgramState>("ProgramState")
        .field("modified", &kovra::ProgramState::modified)
        .field("steps", &kovra::ProgramState::steps)
        .field("sensors", &kovra::ProgramState::sensors);
    // One moment of playing, for the page's player.
    value_object<kovra::PlayedMoment>("PlayedMoment")
        .field("ended", &kovra::PlayedMoment::ended)
        .field("step", &kovra::PlayedMoment::step)
        .field("color", &kovra::PlayedMoment::color)
        .field("startMs", &kovra::PlayedMoment::startMs)
        .field("remainingMs", &kovra::PlayedMoment::remainingMs)
        .field("round", &kovra::PlayedMoment::round)
        .field("count", &kovra::PlayedMoment::count);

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

    // Free functions whose first parameter is a CoreProgram bind as methods too, with that program
    // as the object called on; fileImage and report come in this way.
    class_<CoreProgram>("Program")
        .constructor<>()
        .function("clone", &CoreProgram::clone)
        .function("sameContent", &CoreProgram::sameContent)
        .function("restoreContent", &CoreProgram::restoreContent)
        .function("replaceWith", &CoreProgram::replaceWith)
        .function("modified", &CoreProgram::modified)
        .function("setModified", &CoreProgram::setModified)
        .function("modifiedMarks", &CoreProgram::modifiedMarks)
        .function("edit", &CoreProgram::edit)
        .function("hasRepeatCount", &CoreProgram::hasRepeatCount)
        .function("state", &CoreProgram::state)
        .function("fileImage", &fileImage)
        .function("transferFrame", &transferFrame)
        .function("loadFileImage", &loadFileImage)
        .function("recoveryImage", &recoveryImage)
        .function("loadRecoveryImage", &loadRecoveryImage)
        .function("timelineText", &CoreProgram::timelineText)
        .function("moment", &CoreProgram::moment)
        .function("report", &kovra::programReport);
    // Free functions, callable without a Program.
    function("editDeclarations", &editDeclarations);
    function("checkFrame", &checkFrame);
    function("timeText", &timeText);
    function("colorName", &colorName);
    function("spinTime", &spinTime);
    function("isTimeOn", &isTimeOn);
    // Each limit becomes a plain numeric field of the object limits returns.
    value_object<ProgramLimits>("ProgramLimits")
        .field("steps", &ProgramLimits::steps)
        .field("timeMin", &ProgramLimits::timeMin)
        .field("timeMax", &ProgramLimits::timeMax)
        .field("lightThresholdMin", &ProgramLimits::lightThresholdMin)
        .field("lightThresholdMax", &ProgramLimits::lightThresholdMax)
        .field("soundThresholdMin", &ProgramLimits::soundThresholdMin)
        .field("soundThresholdMax", &ProgramLimits::soundThresholdMax);
    function("limits", &limits);
    function("repeatCountChoices", &repeatCountChoices);
    // The repeat-count choices in both directions, text at a position and position of a text,
    // straight from RepeatCountChoices.
    function("repeatCountPosition", &kovra::RepeatCountChoices::positionOf);
    function("repeatCountAt", &kovra::RepeatCountChoices::textAt);
}
