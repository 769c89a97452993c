// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Error 380, "Invalid property value": thrown by a setter that refuses a value
// and leaves every field as it was. Callers that prefer a result use the
// setters' try... forms instead.

#include <stdexcept>
#include <QString>

namespace kovra {

class PropertyValueError final : public std::invalid_argument {
public:
    static constexpr int Code = 380;

    explicit PropertyValueError(const QString &property)
        : std::invalid_argument("Invalid property value"), m_property(property) {}

    int code() const { return Code; }
    // Which property refused the value ("Value", "Min", "Max").
    QString property() const { return m_property; }

private:
    QString m_property;
};

} // namespace kovra
