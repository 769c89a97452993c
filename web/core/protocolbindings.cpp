// SPDX-License-Identifier: GPL-3.0-or-later
// The light's protocol in JavaScript: the exchange machine for each port, the
// answers owed on it, the results and the words for them (as Phrases, which
// the page translates in the context LinkOutcome), the command frames and
// the reply texts, which granted port is the light (LightRoster) and how
// commands take turns (CommandTurns). The page carries out what the machine
// asks and decides nothing of the protocol itself.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "corelightexchange.h"
#include "coreowedanswers.h"
#include "protocol/commandturns.h"
#include "protocol/exchangeresult.h"
#include "protocol/lightadapter.h"
#include "protocol/lightexchange.h"
#include "protocol/lightframes.h"
#include "protocol/lightroster.h"

using namespace emscripten;
using namespace kovra::protocol;
using kovra::CoreLightExchange;
using kovra::CoreOwedAnswers;

namespace {

// Each outcome's name in JavaScript: the enum's keys and outcomeName() alike.
constexpr std::array<std::pair<Outcome, const char *>, 8> kOutcomeNames{{
    {Outcome::Accepted, "accepted"},
    {Outcome::Refused, "refused"},
    {Outcome::NoAnswer, "noAnswer"},
    {Outcome::Garbled, "garbled"},
    {Outcome::ConnectionLost, "connectionLost"},
    {Outcome::PortUnavailable, "portUnavailable"},
    {Outcome::WriteFailed, "writeFailed"},
    {Outcome::ReadFailed, "readFailed"},
}};

// Linear search of the same table the enum is registered from; an Outcome missing from it gives an
// empty string.
std::string outcomeName(Outcome outcome)
{
    for (const auto &[value, name] : kOutcomeNames) {
        if (value == outcome)
            return name;
    }
    return {};
}

// The view points straight into the vector's storage and slice copies it at once; an empty Bytes
// gives an empty Uint8Array.
val toBytes(const Bytes &bytes)
{
    // A copy that outlives the wasm memory it came from.
    return val::global("Uint8Array").new_(typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

Bytes fromBytes(const val &array)
{
    // undefined and null both read as no bytes, so the page may leave a bytes field out; anything
    // else is copied element by element.
    return array.isUndefined() || array.isNull() ? Bytes{} : vecFromJSArray<std::uint8_t>(array);
}

// These accessor pairs let the bytes fields of ExchangeOutput and ExchangeRequest cross as
// Uint8Array objects rather than embind's vector handling.
val outputBytes(const ExchangeOutput &output) { return toBytes(output.bytes); }
void setOutputBytes(ExchangeOutput &output, val bytes) { output.bytes = fromBytes(bytes); }
val requestFrame(const ExchangeRequest &request) { return toBytes(request.programFrame); }
void setRequestFrame(ExchangeRequest &request, val bytes) { request.programFrame = fromBytes(bytes); }

} // namespace

namespace kovra {

// {text, args, literal, context}, its arguments as an array of the same.
val phraseValue(const Phrase &phrase)
{
    // Recursive: each argument is itself a Phrase converted the same way, so nested phrases keep
    // their structure.
    val args = val::array();
    for (const Phrase &arg : phrase.args)
        args.call<void>("push", phraseValue(arg));
    val out = val::object();
    out.set("text", phrase.text);
    out.set("args", args);
    out.set("literal", phrase.literal);
    out.set("context", phrase.context);
    return out;
}

// A phrase handed back by the page, as the core wrote it.
Phrase phraseOf(const val &value)
{
    Phrase phrase;
    // text, literal and args are read unconditionally; only context may be missing.
    phrase.text = value["text"].as<std::string>();
    phrase.literal = value["literal"].as<bool>();
    // A missing or null context keeps the Phrase's default context.
    const val context = value["context"];
    if (!context.isUndefined() && !context.isNull())
        phrase.context = context.as<std::string>();
    const val args = value["args"];
    // args is walked as an array-like by its length, so phraseValue's output comes back as the
    // same Phrase.
    const unsigned count = args["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i)
        phrase.args.push_back(phraseOf(args[i]));
    return phrase;
}

} // namespace kovra

namespace {

// The USB vendor id of the light's adapter, for the browser's port chooser.
int adapterVendorId() { return kovra::protocol::kLightAdapterVendorId; }
// The interval the page uses between watches, taken from the protocol's constant so both sides
// agree.
int watchIntervalMs() { return kovra::protocol::kWatchIntervalMs; }

// The phrase in the page's language: the core's own rendering, with each
// text translated by translate(context, text) from the page's tables.
std::string renderPhrase(const val &phrase, const std::string &context, const val &translate)
{
    // The phrase is rebuilt from the page's object and rendered by the core; each (context, text)
    // pair goes to the page's translate, whose result must be a string.
    return kovra::phraseOf(phrase).render(
        [&translate](const std::string &in, const std::string &text) {
            return translate(in, text).as<std::string>();
        },
        context);
}

// Only the first character counts, and an empty string falls back to a point: "," gives ',' and ""
// gives '.'.
char decimalOf(const std::string &decimal) { return decimal.empty() ? '.' : decimal[0]; }

val transferStatusPhrase(const ExchangeResult &result, const std::string &decimal)
{
    // Like the three below, this hands over the core's Phrase unrendered, for renderPhrase to
    // translate later.
    return phraseValue(transferStatus(result, decimalOf(decimal)));
}

val runNoticePhrase(bool start, const ExchangeResult &result, const std::string &decimal)
{
    return phraseValue(runNotice(start, result, decimalOf(decimal)));
}

val lateAnswerPhrase(int answeredAfterMs, const std::string &decimal)
{
    // answeredAfterMs is formatted by the core with the page's decimal separator.
    return phraseValue(lateAnswer(answeredAfterMs, decimalOf(decimal)));
}

val outcomeStatusPhrase(Outcome outcome) { return phraseValue(outcomeStatus(outcome)); }

// The command's frame as a fresh Uint8Array the page can write to the port.
val frameOf(Command command) { return toBytes(commandFrame(command)); }

// Bytes from the page, or none for null or undefined, read as the reply's text.
std::string replyTextOf(const val &bytes) { return replyText(fromBytes(bytes)); }

// The reply strings the core defines, by short name, so the page need not spell them itself.
val replyTexts()
{
    val out = val::object();
    out.set("ack", reply::Ack);
    out.set("nak", reply::Nak);
    out.set("ack1", reply::Ack1);
    out.set("nak1", reply::Nak1);
    out.set("ack2", reply::Ack2);
    out.set("nak2", reply::Nak2);
    return out;
}

// The Millis constants cross as doubles, the only number type JavaScript has; probeRounds goes as
// it is.
val exchangeTimes()
{
    val out = val::object();
    out.set("probeRounds", LightExchange::kProbeRounds);
    out.set("shortWindowMs", static_cast<double>(LightExchange::kShortWindowMs));
    out.set("transferWindowMs", static_cast<double>(LightExchange::kTransferWindowMs));
    out.set("quietGapMs", static_cast<double>(LightExchange::kQuietGapMs));
    out.set("lateLimitMs", static_cast<double>(LightExchange::kLateLimitMs));
    out.set("openBoundMs", static_cast<double>(LightExchange::kOpenBoundMs));
    return out;
}

// The write time allowed for a frame of that many bytes, computed by LightExchange's own rule.
double writeBound(int bytes) { return static_cast<double>(LightExchange::writeBoundMs(static_cast<std::size_t>(bytes))); }

// The roster's ports are the page's names for them: strings in, strings (or null) out.
val portsValue(const std::vector<LightRoster::Port> &ports)
{
    // Each port is pushed in roster order; an empty list gives an empty array.
    val out = val::array();
    for (const LightRoster::Port &port : ports)
        out.call<void>("push", port);
    return out;
}

// A roster with no such port gives null.
val portValue(const std::optional<LightRoster::Port> &port) { return port ? val(*port) : val::null(); }

bool rosterList(LightRoster &roster, const val &ports, const std::string &whileNoneAnswers)
{
    // The page's array of port names becomes a string vector; the result is whatever the roster's
    // list returns.
    return roster.list(vecFromJSArray<std::string>(ports), whileNoneAnswers);
}

val rosterToProbe(const LightRoster &roster) { return portsValue(roster.toProbe()); }
val rosterAnswering(const LightRoster &roster) { return portsValue(roster.answering()); }
val rosterPorts(const LightRoster &roster) { return portsValue(roster.ports()); }
val rosterLight(const LightRoster &roster) { return portValue(roster.light()); }
val rosterCommandPort(const LightRoster &roster) { return portValue(roster.commandPort()); }
// Counts cross as doubles, like waiting below.
double rosterSize(const LightRoster &roster) { return static_cast<double>(roster.size()); }

// An empty optional becomes null, otherwise the LightCommand enum value.
val commandValue(std::optional<LightCommand> command) { return command ? val(*command) : val::null(); }
// next takes a non-const CommandTurns and may advance the turns, while running only reads them.
val turnsNext(CommandTurns &turns) { return commandValue(turns.next()); }
val turnsRunning(const CommandTurns &turns) { return commandValue(turns.running()); }
double turnsWaiting(const CommandTurns &turns) { return static_cast<double>(turns.waiting()); }

} // namespace

EMSCRIPTEN_BINDINGS(kovra_protocol)
{
    // One enum value is added per table row, eight in all, so the JavaScript keys always match
    // outcomeName's spelling.
    auto outcomes = enum_<Outcome>("Outcome");
    for (const auto &[value, name] : kOutcomeNames)
        outcomes.value(name, value);

    // Each request kind is registered under the lower-camel name the page uses.
    enum_<ExchangeKind>("ExchangeKind")
        .value("probe", ExchangeKind::Probe)
        .value("start", ExchangeKind::Start)
        .value("stop", ExchangeKind::Stop)
        .value("quietStop", ExchangeKind::QuietStop)
        .value("transfer", ExchangeKind::Transfer)
        .value("plugIn", ExchangeKind::PlugIn);

    // The kinds of step poll can hand the page, from opening the port to the exchange's end.
    enum_<ExchangeOutput::Kind>("ExchangeOutputKind")
        .value("open", ExchangeOutput::Kind::Open)
        .value("write", ExchangeOutput::Kind::Write)
        .value("close", ExchangeOutput::Kind::Close)
        .value("programWritten", ExchangeOutput::Kind::ProgramWritten)
        .value("finished", ExchangeOutput::Kind::Finished)
        .value("failed", ExchangeOutput::Kind::Failed)
        .value("lingering", ExchangeOutput::Kind::Lingering);

    enum_<Command>("Command")
        .value("probe", Command::Probe)
        .value("start", Command::Start)
        .value("stop", Command::Stop);

    // As a value_object, an ExchangeResult crosses as a plain JavaScript object copied field by
    // field, not as a handle.
    value_object<ExchangeResult>("ExchangeResult")
        .field("outcome", &ExchangeResult::outcome)
        .field("reply", &ExchangeResult::reply)
        .field("detail", &ExchangeResult::detail)
        .field("late", &ExchangeResult::late)
        .field("answeredAfterMs", &ExchangeResult::answeredAfterMs);

    // programFrame goes through the accessors so the page supplies it as a Uint8Array.
    value_object<ExchangeRequest>("ExchangeRequest")
        .field("id", &ExchangeRequest::id)
        .field("kind", &ExchangeRequest::kind)
        .field("programFrame", &requestFrame, &setRequestFrame);

    // The shape of each object LightExchange.poll returns; its bytes also cross as a Uint8Array.
    value_object<ExchangeOutput>("ExchangeOutput")
        .field("kind", &ExchangeOutput::kind)
        .field("id", &ExchangeOutput::id)
        .field("bytes", &outputBytes, &setOutputBytes)
        .field("result", &ExchangeOutput::result)
        .field("lingering", &ExchangeOutput::lingering);

    // class_ gives JavaScript a handle to a C++ object rather than a copy, and embind leaves
    // deleting it to the page.
    class_<CoreOwedAnswers>("OwedAnswers")
        .constructor<>()
        .function("owe", &CoreOwedAnswers::owe)
        .function("settle", &CoreOwedAnswers::settle)
        .function("owes", &CoreOwedAnswers::owes)
        .function("owesAnything", &CoreOwedAnswers::owesAnything)
        .function("nextLapse", &CoreOwedAnswers::nextLapse);

    // Every notification takes now in the page's milliseconds and converts it with toMillis before
    // the machine sees it.
    class_<CoreLightExchange>("LightExchange")
        .constructor<>()
        .function("run", &CoreLightExchange::run)
        .function("abort", &CoreLightExchange::abort)
        .function("opened", &CoreLightExchange::opened)
        .function("openFailed", &CoreLightExchange::openFailed)
        .function("written", &CoreLightExchange::written)
        .function("writeFailed", &CoreLightExchange::writeFailed)
        .function("received", &CoreLightExchange::received)
        .function("lineLost", &CoreLightExchange::lineLost)
        .function("readFailed", &CoreLightExchange::readFailed)
        .function("letGo", &CoreLightExchange::letGo)
        .function("closeNow", &CoreLightExchange::closeNow)
        .function("tick", &CoreLightExchange::tick)
        .function("poll", &CoreLightExchange::poll)
        .function("wakeAt", &CoreLightExchange::wakeAt)
        .function("busy", &CoreLightExchange::busy)
        .function("portOpen", &CoreLightExchange::portOpen)
        .function("lingering", &CoreLightExchange::lingering);

    // Methods that need conversions go through the wrappers above, while the others bind straight
    // to LightRoster.
    class_<LightRoster>("LightRoster")
        .constructor<>()
        .function("list", &rosterList)
        .function("add", &LightRoster::add)
        .function("remove", &LightRoster::remove)
        .function("has", &LightRoster::has)
        .function("probed", &LightRoster::probed)
        .function("holdOffRetries", &LightRoster::holdOffRetries)
        .function("toProbe", &rosterToProbe)
        .function("answering", &rosterAnswering)
        .function("light", &rosterLight)
        .function("commandPort", &rosterCommandPort)
        .function("ports", &rosterPorts)
        .function("size", &rosterSize)
        .function("allLightsOffered", &LightRoster::allLightsOffered);

    // The commands that CommandTurns queues and that turnsNext and turnsRunning return.
    enum_<LightCommand>("LightCommand")
        .value("check", LightCommand::Check)
        .value("transfer", LightCommand::Transfer)
        .value("transferToAll", LightCommand::TransferToAll)
        .value("start", LightCommand::Start)
        .value("stop", LightCommand::Stop);

    // give, ended, clear and idle bind directly; next, running and waiting go through wrappers for
    // null and double results.
    class_<CommandTurns>("CommandTurns")
        .constructor<>()
        .function("give", &CommandTurns::give)
        .function("next", &turnsNext)
        .function("ended", &CommandTurns::ended)
        .function("clear", &CommandTurns::clear)
        .function("running", &turnsRunning)
        .function("waiting", &turnsWaiting)
        .function("idle", &CommandTurns::idle);

    // Some JavaScript names differ from the C++ ones: commandFrame is frameOf and writeBoundMs is
    // writeBound.
    function("outcomeName", &outcomeName);
    function("renderPhrase", &renderPhrase);
    function("outcomeStatus", &outcomeStatusPhrase);
    function("transferStatus", &transferStatusPhrase);
    function("runNotice", &runNoticePhrase);
    function("lateAnswer", &lateAnswerPhrase);
    function("commandFrame", &frameOf);
    function("replyText", &replyTextOf);
    function("replyTexts", &replyTexts);
    function("exchangeTimes", &exchangeTimes);
    function("writeBoundMs", &writeBound);
    function("adapterVendorId", &adapterVendorId);
    function("watchIntervalMs", &watchIntervalMs);
}
