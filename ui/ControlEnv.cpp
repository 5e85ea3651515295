#include "ui/ControlEnv.h"

#include "data/CardCode.h"
#include "data/Helpers.h"
#include "data/clsPlayer.h"
#include "ui/Effects.h"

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

void Sound(const QString& name) { g_sounds << name.toLower(); }
QStringList& testing::SoundLog() { return g_sounds; }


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

PlayerView Player()
{
    PlayerView v;
    if (const auto& p = ::Player) {
        v.loaded = true;
        v.muteHighlight = p->Mute_Highlight_Opt;
        v.showMinimize = p->ShowMinimize_Opt;
        v.lightPulse = p->LightPulse_Opt;
        v.style = p->Interface_Opt;
    }
    return v;
}

int CodeNumber(const QString& code) { return CardNumber(code); }

double NewIdentity()
{
    static std::mt19937_64 engine(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> d(0.0, 1.0);
    const double a = d(engine);
    return a * d(engine);
}

void EnsureReleaseHook()
{
    static const bool added = [] {
        AddReleaseHook(&ReleaseDisplayGlobals);
        return true;
    }();
    (void)added;
}

} // namespace ctlenv
