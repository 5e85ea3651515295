// A peer quicker than our table, over the real socket: its draw and its
// "[Turn]" arrive while our table still pauses (the new-set pause after our
// "[Play]", the turn start we show for it, the pause after our automatic
// stand, the set judge). Each line is acted on in order and the match goes on
// to its end, with both sides seeing the same rows in every set.
#include "NetMatchKit.h"

using namespace tablefix;
using matchkit::FarTable;

namespace {

// Our table, which lets everything in flight arrive inside each of its
// timed pauses, and notes which pause was running when a line came in.
class PausingTable final : public CountingTable {
public:
    std::function<void()> atPause;
    int pausing = 0; // the pause running now, in ms; 0 for none
    bool pause(int ms) override
    {
        const int outer = std::exchange(pausing, ms);
        if (atPause)
            atPause();
        const bool on = CountingTable::pause(ms);
        pausing = outer;
        return on;
    }
};

} // namespace

class TestQuickPeer : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(matchkit::QuietTables(m_dir)); }
    void cleanup()
    {
        platform::Screens::clear();
        platform::SetRandomSource(nullptr);
        InstallNetLink({});
    }

    void matchGoesOnToItsEnd_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("farBegins");
        QTest::addColumn<double>("draws");
        QTest::addColumn<QString>("mode");
        // The peer answers at once: its turn after our "[Play]" lands in our
        // new-set pause.
        QTest::newRow("at once, the peer begins") << false << true << 0.55 << "Network";
        QTest::newRow("at once, we begin") << false << false << 0.85 << "Network";
        // The peer's moves arrive only while our table pauses, whatever the
        // pause.
        QTest::newRow("only in our pauses, the peer begins") << true << true << 0.35 << "Network";
        QTest::newRow("only in our pauses, we begin") << true << false << 0.75 << "Network";
        QTest::newRow("only in our pauses, arcade") << true << true << 0.15 << "Network_Arcade";
    }
    void matchGoesOnToItsEnd()
    {
        QFETCH(bool, hold);
        QFETCH(bool, farBegins);
        QFETCH(double, draws);
        QFETCH(QString, mode);
        matchkit::OurRecords(m_dir, mode);
        platform::SeededRandom rnd(std::uint64_t(draws * 1000));
        platform::SetRandomSource(&rnd);

        QPointer<PausingTable> table;
        int dispatched = 0, sent = 0; // our side's lines
        QStringList trail;
        QMap<int, QStringList> inPause; // pause length -> the peer's lines that came during one
        netkit::Side far, ours;
        matchkit::InstallOurLink(ours, [&](const QString& l) {
            ++dispatched;
            if (table && table->pausing)
                inPause[table->pausing] << l.left(6);
            trail << QStringLiteral("%1@%2").arg(l).arg(table ? table->pausing : -1);
            net::ProcessNetCommand(l);
        });
        NetLinkHooks hooks = CurrentNetLink();
        hooks.send = [&, send = hooks.send](const QString& l) {
            ++sent;
            send(l);
        };
        InstallNetLink(hooks);
        FarTable farTable(far);
        farTable.hold = hold;

        QVERIFY(netkit::Join(far, ours));

        auto* t = new PausingTable;
        table = t;
        // Inside each pause: the peer says what it held and speaks freely,
        // and everything on its way (our lines out, the peer's answers back)
        // arrives before the pause goes on. A pause inside the handling of a
        // line lets nothing in, as the pump hands over one line at a time.
        t->atPause = [&] {
            const bool held = std::exchange(farTable.hold, false);
            farTable.release();
            platform::WaitUntil([&] { return ours.link->dispatching() || farTable.quiet(dispatched, sent); }, 5000, 5);
            farTable.hold = held;
        };
        platform::Screens::adopt(QStringLiteral("frmGame"), t);
        t->show();
        t->activate();
        farTable.start(farBegins);

        QStringList ourSets;
        const bool ended = matchkit::PlayToTheEnd(t, farTable, ourSets);
        QVERIFY2(ended, qPrintable(QStringLiteral("turn %1 peer %2 act %3 far turn %4 farAct %5 held %6 | ")
                                        .arg(t->model().turn()).arg(t->model().peerMayMove()).arg(PlayerMayAct(t))
                                        .arg(farTable.m.turn()).arg(farTable.m.playerMayAct()).arg(farTable.held.join(u','))
                                   + trail.join(u' ') + QStringLiteral(" | ours: ") + ourSets.join(u';')
                                   + QStringLiteral(" | far: ") + farTable.sets.join(u';')
                                   + QStringLiteral(" | far sent: ") + farTable.said.join(u' ')));
        QVERIFY(table);

        // Same rows in every set, from both sides; opposite results.
        matchkit::CheckBothSidesAgree(t, farTable, ourSets, mode, ours);
        if (QTest::currentTestFailed())
            return;

        // The peer's turns did come while we paused: after our "[Play]" in
        // the new-set pause, and in the turn start shown for it.
        const int newSet = match::Pacing::newSet(t->model().settings());
        QVERIFY2(inPause.value(newSet).contains(QStringLiteral("[Turn]")), qPrintable(inPause.value(newSet).join(u' ')));
        QVERIFY(inPause.value(match::Pacing::turnStart(t->model().settings())).contains(QStringLiteral("[Turn]")));
    }
};

QTEST_MAIN(TestQuickPeer)
#include "tst_quickpeer.moc"
