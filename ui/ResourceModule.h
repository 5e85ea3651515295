#pragma once
// Reading and writing the resource directory of a Windows PE module, used as
// a plain container of pictures. The reader never trusts the file: every
// offset and size is checked against the bytes in 64-bit arithmetic, at most
// three directory levels are walked and a damaged module simply lists less.
// Its work and memory are bounded by the directory's size: a type's names are
// read only when asked for, a name string is read once per offset, and the
// entries and name characters read in all stay within what a well-formed
// directory of that size can hold. Resources are handed out as views of the
// module's one buffer, never copied, so resources that overlap cost nothing.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// A directory entry's name: an integer id or a text.
struct ResName {
    bool isId = true;
    quint16 id = 0;
    QString text;

    static ResName fromId(quint16 v) { return ResName{true, v, {}}; }
    static ResName fromText(const QString& t) { return ResName{false, 0, t}; }
    // Decimal id, or the text itself.
    QString display() const { return isId ? QString::number(id) : text; }
    bool operator==(const ResName& o) const { return isId == o.isId && (isId ? id == o.id : text == o.text); }
};

struct ResEntry {
    ResName name;
    QByteArray data;
};

struct ResType {
    ResName name;
    std::vector<ResEntry> entries;
};

class ResourceModule {
public:
    // Parses a module from memory; a module whose resource directory cannot
    // be found gives an empty listing (isOpen() false).
    bool openData(const QByteArray& bytes);
    bool openFile(const QString& path);
    bool isOpen() const { return m_open; }

    // The resource types in the directory's own order.
    struct TypeInfo {
        ResName name;
    };
    const std::vector<TypeInfo>& types() const { return m_types; }
    // The names of one type that carry data, in the directory's own order;
    // read on the first call for that type.
    const std::vector<ResName>& names(size_t typeIndex);

    // The bytes of the first language of a resource; nullopt when absent or
    // damaged. Text names compare without regard to case; the first type of
    // that name is searched. The view is valid while this module holds its
    // bytes (until the next open or its destruction).
    std::optional<QByteArrayView> data(const ResName& type, const ResName& name);

private:
    struct Located {
        ResName name;
        qint64 offset = 0; // file offset of the bytes
        qint64 size = 0;
    };
    struct Entry {
        ResName name;
        bool isDir = false;
        qint64 target = 0;
    };
    struct TypeSlot {
        bool isDir = false;
        qint64 target = 0;
        bool listed = false;
        std::vector<ResName> names;
        std::vector<Located> located;
    };
    void reset();
    bool parse();
    bool has(qint64 off, qint64 len) const;
    bool inDir(qint64 rel, qint64 n) const;
    quint16 u16(qint64 off) const;
    quint32 u32(qint64 off) const;
    bool readDir(qint64 rel, qint64 maxEntries, std::vector<Entry>& out);
    std::optional<QString> readName(qint64 rel);
    void list(TypeSlot& slot);

    QByteArray m_bytes;
    // The memory m_bytes lies in when it was read from a file.
    std::shared_ptr<char> m_store;
    bool m_open = false;
    std::vector<TypeInfo> m_types;
    std::vector<TypeSlot> m_slots;
    // The resource directory: file offset, length, and the section it lies in.
    qint64 m_base = 0, m_len = 0, m_secVa = 0, m_secRaw = 0, m_secLen = 0;
    std::set<qint64> m_visited;            // directories already read
    std::map<qint64, QString> m_nameCache; // name strings by offset
    qint64 m_entryBudget = 0;              // directory entries left to read
    qint64 m_charBudget = 0;               // name characters left to hand out
};

// Writes a resource-only PE module holding the given types. Within each
// directory named entries come first; the order given is kept otherwise, so
// callers that want a well-formed module pass names sorted and ids ascending
// (fixtures may pass other orders on purpose). When padTo > 0 the resource
// section is padded with zeros so that the file is exactly padTo bytes long;
// if the content does not fit, the result is empty and error says why.
QByteArray WriteResourceModule(const std::vector<ResType>& types, qint64 padTo = 0, QString* error = nullptr);
