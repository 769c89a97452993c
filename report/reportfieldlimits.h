// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the report's fields take, for every shell and kovra-cli: lengths in
// characters as a person sees them (a line end in the notes counts one).

#include <string_view>

namespace kovra {

struct ReportFieldLimits {
    // Class, group and number: digits, space and full stop.
    static constexpr int kParticularLength = 2;
    static constexpr std::string_view kParticularCharacters = "0123456789 .";
    static constexpr int kNameLength = 20;
    static constexpr int kNotesLength = 280;
};

} // namespace kovra
