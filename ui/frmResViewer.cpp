/*
 * Keeps one module and a tree of its types and names in a single shared state, and finds pictures
 * in it by number. A load opens the module first and then rebuilds the tree from it. getPic picks
 * one of the first two type nodes from the number's range, walks that node's names, and passes the
 * match to ResourceBytes for decoding.
 */
#include "ui/frmResViewer.h"

#include "ui/AppFiles.h"
#include "ui/PictureLimits.h"
#include "ui/ResourceModule.h"


namespace frmResViewer {
namespace {

struct State {
    ResourceModule module;
    std::vector<TypeNode> tree;
    bool loaded = false;
};

State& state()
{
    static State s;
    return s;
}

// The leading number of a text, as the classic Val reads it; 0 without one.
qint64 leadingNumber(const QString& text)
{
    // Text after the digits is ignored: " 12ab" gives 12 and "LOGO" gives 0. Digits stop being
    // added once v reaches 2^40, so a very long number cannot overflow and still lies far beyond
    // any qint16 id.
    int i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        neg = text[i++] == u'-';
    qint64 v = 0;
    bool any = false;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        any = true;
        if (v < (qint64(1) << 40))
            v = v * 10 + (text[i].unicode() - '0');
        ++i;
    }
    if (!any)
        return 0;
    return neg ? -v : v;
}

// The whole text must be an integer, so "12ab" fails here although leadingNumber reads 12 from it.
bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

ResName nameFromText(const QString& text)
{
    // "#123" is the notation of an integer id written as text.
    if (text.startsWith(u'#')) {
        // "#123" becomes id 123, while "#70000" and "#abc" do not fit an id and stay text names.
        bool ok = false;
        const uint v = text.mid(1).toUInt(&ok);
        if (ok && v <= 0xFFFF)
            return ResName::fromId(quint16(v));
    }
    return ResName::fromText(text);
}

// Adds one node per module type in the same order, because TreeView1_Expand uses the node's index
// to ask the module for names. The first two nodes are expanded here since getPic reads their
// children without expanding them.
void buildTree()
{
    State& s = state();
    s.tree.clear();
    for (const auto& t : s.module.types()) {
        TypeNode node;
        if (t.name.isId) {
            node.key = QStringLiteral("#") + QString::number(t.name.id);
            node.text = ResTypeName(t.name.id);
        } else {
            node.text = t.name.text;
        }
        s.tree.push_back(node);
    }
    // Nodes 2 and 3 are expanded at once.
    for (int i = 0; i < 2 && i < int(s.tree.size()); ++i)
        TreeView1_Expand(i);
}

} // namespace

void LoadData(const QByteArray& bytes)
{
    State& s = state();
    s.module.openData(bytes);
    // Set even when the module lists no types, so IsLoaded() does not promise a picture.
    s.loaded = true;
    buildTree();
}

void LoadFile(const QString& path)
{
    State& s = state();
    s.module.openFile(path);
    s.loaded = true;
    buildTree();
}

void Form_Load() { LoadFile(appfiles::DataFilePath()); }

void Unload()
{
    State& s = state();
    s.module.openData({});
    s.tree.clear();
    s.loaded = false;
}

bool IsLoaded() { return state().loaded; }

const std::vector<TypeNode>& types() { return state().tree; }

void TreeView1_Expand(int typeIndex)
{
    State& s = state();
    if (typeIndex < 0 || typeIndex >= int(s.tree.size()))
        return;
    TypeNode& node = s.tree[size_t(typeIndex)];
    if (node.expanded)
        return;
    // The flag keeps a second call from appending the same names again.
    node.expanded = true;
    for (const ResName& n : s.module.names(size_t(typeIndex)))
        node.children.push_back(n.display());
}

QString ResTypeName(int type)
{
    return type == 2 ? QStringLiteral("Bitmap resource") : QStringLiteral("User-defined custom resource");
}

bool IsPictureType(const QString& type)
{
    static const QStringList accepted{"JPG", "JPEG", "GIF", "PNG", "TIF", "TIFF", "WMF", "EMF"};
    return accepted.contains(type.toUpper());
}

QByteArrayView ResourceBytes(const QString& typeText, const QString& nameText)
{
    ResourceModule& m = state().module;
    const ResName name = nameFromText(nameText);
    bool ok = false;
    const uint typeId = typeText.toUInt(&ok);
    // A numeric type is tried as an id first and then as a name, so "2" can also find a type named
    // "2".
    if (ok && typeId <= 0xFFFF) {
        if (auto d = m.data(ResName::fromId(quint16(typeId)), name))
            return *d;
    }
    if (auto d = m.data(ResName::fromText(typeText), name))
        return *d;
    return {};
}

QImage getPic(qint16 resID)
{
    // Numbers up to 110 and 251 to 399 use the second node, 111 to 250 and 400 to 499 the first;
    // from 500 up there is no picture.
    const State& s = state();
    int typeIndex;
    if (resID <= 110)
        typeIndex = 1;
    else if (resID <= 250)
        typeIndex = 0;
    else if (resID <= 399)
        typeIndex = 1;
    else if (resID <= 499)
        typeIndex = 0;
    else
        return {};
    if (typeIndex >= int(s.tree.size()))
        return {};
    const TypeNode& node = s.tree[size_t(typeIndex)];
    // Walk in listed order; a larger number after the first child ends the search.
    for (int i = 0; i < node.children.size(); ++i) {
        const QString& child = node.children[i];
        const qint64 v = leadingNumber(child);
        if (v == resID) {
            // A purely numeric child is an integer id and needs the "#", or nameFromText would
            // look for a resource named "12" instead of id 12.
            const QString name = isNumeric(child) ? QStringLiteral("#") + child : child;
            const QString type = node.key.isEmpty() ? node.text : node.key.mid(1);
            // The accepted types all contain letters, so a node with an integer type ends here
            // without a picture.
            if (!IsPictureType(type))
                return {};
            return pictures::Decode(ResourceBytes(type, name));
        }
        // Looking for 103 among 101, 105, 110 stops at 105. The first child is exempt: with 200
        // listed before 50, a search for 50 still succeeds.
        if (i > 0 && v > resID)
            return {};
    }
    return {};
}

} // namespace frmResViewer
