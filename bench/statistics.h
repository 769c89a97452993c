// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The middle of a set of measurements; robust against the odd slow run.

#include <algorithm>
#include <vector>

namespace kovra::bench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace kovra::bench
