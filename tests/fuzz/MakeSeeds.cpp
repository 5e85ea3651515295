// Writes the fuzzers' start inputs with the project's own writers:
//   ostravel-fuzz-seeds APP_DIR OUT_DIR
// APP_DIR is the program folder of this build (data file, sounds); OUT_DIR
// gets one folder per harness. Besides good inputs each folder gets a few
// damaged ones (cut short, a wrong tag, a wrong check), so the fuzzers start
// on both sides of every check.
#include "PlayerFuzz.h"

#include "platform/Random.h"
#include "ui/AppFiles.h"
#include "ui/ResourceModule.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <algorithm>

namespace {

QString g_out;
int g_count = 0;

void Put(const QString& harness, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(g_out + u'/' + harness);
    if (!fuzzkit::WriteFile(g_out + u'/' + harness + u'/' + name, bytes))
        qFatal("cannot write seed %s/%s", qPrintable(harness), qPrintable(name));
    ++g_count;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A profile far from the defaults: decks, counts, keys and texts set.
void FillRich(clsPlayer& p)
{
    p.Name = QStringLiteral("Kira Vey");
    p.Credits->Value = 123456;
    p.Wins->Value = 11;
    p.Losses->Value = 3;
    p.Arcade_Best = 4200;
    p.Credits_MP->Value = -5;
    p.Portrait = 33;
    p.LastIP = QStringLiteral("127.0.0.1");
    p.Interface_Opt = QStringLiteral("Q2");
    p.GameSpeed_Opt = 2;
    p.KeysEn = true;
    p.Keys->setValue(2, 3, 81);
    const char* const deck[] = {"ps1", "ms2", "fl3", "fp4", "s199", "ps6", "ms5", "fl1", "s299", "s599"};
    for (int s = 1; s <= 10; ++s) {
        p.Deck->setValue(s, QLatin1String(deck[s - 1]));
        p.Deck_MP->setValue(s, QLatin1String(deck[10 - s]));
        p.ArcadeDeck->setValue(s, QLatin1String(deck[(s + 3) % 10]));
    }
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 6; ++c) {
            p.Cards->setValue(r, c, qint16(r * c));
            p.Cards_MP->setValue(r, c, qint16(r + c));
        }
}

// The clear records of a profile as a file of version v would hold them.
QByteArray ClearRecords(const clsPlayer& p, const QByteArray& version, int v)
{
    QByteArray out;
    for (const kit::Entry& e : kit::records(p, version))
        if (e.from <= v)
            out += kit::frame(e.clear);
    return out;
}

void PlayerSeeds()
{
    const QString tmp = fuzzkit::Scratch() + QStringLiteral("/seed.vnt");
    for (size_t pi = 0; pi < fuzzkit::Pins().size(); ++pi) {
        for (bool rich : {false, true}) {
            clsPlayer p;
            p.PIN = fuzzkit::Pins()[pi];
            if (rich)
                FillRich(p);
            p.FileName = tmp;
            QFile::remove(tmp);
            if (p.WritePlayerFile())
                qFatal("the player-file writer failed");
            const QByteArray file = ReadFile(tmp);
            const QString base = QStringLiteral("%1-%2").arg(pi).arg(rich ? "rich" : "new");
            Put("playerfile", base + ".vnt", file);
            // The same record in clear, with the byte that picks its PIN.
            const QByteArray pinByte(1, char(pi));
            Put("playerfile_records", base + ".rec", pinByte + ClearRecords(p, "1.2.4", 124));
            if (rich) {
                // Older formats lack records; one newer than the program.
                for (auto [version, v] : {std::pair{"1.2.0", 120}, {"1.0.0", 100}, {"1.3.0", 130}}) {
                    Put("playerfile", base + "-" + version + ".vnt", kit::encode(kit::records(p, version), v));
                    Put("playerfile_records", base + "-" + version + ".rec",
                        pinByte + ClearRecords(p, version, v));
                }
                // Damaged: cut inside record 60, a record that is not text,
                // a check record of another PIN, nothing at all.
                bool ok = false;
                const auto recs = kit::split(file, &ok);
                qsizetype at = 0;
                for (int i = 0; i < 60 && i < int(recs.size()); ++i)
                    at += 4 + recs[size_t(i)].text.size();
                Put("playerfile", base + "-cut.vnt", file.left(at + 3));
                QByteArray tag = file;
                tag[0] = 9;
                Put("playerfile", base + "-tag.vnt", tag);
                QByteArray check = file;
                check[4 + recs[0].text.size() + 5] = char(check[4 + recs[0].text.size() + 5] ^ 0x11);
                Put("playerfile", base + "-check.vnt", check);
                Put("playerfile_records", base + "-cut.rec", pinByte + ClearRecords(p, "1.2.4", 124).left(300));
            }
        }
    }
    Put("playerfile", "empty.vnt", {});
}

QByteArray Encode(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

void PictureSeeds(const QString& app)
{
    const QByteArray data = ReadFile(app + u'/' + appfiles::DataFile);
    if (data.isEmpty())
        qFatal("no data file in %s", qPrintable(app));
    Put("resources", "vntdata.dat", data);

    // Small modules of a few of the data file's own pictures, the smallest
    // of each type, so that mutations reach the pictures quickly.
    ResourceModule m;
    m.openData(data);
    std::vector<ResType> small;
    for (size_t t = 0; t < m.types().size(); ++t) {
        std::vector<std::pair<qsizetype, ResEntry>> entries;
        for (const ResName& n : m.names(t))
            if (auto d = m.data(m.types()[t].name, n))
                entries.push_back({d->size(), ResEntry{n, d->toByteArray()}});
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        ResType type{m.types()[t].name, {}};
        for (size_t i = 0; i < entries.size() && i < 3; ++i) {
            type.entries.push_back(entries[i].second);
            Put("pictures", QStringLiteral("%1-%2").arg(type.name.display()).arg(entries[i].second.name.display()),
                entries[i].second.data);
        }
        std::sort(type.entries.begin(), type.entries.end(),
                  [](const ResEntry& a, const ResEntry& b) { return a.name.id < b.name.id; });
        small.push_back(type);
    }
    const QByteArray module = WriteResourceModule(small);
    Put("resources", "small.dat", module);
    Put("resources", "small-cut.dat", module.left(module.size() / 2));
    std::vector<ResType> mixed = small;
    mixed.push_back(ResType{ResName::fromId(10), {{ResName::fromText("NAMED"), "x"}}});
    Put("resources", "mixed.dat", WriteResourceModule(mixed));

    // Formats a player's own portrait may come in.
    QImage img(7, 9, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba(30 * x, 25 * y, 200, 255 - 10 * x));
    for (const char* f : {"BMP", "JPG", "PNG"}) {
        const QByteArray b = Encode(img, f);
        Put("pictures", QStringLiteral("own.%1").arg(QString::fromLatin1(f).toLower()), b);
        Put("pictures", QStringLiteral("own-cut.%1").arg(QString::fromLatin1(f).toLower()), b.left(b.size() / 2));
    }
}

void SoundSeeds(const QString& app)
{
    for (const QString& name : appfiles::SoundNames()) {
        const QByteArray wav = ReadFile(app + u'/' + appfiles::SoundsFolder + u'/' + name + QStringLiteral(".wav"));
        if (wav.isEmpty())
            qFatal("no sound %s in %s", qPrintable(name), qPrintable(app));
        Put("wave", name + QStringLiteral(".wav"), wav.left(4096));
    }
    // A whole file of one frame, and ones with an odd chunk and a bad format.
    auto le = [](quint32 v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b.append(char(v >> (8 * i)));
        return b;
    };
    const QByteArray fmt = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2);
    const QByteArray one = "RIFF" + le(4 + 24 + 10, 4) + "WAVE" + fmt + "data" + le(2, 4) + "\x01\x02";
    Put("wave", "one-frame.wav", one);
    const QByteArray odd = "RIFF" + le(0, 4) + "WAVE" + "LIST" + le(3, 4) + "abc\0" + fmt + "data" + le(2, 4) + "zz";
    Put("wave", "odd-chunk.wav", odd);
    QByteArray adpcm = one;
    adpcm[20] = 2;
    Put("wave", "not-pcm.wav", adpcm);
}

void TextSeeds()
{
    int i = 0;
    for (const char* t : {"ps3", "ms-3", "s199", "fl2", "fp6", "fm1", "no10", "00", "0", "un", "pi3", "s599", "ms+2",
                          "ann", "../x", "a?b", ".hidden", "Kira Vey", "1234", "12a", "0", "x\x87y", "\xe9t\xe9"})
        Put("text", QString::number(i++), QByteArray(t));
    Put("text", "keys", QByteArray("\x41\x00\x60\x00\x70\x00\x20\x00", 8));
}

// Protocol transcripts: a greeting, a peer's turns, hostile lines, a line cut
// in the middle of its tag, an oversized line.
void NetSeeds()
{
    auto lines = [](std::initializer_list<const char*> ls) {
        QByteArray b;
        for (const char* l : ls)
            b += QByteArray(l) + char(0x87);
        return b;
    };
    Put("netlines", "greeting", lines({"[Vers]1.2.4", "[Name]Kira Vey", "[Chat][Kira Vey: 10 credits, 1 wins, 0 losses, 0 disconnects]",
                                       "[Port]12", "[File]kira.vnt"}));
    Put("netlines", "turns", lines({"[WhoS]False", "[Play]", "[Card]no5", "[Hand]2s299", "[Turn]", "[TAck]",
                                    "[Card]no10", "[Stnd]", "[Turn]", "[Turn]", "[Play]"}));
    Put("netlines", "hostile", lines({"[Card]no7", "[Card]no11", "[Hand]5ps1", "[Hand]1zz", "[Turn]", "[Forf]",
                                      "[Forf]", "[Wage]99999999999", "[Acpt]", "[Back]", "[File]../../x", "[File]*",
                                      "[Mode]1", "[Quit]", "", "[XXXX]"}));
    Put("netlines", "split-tag", QByteArray("[Ca") + QByteArray("rd]no3") + char(0x87) + "[Chat]\x01\x1b");
    Put("netlines", "long", QByteArray(9000, 'A') + char(0x87) + lines({"[Chat]after"}));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ostravel-fuzz-seeds APP_DIR OUT_DIR\n");
        return 2;
    }
    fuzzkit::Init();
    const QString app = QString::fromLocal8Bit(argv[1]);
    g_out = QString::fromLocal8Bit(argv[2]);
    QDir(g_out).removeRecursively();
    platform::Randomize(1); // the same start inputs on every build
    PlayerSeeds();
    PictureSeeds(app);
    SoundSeeds(app);
    TextSeeds();
    NetSeeds();
    std::printf("%d start inputs in %s\n", g_count, qPrintable(g_out));
    return 0;
}
