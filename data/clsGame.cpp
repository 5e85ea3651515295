/*
 * Builds the record of an arcade game from the current Player, with fixed values where there is
 * none. The portrait lookup and the strategy factory are callbacks shared by all records; the
 * constructor calls both, so they have to be installed before a record is made for that record to
 * use them. Inside it, OppFileName must be set before LoadPortraits reads it.
 */
#include "data/clsGame.h"

#include "data/clsPlayer.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<clsGame> Game;

namespace {
clsGame::PortraitLookup& portraitLookup()
{
    // Built on first use, so a setter may run before other globals are initialised.
    static clsGame::PortraitLookup lookup;
    return lookup;
}

clsGame::StrategyFactory& strategyFactory()
{
    static clsGame::StrategyFactory factory;
    return factory;
}
} // namespace

void clsGame::SetPortraitLookup(PortraitLookup lookup)
{
    portraitLookup() = std::move(lookup);
}

void clsGame::SetStrategyFactory(StrategyFactory factory)
{
    strategyFactory() = std::move(factory);
}

clsGame::clsGame()
{
    InitArcadeCards();
    Mode = QStringLiteral("Arcade");
    const qint32 best = Player ? Player->Arcade_Best : 0;
    // A quarter of the highscore, to the nearest whole number, halves to even.
    const double quarter = std::nearbyint(static_cast<double>(best) / 4.0);
    // A best of 1002 gives 250.5, which rounds to 250; a best of 200 gives 50, so the floor of 100
    // applies.
    CreditsRef = std::make_shared<clsLong>(static_cast<qint32>(std::max(100.0, quarter)));
    WinsRef = std::make_shared<clsInteger>();
    LossesRef = std::make_shared<clsInteger>();
    CampaignWinRef.reset();
    MinWager = 0;
    MaxWager = 2000000000;
    Wager = -1;
    OppFileName = QStringLiteral("0");
    if (const auto& make = strategyFactory())
        AI = make(Player ? Player->ArcadeAI_Opt : 0);
    qint16 yours = Player ? Player->Portrait : 7;
    if (Player && Player->ArcadeOpp_Opt == 1) {
        OppName = QStringLiteral("V5-D8");
        qint16 opp = 45;
        LoadPortraits(yours, opp);
    } else {
        OppName = QStringLiteral("Teso Mirran");
        qint16 opp = 5;
        LoadPortraits(yours, opp);
    }
}

void clsGame::InitArcadeCards()
{
    if (!m_arcadePool)
        m_arcadePool = std::make_shared<clsCardArray>();
    m_arcadePool->Fill(10);
    // The player's own holder: a change made through DeckRef shows in the profile.
    m_arcadeDeck = Player ? Player->ArcadeDeck : std::make_shared<clsDeckArray>();
    DeckRef = m_arcadeDeck;
    CardsRef = m_arcadePool;
}

void clsGame::LoadPortraits(qint16& /*imgYourPic*/, qint16& imgOppPic)
{
    const auto& lookup = portraitLookup();
    if (!lookup) {
        YourPic = QImage();
        OppPic = QImage();
        return;
    }
    YourPic = lookup(-1, QString());
    OppPic = lookup(imgOppPic, OppFileName);
}
