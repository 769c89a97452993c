// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the cycle dialog offers for a repeat end: "1" .. "20", then
// "Continuous" (the program's own word; a dialog shows it translated).

#include <string>
#include <vector>

namespace kovra {

class RepeatCountChoices final {
public:
    static constexpr int kMostCycles = 20;

    // The choices in order; the last is "Continuous".
    static std::vector<std::string> texts();
    // Where the dialog starts for a marker's text: "" at "1", a text that
    // is not a choice at "1" too.
    static int positionOf(const std::string &markerText);
    // The text chosen at position: every position from the last on reads
    // "Continuous", and one before the first reads "1".
    static std::string textAt(int position);
};

} // namespace kovra
