/*
 * Fills a player profile with its defaults, resets parts of it and copies it. Counters, decks and
 * collections sit in shared holders that other code, such as the game record, may hold as well;
 * resets and copies therefore write into the existing holders, with Cards_MP in ResetMP as the
 * exception. The constructor makes the holders first and then runs the three resets, which write
 * through them.
 */
#include "data/clsPlayer.h"

std::shared_ptr<clsPlayer> Player;

clsPlayer::clsPlayer()
    : Credits(std::make_shared<clsLong>()),
      Wins(std::make_shared<clsInteger>()),
      Losses(std::make_shared<clsInteger>()),
      Credits_MP(std::make_shared<clsLong>()),
      Wins_MP(std::make_shared<clsInteger>()),
      Losses_MP(std::make_shared<clsInteger>()),
      Brannet_Wins(std::make_shared<clsInteger>()),
      Ferrano_Wins(std::make_shared<clsInteger>()),
      Velith_Wins(std::make_shared<clsInteger>()),
      Thrumbo_Wins(std::make_shared<clsInteger>()),
      Teso_Wins(std::make_shared<clsInteger>()),
      V5D8_Wins(std::make_shared<clsInteger>()),
      Keys(std::make_shared<clsCardArray>()),
      Deck(std::make_shared<clsDeckArray>()),
      Cards(std::make_shared<clsCardArray>()),
      Deck_MP(std::make_shared<clsDeckArray>()),
      Cards_MP(std::make_shared<clsCardArray>()),
      ArcadeDeck(std::make_shared<clsDeckArray>())
{
    Version = QString::fromLatin1(CurrentVersion);
    Arcade_Best = 0;
    // The resets dereference the holders made in the initializer list, so those must exist by now.
    // Arcade_Best is set separately because ResetArcade restores just the deck.
    ResetArcade();
    ResetSP();
    ResetMP();
    Portrait = 7;
    LastIP = QStringLiteral("127.0.0.1");
    LastPort = 6000;
    TurnMode_Opt = 2;
    AutoTurn_Opt = false;
    AutoDialogs_Opt = false;
    LightPulse_Opt = true;
    ShowPortrait_Opt = true;
    Interface_Opt = QStringLiteral("Q1");
    Mute_Highlight_Opt = Mute_Buttons_Opt = Mute_Cards_Opt = Mute_Events_Opt = false;
    ShowMinimize_Opt = true;
    GameSpeed_Opt = 1;
    ArcadeOpp_Opt = 0;
    ArcadeAI_Opt = 0;
    KeysEn = false;
    // end turn, stand; play hand card 1-4; flip 1-4; switch 1/2 on 1-4
    Keys->setValue(1, 1, 32);
    Keys->setValue(1, 2, 9);
    const qint16 play[4] = {49, 50, 51, 52};
    const qint16 flip[4] = {81, 87, 69, 82};
    const qint16 swap[4] = {65, 83, 68, 70};
    // The row is the action and the column the hand slot: for j = 2 the codes 50, 87 and 83 go to
    // rows 2, 3 and 4.
    for (int j = 1; j <= 4; ++j) {
        Keys->setValue(2, j, play[j - 1]);
        Keys->setValue(3, j, flip[j - 1]);
        Keys->setValue(4, j, swap[j - 1]);
    }
}

// Runs the default constructor first because copyValuesFrom writes through holders that must
// already exist on this side.
clsPlayer::clsPlayer(const clsPlayer& other) : clsPlayer()
{
    copyValuesFrom(other);
    // copyValuesFrom leaves WRITING out: a copy taken while its source is being written has no
    // write of its own running.
    WRITING = false;
}

void clsPlayer::copyValuesFrom(const clsPlayer& o)
{
    // Values go into this record's own holders, so references that others
    // took to them keep following the record.
    FileName = o.FileName;
    PIN = o.PIN;
    Version = o.Version;
    Name = o.Name;
    Credits->Value = o.Credits->Value;
    Wins->Value = o.Wins->Value;
    Losses->Value = o.Losses->Value;
    Arcade_Best = o.Arcade_Best;
    Credits_MP->Value = o.Credits_MP->Value;
    Wins_MP->Value = o.Wins_MP->Value;
    Losses_MP->Value = o.Losses_MP->Value;
    Disconnects = o.Disconnects;
    Portrait = o.Portrait;
    LastIP = o.LastIP;
    LastPort = o.LastPort;
    Brannet_Wins->Value = o.Brannet_Wins->Value;
    Ferrano_Wins->Value = o.Ferrano_Wins->Value;
    Velith_Wins->Value = o.Velith_Wins->Value;
    Thrumbo_Wins->Value = o.Thrumbo_Wins->Value;
    Teso_Wins->Value = o.Teso_Wins->Value;
    V5D8_Wins->Value = o.V5D8_Wins->Value;
    TurnMode_Opt = o.TurnMode_Opt;
    AutoTurn_Opt = o.AutoTurn_Opt;
    AutoDialogs_Opt = o.AutoDialogs_Opt;
    LightPulse_Opt = o.LightPulse_Opt;
    ShowPortrait_Opt = o.ShowPortrait_Opt;
    Interface_Opt = o.Interface_Opt;
    ShowMinimize_Opt = o.ShowMinimize_Opt;
    GameSpeed_Opt = o.GameSpeed_Opt;
    ArcadeOpp_Opt = o.ArcadeOpp_Opt;
    ArcadeAI_Opt = o.ArcadeAI_Opt;
    KeysEn = o.KeysEn;
    // Fills this record's own array; assigning the pointer instead would make two profiles share
    // one key table.
    Keys->CopyArray(*o.Keys);
    Mute_Highlight_Opt = o.Mute_Highlight_Opt;
    Mute_Buttons_Opt = o.Mute_Buttons_Opt;
    Mute_Cards_Opt = o.Mute_Cards_Opt;
    Mute_Events_Opt = o.Mute_Events_Opt;
    Deck->CopyArray(*o.Deck);
    Cards->CopyArray(*o.Cards);
    Deck_MP->CopyArray(*o.Deck_MP);
    Cards_MP->CopyArray(*o.Cards_MP);
    ArcadeDeck->CopyArray(*o.ArcadeDeck);
    LastSaved = o.LastSaved;
}

void clsPlayer::ResetArcade()
{
    static const char* const codes[10] = {"s199", "s199", "s599", "s599", "fl3", "fl3", "fl4", "fl4", "fp5", "s299"};
    // Slots count from 1 and the table from 0: codes[0] goes to slot 1, codes[9] to slot 10.
    for (int i = 0; i < 10; ++i)
        ArcadeDeck->setValue(i + 1, QString::fromLatin1(codes[i]));
}

void clsPlayer::ResetMP()
{
    Credits_MP->Value = 100;
    Wins_MP->Value = 0;
    Losses_MP->Value = 0;
    Disconnects = 0;
    Deck_MP->DefaultDeckMP();
    // References taken earlier to Cards_MP stay on the old collection and no longer follow the
    // profile, so whoever holds one must take it again after this reset.
    Cards_MP = std::make_shared<clsCardArray>();
}

void clsPlayer::ResetSP()
{
    Credits->Value = 100;
    Deck->DefaultDeckSP();
    Wins->Value = 0;
    Losses->Value = 0;
    Brannet_Wins->Value = 0;
    Ferrano_Wins->Value = 0;
    Velith_Wins->Value = 0;
    Thrumbo_Wins->Value = 0;
    Teso_Wins->Value = 0;
    V5D8_Wins->Value = 0;
}
