// ostravel-assets: draws the pictures, writes the data file, synthesises the
// sounds and draws a contact sheet; or lists any data file.
//
//   ostravel-assets --out DIR [--sheet FILE]   write DIR/vntdata.dat, DIR/sounds/*.wav
//   ostravel-assets --list FILE                list types, ids, sizes, pixel sizes
//   ostravel-assets --dump DIR                 every picture as PNG, for review
#include "Art.h"
#include "Encode.h"
#include "Sheet.h"
#include "Synth.h"

#include "ui/AppFiles.h"
#include "ui/ResourceModule.h"
#include "ui/frmResViewer.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>
#include <QTextStream>

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        err() << "ostravel-assets: cannot write " << path << ": " << f.errorString() << Qt::endl;
        return false;
    }
    return true;
}

int list(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        err() << "ostravel-assets: cannot open " << path << Qt::endl;
        return 1;
    }
    const QByteArray bytes = f.readAll();
    frmResViewer::LoadData(bytes);
    out() << "file " << path << " " << bytes.size() << " bytes" << Qt::endl;
    const auto& types = frmResViewer::types();
    if (types.empty()) {
        out() << "no resource directory" << Qt::endl;
        return 1;
    }
    for (size_t t = 0; t < types.size(); ++t) {
        frmResViewer::TreeView1_Expand(int(t));
        const auto& node = types[t];
        const QString typeText = node.key.isEmpty() ? node.text : node.key.mid(1);
        out() << "type " << (node.key.isEmpty() ? node.text : node.key) << " (" << node.children.size()
              << " entries)" << Qt::endl;
        for (const QString& name : node.children) {
            bool numeric = false;
            name.toInt(&numeric);
            // Read in place: a module whose resources overlap costs no copies.
            const QByteArrayView view = frmResViewer::ResourceBytes(typeText, numeric ? "#" + name : name);
            QByteArray data = QByteArray::fromRawData(view.data(), view.size());
            QBuffer buf(&data);
            buf.open(QIODevice::ReadOnly);
            QImageReader reader(&buf);
            const QSize size = reader.size();
            out() << "  " << typeText << " " << name << " " << data.size() << " bytes ";
            if (size.isValid())
                out() << size.width() << "x" << size.height() << " " << reader.format();
            else
                out() << "not a picture";
            out() << Qt::endl;
        }
    }
    return 0;
}

int generate(const QString& outDir, const QString& sheetPath)
{
    const std::vector<Picture> pictures = DrawAllPictures();
    QString error;
    const QByteArray module = BuildDataFile(pictures, &error);
    if (module.isEmpty()) {
        err() << "ostravel-assets: the pictures do not fit the data file: " << error << Qt::endl;
        return 1;
    }
    if (module.size() != appfiles::DataFileSize) {
        err() << "ostravel-assets: data file is " << module.size() << " bytes" << Qt::endl;
        return 1;
    }
    QDir().mkpath(outDir + "/" + appfiles::SoundsFolder);
    if (!writeFile(outDir + "/" + appfiles::DataFile, module))
        return 1;
    for (const SoundFile& s : SynthesiseSounds())
        if (!writeFile(outDir + "/" + appfiles::SoundsFolder + "/" + s.name + ".wav", s.wav))
            return 1;
    if (!sheetPath.isEmpty()) {
        // The sheet shows what the program itself reads back from the file.
        frmResViewer::LoadData(module);
        const QImage sheet = DrawContactSheet(pictures);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        sheet.save(&buf, "PNG");
        QDir().mkpath(QFileInfo(sheetPath).absolutePath());
        if (!writeFile(sheetPath, png))
            return 1;
    }
    return 0;
}

// Writes every picture as PNG, small ones enlarged, for a close look.
int dump(const QString& dir)
{
    QDir().mkpath(dir);
    for (const Picture& p : DrawAllPictures()) {
        QImage img = p.image;
        if (img.width() < 120)
            img = img.scaled(img.size() * 4, Qt::KeepAspectRatio, Qt::FastTransformation);
        img.save(QStringLiteral("%1/%2.png").arg(dir).arg(p.id));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The tool never shows a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto value = [&](const QString& opt) {
        const int i = args.indexOf(opt);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    if (args.contains("--list"))
        return list(value("--list"));
    if (args.contains("--dump"))
        return dump(value("--dump"));
    if (args.contains("--out"))
        return generate(value("--out"), value("--sheet"));
    err() << "usage: ostravel-assets --out DIR [--sheet FILE] | --list FILE" << Qt::endl;
    return 2;
}
