#pragma once
// Shared set-up of the game table tests: the program folder's pictures,
// fonts and a silent sound device, a fresh player and game record, fast
// pauses, and small helpers that drive the real form.
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "FixedDecks.h"
#include "match/ctlBust.h"
#include "match/Strategies.h"
#include "match/frmGame.h"
#include "platform/Dialogs.h"
#include "platform/Pause.h"
#include "platform/Random.h"
#include "platform/Screens.h"
#include "platform/SoundDevice.h"
#include "ui/AppFiles.h"
#include "ui/Helpers.h"
#include "ui/PictureBox.h"
#include "ui/SkinLabel.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"
#include "ui/ctlTitlebar.h"
#include "ui/frmResViewer.h"

#include <QDir>
#include <functional>
#include <QTemporaryDir>
#include <QTest>

namespace tablefix {

inline platform::NullSoundDevice* g_sound = nullptr;

// Once per test program: the generated data file, fonts and sounds.
inline void InitMedia()
{
    const QString app = qEnvironmentVariable("OSTRAVEL_APP_DIR");
    if (!app.isEmpty())
        appfiles::SetAppPath(app);
    frmResViewer::Form_Load();
    LoadCardPictures();
    AddFont(appfiles::FaceLight, appfiles::FontPath(appfiles::FontLight));
    AddFont(appfiles::FaceMedium, appfiles::FontPath(appfiles::FontMedium));
    auto dev = std::make_unique<platform::NullSoundDevice>();
    g_sound = dev.get();
    InitSound(std::move(dev));
}

// The names of the sounds played since the last clear.
inline QStringList PlayedSounds()
{
    QStringList names;
    if (!g_sound)
        return names;
    for (int b : g_sound->played)
        if (b >= 0 && b < int(g_sound->loaded.size()))
            names << QFileInfo(g_sound->loaded[b]).completeBaseName();
    return names;
}
inline void ClearSounds()
{
    if (g_sound)
        g_sound->played.clear();
}

// A new player (style, strategy, keys) and an arcade game record with a
// wager of 10 and fixed hands.
inline void NewRecords(const QTemporaryDir& dir, const QString& style, int ai, bool keys = false)
{
    Player = std::make_shared<clsPlayer>();
    Player->Name = QStringLiteral("Tester");
    Player->FileName = dir.filePath(QStringLiteral("tester.vnt"));
    Player->Interface_Opt = style;
    Player->ArcadeAI_Opt = quint8(ai);
    Player->KeysEn = keys;
    Player->TurnMode_Opt = 1; // the player begins every set
    match::InstallStrategyFactory();
    Game = std::make_shared<clsGame>();
    Game->Wager = 10;
    Game->CreditsRef->Value = 90;
    tablefix::SetFixedDecks(*Game);
}

// Counts the bookings the table asks for.
class CountingTable : public frmGame {
public:
    int wins = 0, losses = 0;
    std::vector<int> pauses; // every timed pause asked for, in ms
    bool pause(int ms) override
    {
        pauses.push_back(ms);
        return frmGame::pause(ms);
    }
    void bookResult(bool won) override
    {
        (won ? wins : losses)++;
        frmGame::bookResult(won);
    }
    // Runs as the result banner has just come up, before the event loop
    // runs again: whatever the banner started cannot have run yet.
    std::function<void()> onBanner;
    void showBanner() override
    {
        frmGame::showBanner();
        if (onBanner)
            onBanner();
    }
};

inline CountingTable* OpenTable()
{
    auto* t = new CountingTable;
    platform::Screens::adopt(QStringLiteral("frmGame"), t);
    t->show();
    t->activate();
    return t;
}

inline bool PlayerMayAct(frmGame* t) { return t->cmdTurn[t->zI]->Enabled(); }
inline bool BannerUp(frmGame* t) { return t->ctlBust[t->zI]->isVisible() && t->ctlBust[t->zI]->BustButton->Enabled(); }

inline void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

} // namespace tablefix
