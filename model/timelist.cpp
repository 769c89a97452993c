// SPDX-License-Identifier: GPL-3.0-or-later
#include "timelist.h"

#include <algorithm>

namespace kovra {

// Position 0 is the blank entry and 20 is "on". Each position j from 1 to 19 is built from integer
// halves: j = 7 gives "3", the separator, then "5", which reads "3.5".
std::vector<std::string> TimeList::texts(char decimal)
{
    std::vector<std::string> list;
    list.reserve(kMax);
    list.emplace_back();
    for (int j = 1; j <= 19; ++j) {
        // j x 0.5 with one decimal: the whole part, then 0 or 5.
        std::string t = std::to_string(j / 2);
        t += decimal;
        t += (j % 2) ? '5' : '0';
        list.push_back(t);
    }
    list.emplace_back("on");
    return list;
}

std::string TimeList::textAt(int position, char decimal)
{
    // Positions 20, 21 and beyond read "on", while 0 and every negative position, blank included,
    // read "".
    if (position >= kOn)
        return "on";
    if (position <= 0)
        return {};
    return texts(decimal)[static_cast<std::size_t>(position)];
}

int TimeList::settle(int position)
{
    // The order matters: clamp above first, then raise anything below 0 except -1, then move 0 on.
    // For example, -5 goes to 0 and then to 1, 25 goes to 21, and -1 is kept.
    if (position > kMax)
        position = kMax;
    if (position < kMin && position != kBlank)
        position = kMin;
    if (position == kMin)
        position = kFirstTime;
    return position;
}

int TimeList::spun(int current, int by)
{
    // A blank spinner spins from 0, and the clamp stops it staying blank. For example, spun(-1,
    // -1) clamps to 0 and then settles at 1.
    const int from = current == kBlank ? kMin : current;
    return settle(std::clamp(from + by, kMin, kMax));
}

int TimeList::positionForText(const std::string &text, int current, char decimal)
{
    const auto list = texts(decimal);
    // Builds the list again on each call. "" matches position 0, which settles to 1. A text in no
    // entry returns current as it is.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text)
            return settle(static_cast<int>(i));
    }
    return current;
}

double TimeList::seconds(int position)
{
    // Position 21 also reads "on", so it gives 0 like 20. Position 7 gives 3.5.
    if (position < 1 || position >= kOn)
        return 0.0;
    return position * 0.5;
}

} // namespace kovra
