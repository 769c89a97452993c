// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's USB serial adapter: a Prolific one, USB vendor id 067b. The
// desktop names an adapter that reports no manufacturer by it; the browser
// offers only such adapters in its port chooser. Both watch them alike.

#include <cstdint>

namespace kovra::protocol {

inline constexpr std::uint16_t kLightAdapterVendorId = 0x067b;

// How often the attached adapters are looked at, and asked again while no
// light answers: once a second.
inline constexpr int kWatchIntervalMs = 1000;

} // namespace kovra::protocol
