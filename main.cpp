#include "cards/frmCards.h"
#include "match/frmGame.h"
#include "net/Network.h"
#include "platform/RuntimeFolder.h"
#include "shell/Startup.h"
#include "ui/DialogLook.h"
#include "ui/PictureLimits.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::PrepareRuntimeFolder(); // before Qt looks for it
    QApplication app(argc, argv);
    // Before the first picture is read: the data file and players' portraits.
    pictures::ApplyDecodeLimit();
    QApplication::setApplicationName(QStringLiteral("Ostravel"));
    // Screens hide and show each other; the program ends only on its own.
    QApplication::setQuitOnLastWindowClosed(false);
    shell::PlayersFolder(); // player files live in the folder we start in
    ui::InstallDialogLook();
    shell::RegisterShellScreens();
    frmGame::registerScreen();
    frmCards::registerScreen();
    net::InstallNetwork();
    shell::OpenScreen(QStringLiteral("frmSplash"));
    if (shell::ProgramEnding())
        return 0;
    const int code = app.exec();
    shell::CloseProgram();
    return code;
}
