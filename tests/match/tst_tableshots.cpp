// Pictures of a match in progress in both styles, for people to look at:
// $OSTRAVEL_SHOT_DIR/table-q1.png and table-q2.png.
#include "TableFixture.h"

using namespace tablefix;

// Plays a real match by clicking the table's own controls until the position is worth a picture,
// then saves the window as an image, once per style. A fixed random seed and disabled pauses keep
// the run repeatable and quick. The play loop acts only when the player may move or a banner is
// up, and the state it leaves is checked before the picture is taken.
class TstTableShots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shot_data();
    void shot();

private:
    QTemporaryDir m_dir;
};

void TstTableShots::initTestCase()
{
    QVERIFY(m_dir.isValid());
    InitMedia();
    platform::SetPauseScale(0);
    // Questions are answered in advance, so no dialog waits for a person.
    platform::Dialogs::answerAll(platform::Answer::Yes);
}

void TstTableShots::shot_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("file");
    QTest::newRow("Q1") << "Q1" << "table-q1.png";
    QTest::newRow("Q2") << "Q2" << "table-q2.png";
}

void TstTableShots::shot()
{
    QFETCH(QString, style);
    QFETCH(QString, file);
    platform::SeededRandom rnd(1);
    platform::SetRandomSource(&rnd);
    NewRecords(m_dir, style, 0);
    Game->OppName = QStringLiteral("Teso Mirran");
    Game->YourPic = frmResViewer::getPic(307);
    Game->OppPic = frmResViewer::getPic(305);
    // The pointer turns null if the table is destroyed, which the loop condition and the check
    // after it rely on.
    QPointer<CountingTable> t = OpenTable();
    // Finish the first set, then play into the second until both rows hold
    // a few cards and a hand card is down.
    bool secondSet = false, handPlayed = false;
    // At most 200 steps, so a match that never reaches the wanted position cannot loop forever.
    for (int guard = 0; guard < 200 && t; ++guard) {
        QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(t) || BannerUp(t); }, 10000));
        // A banner ends a set. If the match is decided there is nothing left to play; otherwise
        // its button leads into the next set.
        if (BannerUp(t)) {
            if (t->model().decided())
                break;
            secondSet = true;
            Click(t->ctlBust[t->zI]->BustButton);
            continue;
        }
        match::MatchModel& m = t->model();
        const bool full = m.rowCount(false) >= 3 && m.rowCount(true) >= 3 && m.total(false) <= 20;
        if (secondSet && handPlayed && full)
            break;
        if (secondSet && !handPlayed && m.rowCount(false) >= 2 && m.total(false) <= 16) {
            QTest::mouseDClick(t->ctlYourDeck[2], Qt::LeftButton, {}, QPoint(3, 3));
            handPlayed = true;
            continue;
        }
        // Stands on 17 to 20 and ends the turn on any other total.
        if (m.total(false) >= 17 && m.total(false) <= 20)
            Click(t->cmdStand[t->zI]);
        else
            Click(t->cmdTurn[t->zI]);
    }
    // The next check and its message dereference t, so a vanished table must fail here first.
    QVERIFY(t);
    QVERIFY2(PlayerMayAct(t), qPrintable(QStringLiteral("marks %1-%2 rows %3-%4 decided %5 second %6 hand %7")
                                             .arg(t->model().marks(false)).arg(t->model().marks(true))
                                             .arg(t->model().rowCount(false)).arg(t->model().rowCount(true))
                                             .arg(t->model().decided()).arg(secondSet).arg(handPlayed)));
    // The turn light at full strength for the picture.
    t->imgturnlight_DblClick();
    const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR", QDir::tempPath());
    // Saving an image does not create missing folders.
    QDir().mkpath(dir);
    const QImage img = t->grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(QDir(dir).filePath(file)));
    platform::Screens::clear();
    platform::SetRandomSource(nullptr);
    Game.reset();
}

QTEST_MAIN(TstTableShots)
#include "tst_tableshots.moc"
