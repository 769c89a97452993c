// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text a GPS receiver on a serial adapter sends unasked: position
// sentences in NMEA form, one after another, each with its checksum, so a
// program looking for the light on that line meets a device that talks but
// is not a light.

#include <string>

namespace kovra {

class GpsChatter final {
public:
    // The next sentence with its "\r\n"; the time of the fix in it moves on
    // by a second each time.
    std::string nextLine();

private:
    int m_secondOfDay = 12 * 3600 + 35 * 60 + 19;
};

} // namespace kovra
