#pragma once
// Shared set-up of the wager panel's tests: the program's media and fonts,
// a sound spy, and a panel of a given style and terms on a host that records
// the keys the panel lets through.
#include "cards/ctlWager.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "ui/AppFiles.h"
#include "ui/Helpers.h"
#include "ui/MouseDrive.h"
#include "ui/SkinLabel.h"
#include "ui/SoundSpy.h"
#include "ui/ctlButton.h"
#include "ui/frmResViewer.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

namespace wagerkit {

// Records the keys that reach the panel's host, that is the keys the box
// let through.
class KeyHost : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};

inline WagerTerms Terms(const QString& mode, qint64 lo, qint64 hi, qint64 credits)
{
    WagerTerms t;
    t.mode = mode;
    t.minWager = lo;
    t.maxWager = hi;
    t.credits = credits;
    return t;
}

// Empties the box the way a player would: select all, delete.
inline void Clear(QLineEdit* box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
}

// The process's one sound spy.
inline SoundSpy* Spy()
{
    static SoundSpy s;
    return &s;
}

// Once per test process: the spy, the program's fonts and pictures.
inline void Prepare()
{
    QVERIFY(Spy()->ready());
    appfiles::SetAppPath(qEnvironmentVariable("OSTRAVEL_APP_DIR"));
    AddFont(appfiles::FaceLight, appfiles::FontPath(appfiles::FontLight));
    AddFont(appfiles::FaceMedium, appfiles::FontPath(appfiles::FontMedium));
    frmResViewer::Form_Load();
    QVERIFY(frmResViewer::IsLoaded());
}

// Before and after each test: no game record, no player.
inline void ResetRecords()
{
    Game.reset();
    Player.reset();
}

// One panel on its own host, shown and active, the box focused, the pointer
// away from the buttons and the spy emptied.
struct Bench {
    std::unique_ptr<KeyHost> host;
    ctlWager* w = nullptr;

    void make(const QString& style, const WagerTerms& t)
    {
        host = std::make_unique<KeyHost>();
        host->resize(420, 280);
        w = new ctlWager(host.get());
        w->setStyle(style);
        w->move(10, 10);
        w->setTerms(t);
        QVERIFY(drive::showHost(host.get()));
        host->activateWindow();
        w->gettxtWager()->setFocus();
        drive::move(host.get(), QPoint(400, 270));
        HoverButton = nullptr;
        Spy()->clear();
    }
    // After each test: the panel gone, no record left.
    void reset()
    {
        host.reset();
        ResetRecords();
    }
};

} // namespace wagerkit
