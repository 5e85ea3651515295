/*
 * Passes the controls' requests on to the program's helpers and copies the player's options into a
 * plain PlayerView. The view is a snapshot, so a control has to ask again to see a changed option.
 */
#include "ui/ControlEnv.h"

#include "data/CardCode.h"
#include "data/Helpers.h"
#include "data/clsPlayer.h"
#include "ui/Effects.h"
#include "ui/Helpers.h"
#include "ui/Sound.h"
#include "ui/frmResViewer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace ctlenv {

QColor Colour(quint32 bbggrr)
{
    // 0x102030 gives red 0x30, green 0x20 and blue 0x10.
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

quint32 ToBgr(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

void Sound(const QString& name) { PlaySound(name); }

QImage Picture(int id) { return frmResViewer::getPic(qint16(id)); }

QFont Face(const QString& face, double points, bool bold) { return MakeFont(face, points, bold); }

PlayerView Player()
{
    PlayerView v;
    // The leading :: is needed, since plain Player means the function here. With no player the
    // defaults of PlayerView stay.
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
    // The static's initialiser runs once, so many controls can call this and the hook is still
    // added a single time.
    static const bool added = [] {
        AddReleaseHook(&ReleaseDisplayGlobals);
        return true;
    }();
    (void)added;
}

} // namespace ctlenv
