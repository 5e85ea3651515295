/*
 * Checks the card codes, the collection grid, the card and deck containers, and the defaults,
 * resets and copies of a player. Codes are first split into kind, number and signed value, then
 * mapped to a grid cell and back, and finally sorted into loosely valid ones and those fit for a
 * side deck. The container tests establish 1-based indexes and copying by value, which the player
 * tests then rely on when they compare whole decks and collections. Each test builds its own
 * objects, so they share no state and can run in any order.
 */
#include "data/CardCode.h"
#include "data/CardContainers.h"
#include "data/clsPlayer.h"

#include <QtTest>

// A function ending in _data fills the table for the test of the same name, which then runs once
// per row.
class TestCards : public QObject {
    Q_OBJECT
private slots:
    // The kind is the first two characters and the value text is the rest. The number is read from
    // that text, and the value is the number with the sign that the kind calls for.
    void codeParts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("valueText");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("value");
        QTest::newRow("ps3") << "ps3" << "ps" << "3" << 3 << 3;
        QTest::newRow("ms3") << "ms3" << "ms" << "3" << 3 << -3;
        // The minus of the kind is not applied to a number that is already negative: ms3 and ms-3
        // both give -3.
        QTest::newRow("ms-3") << "ms-3" << "ms" << "-3" << -3 << -3;
        QTest::newRow("mi3") << "mi3" << "mi" << "3" << 3 << 3;
        // The sign does not follow from the first letter: pi4 gives -4 while mi3 gives 3, and fi2
        // gives -2 while fj2 gives 2.
        QTest::newRow("pi4") << "pi4" << "pi" << "4" << 4 << -4;
        QTest::newRow("fi2") << "fi2" << "fi" << "2" << 2 << -2;
        QTest::newRow("fj2") << "fj2" << "fj" << "2" << 2 << 2;
        QTest::newRow("fm-3") << "fm-3" << "fm" << "-3" << -3 << -3;
        QTest::newRow("fm3") << "fm3" << "fm" << "3" << 3 << -3;
        QTest::newRow("fp5") << "fp5" << "fp" << "5" << 5 << 5;
        QTest::newRow("no-5") << "no-5" << "no" << "-5" << -5 << -5;
        QTest::newRow("no10") << "no10" << "no" << "10" << 10 << 10;
        // The second character belongs to the kind even when it is a digit, so s299 is kind s2
        // with number 99, not number 299.
        QTest::newRow("s299") << "s299" << "s2" << "99" << 99 << 99;
        QTest::newRow("s300") << "s300" << "s3" << "00" << 0 << 0;
        QTest::newRow("s400") << "s400" << "s4" << "00" << 0 << 0;
        QTest::newRow("s1-1") << "s1-1" << "s1" << "-1" << -1 << -1;
        QTest::newRow("s2-3") << "s2-3" << "s2" << "-3" << -3 << -3;
        QTest::newRow("s27") << "s27" << "s2" << "7" << 7 << 7;
        QTest::newRow("un") << "un" << "un" << "" << 0 << 0;
        QTest::newRow("empty") << "" << "" << "" << 0 << 0;
        // Reading stops at the first character that is no digit and keeps what came before, while
        // the value text still holds all of it.
        QTest::newRow("stops at letter") << "ps3x4" << "ps" << "3x4" << 3 << 3;
        QTest::newRow("unknown kind") << "zz7" << "zz" << "7" << 7 << 7;
        QTest::newRow("16-bit high") << "no99999" << "no" << "99999" << 32767 << 32767;
        // The number stops at the 16-bit limit. The value must stay -32768 as well, since its
        // positive counterpart 32768 does not fit into 16 bits.
        QTest::newRow("16-bit low") << "ms-99999" << "ms" << "-99999" << -32768 << -32768;
        // These 21 digits exceed even a 64-bit integer, so the text must end at the upper limit
        // and not count as unreadable and give 0.
        QTest::newRow("long digits") << "no123456789012345678901" << "no" << "123456789012345678901" << 32767
                                     << 32767;
    }
    void codeParts()
    {
        QFETCH(QString, code);
        QFETCH(QString, kind);
        QFETCH(QString, valueText);
        QFETCH(int, number);
        QFETCH(int, value);
        QCOMPARE(CardKind(code), kind);
        QCOMPARE(CardValueText(code), valueText);
        QCOMPARE(int(CardNumber(code)), number);
        QCOMPARE(CardValue(code), value);
    }

    // Row 1 holds the ps codes, row 2 ms, row 3 fl and fp, and row 4 the s codes ending in 99. The
    // column is the number, or in row 4 the digit after the s: s299 is cell (4, 2).
    void collectionCell_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("row"); // 0 = no cell
        QTest::addColumn<int>("col");
        QTest::newRow("ps1") << "ps1" << 1 << 1;
        QTest::newRow("ms6") << "ms6" << 2 << 6;
        // The sign is dropped for the column, so ms-3 shares cell (2, 3) with ms3.
        QTest::newRow("ms-3 of the computer") << "ms-3" << 2 << 3;
        QTest::newRow("fl2") << "fl2" << 3 << 2;
        QTest::newRow("fp5") << "fp5" << 3 << 5;
        QTest::newRow("s199") << "s199" << 4 << 1;
        QTest::newRow("s299") << "s299" << 4 << 2;
        QTest::newRow("s499") << "s499" << 4 << 4;
        QTest::newRow("s599") << "s599" << 4 << 5;
        QTest::newRow("fm3") << "fm3" << 0 << 0;
        QTest::newRow("pi3") << "pi3" << 0 << 0;
        QTest::newRow("no4") << "no4" << 0 << 0;
        // Row 4 ends at column 5, so the cell (4, 6) of the grid belongs to no card.
        QTest::newRow("s699") << "s699" << 0 << 0;
        QTest::newRow("0") << "0" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
        // Columns run from 1 to 6, and a number just outside that range has no cell.
        QTest::newRow("ps0") << "ps0" << 0 << 0;
        QTest::newRow("ps7") << "ps7" << 0 << 0;
    }
    void collectionCell()
    {
        QFETCH(QString, code);
        QFETCH(int, row);
        QFETCH(int, col);
        // -7 is no possible row or column, so an output that was left alone can be told from one
        // that was set.
        int r = -7, c = -7;
        QCOMPARE(CollectionCell(code, r, c), row != 0);
        if (row != 0) {
            QCOMPARE(r, row);
            QCOMPARE(c, col);
        } else {
            // Without a cell the function returns false and leaves the caller's row as it was.
            QCOMPARE(r, -7);
        }
    }
    void collectionCodes()
    {
        QCOMPARE(CollectionCode(1, 4), QStringLiteral("ps4"));
        QCOMPARE(CollectionCode(2, 1), QStringLiteral("ms1"));
        QCOMPARE(CollectionCode(3, 6), QStringLiteral("fl6"));
        QCOMPARE(CollectionCode(4, 3), QStringLiteral("s399"));
        // A row or column outside the grid gives an empty string, which in turn has no cell.
        QCOMPARE(CollectionCode(5, 1), QString());
        QCOMPARE(CollectionCode(1, 0), QString());
        // every cell but (4, 6) maps back onto itself
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 6; ++c) {
                int rr = 0, cc = 0;
                // For (4, 6) the round trip must fail, so the expected result is false for that
                // single cell.
                QCOMPARE(CollectionCell(CollectionCode(r, c), rr, cc), !(r == 4 && c == 6));
                if (!(r == 4 && c == 6)) {
                    QCOMPARE(rr, r);
                    QCOMPARE(cc, c);
                    QVERIFY(IsSideDeckCode(CollectionCode(r, c)));
                }
            }
    }

    // The loose check looks at the form only: a known kind followed by a whole number, with no
    // limit on its size. The side deck check also wants a card that exists in the collection,
    // written in its usual way.
    void isCardCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("loose");
        QTest::addColumn<bool>("sideDeck");
        QTest::newRow("s199") << "s199" << true << true;
        QTest::newRow("s599") << "s599" << true << true;
        QTest::newRow("s699") << "s699" << true << false;
        QTest::newRow("s11") << "s11" << true << false;
        // After an s any second character passes the loose check, as long as a number follows.
        QTest::newRow("sx5 any second char") << "sx5" << true << false;
        QTest::newRow("s9-4") << "s9-4" << true << false;
        QTest::newRow("fp5") << "fp5" << true << true;
        QTest::newRow("fl6") << "fl6" << true << true;
        QTest::newRow("fl7") << "fl7" << true << false;
        QTest::newRow("ps1") << "ps1" << true << true;
        QTest::newRow("ms6") << "ms6" << true << true;
        // This code has a collection cell but is not accepted for a side deck, so a successful
        // CollectionCell() alone does not make a code valid there.
        QTest::newRow("ms-3") << "ms-3" << true << false;
        QTest::newRow("fm3") << "fm3" << true << false;
        QTest::newRow("no-5") << "no-5" << true << false;
        QTest::newRow("no10") << "no10" << true << false;
        // A fresh deck slot holds 0, so an empty slot does not count as a card.
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("00") << "00" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("pi3") << "pi3" << false << false;
        QTest::newRow("mi3") << "mi3" << false << false;
        QTest::newRow("fi3") << "fi3" << false << false;
        QTest::newRow("fj3") << "fj3" << false << false;
        QTest::newRow("fp") << "fp" << false << false;
        QTest::newRow("s") << "s" << false << false;
        QTest::newRow("un") << "un" << false << false;
        // A sign without digits is not a number, and neither is a number with a letter or a
        // fraction behind it.
        QTest::newRow("ps-") << "ps-" << false << false;
        QTest::newRow("ps3x") << "ps3x" << false << false;
        QTest::newRow("ps1.5") << "ps1.5" << false << false;
        QTest::newRow("upper PS3") << "PS3" << false << false;
        QTest::newRow("ps0") << "ps0" << true << false;
        // Both ps0 and ps33 have the right form, but their numbers lie outside 1 to 6, so only the
        // loose check accepts them.
        QTest::newRow("ps33") << "ps33" << true << false;
    }
    void isCardCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, loose);
        QFETCH(bool, sideDeck);
        QCOMPARE(IsCardCode(code), loose);
        QCOMPARE(IsSideDeckCode(code), sideDeck);
    }

    void cardArray()
    {
        clsCardArray a;
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 6; ++j)
                QCOMPARE(a.Value(i, j), qint16(0));
        // A new array is full of zeros, so the search for 0 succeeds until each cell has another
        // value, as after Fill(3) further down.
        QVERIFY(a.searchFor(0));
        QVERIFY(!a.searchFor(32));
        a.setValue(4, 6, 32);
        a.setValue(2, 3, -1);
        QVERIFY(a.searchFor(32));
        QVERIFY(a.searchFor(-1));
        // getValue() hands out a copy of the whole matrix, indexed from 1 like the array itself.
        const CardMatrix m = a.getValue();
        QCOMPARE(m(4, 6), qint16(32));
        QCOMPARE(m(2, 3), qint16(-1));
        a.setValue(2, 3, 5); // the copy does not follow
        QCOMPARE(m(2, 3), qint16(-1));
        clsCardArray b;
        b.CopyArray(a);
        QCOMPARE(b.Value(2, 3), qint16(5));
        QVERIFY(b == a);
        // Filling b must not reach a, which shows that CopyArray() copied the numbers and did not
        // share the storage.
        b.Fill(3);
        QVERIFY(!b.searchFor(0));
        QCOMPARE(b.Value(1, 1), qint16(3));
        QCOMPARE(a.Value(1, 1), qint16(0));
        // out-of-range indexes are ignored, never out of bounds
        a.setValue(0, 1, 9);
        a.setValue(5, 7, 9);
        QCOMPARE(a.Value(0, 1), qint16(0));
        // The search covers the whole grid, so it would also find a 9 that had landed in a wrong
        // cell.
        QVERIFY(!a.searchFor(9));
    }

    void deckArray()
    {
        clsDeckArray d;
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(d.Value(i), QStringLiteral("0"));
        // Fill() takes a number and stores it as text in all ten slots.
        d.Fill(7);
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(d.Value(i), QStringLiteral("7"));
        d.Fill(-2);
        QCOMPARE(d.Value(10), QStringLiteral("-2"));
        d.DefaultDeckMP();
        const QStringList mp = {"ps1", "ps2", "ps3", "ps4", "ps5", "ps6", "ms1", "ms2", "ms3", "ms4"};
        // Slots count from 1 and the list from 0, hence i - 1.
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(d.Value(i), mp[i - 1]);
        d.DefaultDeckSP();
        const QStringList sp = {"ps1", "ps1", "ps2", "ps2", "ps3", "ps3", "ps4", "ps4", "ps5", "ps5"};
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(d.Value(i), sp[i - 1]);
        const DeckSlots s = d.getValue();
        d.setValue(1, QStringLiteral("s299"));
        QCOMPARE(s(1), QStringLiteral("ps1"));
        QCOMPARE(d.Value(1), QStringLiteral("s299"));
        clsDeckArray e;
        e.CopyArray(d);
        QVERIFY(e == d);
        d.setValue(11, QStringLiteral("x"));
        // Reading outside 1 to 10 gives an empty string, which differs from the 0 of an empty
        // slot.
        QCOMPARE(d.Value(11), QString());
        QCOMPARE(d.Value(0), QString());
    }

    void boxedValuesAreShared()
    {
        auto credits = std::make_shared<clsLong>();
        auto wins = std::make_shared<clsInteger>();
        QCOMPARE(credits->Value, 0);
        QCOMPARE(wins->Value, qint16(0));
        // Assigning the reference copies the pointer and not the number, so both names lead to one
        // object. Game and player share their credits in the same way.
        LongRef alias = credits;
        alias->Value = 250;
        QCOMPARE(credits->Value, 250);
    }

    void newPlayerDefaults()
    {
        clsPlayer p;
        QCOMPARE(p.WRITING, false);
        QVERIFY(p.FileName.isEmpty());
        QVERIFY(p.PIN.isEmpty());
        QVERIFY(p.Name.isEmpty());
        QCOMPARE(p.Version, QStringLiteral("1.2.4"));
        QCOMPARE(p.Credits->Value, 100);
        QCOMPARE(p.Credits_MP->Value, 100);
        QCOMPARE(p.Wins->Value, qint16(0));
        QCOMPARE(p.Losses->Value, qint16(0));
        QCOMPARE(p.Wins_MP->Value, qint16(0));
        QCOMPARE(p.Losses_MP->Value, qint16(0));
        QCOMPARE(p.Disconnects, qint16(0));
        QCOMPARE(p.Arcade_Best, 0);
        QCOMPARE(p.Portrait, qint16(7));
        QCOMPARE(p.LastIP, QStringLiteral("127.0.0.1"));
        QCOMPARE(p.LastPort, 6000);
        // The loop compares the six opponent counters through copies of their pointers, which
        // still refer to the player's own holders.
        for (const auto& c : {p.Brannet_Wins, p.Ferrano_Wins, p.Velith_Wins, p.Thrumbo_Wins, p.Teso_Wins, p.V5D8_Wins})
            QCOMPARE(c->Value, qint16(0));
        QCOMPARE(int(p.TurnMode_Opt), 2);
        QCOMPARE(int(p.GameSpeed_Opt), 1);
        QCOMPARE(int(p.ArcadeOpp_Opt), 0);
        QCOMPARE(int(p.ArcadeAI_Opt), 0);
        QCOMPARE(p.Interface_Opt, QStringLiteral("Q1"));
        QCOMPARE(p.AutoTurn_Opt, false);
        QCOMPARE(p.AutoDialogs_Opt, false);
        QCOMPARE(p.LightPulse_Opt, true);
        QCOMPARE(p.ShowPortrait_Opt, true);
        QCOMPARE(p.ShowMinimize_Opt, true);
        QCOMPARE(p.KeysEn, false);
        // One comparison covers the four mute options, as a single true among them would make the
        // whole expression true.
        QCOMPARE(p.Mute_Highlight_Opt || p.Mute_Buttons_Opt || p.Mute_Cards_Opt || p.Mute_Events_Opt, false);
        // The key table has 4 by 6 cells, but just two are used in row 1 and four in each of the
        // others; the rest stay 0.
        const qint16 keys[4][6] = {{32, 9, 0, 0, 0, 0}, {49, 50, 51, 52, 0, 0}, {81, 87, 69, 82, 0, 0}, {65, 83, 68, 70, 0, 0}};
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 6; ++j)
                QCOMPARE(p.Keys->Value(i, j), keys[i - 1][j - 1]);
        const QStringList arcade = {"s199", "s199", "s599", "s599", "fl3", "fl3", "fl4", "fl4", "fp5", "s299"};
        clsDeckArray sp, mp;
        sp.DefaultDeckSP();
        mp.DefaultDeckMP();
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(p.ArcadeDeck->Value(i), arcade[i - 1]);
        QVERIFY(*p.Deck == sp);
        QVERIFY(*p.Deck_MP == mp);
        // A newly made array is all zeros, so this says that a new player owns no cards.
        QVERIFY(*p.Cards == clsCardArray());
        QVERIFY(*p.Cards_MP == clsCardArray());
    }

    void resets()
    {
        clsPlayer p;
        p.Cards->setValue(1, 1, 3);
        p.Credits->Value = 5;
        p.Wins->Value = 4;
        p.Losses->Value = 2;
        p.Teso_Wins->Value = 10;
        p.V5D8_Wins->Value = 1;
        p.Deck->setValue(1, QStringLiteral("fl2"));
        // A second reference to the collection is kept so that the test can tell whether the reset
        // swaps the object or just its contents.
        auto oldCards = p.Cards;
        p.ResetSP();
        QCOMPARE(p.Credits->Value, 100);
        QCOMPARE(p.Wins->Value, qint16(0));
        QCOMPARE(p.Losses->Value, qint16(0));
        QCOMPARE(p.Teso_Wins->Value, qint16(0));
        QCOMPARE(p.V5D8_Wins->Value, qint16(0));
        QCOMPARE(p.Deck->Value(1), QStringLiteral("ps1"));
        QCOMPARE(p.Cards->Value(1, 1), qint16(3)); // collection kept
        // This compares pointers: ResetSP() keeps the same object, so references taken earlier
        // remain valid.
        QCOMPARE(p.Cards, oldCards);

        p.Cards_MP->setValue(2, 2, 4);
        p.Credits_MP->Value = 9;
        p.Wins_MP->Value = 3;
        p.Losses_MP->Value = 3;
        p.Disconnects = 2;
        p.Deck_MP->setValue(3, QStringLiteral("s599"));
        auto oldMP = p.Cards_MP;
        p.ResetMP();
        QCOMPARE(p.Credits_MP->Value, 100);
        QCOMPARE(p.Wins_MP->Value, qint16(0));
        QCOMPARE(p.Losses_MP->Value, qint16(0));
        QCOMPARE(p.Disconnects, qint16(0));
        QCOMPARE(p.Deck_MP->Value(3), QStringLiteral("ps3"));
        QVERIFY(*p.Cards_MP == clsCardArray());
        QVERIFY(p.Cards_MP != oldMP); // a new object: old references no longer follow
        // The old object lives on through this reference with its former contents, so code that
        // holds one must fetch Cards_MP again after ResetMP().
        QCOMPARE(oldMP->Value(2, 2), qint16(4));

        p.ArcadeDeck->Fill(0);
        p.ResetArcade();
        // Slots 9 and 10 hold the two cards that occur once in the arcade deck; the first eight
        // slots are pairs.
        QCOMPARE(p.ArcadeDeck->Value(9), QStringLiteral("fp5"));
        QCOMPARE(p.ArcadeDeck->Value(10), QStringLiteral("s299"));
    }

    void copyIsDeep()
    {
        clsPlayer p;
        p.Name = QStringLiteral("Kira");
        p.Credits->Value = 42;
        // The values are changed away from the defaults 100 and 32 before the copy is made, so a
        // copy that merely started with fresh defaults would be noticed.
        p.Keys->setValue(1, 1, -1);
        clsPlayer q(p);
        QCOMPARE(q.Name, QStringLiteral("Kira"));
        QCOMPARE(q.Credits->Value, 42);
        QCOMPARE(q.Keys->Value(1, 1), qint16(-1));
        // A memberwise copy would share the holders, and the change to q below would then alter p
        // as well.
        QVERIFY(q.Credits != p.Credits);
        q.Credits->Value = 1;
        QCOMPARE(p.Credits->Value, 42);
    }
};

QTEST_GUILESS_MAIN(TestCards)
#include "tst_cards.moc"
