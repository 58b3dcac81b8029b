#include "algebra/AlgebraRegistration.h"
#include "app/KZKeyboardShellServices.h"
#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "model/ModelRegistration.h"
#include "typeset/TypesetRegistration.h"

#include <QApplication>
#include <QMainWindow>

#include <clocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QApplication takes the numeric locale from the environment; numbers in files and
    // preferences are always C-locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Plenmark 3"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta Software"));

    KZKeyboardShellServices shellServices;
    KZShellServices::SetInstance(&shellServices);

    RegisterCoreClasses();
    RegisterModelClasses();
    RegisterModelStrings();
    RegisterTypesetClasses();
    RegisterTypesetServices();
    RegisterTypesetStrings();
    RegisterAlgebraClasses();
    RegisterAlgebraStrings();

    KZPreferenceStore &preferences = KZPreferenceStore::Main();
    RegisterTypesetPreferences(preferences);
    preferences.CloseRegistration();
    preferences.LoadPreferences();

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Plenmark 3"));
    frame.resize(1024, 768);
    frame.show();
    return app.exec();
}
