#pragma once
// The picture library: opens the data file once and hands out its pictures
// by number. It is a hidden list of resource types and names, never shown.
//
// getPic returns a QImage: it can be made without a window system (tests,
// the asset tool) and QPixmap::fromImage turns it into a label's pixmap. A
// null QImage means "no picture". Every call decodes afresh, so two calls
// give independent pictures.
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace frmResViewer {

// One type node of the tree: the key ("#" and the id for an integer type,
// empty for a named type), its text, and its names once expanded.
struct TypeNode {
    QString key;
    QString text;
    QStringList children; // decimal ids or names, in the module's order
    bool expanded = false;
};

// Builds the tree from the data file in the program folder.
void Form_Load();
// Builds the tree from any module file (tests, the asset tool).
void LoadFile(const QString& path);
// Builds the tree from module bytes held in memory.
void LoadData(const QByteArray& bytes);
// Drops the tree and the module: every lookup gives no picture.
void Unload();
bool IsLoaded();

// The picture with this id, or a null image.
QImage getPic(qint16 resID);

// The tree as built: node 2 is types()[0], node 3 types()[1].
const std::vector<TypeNode>& types();
// Fills a type node (the first expansion lists its names, later ones nothing).
void TreeView1_Expand(int typeIndex);

// The bytes of a resource found the way getPic finds it, for listings: a
// view of the loaded module, valid until the next load or unload.
QByteArrayView ResourceBytes(const QString& typeText, const QString& nameText);

// "Bitmap resource" for type 2, "User-defined custom resource" otherwise.
QString ResTypeName(int type);
// True for the picture type names the library accepts (any case).
bool IsPictureType(const QString& type);

} // namespace frmResViewer
