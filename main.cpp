#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostravel"));
    QLabel placeholder(QStringLiteral("Ostravel"));
    placeholder.show();
    return app.exec();
}
