#include "ui/ControlEnv.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace ctlenv {

QColor Colour(quint32 bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

quint32 ToBgr(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// Stand-ins until the media layer and the player record are in.
static QStringList g_sounds;
static PlayerView g_player;

void Sound(const QString& name) { g_sounds << name.toLower(); }
QStringList& testing::SoundLog() { return g_sounds; }
void testing::SetPlayer(const PlayerView& p) { g_player = p; }

QImage Picture(int) { return {}; }

QFont Face(const QString& face, double points, bool bold)
{
    QFont f(face == QLatin1String("BankGothic Md BT") || face == QLatin1String("BankGothic Lt BT")
                ? QStringLiteral("Lato")
                : face);
    f.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    if (bold)
        f.setWeight(QFont::Bold);
    else
        f.setWeight(face.contains(QLatin1String(" Lt ")) ? QFont::Light : QFont::Medium);
    return f;
}

PlayerView Player() { return g_player; }

int CodeNumber(const QString& code)
{
    const QString t = code.mid(2);
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        neg = t[i] == u'-';
        ++i;
    }
    long v = 0;
    for (; i < t.size() && t[i].isDigit(); ++i)
        v = std::min<long>(v * 10 + t[i].digitValue(), 32768);
    v = neg ? -v : v;
    return int(std::clamp<long>(v, -32768, 32767));
}

double NewIdentity()
{
    static std::mt19937_64 engine(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> d(0.0, 1.0);
    const double a = d(engine);
    return a * d(engine);
}

void EnsureReleaseHook() {}

} // namespace ctlenv
