#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenmark 3"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta Software"));

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Plenmark 3"));
    frame.resize(1024, 768);
    frame.show();
    return app.exec();
}
