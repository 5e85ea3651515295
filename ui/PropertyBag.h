#pragma once
// The saved property set of a form's own controls. Keys are matched without
// regard to case; a key keeps the spelling it was first written with. A
// value equal to the default passed on writing is not stored, so reading it
// back gives that default.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class PropertyBag {
public:
    PropertyBag() = default;
    // Builds a bag from key/value pairs, as a form's design holds them.
    PropertyBag(std::initializer_list<std::pair<QString, QVariant>> items);

    // The stored value of key, or def when the key is missing.
    QVariant ReadProperty(const QString& key, const QVariant& def = QVariant()) const;
    // Stores value under key; removes the key when value equals def.
    void WriteProperty(const QString& key, const QVariant& value, const QVariant& def = QVariant());

    bool contains(const QString& key) const;
    void remove(const QString& key);
    // The keys as written, in order of first writing.
    QStringList keys() const;
    bool isEmpty() const { return m_items.empty(); }

private:
    std::vector<std::pair<QString, QVariant>> m_items;
    int indexOf(const QString& key) const;
};

// Reads one typed value; nullopt when the key is missing and there is no
// default, or when the stored value cannot be converted (such values are
// skipped by the controls).
std::optional<QString> BagText(const PropertyBag& bag, const QString& key, const QVariant& def = QVariant());
std::optional<bool> BagBool(const PropertyBag& bag, const QString& key, const QVariant& def = QVariant());
std::optional<qint64> BagNumber(const PropertyBag& bag, const QString& key, const QVariant& def = QVariant());
