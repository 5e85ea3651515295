#pragma once
// Profiles for the shell tests: a record written to a player file in the
// test's players folder and loaded back as the current player, as the start
// screen would leave it, and the file read back on its own.
#include "data/clsPlayer.h"

#include <QFile>
#include <QtTest>
#include <functional>
#include <memory>

namespace kit {

// Writes a default record changed by edit (file "ann.vnt", name "Ann") and
// makes the loaded file the current player. False when either step failed.
inline bool UseProfile(const QString& folder, const std::function<void(clsPlayer&)>& edit = {},
                       const QString& pin = QString())
{
    clsPlayer rec;
    rec.Name = QStringLiteral("Ann");
    rec.FileName = folder + QStringLiteral("/ann.vnt");
    rec.PIN = pin;
    if (edit)
        edit(rec);
    if (rec.WritePlayerFile())
        return false;
    auto loaded = std::make_shared<clsPlayer>();
    loaded->PIN = pin;
    if (loaded->LoadPlayerFile(rec.FileName))
        return false;
    Player = loaded;
    return true;
}

// The current player's file loaded with a PIN; nullptr when that fails.
inline std::shared_ptr<clsPlayer> LoadAs(const QString& path, const QString& pin)
{
    auto r = std::make_shared<clsPlayer>();
    r->PIN = pin;
    if (r->LoadPlayerFile(path))
        return nullptr;
    return r;
}

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace kit
