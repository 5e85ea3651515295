#include "ui/ResourceModule.h"

#include <QFile>
#include <algorithm>
#include <set>

namespace {

constexpr quint32 kHighBit = 0x80000000u;
constexpr int kMaxEntriesPerDir = 4096; // far more than any picture module holds

struct Reader {
    const QByteArray& b;
    bool has(qint64 off, qint64 len) const { return off >= 0 && len >= 0 && off <= b.size() && len <= b.size() - off; }
    quint16 u16(qint64 off) const
    {
        auto p = reinterpret_cast<const uchar*>(b.constData()) + off;
        return quint16(p[0] | (p[1] << 8));
    }
    quint32 u32(qint64 off) const
    {
        auto p = reinterpret_cast<const uchar*>(b.constData()) + off;
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }
};

void put16(QByteArray& b, qint64 off, quint16 v)
{
    b[off] = char(v & 0xFF);
    b[off + 1] = char(v >> 8);
}
void put32(QByteArray& b, qint64 off, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char((v >> (8 * i)) & 0xFF);
}

qint64 alignUp(qint64 v, qint64 a) { return (v + a - 1) / a * a; }

} // namespace

bool ResourceModule::openFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_bytes.clear();
        m_types.clear();
        m_located.clear();
        m_open = false;
        return false;
    }
    return openData(f.readAll());
}

bool ResourceModule::openData(const QByteArray& bytes)
{
    m_bytes = bytes;
    m_types.clear();
    m_located.clear();
    m_open = parse();
    if (!m_open) {
        m_types.clear();
        m_located.clear();
    }
    return m_open;
}

bool ResourceModule::parse()
{
    const Reader r{m_bytes};
    if (!r.has(0, 64) || r.u16(0) != 0x5A4D) // "MZ"
        return false;
    const qint64 pe = r.u32(0x3C);
    if (!r.has(pe, 24) || r.u32(pe) != 0x00004550) // "PE\0\0"
        return false;
    const qint64 coff = pe + 4;
    const int sectionCount = r.u16(coff + 2);
    const qint64 optSize = r.u16(coff + 16);
    const qint64 opt = coff + 20;
    if (!r.has(opt, optSize) || optSize < 2)
        return false;
    const quint16 magic = r.u16(opt);
    qint64 dirBase; // start of the data directories inside the optional header
    qint64 countOff;
    if (magic == 0x10B) {
        dirBase = 96;
        countOff = 92;
    } else if (magic == 0x20B) {
        dirBase = 112;
        countOff = 108;
    } else {
        return false;
    }
    if (optSize < dirBase + 3 * 8)
        return false;
    const quint32 dirCount = r.u32(opt + countOff);
    if (dirCount < 3)
        return false;
    const quint32 resRva = r.u32(opt + dirBase + 2 * 8);
    const quint32 resSize = r.u32(opt + dirBase + 2 * 8 + 4);
    if (resRva == 0 || resSize == 0)
        return false;

    // Find the section holding the resource directory, to map RVAs to file offsets.
    const qint64 sections = opt + optSize;
    if (!r.has(sections, qint64(sectionCount) * 40))
        return false;
    qint64 secVa = -1, secRaw = 0, secLen = 0;
    for (int i = 0; i < sectionCount; ++i) {
        const qint64 s = sections + qint64(i) * 40;
        const qint64 va = r.u32(s + 12);
        const qint64 vsize = r.u32(s + 8);
        const qint64 rawSize = r.u32(s + 16);
        const qint64 raw = r.u32(s + 20);
        const qint64 span = std::max(vsize, rawSize);
        if (resRva >= va && resRva < va + span) {
            secVa = va;
            secRaw = raw;
            secLen = std::min(rawSize, qint64(m_bytes.size()) - raw);
            break;
        }
    }
    if (secVa < 0 || secLen <= 0 || !r.has(secRaw, secLen))
        return false;
    // The directory: file offsets base..base+len within the section's raw bytes.
    const qint64 base = secRaw + (qint64(resRva) - secVa);
    const qint64 len = std::min<qint64>(resSize, secRaw + secLen - base);
    if (len <= 0 || !r.has(base, len))
        return false;
    auto inDir = [&](qint64 rel, qint64 n) { return rel >= 0 && n >= 0 && rel <= len && n <= len - rel; };
    auto rvaToOffset = [&](qint64 rva, qint64 n) -> qint64 {
        const qint64 off = secRaw + (rva - secVa);
        if (rva < secVa || off < secRaw || !r.has(off, n) || off + n > secRaw + secLen)
            return -1;
        return off;
    };

    std::set<qint64> visited;
    // Reads the entries of one directory; false when it is damaged.
    struct Entry {
        ResName name;
        bool isDir;
        qint64 target;
    };
    auto readDir = [&](qint64 rel, std::vector<Entry>& out) -> bool {
        if (!inDir(rel, 16) || !visited.insert(rel).second)
            return false;
        const int named = r.u16(base + rel + 12);
        const int ids = r.u16(base + rel + 14);
        const qint64 count = qint64(named) + ids;
        if (count > kMaxEntriesPerDir || !inDir(rel + 16, count * 8))
            return false;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 e = base + rel + 16 + i * 8;
            const quint32 nameField = r.u32(e);
            const quint32 dataField = r.u32(e + 4);
            Entry ent;
            if (nameField & kHighBit) {
                const qint64 so = nameField & ~kHighBit;
                if (!inDir(so, 2))
                    return false;
                const qint64 chars = r.u16(base + so);
                if (!inDir(so + 2, chars * 2))
                    return false;
                QString t;
                t.reserve(int(chars));
                for (qint64 c = 0; c < chars; ++c)
                    t.append(QChar(r.u16(base + so + 2 + c * 2)));
                ent.name = ResName::fromText(t);
            } else {
                if (nameField > 0xFFFF)
                    return false;
                ent.name = ResName::fromId(quint16(nameField));
            }
            ent.isDir = (dataField & kHighBit) != 0;
            ent.target = dataField & ~kHighBit;
            out.push_back(ent);
        }
        return true;
    };

    std::vector<Entry> typeEntries;
    if (!readDir(0, typeEntries))
        return false;
    for (const Entry& t : typeEntries) {
        TypeInfo info;
        info.name = t.name;
        std::vector<Entry> names;
        if (t.isDir && readDir(t.target, names)) {
            for (const Entry& n : names) {
                std::vector<Entry> langs;
                if (!n.isDir || !readDir(n.target, langs) || langs.empty())
                    continue;
                const Entry& lang = langs.front();
                if (lang.isDir || !inDir(lang.target, 16))
                    continue;
                const qint64 dataRva = r.u32(base + lang.target);
                const qint64 dataSize = r.u32(base + lang.target + 4);
                const qint64 off = rvaToOffset(dataRva, dataSize);
                if (off < 0)
                    continue;
                info.names.push_back(n.name);
                m_located.push_back(Located{t.name, n.name, off, dataSize});
            }
        }
        m_types.push_back(std::move(info));
    }
    return true;
}

std::optional<QByteArray> ResourceModule::data(const ResName& type, const ResName& name) const
{
    auto same = [](const ResName& a, const ResName& b) {
        if (a.isId != b.isId)
            return false;
        return a.isId ? a.id == b.id : a.text.compare(b.text, Qt::CaseInsensitive) == 0;
    };
    for (const Located& l : m_located) {
        if (same(l.type, type) && same(l.name, name)) {
            if (l.size == 0)
                return std::nullopt;
            return m_bytes.mid(l.offset, l.size);
        }
    }
    return std::nullopt;
}

QByteArray WriteResourceModule(const std::vector<ResType>& typesIn, qint64 padTo, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    // Named entries first in every directory, keeping the given order otherwise.
    auto namedFirst = [](auto& v, auto nameOf) {
        std::stable_partition(v.begin(), v.end(), [&](const auto& x) { return !nameOf(x).isId; });
    };
    std::vector<ResType> types = typesIn;
    namedFirst(types, [](const ResType& t) -> const ResName& { return t.name; });
    for (ResType& t : types)
        namedFirst(t.entries, [](const ResEntry& e) -> const ResName& { return e.name; });

    constexpr qint64 kHeaders = 0x200;
    constexpr qint64 kSectionRva = 0x1000;
    constexpr qint64 kFileAlign = 0x200;
    constexpr qint64 kSectionAlign = 0x1000;

    // Section layout: directories, data entries, name strings, data.
    auto dirSize = [](size_t n) { return qint64(16 + 8 * n); };
    qint64 pos = dirSize(types.size());
    std::vector<qint64> typeDir(types.size());
    std::vector<std::vector<qint64>> langDir(types.size());
    for (size_t t = 0; t < types.size(); ++t) {
        typeDir[t] = pos;
        pos += dirSize(types[t].entries.size());
    }
    for (size_t t = 0; t < types.size(); ++t)
        for (size_t e = 0; e < types[t].entries.size(); ++e) {
            langDir[t].push_back(pos);
            pos += dirSize(1);
        }
    std::vector<std::vector<qint64>> dataEntry(types.size());
    for (size_t t = 0; t < types.size(); ++t)
        for (size_t e = 0; e < types[t].entries.size(); ++e) {
            dataEntry[t].push_back(pos);
            pos += 16;
        }
    // Strings: type names, then entry names.
    std::vector<qint64> typeStr(types.size(), -1);
    std::vector<std::vector<qint64>> entryStr(types.size());
    for (size_t t = 0; t < types.size(); ++t) {
        if (!types[t].name.isId) {
            typeStr[t] = pos;
            pos += 2 + 2 * types[t].name.text.size();
        }
    }
    for (size_t t = 0; t < types.size(); ++t)
        for (const ResEntry& e : types[t].entries) {
            entryStr[t].push_back(e.name.isId ? -1 : pos);
            if (!e.name.isId)
                pos += 2 + 2 * e.name.text.size();
        }
    pos = alignUp(pos, 8);
    const qint64 dirTotal = pos;
    std::vector<std::vector<qint64>> blob(types.size());
    for (size_t t = 0; t < types.size(); ++t)
        for (const ResEntry& e : types[t].entries) {
            blob[t].push_back(pos);
            pos = alignUp(pos + e.data.size(), 8);
        }
    const qint64 used = pos;
    qint64 rawSize = alignUp(used, kFileAlign);
    if (padTo > 0) {
        if (kHeaders + rawSize > padTo)
            return fail(QStringLiteral("resources take %1 bytes, %2 more than fit in a module of %3 bytes")
                            .arg(used)
                            .arg(kHeaders + rawSize - padTo)
                            .arg(padTo));
        if ((padTo - kHeaders) % kFileAlign != 0)
            return fail(QStringLiteral("module size %1 is not a multiple of the file alignment").arg(padTo));
        rawSize = padTo - kHeaders;
    }

    QByteArray out(kHeaders + rawSize, '\0');
    // DOS header: only the signature and the offset of the PE header matter.
    put16(out, 0, 0x5A4D);
    put16(out, 2, 0x90);
    put16(out, 4, 3);
    put16(out, 8, 4);
    put16(out, 0x18, 0x40);
    const qint64 pe = 0x40;
    put32(out, 0x3C, quint32(pe));
    put32(out, pe, 0x00004550);
    const qint64 coff = pe + 4;
    put16(out, coff, 0x014C);      // i386
    put16(out, coff + 2, 1);       // one section
    put32(out, coff + 4, 0);       // no time stamp: the same bytes on every build
    put16(out, coff + 16, 0xE0);   // optional header size
    put16(out, coff + 18, 0x2102); // executable image, 32-bit, DLL
    const qint64 opt = coff + 20;
    put16(out, opt, 0x10B);
    out[opt + 2] = 6; // linker version
    put32(out, opt + 8, quint32(rawSize));            // initialised data
    put32(out, opt + 24, quint32(kSectionRva));       // base of data
    put32(out, opt + 28, 0x10000000);                 // image base
    put32(out, opt + 32, quint32(kSectionAlign));
    put32(out, opt + 36, quint32(kFileAlign));
    put16(out, opt + 40, 4); // OS version
    put16(out, opt + 48, 4); // subsystem version
    put32(out, opt + 56, quint32(kSectionRva + alignUp(rawSize, kSectionAlign))); // image size
    put32(out, opt + 60, quint32(kHeaders));
    put16(out, opt + 68, 2); // GUI subsystem
    put32(out, opt + 72, 0x100000);
    put32(out, opt + 76, 0x1000);
    put32(out, opt + 80, 0x100000);
    put32(out, opt + 84, 0x1000);
    put32(out, opt + 92, 16); // data directories
    put32(out, opt + 96 + 2 * 8, quint32(kSectionRva));
    put32(out, opt + 96 + 2 * 8 + 4, quint32(used));
    const qint64 sec = opt + 0xE0;
    out.replace(sec, 5, ".rsrc", 5);
    put32(out, sec + 8, quint32(rawSize));  // virtual size
    put32(out, sec + 12, quint32(kSectionRva));
    put32(out, sec + 16, quint32(rawSize));
    put32(out, sec + 20, quint32(kHeaders));
    put32(out, sec + 36, 0x40000040); // initialised data, readable

    const qint64 S = kHeaders;
    auto writeDir = [&](qint64 rel, int named, int ids) {
        put16(out, S + rel + 12, quint16(named));
        put16(out, S + rel + 14, quint16(ids));
    };
    auto writeString = [&](qint64 rel, const QString& s) {
        put16(out, S + rel, quint16(s.size()));
        for (int i = 0; i < s.size(); ++i)
            put16(out, S + rel + 2 + 2 * i, s.at(i).unicode());
    };
    auto countNamed = [](const auto& v, auto nameOf) {
        int n = 0;
        for (const auto& x : v)
            n += nameOf(x).isId ? 0 : 1;
        return n;
    };
    const int namedTypes = countNamed(types, [](const ResType& t) -> const ResName& { return t.name; });
    writeDir(0, namedTypes, int(types.size()) - namedTypes);
    for (size_t t = 0; t < types.size(); ++t) {
        const qint64 e = S + 16 + qint64(t) * 8;
        if (types[t].name.isId) {
            put32(out, e, types[t].name.id);
        } else {
            put32(out, e, kHighBit | quint32(typeStr[t]));
            writeString(typeStr[t], types[t].name.text);
        }
        put32(out, e + 4, kHighBit | quint32(typeDir[t]));
        const auto& entries = types[t].entries;
        const int namedEntries = countNamed(entries, [](const ResEntry& x) -> const ResName& { return x.name; });
        writeDir(typeDir[t], namedEntries, int(entries.size()) - namedEntries);
        for (size_t i = 0; i < entries.size(); ++i) {
            const qint64 ne = S + typeDir[t] + 16 + qint64(i) * 8;
            if (entries[i].name.isId) {
                put32(out, ne, entries[i].name.id);
            } else {
                put32(out, ne, kHighBit | quint32(entryStr[t][i]));
                writeString(entryStr[t][i], entries[i].name.text);
            }
            put32(out, ne + 4, kHighBit | quint32(langDir[t][i]));
            // Language level: one neutral entry pointing at the data entry.
            writeDir(langDir[t][i], 0, 1);
            put32(out, S + langDir[t][i] + 16, 0);
            put32(out, S + langDir[t][i] + 20, quint32(dataEntry[t][i]));
            put32(out, S + dataEntry[t][i], quint32(kSectionRva + blob[t][i]));
            put32(out, S + dataEntry[t][i] + 4, quint32(entries[i].data.size()));
            out.replace(S + blob[t][i], entries[i].data.size(), entries[i].data);
        }
    }
    Q_UNUSED(dirTotal);
    return out;
}
