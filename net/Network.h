#pragma once
// Plugs network play into the program: the link behind the screens' seam,
// the main menu's link reset, and the lobby screen.
namespace net {

void InstallNetwork();

} // namespace net
