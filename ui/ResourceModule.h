#pragma once
// Reading and writing the resource directory of a Windows PE module, used as
// a plain container of pictures. The reader never trusts the file: every
// offset and size is checked against the bytes in 64-bit arithmetic, at most
// three directory levels are walked and a damaged module simply lists less.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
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

    // Types and, per type, names in the directory's own order.
    struct TypeInfo {
        ResName name;
        std::vector<ResName> names;
    };
    const std::vector<TypeInfo>& types() const { return m_types; }

    // The bytes of the first language of a resource; nullopt when absent or
    // damaged. Text names compare without regard to case.
    std::optional<QByteArray> data(const ResName& type, const ResName& name) const;

private:
    struct Located {
        ResName type;
        ResName name;
        qint64 offset = 0; // file offset of the bytes
        qint64 size = 0;
    };
    bool parse();

    QByteArray m_bytes;
    bool m_open = false;
    std::vector<TypeInfo> m_types;
    std::vector<Located> m_located;
};

// Writes a resource-only PE module holding the given types. Within each
// directory named entries come first; the order given is kept otherwise, so
// callers that want a well-formed module pass names sorted and ids ascending
// (fixtures may pass other orders on purpose). When padTo > 0 the resource
// section is padded with zeros so that the file is exactly padTo bytes long;
// if the content does not fit, the result is empty and error says why.
QByteArray WriteResourceModule(const std::vector<ResType>& types, qint64 padTo = 0, QString* error = nullptr);
