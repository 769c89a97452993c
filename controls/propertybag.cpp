// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/propertybag.h"

#include <QPixmap>
#include <QSettings>

namespace kovra {

// A missing key returns storedDefault unchanged. For example, read("x", 5) on a bag without "x"
// gives 5.
QVariant PropertyBag::read(const QString &key, const QVariant &storedDefault) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? storedDefault : m_entries.at(index).second;
}

void PropertyBag::write(const QString &key, const QVariant &value, const QVariant &storedDefault)
{
    // Writing a value equal to the default deletes any earlier entry, so the bag never keeps a
    // default-valued key.
    if (sameValue(value, storedDefault)) {
        remove(key);
        return;
    }
    const qsizetype index = indexOf(key);
    // A new key goes to the end and an existing key keeps its place. A key removed and written
    // again moves to the end.
    if (index < 0)
        m_entries.append({key, value});
    else
        m_entries[index].second = value;
}

bool PropertyBag::contains(const QString &key) const { return indexOf(key) >= 0; }

void PropertyBag::remove(const QString &key)
{
    const qsizetype index = indexOf(key);
    if (index >= 0)
        m_entries.removeAt(index);
}

void PropertyBag::clear() { m_entries.clear(); }

QStringList PropertyBag::keys() const
{
    QStringList result;
    for (const auto &entry : m_entries)
        result.append(entry.first);
    return result;
}

void PropertyBag::saveTo(QSettings &settings) const
{
    // Writes into whatever group the caller has opened on settings.
    for (const auto &entry : m_entries)
        settings.setValue(entry.first, entry.second);
}

PropertyBag PropertyBag::loadFrom(QSettings &settings)
{
    PropertyBag bag;
    // The order comes from QSettings::childKeys, and stored values are taken as they are, without
    // comparing them to any defaults.
    for (const QString &key : settings.childKeys())
        bag.m_entries.append({key, settings.value(key)});
    return bag;
}

bool PropertyBag::isNone(const QVariant &value)
{
    if (!value.isValid())
        return true;
    // A null QPixmap counts as no value, just like an invalid QVariant.
    if (value.metaType() == QMetaType::fromType<QPixmap>())
        return value.value<QPixmap>().isNull();
    return false;
}

bool PropertyBag::sameValue(const QVariant &a, const QVariant &b)
{
    // "None" equals only "none". For example, a null picture against an invalid default counts as
    // the same, so write removes the key.
    if (isNone(a) || isNone(b))
        return isNone(a) && isNone(b);
    // Any comparison involving a picture counts as different, so a non-null picture is always
    // stored.
    if (a.metaType() == QMetaType::fromType<QPixmap>() || b.metaType() == QMetaType::fromType<QPixmap>())
        return false;  // two pictures are never taken for the same stored value
    return a == b;
}

qsizetype PropertyBag::indexOf(const QString &key) const
{
    // Linear scan over the entries, which keeps insertion order.
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).first == key)
            return i;
    return -1;
}

} // namespace kovra
