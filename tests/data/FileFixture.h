#pragma once
// What the player-file tests share: profiles that make a swapped or missing
// record show, a field-by-field comparison, and the fixture of a private
// folder, a seeded random source and scripted answers.
#include "data/PlayerFileFaults.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <QStringList>
#include <QTemporaryDir>

namespace kit {

// A profile whose every field differs from its default and from its
// neighbours, so a swapped or missing record shows.
inline void fillDistinct(clsPlayer& p)
{
    p.PIN = "1234";
    p.Name = "Kira Vey";
    p.Credits->Value = 123456;
    p.Wins->Value = 11;
    p.Losses->Value = 12;
    p.Arcade_Best = 987654;
    p.Credits_MP->Value = 2345;
    p.Wins_MP->Value = 13;
    p.Losses_MP->Value = 14;
    p.Disconnects = 15;
    p.Portrait = 33;
    p.LastIP = "10.1.2.3";
    p.LastPort = 6123;
    p.Brannet_Wins->Value = 21;
    p.Ferrano_Wins->Value = 22;
    p.Velith_Wins->Value = 23;
    p.Thrumbo_Wins->Value = 24;
    p.Teso_Wins->Value = 25;
    p.V5D8_Wins->Value = 26;
    p.TurnMode_Opt = 1;
    p.AutoTurn_Opt = true;
    p.AutoDialogs_Opt = false;
    p.LightPulse_Opt = false;
    p.ShowPortrait_Opt = true;
    p.Interface_Opt = "Q2";
    p.ShowMinimize_Opt = false;
    p.GameSpeed_Opt = 2;
    p.ArcadeOpp_Opt = 1;
    p.ArcadeAI_Opt = 1;
    p.KeysEn = true;
    p.Mute_Highlight_Opt = true;
    p.Mute_Buttons_Opt = false;
    p.Mute_Cards_Opt = true;
    p.Mute_Events_Opt = false;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 6; ++j) {
            if ((i == 1 && j <= 2) || (i > 1 && j <= 4)) // the cells a file holds
                p.Keys->setValue(i, j, qint16(100 + 10 * i + j));
            p.Cards->setValue(i, j, qint16(i * 6 + j));
            p.Cards_MP->setValue(i, j, qint16(40 + i * 6 + j));
        }
    p.Keys->setValue(1, 2, -1);
    const QStringList deck = {"ps1", "ms2", "fl3", "fp4", "s199", "s299", "s399", "s499", "s599", "ps6"};
    const QStringList mp = {"ms6", "ms5", "fl1", "fl2", "ps2", "ps3", "s599", "s199", "fp6", "ms1"};
    const QStringList arc = {"fl5", "fl6", "s399", "s499", "ps4", "ps5", "ms3", "ms4", "fp1", "s199"};
    for (int s = 1; s <= 10; ++s) {
        p.Deck->setValue(s, deck[s - 1]);
        p.Deck_MP->setValue(s, mp[s - 1]);
        p.ArcadeDeck->setValue(s, arc[s - 1]);
    }
}

inline void setAllBooleans(clsPlayer& p, bool v)
{
    p.AutoTurn_Opt = p.AutoDialogs_Opt = p.LightPulse_Opt = p.ShowPortrait_Opt = v;
    p.ShowMinimize_Opt = p.KeysEn = v;
    p.Mute_Highlight_Opt = p.Mute_Buttons_Opt = p.Mute_Cards_Opt = p.Mute_Events_Opt = v;
}

// Compares every saved field of two records.
inline bool sameProfile(const clsPlayer& a, const clsPlayer& b, QString* diff)
{
    auto chk = [&](bool same, const char* name) {
        if (!same && diff->isEmpty())
            *diff = QString::fromLatin1(name);
    };
    diff->clear();
    chk(a.Name == b.Name, "Name");
    chk(a.Version == b.Version, "Version");
    chk(a.Credits->Value == b.Credits->Value, "Credits");
    chk(a.Wins->Value == b.Wins->Value, "Wins");
    chk(a.Losses->Value == b.Losses->Value, "Losses");
    chk(a.Arcade_Best == b.Arcade_Best, "Arcade_Best");
    chk(a.Credits_MP->Value == b.Credits_MP->Value, "Credits_MP");
    chk(a.Wins_MP->Value == b.Wins_MP->Value, "Wins_MP");
    chk(a.Losses_MP->Value == b.Losses_MP->Value, "Losses_MP");
    chk(a.Disconnects == b.Disconnects, "Disconnects");
    chk(a.Portrait == b.Portrait, "Portrait");
    chk(a.LastIP == b.LastIP, "LastIP");
    chk(a.LastPort == b.LastPort, "LastPort");
    chk(a.Brannet_Wins->Value == b.Brannet_Wins->Value, "Brannet_Wins");
    chk(a.Ferrano_Wins->Value == b.Ferrano_Wins->Value, "Ferrano_Wins");
    chk(a.Velith_Wins->Value == b.Velith_Wins->Value, "Velith_Wins");
    chk(a.Thrumbo_Wins->Value == b.Thrumbo_Wins->Value, "Thrumbo_Wins");
    chk(a.Teso_Wins->Value == b.Teso_Wins->Value, "Teso_Wins");
    chk(a.V5D8_Wins->Value == b.V5D8_Wins->Value, "V5D8_Wins");
    chk(a.TurnMode_Opt == b.TurnMode_Opt, "TurnMode_Opt");
    chk(a.AutoTurn_Opt == b.AutoTurn_Opt, "AutoTurn_Opt");
    chk(a.AutoDialogs_Opt == b.AutoDialogs_Opt, "AutoDialogs_Opt");
    chk(a.LightPulse_Opt == b.LightPulse_Opt, "LightPulse_Opt");
    chk(a.ShowPortrait_Opt == b.ShowPortrait_Opt, "ShowPortrait_Opt");
    chk(a.Interface_Opt == b.Interface_Opt, "Interface_Opt");
    chk(a.ShowMinimize_Opt == b.ShowMinimize_Opt, "ShowMinimize_Opt");
    chk(a.GameSpeed_Opt == b.GameSpeed_Opt, "GameSpeed_Opt");
    chk(a.ArcadeOpp_Opt == b.ArcadeOpp_Opt, "ArcadeOpp_Opt");
    chk(a.ArcadeAI_Opt == b.ArcadeAI_Opt, "ArcadeAI_Opt");
    chk(a.KeysEn == b.KeysEn, "KeysEn");
    chk(*a.Keys == *b.Keys, "Keys");
    chk(a.Mute_Highlight_Opt == b.Mute_Highlight_Opt, "Mute_Highlight_Opt");
    chk(a.Mute_Buttons_Opt == b.Mute_Buttons_Opt, "Mute_Buttons_Opt");
    chk(a.Mute_Cards_Opt == b.Mute_Cards_Opt, "Mute_Cards_Opt");
    chk(a.Mute_Events_Opt == b.Mute_Events_Opt, "Mute_Events_Opt");
    chk(*a.Deck == *b.Deck, "Deck");
    chk(*a.Cards == *b.Cards, "Cards");
    chk(*a.Deck_MP == *b.Deck_MP, "Deck_MP");
    chk(*a.Cards_MP == *b.Cards_MP, "Cards_MP");
    chk(*a.ArcadeDeck == *b.ArcadeDeck, "ArcadeDeck");
    return diff->isEmpty();
}

inline QString saveErrorText()
{
    return QStringLiteral("Error saving player file! Keep playing and if this error occurs again try deleting  "
                          "the player file before the next save is triggered.");
}

// All 11,111 PINs of up to four digits, the empty one first.
inline QStringList allPins()
{
    QStringList pins{QString()};
    for (int len = 1; len <= 4; ++len) {
        int count = 1;
        for (int i = 0; i < len; ++i)
            count *= 10;
        for (int v = 0; v < count; ++v)
            pins << QString::number(v).rightJustified(len, '0');
    }
    return pins;
}

// Derive the test class from it after QObject: a private folder and a seeded
// random source for the whole run, scripted answers for each test.
struct FileFixture {
    QTemporaryDir m_dir;
    platform::SeededRandom m_random {20261218};

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Loads path into a fresh record with the given PIN.
    static bool loadFresh(clsPlayer& p, const QString& file, const QString& pin)
    {
        p.PIN = pin;
        return p.LoadPlayerFile(file);
    }

    // For initTestCase(): false when the folder could not be made.
    bool startRun()
    {
        if (!m_dir.isValid())
            return false;
        platform::SetRandomSource(&m_random);
        return true;
    }
    // For init(): every box answered OK, an empty log, no write fault.
    static void startTest()
    {
        platform::Dialogs::answerAll(platform::Answer::OK);
        platform::Dialogs::clearLog();
        playerfile::SetWriteFaultHook(nullptr);
    }
    // For cleanupTestCase().
    static void endRun()
    {
        platform::SetRandomSource(nullptr);
        platform::Dialogs::setResponder(nullptr);
    }
};

} // namespace kit
