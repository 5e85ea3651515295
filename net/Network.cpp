#include "net/Network.h"

#include "data/NetSeam.h"
#include "net/Link.h"
#include "net/Protocol.h"
#include "shell/frmMenu.h"

namespace net {

void InstallNetwork()
{
    InstallLink();
    InstallProtocol();
    frmMenu::SetNetReset([] { NetReset(); });
}

} // namespace net
