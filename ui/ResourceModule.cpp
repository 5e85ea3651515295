/*
 * Reads the resource tree of a PE module on demand, and builds such modules from a list of types.
 * Opening replaces the held bytes; parse() then follows the headers to the section with the
 * resource directory and reads its top level into two parallel vectors, one slot per type. names()
 * and data() both go through list(), which reads a type's lower levels once and records where the
 * bytes lie. The budgets and the set of visited directories are shared by all reads since the last
 * open. WriteResourceModule() uses none of that state and fixes every offset before it writes.
 */
#include "ui/ResourceModule.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr quint32 kHighBit = 0x80000000u;
constexpr int kMaxEntriesPerDir = 4096; // far more than any picture module holds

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

// Rounds up to the next multiple of a, for non-negative v: alignUp(98, 8) is 105 / 8 * 8 = 104,
// and a multiple stays as it is.
qint64 alignUp(qint64 v, qint64 a) { return (v + a - 1) / a * a; }

// Looser than ResName::operator==, which compares text exactly: here "Back" matches "BACK". An id
// never equals a text, so id 5 and the text "5" are different names.
bool sameName(const ResName& a, const ResName& b)
{
    if (a.isId != b.isId)
        return false;
    return a.isId ? a.id == b.id : a.text.compare(b.text, Qt::CaseInsensitive) == 0;
}

} // namespace

// Compares len with the room left after off instead of adding the two, so no sum can overflow. An
// empty range right at the end of the bytes passes.
bool ResourceModule::has(qint64 off, qint64 len) const
{
    return off >= 0 && len >= 0 && off <= m_bytes.size() && len <= m_bytes.size() - off;
}
// The same test for offsets relative to the directory. parse() has checked that m_base and m_len
// lie within the bytes, so whatever passes here can be read at m_base + rel.
bool ResourceModule::inDir(qint64 rel, qint64 n) const
{
    return rel >= 0 && n >= 0 && rel <= m_len && n <= m_len - rel;
}
// Neither this nor u32() checks bounds: the caller must have passed the range through has() or
// inDir() first. Building the value from single bytes gives little-endian order on any host and
// needs no alignment.
quint16 ResourceModule::u16(qint64 off) const
{
    auto p = reinterpret_cast<const uchar*>(m_bytes.constData()) + off;
    return quint16(p[0] | (p[1] << 8));
}
quint32 ResourceModule::u32(qint64 off) const
{
    auto p = reinterpret_cast<const uchar*>(m_bytes.constData()) + off;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

void ResourceModule::reset()
{
    // m_bytes may be a bare view into m_store, so it is dropped before the memory it points to.
    m_bytes.clear();
    m_store.reset();
    m_open = false;
    m_types.clear();
    m_slots.clear();
    m_visited.clear();
    m_nameCache.clear();
    m_base = m_len = m_secVa = m_secRaw = m_secLen = 0;
    m_entryBudget = m_charBudget = 0;
}

bool ResourceModule::openFile(const QString& path)
{
    QFile f(path);
    // -1 stands for a file that cannot be opened and shares the rejection of oversized files
    // below. Each failed open resets the object, so nothing of the previous module stays visible.
    const qint64 size = f.open(QIODevice::ReadOnly) ? f.size() : -1;
    if (size < 0 || size > std::numeric_limits<int>::max()) {
        reset();
        return false;
    }
    // The file is mostly zero padding. Memory from calloc reads as zeros
    // without being touched, so only the pages that hold something are
    // written and kept: the padding costs the program no memory.
    std::shared_ptr<char> store(static_cast<char*>(std::calloc(size_t(size) + 1, 1)), std::free);
    // The request is one byte larger than the file, so it is never zero, even for an empty file,
    // and a null pointer can only mean that the allocation failed.
    if (!store) {
        reset();
        return false;
    }
    constexpr qint64 kBlock = 4096;
    char block[kBlock];
    qint64 at = 0;
    while (at < size) {
        const qint64 n = f.read(block, std::min(kBlock, size - at));
        if (n <= 0)
            break;
        if (std::any_of(block, block + n, [](char c) { return c != 0; }))
            std::memcpy(store.get() + at, block, size_t(n));
        // Advances past skipped zero blocks too, which keeps later blocks at their true offsets.
        // After a short read it holds the count actually read, and the view below covers just that
        // many bytes.
        at += n;
    }
    reset();
    m_store = std::move(store);
    // fromRawData() neither copies nor owns the memory; m_store must live as long as m_bytes and
    // any view handed out by data().
    m_bytes = QByteArray::fromRawData(m_store.get(), at);
    m_open = parse();
    if (!m_open) {
        m_types.clear();
        m_slots.clear();
    }
    return m_open;
}

bool ResourceModule::openData(const QByteArray& bytes)
{
    reset();
    // Shares the caller's buffer instead of copying it. An array made with fromRawData() therefore
    // needs its memory kept alive by the caller while this module is in use.
    m_bytes = bytes;
    m_open = parse();
    if (!m_open) {
        m_types.clear();
        m_slots.clear();
    }
    return m_open;
}

// A name string, read once per offset. Every use is charged against the
// character budget, so names shared by many entries cannot multiply the work
// of those who walk the listing.
std::optional<QString> ResourceModule::readName(qint64 rel)
{
    auto it = m_nameCache.find(rel);
    if (it == m_nameCache.end()) {
        if (!inDir(rel, 2))
            return std::nullopt;
        const qint64 chars = u16(m_base + rel);
        // The length is tested against both the directory and the budget before the string is
        // allocated, so a false length cannot cause a large allocation.
        if (!inDir(rel + 2, chars * 2) || chars > m_charBudget)
            return std::nullopt;
        QString t(int(chars), Qt::Uninitialized);
        for (qint64 c = 0; c < chars; ++c)
            t[int(c)] = QChar(u16(m_base + rel + 2 + c * 2));
        it = m_nameCache.emplace(rel, t).first;
    }
    // Cached names are charged as well: a 10-character name used by five entries costs 50
    // characters, though it is decoded once.
    if (it->second.size() > m_charBudget)
        return std::nullopt;
    m_charBudget -= it->second.size();
    return it->second;
}

// Reads up to maxEntries entries of one directory; false when it is damaged,
// read before (a loop or a shared directory), or past the budget.
bool ResourceModule::readDir(qint64 rel, qint64 maxEntries, std::vector<Entry>& out)
{
    // The offset is marked as visited before the contents are checked, so a directory that turns
    // out damaged is not tried again. An offset out of range is refused without being marked.
    if (!inDir(rel, 16) || !m_visited.insert(rel).second)
        return false;
    const int named = u16(m_base + rel + 12);
    const int ids = u16(m_base + rel + 14);
    const qint64 count = qint64(named) + ids;
    // The full count must be plausible and fit in the directory even when the caller wants just
    // one entry. A directory above the limit is rejected whole, not cut short.
    if (count > kMaxEntriesPerDir || !inDir(rel + 16, count * 8))
        return false;
    const qint64 n = std::min(count, maxEntries);
    // Only the entries about to be read are charged, so asking for one language of many costs one.
    if (n > m_entryBudget)
        return false;
    m_entryBudget -= n;
    for (qint64 i = 0; i < n; ++i) {
        const qint64 e = m_base + rel + 16 + i * 8;
        const quint32 nameField = u32(e);
        const quint32 dataField = u32(e + 4);
        Entry ent;
        // The high bit selects the kind of name: 0x80000058 is a text at directory offset 0x58,
        // while 0x00000005 is id 5. Without that bit, a value above 0xFFFF is no valid id. One bad
        // name fails the whole directory, and out may then hold the entries before it, so callers
        // must discard it.
        if (nameField & kHighBit) {
            auto t = readName(nameField & ~kHighBit);
            if (!t)
                return false;
            ent.name = ResName::fromText(*t);
        } else {
            if (nameField > 0xFFFF)
                return false;
            ent.name = ResName::fromId(quint16(nameField));
        }
        // The same bit in the second field tells a subdirectory from a data entry. Either way the
        // rest is an offset from the start of the resource directory, not from the file or from
        // this table.
        ent.isDir = (dataField & kHighBit) != 0;
        ent.target = dataField & ~kHighBit;
        out.push_back(ent);
    }
    return true;
}

bool ResourceModule::parse()
{
    // 64 bytes cover the whole DOS header, including the four at 0x3C that give the position of
    // the PE header.
    if (!has(0, 64) || u16(0) != 0x5A4D) // "MZ"
        return false;
    const qint64 pe = u32(0x3C);
    // 24 bytes are the 4-byte signature and the 20-byte COFF header, so the section count and
    // optional header size can be read without another check.
    if (!has(pe, 24) || u32(pe) != 0x00004550) // "PE\0\0"
        return false;
    const qint64 coff = pe + 4;
    const int sectionCount = u16(coff + 2);
    const qint64 optSize = u16(coff + 16);
    const qint64 opt = coff + 20;
    if (!has(opt, optSize) || optSize < 2)
        return false;
    const quint16 magic = u16(opt);
    qint64 dirBase; // start of the data directories inside the optional header
    qint64 countOff;
    // 0x10B is the 32-bit optional header, 0x20B the 64-bit one. Wider fields move the data
    // directories from 96 to 112; their count sits 4 bytes before them in both.
    if (magic == 0x10B) {
        dirBase = 96;
        countOff = 92;
    } else if (magic == 0x20B) {
        dirBase = 112;
        countOff = 108;
    } else {
        return false;
    }
    // The resource directory is the third data directory, index 2, so three 8-byte slots must be
    // present. This also covers the count field, which lies before them.
    if (optSize < dirBase + 3 * 8)
        return false;
    const quint32 dirCount = u32(opt + countOff);
    if (dirCount < 3)
        return false;
    const quint32 resRva = u32(opt + dirBase + 2 * 8);
    const quint32 resSize = u32(opt + dirBase + 2 * 8 + 4);
    if (resRva == 0 || resSize == 0)
        return false;

    // Find the section holding the resource directory, to map RVAs to file offsets.
    const qint64 sections = opt + optSize;
    if (!has(sections, qint64(sectionCount) * 40))
        return false;
    qint64 secVa = -1, secRaw = 0, secLen = 0;
    for (int i = 0; i < sectionCount; ++i) {
        const qint64 s = sections + qint64(i) * 40;
        const qint64 va = u32(s + 12);
        const qint64 vsize = u32(s + 8);
        const qint64 rawSize = u32(s + 16);
        const qint64 raw = u32(s + 20);
        // Either size may be the larger one, as raw data is padded to the file alignment and
        // virtual size may include bytes not stored in the file.
        const qint64 span = std::max(vsize, rawSize);
        if (resRva >= va && resRva < va + span) {
            secVa = va;
            secRaw = raw;
            // Cut to what the file really holds. The result is negative when the section starts
            // beyond the end of the file, which the check after the loop catches.
            secLen = std::min(rawSize, qint64(m_bytes.size()) - raw);
            break;
        }
    }
    if (secVa < 0 || secLen <= 0 || !has(secRaw, secLen))
        return false;
    // The directory: file offsets base..base+len within the section's raw bytes.
    m_secVa = secVa;
    m_secRaw = secRaw;
    m_secLen = secLen;
    // With the section at RVA 0x1000 and file offset 0x200, a directory at RVA 0x1000 has its base
    // at 0x200. Length is cut to the section's stored bytes and comes out zero or negative if the
    // directory starts after them.
    m_base = secRaw + (qint64(resRva) - secVa);
    m_len = std::min<qint64>(resSize, secRaw + secLen - m_base);
    if (m_len <= 0 || !has(m_base, m_len))
        return false;
    // A well-formed directory holds its tables and strings side by side, so
    // it cannot have more entries or name characters than fit in its bytes.
    m_entryBudget = m_len / 8;
    // An entry takes 8 bytes and a character 2, so a directory of 104 bytes allows 13 entries and
    // 52 characters.
    m_charBudget = m_len / 2;

    std::vector<Entry> typeEntries;
    if (!readDir(0, kMaxEntriesPerDir, typeEntries))
        return false;
    // m_types and m_slots grow together, so one index serves both. A type that is no directory
    // still gets a slot; list() finds nothing in it.
    for (const Entry& t : typeEntries) {
        m_types.push_back(TypeInfo{t.name});
        TypeSlot slot;
        slot.isDir = t.isDir;
        slot.target = t.target;
        m_slots.push_back(std::move(slot));
    }
    return true;
}

void ResourceModule::list(TypeSlot& slot)
{
    if (slot.listed)
        return;
    // Set before reading, so a damaged type is remembered as empty. A second attempt could not
    // succeed anyway, since readDir() refuses a directory it has visited.
    slot.listed = true;
    std::vector<Entry> names;
    if (!slot.isDir || !readDir(slot.target, kMaxEntriesPerDir, names))
        return;
    for (const Entry& n : names) {
        // Only the first language is ever used.
        std::vector<Entry> langs;
        // A bad name entry is skipped and the rest of the type is still listed.
        if (!n.isDir || !readDir(n.target, 1, langs) || langs.empty())
            continue;
        const Entry& lang = langs.front();
        if (lang.isDir || !inDir(lang.target, 16))
            continue;
        const qint64 dataRva = u32(m_base + lang.target);
        const qint64 dataSize = u32(m_base + lang.target + 4);
        // Unlike the other offsets, the data entry holds an RVA: 0x1058 in a section at RVA 0x1000
        // and file offset 0x200 gives 0x258. The bytes must lie within this section's stored data,
        // not merely within the file.
        const qint64 off = m_secRaw + (dataRva - m_secVa);
        if (dataRva < m_secVa || !has(off, dataSize) || off + dataSize > m_secRaw + m_secLen)
            continue;
        slot.names.push_back(n.name);
        slot.located.push_back(Located{n.name, off, dataSize});
    }
}

// The reference stays valid until the next open, because m_slots does not change size after
// parse(). An index out of range gives a shared empty list.
const std::vector<ResName>& ResourceModule::names(size_t typeIndex)
{
    static const std::vector<ResName> none;
    if (typeIndex >= m_slots.size())
        return none;
    list(m_slots[typeIndex]);
    return m_slots[typeIndex].names;
}

std::optional<QByteArrayView> ResourceModule::data(const ResName& type, const ResName& name)
{
    for (size_t t = 0; t < m_types.size(); ++t) {
        if (!sameName(m_types[t].name, type))
            continue;
        TypeSlot& slot = m_slots[t];
        list(slot);
        for (const Located& l : slot.located) {
            if (sameName(l.name, name)) {
                // A resource of zero length is reported as absent.
                if (l.size == 0)
                    return std::nullopt;
                return QByteArrayView(m_bytes.constData() + l.offset, l.size);
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Works in two passes: the first gives every table, string and data block its offset relative to
// the section, the second writes them, so tables can point forward. For one id type with one id
// entry of 10 bytes, the directories start at 0, 24 and 48, the data entry at 72 and the bytes at
// 88; used is 104 and the file has 1024 bytes. On success error is left untouched.
QByteArray WriteResourceModule(const std::vector<ResType>& typesIn, qint64 padTo, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    // Named entries first in every directory, keeping the given order otherwise.
    auto namedFirst = [](auto& v, auto nameOf) {
        // The directory header stores separate counts of named and id entries, so the named ones
        // must come first for the counts to describe the order. The partition is stable, which
        // keeps the caller's order within each group.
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
            // Ids get a -1 placeholder so that entryStr keeps the same indexes as the entries.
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
        // The padded size must hold the headers and the aligned section: with 1024 bytes needed, a
        // padTo of 1000 fails as 24 bytes short, while 2048 gives a section of 1536.
        if (kHeaders + rawSize > padTo)
            return fail(QStringLiteral("resources take %1 bytes, %2 more than fit in a module of %3 bytes")
                            .arg(used)
                            .arg(kHeaders + rawSize - padTo)
                            .arg(padTo));
        if ((padTo - kHeaders) % kFileAlign != 0)
            return fail(QStringLiteral("module size %1 is not a multiple of the file alignment").arg(padTo));
        rawSize = padTo - kHeaders;
    }

    // Everything starts as zero, so header fields not written below are zero, and so are the gaps
    // between blocks and the padding.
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
    // Section size is rounded up to the section alignment here: 512 raw bytes give 0x1000 + 0x1000
    // = 0x2000.
    put32(out, opt + 56, quint32(kSectionRva + alignUp(rawSize, kSectionAlign))); // image size
    put32(out, opt + 60, quint32(kHeaders));
    put16(out, opt + 68, 2); // GUI subsystem
    put32(out, opt + 72, 0x100000);
    put32(out, opt + 76, 0x1000);
    put32(out, opt + 80, 0x100000);
    put32(out, opt + 84, 0x1000);
    put32(out, opt + 92, 16); // data directories
    put32(out, opt + 96 + 2 * 8, quint32(kSectionRva));
    // The directory size covers tables, strings and data but not the padding. The reader derives
    // its budgets from this value, so padding does not raise them.
    put32(out, opt + 96 + 2 * 8 + 4, quint32(used));
    const qint64 sec = opt + 0xE0;
    out.replace(sec, 5, ".rsrc", 5);
    put32(out, sec + 8, quint32(rawSize));  // virtual size
    put32(out, sec + 12, quint32(kSectionRva));
    put32(out, sec + 16, quint32(rawSize));
    put32(out, sec + 20, quint32(kHeaders));
    put32(out, sec + 36, 0x40000040); // initialised data, readable

    // Added to an offset within the section, this gives the position in the file. The offsets
    // stored in the tables stay without it.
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
            // The high bit is left clear, which marks the target as a data entry and ends the
            // descent.
            put32(out, S + langDir[t][i] + 20, quint32(dataEntry[t][i]));
            put32(out, S + dataEntry[t][i], quint32(kSectionRva + blob[t][i]));
            put32(out, S + dataEntry[t][i] + 4, quint32(entries[i].data.size()));
            // Replaces exactly as many bytes as it inserts, so the size of out and all later
            // offsets stay the same.
            out.replace(S + blob[t][i], entries[i].data.size(), entries[i].data);
        }
    }
    Q_UNUSED(dirTotal);
    return out;
}
