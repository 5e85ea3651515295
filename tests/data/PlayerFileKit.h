#pragma once
// The tests' own reading of the player-file format: the record list of a
// profile in file order, an encoder for hand-made files and a decoder that
// shares no code with the program's reader and writer.
#include "data/ScramblerConfig.h"
#include "data/clsPlayer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <vector>

namespace kit {

struct Entry {
    QByteArray clear; // text before scrambling
    QByteArray key;   // without the suffix; empty key + plain = record 1
    int from = 0;     // first version number that has the record
    bool plain = false;
    QString what;     // for messages
};

inline QByteArray suffixed(const QByteArray& k) { return k + QByteArray(1, OSTRAVEL_KEY_SUFFIX); }

inline QByteArray spSlotKey(const QByteArray& pin, int s)
{
    return pin + QByteArray::number(OSTRAVEL_SP_SLOT_MUL * s + OSTRAVEL_SP_SLOT_ADD);
}
inline QByteArray mpSlotKey(const QByteArray& pin, int s)
{
    return pin + QByteArray::number(OSTRAVEL_MP_SLOT_MUL * s + OSTRAVEL_MP_SLOT_ADD);
}
inline QByteArray spRowKey(const QByteArray& pin, int r)
{
    return pin + QByteArray::number(OSTRAVEL_SP_ROW_MUL * r + OSTRAVEL_SP_ROW_ADD);
}
inline QByteArray mpRowKey(const QByteArray& pin, int r)
{
    return pin + QByteArray::number(OSTRAVEL_MP_ROW_MUL * r + OSTRAVEL_MP_ROW_ADD);
}

inline QByteArray b(bool v) { return v ? "True" : "False"; }
inline QByteArray n(qint64 v) { return QByteArray::number(v); }

// Every record of a 1.2.4 file for profile p (LastSaved as given), in order.
inline std::vector<Entry> records(const clsPlayer& p, const QByteArray& version = "1.2.4",
                                  const QByteArray& lastSaved = "18.12.26 23:00")
{
    const QByteArray pin = p.PIN.toLatin1();
    std::vector<Entry> e;
    auto f = [&](QByteArray clear, int from, QString what) { e.push_back({clear, pin, from, false, what}); };
    e.push_back({version, {}, 0, true, "Version"});
    e.push_back({version, pin + QByteArray(OSTRAVEL_FILE_CHECK_TEXT), 0, false, "CheckRecord"});
    f(p.Name.toLatin1(), 0, "Name");
    f(n(p.Credits->Value), 0, "Credits");
    f(n(p.Wins->Value), 0, "Wins");
    f(n(p.Losses->Value), 0, "Losses");
    f(n(p.Arcade_Best), 0, "Arcade_Best");
    f(n(p.Brannet_Wins->Value), 0, "Brannet_Wins");
    f(n(p.Ferrano_Wins->Value), 0, "Ferrano_Wins");
    f(n(p.Velith_Wins->Value), 0, "Velith_Wins");
    f(n(p.Thrumbo_Wins->Value), 0, "Thrumbo_Wins");
    f(n(p.Teso_Wins->Value), 0, "Teso_Wins");
    f(n(p.V5D8_Wins->Value), 101, "V5D8_Wins");
    f(n(p.TurnMode_Opt), 0, "TurnMode_Opt");
    f(n(p.GameSpeed_Opt), 114, "GameSpeed_Opt");
    f(b(p.AutoTurn_Opt), 0, "AutoTurn_Opt");
    f(b(p.AutoDialogs_Opt), 0, "AutoDialogs_Opt");
    f(b(p.LightPulse_Opt), 0, "LightPulse_Opt");
    f(b(p.ShowPortrait_Opt), 0, "ShowPortrait_Opt");
    f(p.Interface_Opt.toLatin1(), 0, "Interface_Opt");
    f(b(p.ShowMinimize_Opt), 110, "ShowMinimize_Opt");
    f(b(p.KeysEn), 123, "KeysEn");
    f(n(p.Keys->Value(1, 1)), 123, "Keys(1,1)");
    f(n(p.Keys->Value(1, 2)), 123, "Keys(1,2)");
    for (int i = 2; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            f(n(p.Keys->Value(i, j)), 123, QString("Keys(%1,%2)").arg(i).arg(j));
    f(b(p.Mute_Highlight_Opt), 0, "Mute_Highlight_Opt");
    f(b(p.Mute_Buttons_Opt), 0, "Mute_Buttons_Opt");
    f(b(p.Mute_Cards_Opt), 0, "Mute_Cards_Opt");
    f(b(p.Mute_Events_Opt), 0, "Mute_Events_Opt");
    f(n(p.ArcadeOpp_Opt), 120, "ArcadeOpp_Opt");
    f(n(p.ArcadeAI_Opt), 120, "ArcadeAI_Opt");
    for (int s = 1; s <= 10; ++s)
        f(p.ArcadeDeck->Value(s).toLatin1(), 103, QString("ArcadeDeck(%1)").arg(s));
    for (int s = 1; s <= 10; ++s)
        e.push_back({char(OSTRAVEL_SLOT_MARKER_BASE + s) + p.Deck->Value(s).toLatin1(), spSlotKey(pin, s), 0, false,
                     QString("Deck(%1)").arg(s)});
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 6; ++c)
            e.push_back({char(OSTRAVEL_ROW_MARKER_BASE + r) + n(p.Cards->Value(r, c)), spRowKey(pin, r), 0, false,
                         QString("Cards(%1,%2)").arg(r).arg(c)});
    f(n(p.Portrait), 0, "Portrait");
    f(n(p.Credits_MP->Value), 0, "Credits_MP");
    f(n(p.Wins_MP->Value), 0, "Wins_MP");
    f(n(p.Losses_MP->Value), 0, "Losses_MP");
    f(n(p.Disconnects), 0, "Disconnects");
    f(p.LastIP.toLatin1(), 0, "LastIP");
    f(n(p.LastPort), 0, "LastPort");
    for (int s = 1; s <= 10; ++s)
        e.push_back({char(OSTRAVEL_SLOT_MARKER_BASE + s) + p.Deck_MP->Value(s).toLatin1(), mpSlotKey(pin, s), 0,
                     false, QString("Deck_MP(%1)").arg(s)});
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 6; ++c)
            e.push_back({char(OSTRAVEL_ROW_MARKER_BASE + r) + n(p.Cards_MP->Value(r, c)), mpRowKey(pin, r), 0, false,
                         QString("Cards_MP(%1,%2)").arg(r).arg(c)});
    f(lastSaved, 0, "LastSaved");
    return e;
}

inline QByteArray xorWith(const QByteArray& t, const QByteArray& key)
{
    QByteArray o = t;
    for (int i = 0; i < o.size(); ++i)
        o[i] = char(uchar(o[i]) ^ uchar(key[i % key.size()]));
    return o;
}

inline QByteArray frame(const QByteArray& text, quint16 tag = 8)
{
    QByteArray r;
    r.append(char(tag & 0xff)).append(char(tag >> 8));
    r.append(char(text.size() & 0xff)).append(char((text.size() >> 8) & 0xff));
    return r + text;
}

// Scrambles one clear text with a fixed filler and digits (seq varies them).
inline QByteArray scramble(const QByteArray& clear, const QByteArray& key, int seq = 0)
{
    QByteArray padded = char(37 + seq % 11) + clear + QByteArray::number(10 + seq % 90);
    return xorWith(padded, suffixed(key));
}

// A whole file from entries, keeping those a file of version number v has.
inline QByteArray encode(const std::vector<Entry>& es, int v = 124)
{
    QByteArray out;
    int seq = 0;
    for (const auto& e : es) {
        if (e.from > v)
            continue;
        out += frame(e.plain ? e.clear : scramble(e.clear, e.key, seq++));
    }
    return out;
}

struct Record {
    quint16 tag;
    QByteArray text;
};

// Splits a file into records; ok is false when the bytes do not end exactly
// after the last record.
inline std::vector<Record> split(const QByteArray& file, bool* ok)
{
    std::vector<Record> out;
    int pos = 0;
    *ok = true;
    while (pos < file.size()) {
        if (file.size() - pos < 4) {
            *ok = false;
            break;
        }
        const quint16 tag = quint16(uchar(file[pos]) | (uchar(file[pos + 1]) << 8));
        const int len = uchar(file[pos + 2]) | (uchar(file[pos + 3]) << 8);
        if (file.size() - pos - 4 < len) {
            *ok = false;
            break;
        }
        out.push_back({tag, file.mid(pos + 4, len)});
        pos += 4 + len;
    }
    return out;
}

// The clear text of the record named what (as records() names it) in the
// bytes of a file keyed with pin; null when the file has no such record.
inline QByteArray clearRecord(const QByteArray& file, const QString& pin, const QString& what)
{
    clsPlayer shape;
    shape.PIN = pin;
    const auto es = records(shape);
    bool exact = false;
    const auto recs = split(file, &exact);
    for (size_t i = 0; i < es.size() && i < recs.size(); ++i) {
        if (es[i].what != what)
            continue;
        if (es[i].plain)
            return recs[i].text;
        const QByteArray padded = xorWith(recs[i].text, suffixed(es[i].key));
        return padded.size() >= 3 ? padded.mid(1, padded.size() - 3) : QByteArray();
    }
    return {};
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether this process still holds a descriptor on path: on Linux a file
// can be removed or replaced while open, so only the descriptor table tells.
inline bool isOpenHere(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == target)
            return true;
    return false;
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace kit
