#pragma once
// What the two player-file harnesses check on every input: a failed load
// leaves the record as it was, a good load survives a write and a reload,
// and no file loads with two of the PINs tried.
#include "FuzzKit.h"
#include "data/PlayerFileKit.h"
#include "data/clsPlayer.h"

#include <array>
#include <map>

namespace fuzzkit {

// PINs that differ in length and digits, and "47"/"4719", whose keys share
// their first characters.
inline const std::array<QString, 5>& Pins()
{
    static const std::array<QString, 5> pins{QString(), QStringLiteral("1234"), QStringLiteral("0000"),
                                             QStringLiteral("47"), QStringLiteral("4719")};
    return pins;
}

// Everything of a record that a file holds, in clear.
inline std::vector<QByteArray> Snapshot(const clsPlayer& p)
{
    std::vector<QByteArray> out;
    for (const kit::Entry& e : kit::records(p, p.Version.toLatin1(), p.lastSaved().toLatin1()))
        out.push_back(e.clear);
    out.push_back(p.FileName.toUtf8());
    out.push_back(p.PIN.toUtf8());
    return out;
}

inline bool LoadsWith(const QString& path, const QString& pin)
{
    clsPlayer p;
    p.PIN = pin;
    return !p.LoadPlayerFile(path);
}

// Loads the file at path with the PIN; checks the record's promises. True
// when it loaded.
inline bool CheckLoad(const QString& path, const QString& pin)
{
    clsPlayer p;
    p.PIN = pin;
    p.FileName = QStringLiteral("before.vnt");
    // A new record with a given PIN is always the same: snapshot it once.
    static std::map<QString, std::vector<QByteArray>> fresh;
    auto it = fresh.find(pin);
    if (it == fresh.end())
        it = fresh.emplace(pin, Snapshot(p)).first;
    const std::vector<QByteArray>& before = it->second;
    const bool failed = p.LoadPlayerFile(path);
    platform::Dialogs::clearLog();
    if (failed) {
        FUZZ_CHECK(Snapshot(p) == before);
        return false;
    }
    FUZZ_CHECK(p.Version == QLatin1String(clsPlayer::CurrentVersion));
    // Written again and read back, the record is the same.
    p.FileName = Scratch() + QStringLiteral("/again.vnt");
    FUZZ_CHECK(!p.WritePlayerFile());
    clsPlayer q;
    q.PIN = pin;
    FUZZ_CHECK(!q.LoadPlayerFile(p.FileName));
    FUZZ_CHECK(Snapshot(q) == Snapshot(p));
    // What the writer made opens with this PIN only.
    for (const QString& other : Pins())
        if (other != pin)
            FUZZ_CHECK(!LoadsWith(p.FileName, other));
    platform::Dialogs::clearLog();
    return true;
}

// Tries every PIN on a fresh copy of the bytes (a load of an older file
// rewrites it); at most one may open it.
inline void CheckFile(const QByteArray& bytes)
{
    const QString path = Scratch() + QStringLiteral("/input.vnt");
    int opened = 0;
    for (const QString& pin : Pins()) {
        FUZZ_CHECK(WriteFile(path, bytes));
        opened += CheckLoad(path, pin) ? 1 : 0;
    }
    FUZZ_CHECK(opened <= 1);
}

} // namespace fuzzkit
