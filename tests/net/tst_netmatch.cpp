// A whole normal network match between two links of one process over
// loopback, with scripted draws: our side is the program (link, dispatcher,
// game table, booking); the far side is a second table of the same rules
// that answers through its own link. Both see the same rows in every set,
// and the two results are opposite.
#include "NetMatchKit.h"

using namespace tablefix;
using matchkit::FarTable;

class TestNetMatch : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(matchkit::QuietTables(m_dir)); }

    void wholeMatchBothSidesAgree_data()
    {
        QTest::addColumn<double>("draws");
        QTest::addColumn<bool>("farBegins");
        QTest::addColumn<QString>("mode");
        QTest::newRow("high cards, we begin") << 0.85 << false << "Network";
        QTest::newRow("middle cards, the far side begins") << 0.55 << true << "Network";
        QTest::newRow("arcade match") << 0.35 << true << "Network_Arcade";
    }
    void wholeMatchBothSidesAgree()
    {
        QFETCH(double, draws);
        QFETCH(bool, farBegins);
        QFETCH(QString, mode);
        matchkit::OurRecords(m_dir, mode);
        // A seeded source: the same draws on every run.
        platform::SeededRandom rnd(std::uint64_t(draws * 1000));
        platform::SetRandomSource(&rnd);

        netkit::Side far, ours;
        matchkit::InstallOurLink(ours);
        FarTable farTable(far);
        QVERIFY(netkit::Join(far, ours));

        // Our table, as the card screen opens it; the far host starts.
        auto* t = new CountingTable;
        QPointer<frmGame> table(t);
        platform::Screens::adopt(QStringLiteral("frmGame"), t);
        QStringList ourSets;
        t->show();
        t->activate();
        farTable.start(farBegins);

        // We play "stand at 17" too, and press the banner's button.
        QVERIFY(matchkit::PlayToTheEnd(t, farTable, ourSets));
        QVERIFY(table);

        // Same rows in every set, seen from both sides; opposite results,
        // each booked once.
        matchkit::CheckBothSidesAgree(t, farTable, ourSets, mode, ours);
        if (QTest::currentTestFailed())
            return;

        platform::Screens::clear();
        platform::SetRandomSource(nullptr);
        InstallNetLink({});
    }
};

QTEST_MAIN(TestNetMatch)
#include "tst_netmatch.moc"
