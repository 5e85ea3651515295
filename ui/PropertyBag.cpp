/*
 * Keeps key/value pairs in a plain list and turns stored variants into text, flags and numbers.
 * Reading, writing and removing share one linear search that ignores case, so they agree on which
 * entry a key means. The typed readers fetch through ReadProperty, so a default goes through the
 * same conversion as a stored value.
 */
#include "ui/PropertyBag.h"

// Goes through WriteProperty with no default, so a repeated key overwrites: "Tag" = 1 then "TAG" =
// 2 leaves one entry, "Tag" = 2.
PropertyBag::PropertyBag(std::initializer_list<std::pair<QString, QVariant>> items)
{
    for (const auto& [k, v] : items)
        WriteProperty(k, v);
}

int PropertyBag::indexOf(const QString& key) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString& key, const QVariant& def) const
{
    const int i = indexOf(key);
    return i < 0 ? def : m_items[std::size_t(i)].second;
}

void PropertyBag::WriteProperty(const QString& key, const QVariant& value, const QVariant& def)
{
    const int i = indexOf(key);
    // An invalid def means no default was given, so the value is stored whatever it is.
    if (def.isValid() && value == def) {
        if (i >= 0)
            m_items.erase(m_items.begin() + i);
        return;
    }
    if (i >= 0)
        m_items[std::size_t(i)].second = value;
    else
        m_items.emplace_back(key, value);
}

bool PropertyBag::contains(const QString& key) const { return indexOf(key) >= 0; }

void PropertyBag::remove(const QString& key)
{
    if (const int i = indexOf(key); i >= 0)
        m_items.erase(m_items.begin() + i);
}

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto& it : m_items)
        out << it.first;
    return out;
}

std::optional<QString> BagText(const PropertyBag& bag, const QString& key, const QVariant& def)
{
    const QVariant v = bag.ReadProperty(key, def);
    if (!v.isValid() || !v.canConvert<QString>())
        return std::nullopt;
    return v.toString();
}

std::optional<bool> BagBool(const PropertyBag& bag, const QString& key, const QVariant& def)
{
    const QVariant v = bag.ReadProperty(key, def);
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        // Other text counts as a flag when it is a whole number: " -1 " gives true, "0" gives
        // false, "yes" gives nullopt.
        bool ok = false;
        const qint64 n = s.toLongLong(&ok);
        if (ok)
            return n != 0;
        return std::nullopt;
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n != 0;
}

std::optional<qint64> BagNumber(const PropertyBag& bag, const QString& key, const QVariant& def)
{
    const QVariant v = bag.ReadProperty(key, def);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    // Text is trimmed and must be a base-ten number as a whole: " 12 " gives 12, "12px" gives
    // nullopt.
    const qint64 n = v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}
