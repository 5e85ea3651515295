#include "ProgramSetUp.h"
#include "platform/RuntimeFolder.h"

int main(int argc, char** argv)
{
    platform::PrepareRuntimeFolder(); // before Qt looks for it
    QApplication app(argc, argv);
    shell::PlayersFolder(); // player files live in the folder we start in
    SetUpProgram();
    shell::OpenScreen(QStringLiteral("frmSplash"));
    if (shell::ProgramEnding())
        return 0;
    const int code = app.exec();
    shell::CloseProgram();
    return code;
}
