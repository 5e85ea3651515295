/*
 * Deals both hands of a match into the shared Game record. YourDeck and LoadOpponentCards each
 * draw four slots with DrawFourSlots and copy the codes there into slots 1 to 4 of a new deck, so
 * the decks dealt from stay unchanged. YourDeck runs first, because an opponent named "Yourself"
 * gets a copy of the hand it left in Game->SideDeck. AI_SortDeck then orders the computer's hand.
 */
#include "cards/Hands.h"

#include "data/CardCode.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Random.h"

#include <memory>

std::array<int, 4> DrawFourSlots()
{
    bool taken[11] = {true}; // slot 0 is taken, so the first card always draws
    int r = 0;
    std::array<int, 4> picked {};
    for (int i = 0; i < 4; ++i) {
        // r still holds the slot picked last, which is taken, so each round draws at least once. A
        // value of 0.35 gives int(3.5) + 1 = slot 4.
        while (taken[r]) {
            r = static_cast<int>(10 * platform::Rnd()) + 1;
            if (r > 10)
                r = 10;
            if (r < 1)
                r = 1;
        }
        picked[i] = r;
        taken[r] = true;
    }
    return picked;
}

void YourDeck()
{
    if (!Game)
        return;
    // The hand is replaced before the deck is checked, so a game without a deck gets a fresh hand
    // and not the one of the last match.
    Game->SideDeck = std::make_shared<clsDeckArray>();
    if (!Game->DeckRef)
        return;
    const auto picked = DrawFourSlots();
    for (int i = 0; i < 4; ++i) {
        const QString code = Game->DeckRef->Value(picked[i]);
        const QString kind = CardKind(code);
        QString dealt = code;
        if (kind == QLatin1String("fl"))
            dealt = QStringLiteral("fp") + CardValueText(code);
        else if (kind == QLatin1String("s1"))
            dealt = QStringLiteral("s11");
        else if (kind == QLatin1String("s5"))
            dealt = QStringLiteral("s51");
        Game->SideDeck->setValue(i + 1, dealt);
    }
}

clsDeckArray OpponentDeck(const QString& oppName)
{
    static const struct {
        const char* name;
        const char* cards[10];
    } decks[] = {
        {"Teso Mirran", {"fp1", "fp1", "fp2", "fp2", "fp2", "fp3", "fp3", "fp3", "fp4", "fp4"}},
        {"Lucky Brannet", {"ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6"}},
        {"Ferrano", {"ps1", "ps2", "ps3", "ps4", "ps5", "ps6", "ms-1", "ms-2", "ms-3", "ms-4"}},
        {"Vel'ith", {"ps1", "ms-1", "ps2", "ms-2", "ps3", "ms-3", "ps4", "ms-4", "ps5", "ms-5"}},
        {"Thrumbo", {"ps1", "fp1", "ps2", "fp2", "ps3", "fp3", "ps4", "fp4", "ps5", "fp5"}},
        {"V5-D8", {"s11", "s51", "s51", "s51", "fp3", "fp3", "fp4", "fp4", "s299", "s499"}},
    };
    clsDeckArray deck;
    for (const auto& d : decks) {
        if (oppName == QLatin1String(d.name)) {
            for (int i = 0; i < 10; ++i)
                deck.setValue(i + 1, QString::fromLatin1(d.cards[i]));
            break;
        }
    }
    return deck;
}

namespace {

// Returns the player's own counter object, not its value; null without a player or for a name
// outside the list.
IntegerRef opponentCounter(const QString& name)
{
    if (!Player)
        return nullptr;
    if (name == QLatin1String("Teso Mirran"))
        return Player->Teso_Wins;
    if (name == QLatin1String("Lucky Brannet"))
        return Player->Brannet_Wins;
    if (name == QLatin1String("Ferrano"))
        return Player->Ferrano_Wins;
    if (name == QLatin1String("Vel'ith"))
        return Player->Velith_Wins;
    if (name == QLatin1String("Thrumbo"))
        return Player->Thrumbo_Wins;
    if (name == QLatin1String("V5-D8"))
        return Player->V5D8_Wins;
    return nullptr;
}

} // namespace

void LoadOpponentCards()
{
    if (!Game)
        return;
    const clsDeckArray deck = OpponentDeck(Game->OppName);
    if (Game->Mode == QLatin1String("Campaign")) {
        // An opponent without a counter leaves CampaignWinRef as it was.
        if (IntegerRef counter = opponentCounter(Game->OppName))
            Game->CampaignWinRef = counter;
    }
    Game->CompDeck = std::make_shared<clsDeckArray>();
    const auto picked = DrawFourSlots();
    for (int i = 0; i < 4; ++i)
        Game->CompDeck->setValue(i + 1, deck.Value(picked[i]));
    // "Yourself" has no fixed deck, so the four cards dealt above are blanks that this copy
    // replaces.
    if (Game->OppName == QLatin1String("Yourself") && Game->SideDeck) {
        Game->CompDeck->CopyArray(*Game->SideDeck);
        // The computer's searches read a minus card by the sign of its code.
        for (int i = 1; i <= 10; ++i) {
            const QString code = Game->CompDeck->Value(i);
            if (CardKind(code) == QLatin1String("ms") && CardNumber(code) > 0)
                Game->CompDeck->setValue(i, QStringLiteral("ms-") + QString::number(CardNumber(code)));
        }
    }
    AI_SortDeck(*Game->CompDeck);
}

void AI_SortDeck(clsDeckArray& DeckRef)
{
    // The sort reads the copy in slots 5 to 8 because it overwrites slots 1 to 4 as it goes. A
    // hand s11, ms-2, fp1, ps3 becomes ps3, ms-2, fp1, s11.
    for (int j = 1; j <= 4; ++j)
        DeckRef.setValue(j + 4, DeckRef.Value(j));
    int next = 1;
    for (QChar letter : {u'p', u'm', u'f', u's'}) {
        for (int j = 1; j <= 4; ++j) {
            const QString code = DeckRef.Value(j + 4);
            if (!code.isEmpty() && code.at(0) == letter)
                DeckRef.setValue(next++, code);
        }
    }
}
