// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stored configuration of one placed control: named values in the order
// they were written. A property equal to its stored default is not written,
// and reading a missing key gives the default back, so a bag only holds what
// differs from the defaults.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

namespace kovra {

class PropertyBag final {
public:
    // The stored value, or storedDefault when the key is missing.
    QVariant read(const QString &key, const QVariant &storedDefault = {}) const;

    // Stores value under key unless it equals storedDefault (then the key is
    // removed). A null picture or an invalid value counts as "none" and equals
    // an invalid default.
    void write(const QString &key, const QVariant &value, const QVariant &storedDefault = {});

    bool contains(const QString &key) const;
    void remove(const QString &key);
    void clear();
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Keys in the order they were first written.
    QStringList keys() const;

    // Copies to and from the current group of a QSettings, in key order.
    void saveTo(QSettings &settings) const;
    static PropertyBag loadFrom(QSettings &settings);

private:
    static bool isNone(const QVariant &value);
    static bool sameValue(const QVariant &a, const QVariant &b);
    qsizetype indexOf(const QString &key) const;

    QList<QPair<QString, QVariant>> m_entries;
};

} // namespace kovra
