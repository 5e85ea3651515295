#include "data/clsGame.h"

#include "data/clsPlayer.h"
#include "match/clsAI_Normal.h"
#include "match/clsAI_Q2.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<clsGame> Game;

namespace {
clsGame::PortraitLookup& portraitLookup()
{
    static clsGame::PortraitLookup lookup;
    return lookup;
}
} // namespace

void clsGame::SetPortraitLookup(PortraitLookup lookup)
{
    portraitLookup() = std::move(lookup);
}

clsGame::clsGame()
{
    InitArcadeCards();
    Mode = QStringLiteral("Arcade");
    const qint32 best = Player ? Player->Arcade_Best : 0;
    // A quarter of the highscore, to the nearest whole number, halves to even.
    const double quarter = std::nearbyint(static_cast<double>(best) / 4.0);
    CreditsRef = std::make_shared<clsLong>(static_cast<qint32>(std::max(100.0, quarter)));
    WinsRef = std::make_shared<clsInteger>();
    LossesRef = std::make_shared<clsInteger>();
    CampaignWinRef.reset();
    MinWager = 0;
    MaxWager = 2000000000;
    Wager = -1;
    OppFileName = QStringLiteral("0");
    // Only 1 chooses the second strategy: a record always has one to call.
    if (Player && Player->ArcadeAI_Opt == 1)
        AI = std::make_shared<clsAI_Q2>();
    else
        AI = std::make_shared<clsAI_Normal>();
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
