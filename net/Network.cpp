#include "net/Network.h"

#include "data/NetSeam.h"
#include "net/Link.h"
#include "net/Protocol.h"
#include "net/frmNetwork.h"
#include "platform/Screens.h"
#include "shell/frmMenu.h"

#include <QLineEdit>

namespace net {

void InstallNetwork()
{
    InstallLink();
    InstallProtocol();
    frmNetwork::registerScreen();
    frmMenu::SetNetReset([] { NetReset(); });
    // Enter in a chat box of the card screen or the table goes through the
    // lobby's send box, commands included.
    NetLinkHooks h = CurrentNetLink();
    h.chatEnter = [](const QString& text) {
        auto* lobby = platform::Screens::find<frmNetwork>(QStringLiteral("frmNetwork"));
        if (!lobby)
            return;
        lobby->txtSend->setText(text);
        int key = 13;
        lobby->txtSend_KeyPress(key);
    };
    InstallNetLink(std::move(h));
}

} // namespace net
