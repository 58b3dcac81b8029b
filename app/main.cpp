#include "app/KZP3App.h"

#include <QApplication>

#include <clocale>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // QApplication takes the numeric locale from the environment; numbers in files and
    // preferences are always C-locale.
    std::setlocale(LC_NUMERIC, "C");

    KZP3App app;
    if (!app.InitInstance(QCoreApplication::arguments().mid(1)))
        return app.ExitCode();
    app.RunStartupServices();
    return QApplication::exec();
}
