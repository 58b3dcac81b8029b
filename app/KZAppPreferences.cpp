/*
 * Hands a preference store to the registration functions of the figure modules and defines the
 * whiteboard section itself. The functions keep no state, so the place of their rows in the list
 * depends on when the caller runs each one and on the order of the calls inside.
 */
#include "app/KZAppPreferences.h"

#include "core/KZPreferenceStore.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/CurveRegistration.h"
#include "figures/annotation/FreehandRegistration.h"
#include "figures/annotation/TextRegistration.h"
#include "figures/geometry/GeometryRegistration.h"

void RegisterAnnotationPreferences(KZPreferenceStore &store)
{
    RegisterTextPreferences(store);
    RegisterAnnotatedPointPreferences(store);

    RegisterSmoothLinePreferences(store);
    RegisterFreehandPreferences(store);
    RegisterBezierPreferences(store);
}

void RegisterWhiteboardPreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("IWB");
    store.DefineInt(s, QStringLiteral("xLoc"), -1, 0, 2000);
    store.DefineInt(s, QStringLiteral("yLoc"), -1, 0, 2000);
    store.DefineBool(s, QStringLiteral("MoveToolbars"), false);
    store.DefineBool(s, QStringLiteral("ShowKeyboard"), true);
    store.DefineInt(s, QStringLiteral("StartKeyboard"), 1, 0, 3);
}

// The parameter has the same type as the ordinary store, so the compiler does not notice swapped
// arguments.
void RegisterAnnotationFigureTemplates(KZPreferenceStore &internationalStore)
{
    RegisterBitmapFigureTemplate(internationalStore);
    RegisterTextFigureTemplate(internationalStore);
    RegisterCurveFigureTemplates(internationalStore);
}
