#pragma once
// The game record: one chosen mode and its matches. The holders it refers to
// (credits, counters, deck, collection) are those of the mode in use, so the
// card screen and the booking act on the right ones; the screens re-point
// them as the mode requires.
#include "data/AIStrategy.h"
#include "data/CardContainers.h"

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class clsGame {
public:
    // A new record for the current Player: arcade pool and deck, arcade
    // credits (the larger of 100 and a quarter of the arcade highscore, halves
    // to even), new counters, wager -1 within 0..2,000,000,000, the strategy
    // of ArcadeAI_Opt (from the installed factory) and the arcade
    // opponent of ArcadeOpp_Opt ("Teso Mirran", portrait 5; "V5-D8", 45).
    clsGame();

    QString Mode = QStringLiteral("Arcade");
    QString OppName;
    QImage YourPic;
    QImage OppPic;
    QString OppFileName = QStringLiteral("0");
    std::shared_ptr<clsAIStrategy> AI;
    qint32 Wager = -1; // -1: no wager placed, or already settled
    qint16 MinWager = 0;
    qint32 MaxWager = 2000000000;
    LongRef CreditsRef;
    IntegerRef WinsRef;
    IntegerRef LossesRef;
    IntegerRef CampaignWinRef; // empty but in a campaign match
    DeckArrayRef SideDeck;     // the player's hand, slots 1..4
    DeckArrayRef CompDeck;     // the computer's hand, slots 1..4 ("00" once played)
    DeckArrayRef DeckRef;      // the side deck in use
    CardArrayRef CardsRef;     // the collection in use

    // The arcade pool (ten of every card, made on first use) into CardsRef;
    // the player's ArcadeDeck itself (not a copy) into DeckRef.
    void InitArcadeCards();
    // YourPic: the current player's portrait; OppPic: portrait imgOppPic
    // under the name OppFileName. imgYourPic is not used.
    void LoadPortraits(qint16& imgYourPic, qint16& imgOppPic);

    // The portrait lookup (index, name -> picture; index -1 with an empty
    // name is the current player). Set once by the program; without one
    // every portrait is an empty picture.
    using PortraitLookup = std::function<QImage(int index, const QString& name)>;
    static void SetPortraitLookup(PortraitLookup lookup);

    // Makes the strategy of an ArcadeAI_Opt value. The strategies live above
    // this folder; the program installs the factory at start. Without one a
    // new record has no strategy.
    using StrategyFactory = std::function<std::shared_ptr<clsAIStrategy>(quint8 arcadeAI)>;
    static void SetStrategyFactory(StrategyFactory factory);

private:
    DeckArrayRef m_arcadeDeck;
    CardArrayRef m_arcadePool;
};

// The current game record; made by the main menu for each mode, dropped when
// the menu shows again.
extern std::shared_ptr<clsGame> Game;
