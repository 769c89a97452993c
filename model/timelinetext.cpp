// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/timelinetext.h"

#include <sstream>

#include "model/lightcolor.h"

namespace kovra {

// Writes one line per played step, showing the step's index plus one, so step 0 prints as "step
// 1". A step that holds gets " on" after its colour name.
std::string timelineText(const ProgramPlayer::Timeline &timeline)
{
    std::ostringstream out;
    for (const PlayedStep &shown : timeline.steps) {
        out << ProgramPlayer::timeText(shown.startMs) << " step " << shown.step + 1 << ' ' << colorName(shown.color)
            << (shown.held() ? " on" : "") << '\n';
    }
    switch (timeline.finish) {
    case ProgramPlayer::Timeline::Finish::Ends:
        out << ProgramPlayer::timeText(timeline.finishMs) << " end\n";
        break;
    case ProgramPlayer::Timeline::Finish::Continues:
        out << ProgramPlayer::timeText(timeline.finishMs) << " continues\n";
        break;
    // A timeline that holds gets no closing line, so the text ends with its last step's line.
    case ProgramPlayer::Timeline::Finish::Holds:
        break;
    }
    return out.str();
}

} // namespace kovra
