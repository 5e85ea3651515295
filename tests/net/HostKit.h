#pragma once
// Our lobby opened as the main menu does, hosting on a free port, and a peer
// over loopback joining it: the set-up of the tests that drive the real lobby
// against a scripted peer.
#include "LinkPair.h"
#include "shell/ShellKit.h"

#include "cards/frmCards.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "match/frmGame.h"
#include "net/Link.h"
#include "net/Network.h"
#include "net/frmNetwork.h"
#include "ui/frmGlobals.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"

#include <QTcpServer>
#include <QTest>

namespace hostkit {

// A private installation with recorded dialogs, the game and card screens
// registered, the network installed and the profile "Ann".
struct Home {
    std::unique_ptr<kit::Installation> inst;
    std::unique_ptr<kit::EndRecorder> end;
    std::unique_ptr<kit::Answers> answers;

    // Once per test process.
    static void prepare()
    {
        SetProgramEndHandler([] {});
        kit::PrivateRuntimeFolder();
    }
    // Before each test; false where the installation is not complete.
    bool begin(qint32 creditsMP, qint16 disconnects = 0)
    {
        inst = std::make_unique<kit::Installation>();
        if (!inst->complete)
            return false;
        end = std::make_unique<kit::EndRecorder>();
        answers = std::make_unique<kit::Answers>();
        if (!kit::LoadSplash())
            return false;
        frmGame::registerScreen();
        frmCards::registerScreen();
        net::InstallNetwork();
        clsPlayer rec;
        rec.Name = QStringLiteral("Ann");
        rec.FileName = profile();
        rec.Credits_MP->Value = creditsMP;
        rec.Disconnects = disconnects;
        if (rec.WritePlayerFile())
            return false;
        Player = std::make_shared<clsPlayer>();
        return !Player->LoadPlayerFile(rec.FileName);
    }
    QString profile() const { return inst->players + QStringLiteral("/Ann.vnt"); }
    void finish()
    {
        if (auto* l = net::Link::find())
            l->NetReset();
        kit::Reset();
        Game.reset();
        answers.reset();
        end.reset();
        inst.reset();
    }
};

inline quint16 FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::AnyIPv4, 0))
        return 0;
    return probe.serverPort();
}

// As the main menu does it: a new network game record, then the lobby.
inline frmNetwork* OpenLobby()
{
    Game = std::make_shared<clsGame>();
    Game->Mode = QStringLiteral("Network");
    auto* f = qobject_cast<frmNetwork*>(platform::Screens::open(QStringLiteral("frmNetwork")));
    kit::Settle();
    return f;
}

// The lobby hosts on a free port and the peer joins it.
inline bool HostWithPeer(frmNetwork* f, netkit::Side& peer)
{
    const quint16 port = FreePort();
    if (port == 0)
        return false;
    f->cmdPort->setCaption(QString::number(port));
    QTest::mouseClick(f->cmdConnect, Qt::LeftButton);
    if (!netkit::WaitFor([] { return net::Link::instance()->tcpSock->State() == 2; }, 5000))
        return false;
    peer.link->tcpSock->RemoteHost = QStringLiteral("127.0.0.1");
    peer.link->tcpSock->RemotePort = port;
    peer.link->tcpSock->Connect();
    return netkit::WaitFor([&] { return net::Link::instance()->Connected() && peer.link->Connected(); });
}

} // namespace hostkit
