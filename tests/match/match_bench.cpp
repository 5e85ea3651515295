// match_bench --matches N --seed S [--check]
// Plays N matches computer against computer (both strategies on both sides,
// in turn) from a seed and prints the win shares and the matches per second.
// With --check every invariant is tested after each step and the run fails
// at the first violation.
#include "match/MatchModel.h"
#include "match/PlayerSeat.h"
#include "match/clsAI_Normal.h"
#include "match/clsAI_Q2.h"
#include "platform/Random.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace match;

namespace {

// The processor time of this process: one core's work, whatever else the
// machine is doing.
double cpuSeconds()
{
    // Adding the nanoseconds scaled by 1e-9 keeps the fraction of a second, without which a short
    // run would measure as zero.
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

bool g_check = false;
long long g_violations = 0;

// Each call is counted but only the first ten are printed, so a broken rule can't flood stderr.
// The step-limit and stall calls in main are made without --check too, and a count above zero
// becomes exit code 1.
void fail(const char* what, long long match)
{
    ++g_violations;
    if (g_violations <= 10)
        std::fprintf(stderr, "violation in match %lld: %s\n", match, what);
}

// The computer's fixed decks, as the card screen builds them.
const char* const kDecks[6][10] = {
    {"fp1", "fp1", "fp2", "fp2", "fp2", "fp3", "fp3", "fp3", "fp4", "fp4"},
    {"ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6"},
    {"ps1", "ps2", "ps3", "ps4", "ps5", "ps6", "ms-1", "ms-2", "ms-3", "ms-4"},
    {"ps1", "ms-1", "ps2", "ms-2", "ps3", "ms-3", "ps4", "ms-4", "ps5", "ms-5"},
    {"ps1", "fp1", "ps2", "fp2", "ps3", "fp3", "ps4", "fp4", "ps5", "fp5"},
    {"s11", "s51", "s51", "s51", "fp3", "fp3", "fp4", "fp4", "s299", "s499"},
};
Card g_deckCards[6][10];

// Four distinct slots of a ten-card deck, sorted plus, minus, flip, special.
std::array<Card, 5> deal(int deck)
{
    // Only taken[0] starts as true, so with r at 0 the while loop below is sure to draw for the
    // first card. Afterwards r still holds the slot just taken, which forces a new draw for the
    // next card in the same way.
    bool taken[11] = {true};
    int r = 0;
    std::array<Card, 5> dealt {};
    for (int i = 1; i <= 4; ++i) {
        while (taken[r])
            r = static_cast<int>(10 * platform::Rnd()) + 1;
        dealt[i] = g_deckCards[deck][r - 1];
        taken[r] = true;
    }
    // Slot 0 stays an empty card and the four cards go to slots 1 to 4. The passes by letter keep
    // the deal order within one letter: ms-1, ps2, s51, fp3 becomes ps2, ms-1, fp3, s51. Each code
    // in kDecks starts with one of the four letters, so next ends at 5 and no card is lost.
    std::array<Card, 5> hand = dealt;
    int next = 1;
    for (char letter : {'p', 'm', 'f', 's'})
        for (int j = 1; j <= 4; ++j)
            if (dealt[j].firstLetter() == letter)
                hand[next++] = dealt[j];
    return hand;
}

// Counts the computer's turn endings through the table it is given.
class CountingTable final : public AITable {
public:
    AITable* inner = nullptr;
    int endings = 0;
    std::uint8_t AI_CardCount() override { return inner->AI_CardCount(); }
    std::uint8_t AI_FindCard(std::int16_t t) override { return inner->AI_FindCard(t); }
    std::uint8_t AI_FindFirstCard(std::int16_t a, std::int16_t b, int step, std::int16_t& found) override
    {
        return inner->AI_FindFirstCard(a, b, step, found);
    }
    int AI_FindCardType(QStringView c) override { return inner->AI_FindCardType(c); }
    int AI_FindCardType(Kind k) override { return inner->AI_FindCardType(k); }
    std::int16_t AI_TestInvert(std::uint8_t a, std::uint8_t b) override { return inner->AI_TestInvert(a, b); }
    void AI_PlayCard(std::uint8_t p) override { inner->AI_PlayCard(p); }
    void AI_EndTurn() override { ++endings; inner->AI_EndTurn(); }
    void AI_Stand() override { ++endings; inner->AI_Stand(); }
    int oppRowCount() override { return inner->oppRowCount(); }
    int oppTotalNow() override { return inner->oppTotalNow(); }
    Card compCard(int s) override { return inner->compCard(s); }
    void setCompCard(int s, const Card& c) override { inner->setCompCard(s, c); }
};

// Puts the counter between a strategy and its table, so that both kinds of ending add to one
// number. When both sides play the same strategy the two wrappers share one inner object, so its
// table has to be set again before each turn.
class CheckedStrategy final : public clsAIStrategy {
public:
    clsAIStrategy* inner = nullptr;
    CountingTable counter;
    long long* match = nullptr;
    void AI(qint16 t, qint16 o, quint8 u, quint8 w, bool& us, bool& os) override
    {
        counter.inner = m_table;
        counter.endings = 0;
        inner->setTable(&counter);
        inner->AI(t, o, u, w, us, os);
        if (counter.endings != 1)
            fail("a computer turn did not end in exactly one stand or end of turn", *match);
    }
};

// Stands in for the screen: the model's requests are only noted in flags, and the loop in main
// acts on them. No real timer runs, so a match goes as fast as the processor allows.
class BenchView final : public MatchView {
public:
    MatchModel* model = nullptr;
    long long match = 0;
    bool armed = false;
    bool banner = false;
    int bookings = 0;
    bool won = false;
    void armTimer(bool on) override { armed = on; }
    void showBanner() override { banner = true; }
    void hideBanner() override { banner = false; }
    void bookResult(bool w) override
    {
        ++bookings;
        won = w;
    }
    void cardLaid(bool opp, int n) override
    {
        // Without --check the view returns here, so the measured speed doesn't include the tests.
        if (!g_check)
            return;
        if (n > MatchModel::MaxRow || model->rowCount(opp) > MatchModel::MaxRow)
            fail("a row holds more than nine cards", match);
        for (int v = 1; v <= 10; ++v)
            if (model->drawCount(v) > 4)
                fail("a value was drawn more than four times in a set", match);
        checkTotal(opp);
    }
    // Changing cards that already lie in the row can make the kept total wrong just as a new card
    // can, so the same comparison is made here.
    void rowRewritten(bool opp) override
    {
        if (g_check)
            checkTotal(opp);
    }
    // The total is kept as cards come: it must stay the sum of the row.
    void checkTotal(bool opp)
    {
        if (model->total(opp) != model->GetTableTotal(opp))
            fail("a row's total is not the sum of its cards", match);
    }
};

} // namespace

int main(int argc, char** argv)
{
    long long matches = 100000;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but stands last on the line matches none of the branches
        // and ends in the usage message with exit code 2.
        if (!std::strcmp(argv[i], "--matches") && i + 1 < argc)
            matches = std::atoll(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--check"))
            g_check = true;
        else {
            std::fprintf(stderr, "usage: match_bench --matches N --seed S [--check]\n");
            return 2;
        }
    }
    // The codes are turned into cards once, before the clock starts, so that deal() only copies
    // them.
    for (int d = 0; d < 6; ++d)
        for (int s = 0; s < 10; ++s)
            g_deckCards[d][s] = Card::fromCode(QString::fromLatin1(kDecks[d][s]));

    platform::SeededRandom rng(seed);
    platform::SetRandomSource(&rng);

    clsAI_Normal normal;
    clsAI_Q2 q2;
    clsAIStrategy* strategies[2] = {&normal, &q2};
    const char* names[2] = {"standard", "second"};
    long long played[2][2] = {}, wonBy[2][2] = {}, sets = 0;

    MatchModel model;
    BenchView view;
    view.model = &model;
    model.setView(&view);
    PlayerSeat seat(model);
    CheckedStrategy checkedOpp, checkedYou;
    checkedOpp.match = checkedYou.match = &view.match;

    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    for (long long m = 0; m < matches; ++m) {
        view.match = m;
        // The two low bits of m give the pairing: matches 0 to 3 are (0,0), (1,0), (0,1) and (1,1)
        // as (you, opp). The first hand's deck changes every 4 matches and the second's every 24,
        // so the whole pattern of pairings, turn modes and decks repeats after 144 matches.
        const int you = static_cast<int>(m & 1);
        const int opp = static_cast<int>((m >> 1) & 1);
        MatchSettings s;
        s.turnMode = static_cast<std::uint8_t>(m % 3);
        model.setSettings(s);
        model.newMatch();
        model.setHands(deal(static_cast<int>((m / 4) % 6)), deal(static_cast<int>((m / 24) % 6)));
        clsAIStrategy* oppAI = strategies[opp];
        clsAIStrategy* youAI = strategies[you];
        if (g_check) {
            checkedOpp.inner = oppAI;
            checkedYou.inner = youAI;
            oppAI = &checkedOpp;
            youAI = &checkedYou;
        }
        model.setStrategy(oppAI);
        // The flags must be cleared before ChooseStarter and Reset, because the requests made
        // during those calls are what the loop below starts from.
        view.bookings = 0;
        view.armed = false;
        view.banner = false;
        model.ChooseStarter();
        model.Reset();
        long long steps = 0;
        for (;;) {
            if (++steps > 100000) {
                fail("the match does not end", m);
                break;
            }
            // The flag is cleared before the step, since sequencerStep may arm the timer again;
            // clearing it afterwards would lose that request and the match would stall. The banner
            // is looked at last, so a pending step or a player's move goes first.
            if (view.armed) {
                view.armed = false;
                model.sequencerStep();
            } else if (model.playerMayAct()) {
                seat.takeTurn(*youAI);
                if (g_check && model.playerMayAct())
                    fail("the player's turn did not end", m);
            } else if (view.banner) {
                ++sets;
                // A banner closes a set. The match ends here once the marks decide it, otherwise
                // Reset starts the next set.
                if (model.decided())
                    break;
                model.Reset();
            } else {
                fail("the match stalled", m);
                break;
            }
            if (g_check && (model.rowCount(false) > 9 || model.rowCount(true) > 9))
                fail("a row holds more than nine cards", m);
        }
        if (g_check) {
            // The winner must have exactly 3 marks and the loser 2 at most, so 3 to 2 passes while
            // 3 to 3 or 4 to 1 is reported.
            const int top = std::max(model.marks(false), model.marks(true));
            if (top != 3 || std::min(model.marks(false), model.marks(true)) > 2)
                fail("the match did not end at exactly three marks", m);
            if (view.bookings != 1)
                fail("the match was not booked exactly once", m);
            if (view.won != (model.marks(false) == 3))
                fail("the booking does not match the marks", m);
        }
        ++played[you][opp];
        if (view.won)
            ++wonBy[you][opp];
    }
    const double secs = cpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // rng is a local of main, so the random source is taken back before it goes out of scope.
    platform::SetRandomSource(nullptr);

    for (int y = 0; y < 2; ++y)
        for (int o = 0; o < 2; ++o)
            if (played[y][o])
                std::printf("player %s vs computer %s: player wins %.1f%% of %lld\n", names[y], names[o],
                            100.0 * wonBy[y][o] / played[y][o], played[y][o]);
    std::printf("%.2f sets per match\n", matches ? double(sets) / matches : 0.0);
    if (g_check)
        std::printf("invariant violations: %lld\n", g_violations);
    std::printf("wall time %.3f s (the figure below is processor time on one core)\n", wall);
    std::printf("%lld matches in %.3f s: %.0f matches/s\n", matches, secs, secs > 0 ? matches / secs : 0.0);
    return g_violations ? 1 : 0;
}
