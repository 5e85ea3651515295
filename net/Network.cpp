#include "net/Network.h"

#include "data/NetSeam.h"
#include "net/Link.h"
#include "shell/frmMenu.h"

namespace net {

void InstallNetwork()
{
    InstallLink();
    frmMenu::SetNetReset([] { NetReset(); });
}

} // namespace net
