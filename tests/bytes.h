// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes written as numbers, as the light's frames and replies are described.

#include <QByteArray>
#include <initializer_list>

namespace kovra::test {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

} // namespace kovra::test
