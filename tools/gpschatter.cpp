// SPDX-License-Identifier: GPL-3.0-or-later
#include "gpschatter.h"

#include <cstdio>

namespace kovra {

namespace {

constexpr int kSecondsPerDay = 24 * 3600;

std::string timeOfDay(int second)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", second / 3600, second / 60 % 60, second % 60);
    return text;
}

// The checksum of a sentence is the exclusive or of every character between "$" and "*".
std::string checksum(const std::string &body)
{
    unsigned sum = 0;
    for (unsigned char c : body)
        sum ^= c;
    char text[4];
    std::snprintf(text, sizeof text, "%02X", sum);
    return text;
}

} // namespace

std::string GpsChatter::nextLine()
{
    const std::string body = "GPGGA," + timeOfDay(m_secondOfDay) + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
    m_secondOfDay = (m_secondOfDay + 1) % kSecondsPerDay;
    return "$" + body + "*" + checksum(body) + "\r\n";
}

} // namespace kovra
