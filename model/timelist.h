// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list behind every step's time spinner and the way the spinner treats a
// position: "" (blank), "0.5" .. "9.5", "on", with a spin range of 0..21 where
// 21 also reads "on", 0 never rests (it moves on to 1) and -1 is the blank value.

#include <string>
#include <vector>

namespace kovra {

class TimeList final {
public:
    static constexpr int kBlank = -1;
    static constexpr int kMin = 0;
    static constexpr int kMax = 21;       // the list holds 21 texts; Max is their count
    static constexpr int kFirstTime = 1;  // "0.5"
    static constexpr int kOn = 20;        // the first "on"

    // The 21 texts of the list, in order; decimal is the system's separator.
    static std::vector<std::string> texts(char decimal = '.');

    // What the spinner shows at a position (positions beyond the list read "on").
    static std::string textAt(int position, char decimal = '.');

    // Where the spinner lands when the program writes a position: clamped to
    // 0..21, -1 kept, and 0 moved on to 1.
    static int settle(int position);

    // Where the spinner lands when moved by steps from current (the arrows
    // by 1, the page keys by 5): within 0..21, then settled; a blank step
    // starts from 0.
    static int spun(int current, int by);

    // Where the spinner lands when its text is written: the first list entry with
    // that text, else the current position unchanged; then settled as above.
    static int positionForText(const std::string &text, int current, char decimal = '.');

    // Seconds for positions 1..19; 0 for blank and "on".
    static double seconds(int position);
    static bool isOn(int position) { return position >= kOn; }
};

} // namespace kovra
