// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the light emulator behaves: like a working light, with one of the
// faults a real light shows, or like another device on the same kind of line.

#include <optional>
#include <string>

namespace kovra {

enum class EmulatorMode {
    Normal,   // answers as the light does
    Silent,   // never answers
    Refusing, // answers every frame with its refusal (Nak, Nak1, Nak2)
    Garbled,  // answers with a wrong check byte
    CutOff,   // sends only the first three bytes of each answer
    Slow,     // answers after a delay longer than a read waits
    HangUp,   // answers like a light, but hangs up halfway through a program frame
    Chatty,   // not a light: sends lines of text all the time and never answers
    WrongFamily, // answers every frame with a whole frame of another family
    StrayByte,   // sends one byte that starts no frame before each answer
    Deaf,        // never reads its line, which is full: nothing more can be written to it
};

std::optional<EmulatorMode> parseEmulatorMode(const std::string &text);
const char *emulatorModeName(EmulatorMode mode);
// "normal, silent, refusing, garbled, cut-off, slow, hang-up, chatty, wrong-family, stray-byte, deaf"
std::string emulatorModeList();
// Whether frames get an answer at all in this mode.
bool answersFrames(EmulatorMode mode);

} // namespace kovra
