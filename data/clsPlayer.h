#pragma once
// The profile of one person who plays, read and written whole as a player
// file. The current profile is the global Player (below).
#include "data/CardContainers.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class clsPlayer {
public:
    clsPlayer(); // a new profile with every default (see the .cpp)
    // Deep copy: the copy owns containers of its own.
    clsPlayer(const clsPlayer& other);
    clsPlayer& operator=(const clsPlayer& other) = delete;

    bool WRITING = false; // a write of the player file is running
    QString FileName;     // "<name>.vnt" in the current folder
    QString PIN;          // 0 to 4 digits; empty = no PIN
    QString Version;      // format version; "1.2.4" once written
    QString Name;
    LongRef Credits;       // campaign credits
    IntegerRef Wins;       // campaign
    IntegerRef Losses;     // campaign
    qint32 Arcade_Best = 0;
    LongRef Credits_MP;
    IntegerRef Wins_MP;
    IntegerRef Losses_MP;
    qint16 Disconnects = 0;
    qint16 Portrait = 7;
    QString LastIP;
    qint32 LastPort = 6000;
    IntegerRef Brannet_Wins;
    IntegerRef Ferrano_Wins;
    IntegerRef Velith_Wins;
    IntegerRef Thrumbo_Wins;
    IntegerRef Teso_Wins;
    IntegerRef V5D8_Wins;
    quint8 TurnMode_Opt = 2; // 0 random once per match, 1 player starts, 2 random then alternating
    bool AutoTurn_Opt = false;
    bool AutoDialogs_Opt = false;
    bool LightPulse_Opt = true;
    bool ShowPortrait_Opt = true;
    QString Interface_Opt; // "Q1" or "Q2"
    bool ShowMinimize_Opt = true;
    quint8 GameSpeed_Opt = 1; // 0 slow, 1 normal, 2 fast
    quint8 ArcadeOpp_Opt = 0; // 0 Teso Mirran, 1 V5-D8
    quint8 ArcadeAI_Opt = 0;  // 0 clsAI_Normal, 1 clsAI_Q2
    bool KeysEn = false;
    CardArrayRef Keys; // virtual-key codes, -1 = none
    bool Mute_Highlight_Opt = false;
    bool Mute_Buttons_Opt = false;
    bool Mute_Cards_Opt = false;
    bool Mute_Events_Opt = false;
    DeckArrayRef Deck;       // campaign side deck
    CardArrayRef Cards;      // campaign collection (outside the deck)
    DeckArrayRef Deck_MP;    // network side deck
    CardArrayRef Cards_MP;   // network collection
    DeckArrayRef ArcadeDeck; // side deck last used in arcade play

    // Loads the record from a player file. Returns true when the load FAILED.
    // The record changes only when the load succeeds; an older file is
    // rewritten in the current format.
    bool LoadPlayerFile(const QString& filePath);
    void ResetArcade();
    // Network profile; Cards_MP is replaced by a new empty object.
    void ResetMP();
    // Campaign profile; Cards is left as it is.
    void ResetSP();
    // Writes the whole record to FileName (atomically, mode 0600). Returns
    // true when the write FAILED; the error box has then been shown.
    bool WritePlayerFile();

    // Date and time of the last write, as stored in the file.
    const QString& lastSaved() const { return LastSaved; }

    static constexpr const char* CurrentVersion = "1.2.4";

private:
    void copyValuesFrom(const clsPlayer& other);
    void sanitizeAfterLoad();
    QString LastSaved;
    friend struct PlayerFileIO;
};

// The current player; empty while the start screen shows, set from the main
// menu on. Screens use Player->Field directly.
extern std::shared_ptr<clsPlayer> Player;
