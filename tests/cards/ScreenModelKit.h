#pragma once
// A card screen model with a recording view: sounds, questions answered
// from a queue, player-file writes, screens opened; and records of a player
// and a game of each type.
#include "cards/CardScreenModel.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Random.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace modelkit {

struct RecordingView : CardScreenView {
    QStringList sounds, questions, opened;
    std::deque<bool> answers; // then Yes
    int refreshes = 0, saves = 0, reloads = 0;
    bool showing = true;
    std::function<void()> duringBox;   // runs while a question is open
    std::function<void()> duringWrite; // runs while the file is written
    void refresh() override { ++refreshes; }
    void sound(const QString& n) override { sounds << n; }
    bool askYesNo(const QString& text, const QString& title, bool) override
    {
        questions << title + QStringLiteral(" | ") + text;
        if (duringBox)
            duringBox();
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    bool savePlayer() override
    {
        ++saves;
        if (duringWrite)
            duringWrite();
        return false;
    }
    bool stillShowing() override { return showing; }
    void openScreen(const QString& name) override { opened << name; }
    void reloadLater() override { ++reloads; }
};

inline void SetDeck(clsDeckArray& d, const QStringList& codes)
{
    for (int i = 0; i < 10; ++i)
        d.setValue(i + 1, i < codes.size() ? codes[i] : QStringLiteral("0"));
}

// A player whose file is never written (the view counts writes) and a game
// record of the given type with its references on the player's holders.
inline void NewGame(const QString& mode, qint32 credits)
{
    Player = std::make_shared<clsPlayer>();
    Player->Name = QStringLiteral("Tester");
    Game = std::make_shared<clsGame>();
    Game->Mode = mode;
    if (mode == u"Campaign" || mode == u"Deck Config") {
        Player->Credits->Value = credits;
        Game->CreditsRef = Player->Credits;
        Game->DeckRef = Player->Deck;
        Game->CardsRef = Player->Cards;
        Game->MinWager = 0;
        Game->MaxWager = 2000000000;
    } else if (mode == u"Network" || mode == u"Network_Arcade") {
        Player->Credits_MP->Value = credits;
        Game->CreditsRef = mode == u"Network" ? Player->Credits_MP : std::make_shared<clsLong>(credits);
        Game->DeckRef = Player->Deck_MP;
        Game->CardsRef = mode == u"Network" ? Player->Cards_MP : std::make_shared<clsCardArray>();
        Game->MaxWager = credits;
    } else {
        Game->CreditsRef->Value = credits;
    }
}

// Load and activation, as the form runs them.
inline void Open(CardScreenModel& m)
{
    m.load();
    m.activate();
}

// A new game record of the given type (with deck in its deck, when given)
// and a model on it with a recording view, not yet opened; taken apart as
//     auto&& [v, m] = Visit(mode, credits, deck);
struct Visit {
    RecordingView v;
    CardScreenModel m {&v};
    Visit(const QString& mode, qint32 credits, const QStringList& deck = {})
    {
        NewGame(mode, credits);
        if (!deck.isEmpty())
            SetDeck(*Game->DeckRef, deck);
    }
};

// Five pairs of plus cards: a deck of ten.
inline const QStringList kFive = {"ps1", "ps1", "ps2", "ps2", "ps3", "ps3", "ps4", "ps4", "ps5", "ps5"};

inline int deckCopies(const clsDeckArray& d, int r, int c)
{
    int n = 0;
    for (int k = 1; k <= 10; ++k) {
        int dr, dc;
        if (CardScreenModel::CardToIndex(d.Value(k), dr, dc) && dr == r && dc == c)
            ++n;
    }
    return n;
}

// Copies of a cell in the collection and in the deck together.
inline int held(int r, int c) { return Game->CardsRef->Value(r, c) + deckCopies(*Game->DeckRef, r, c); }

// Between tests: no network seam, no scripted random source, no records.
inline void Clear()
{
    CardScreenModel::SetNet(nullptr);
    platform::SetRandomSource(nullptr);
    Game.reset();
    Player.reset();
}

} // namespace modelkit
