// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportwords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kovra {

namespace {

// Decodes one UTF-8 sequence at text[i], moving i past it; a broken byte
// counts as one character of its own.
std::uint32_t nextCodePoint(std::string_view text, std::size_t &i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    int follow = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    std::uint32_t code = follow == 3 ? lead & 0x07u : follow == 2 ? lead & 0x0Fu : follow == 1 ? lead & 0x1Fu : lead;
    while (follow-- > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
    return code;
}

// Characters that a fixed-pitch font draws two columns wide (East Asian wide
// and full-width), and marks that sit on the character before them.
int columnsOf(std::uint32_t c)
{
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A || (c >= 0xFE00 && c <= 0xFE0F))
        return 0;
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
                      || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
                      || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
                      || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6)
                      || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

// text without its last character (and without spaces left at its end).
std::string withoutLastCharacter(const std::string &text)
{
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
        --end;
    if (end > 0)
        --end;
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}

} // namespace

double ReportWords::columns(std::string_view utf8)
{
    double count = 0;
    for (std::size_t i = 0; i < utf8.size();)
        count += columnsOf(nextCodePoint(utf8, i));
    return count;
}

const ReportWords &ReportWords::english()
{
    static const ReportWords words;
    return words;
}

std::string ReportWords::fitted(const std::string &word, const std::string &englishWord, std::size_t englishSpaces,
                                const Width &width, double &drift, std::size_t minimumSpaces)
{
    // The English words keep their own spaces exactly, whatever the unit.
    if (word == englishWord && drift == 0)
        return word + std::string(englishSpaces, ' ');
    const double space = width(" ") > 0 ? width(" ") : 1.0;
    const double room = width(englishWord) + static_cast<double>(englishSpaces) * space - drift;
    const double least = static_cast<double>(minimumSpaces) * space;
    std::string shown = word;
    while (!shown.empty() && width(shown) + least > room + space / 2)
        shown = withoutLastCharacter(shown);
    const long pad = std::max(std::lround((room - width(shown)) / space), static_cast<long>(minimumSpaces));
    drift = width(shown) + static_cast<double>(pad) * space - room;
    return shown + std::string(static_cast<std::size_t>(pad), ' ');
}

std::string ReportWords::fitted(const std::string &word, const std::string &englishWord, std::size_t englishSpaces,
                                const Width &width)
{
    double drift = 0;
    return fitted(word, englishWord, englishSpaces, width, drift);
}

} // namespace kovra
