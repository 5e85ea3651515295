#pragma once
// Shared set-up of the lobby's tests: a private installation with a player
// profile, recorded dialogs and sounds, the network installed, the lobby
// opened as the main menu does, and a peer over loopback joining a lobby
// that hosts.
#include "HostKit.h"
#include "LinkPair.h"
#include "shell/ShellKit.h"
#include "ui/SoundSpy.h"

#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "net/Link.h"
#include "net/Network.h"
#include "net/frmNetwork.h"
#include "shell/frmMenu.h"
#include "shell/frmPortraits.h"
#include "ui/PictureBox.h"
#include "ui/SkinLabel.h"
#include "ui/ctlTitlebar.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTextDocument>

namespace lobbykit {

// A stand-in for a screen of another part of the program (this header is
// among the lobby tests' sources, so that it is moc'd).
class FakeScreen : public QWidget {
    Q_OBJECT
public:
    int activations = 0;
public slots:
    void activate() { ++activations; }
};

inline QStringList ChatLines(frmNetwork* f) { return f->txtNetwork->toPlainText().split(u'\n'); }

using hostkit::FreePort;

struct Bench {
    std::unique_ptr<kit::Installation> inst;
    std::unique_ptr<kit::EndRecorder> end;
    std::unique_ptr<kit::Answers> answers;
    std::unique_ptr<SoundSpy> sounds;

    // Once per test process.
    static void prepare()
    {
        SetProgramEndHandler([] {});
        kit::PrivateRuntimeFolder();
    }
    // Before each test: a fresh installation and the profile "Ann".
    void begin()
    {
        inst = std::make_unique<kit::Installation>();
        QVERIFY(inst->complete);
        end = std::make_unique<kit::EndRecorder>();
        answers = std::make_unique<kit::Answers>();
        QVERIFY(kit::LoadSplash());
        sounds = std::make_unique<SoundSpy>();
        net::InstallNetwork();
        useProfile();
    }
    void finish()
    {
        if (auto* l = net::Link::find())
            l->NetReset();
        kit::Reset();
        Game.reset();
        sounds.reset();
        answers.reset();
        end.reset();
        inst.reset();
    }

    void useProfile(qint32 creditsMP = 100, qint16 winsMP = 0, qint32 lastPort = 6000)
    {
        clsPlayer rec;
        rec.Name = QStringLiteral("Ann");
        rec.FileName = inst->players + QStringLiteral("/Ann.vnt");
        rec.Credits_MP->Value = creditsMP;
        rec.Wins_MP->Value = winsMP;
        rec.LastIP = QStringLiteral("10.1.2.3");
        rec.LastPort = lastPort;
        QVERIFY(!rec.WritePlayerFile());
        auto loaded = std::make_shared<clsPlayer>();
        QVERIFY(!loaded->LoadPlayerFile(rec.FileName));
        Player = loaded;
    }

    frmNetwork* openLobby() { return hostkit::OpenLobby(); }

    static void click(ctlButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The lobby hosts on a free port and the peer joins it.
    bool hostWithPeer(frmNetwork* f, netkit::Side& peer) { return hostkit::HostWithPeer(f, peer); }
};

} // namespace lobbykit
