#pragma once
// What the program sets up once its QApplication stands and before its start
// screen opens; shared by main.cpp and the benchmark of the waiting table, so
// that the benchmark measures the program as it really starts.
#include "cards/frmCards.h"
#include "match/frmGame.h"
#include "net/Network.h"
#include "shell/Startup.h"
#include "ui/DialogLook.h"
#include "ui/PictureLimits.h"

#include <QApplication>

inline void SetUpProgram()
{
    // Before the first picture is read: the data file and players' portraits.
    pictures::ApplyDecodeLimit();
    QApplication::setApplicationName(QStringLiteral("Ostravel"));
    // Screens hide and show each other; the program ends only on its own.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::InstallDialogLook();
    shell::RegisterShellScreens();
    frmGame::registerScreen();
    frmCards::registerScreen();
    net::InstallNetwork();
}
