#include "app/KZAppPreferences.h"

#include "core/KZLogFont.h"
#include "core/KZPreferenceStore.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/CurveRegistration.h"
#include "figures/annotation/FreehandRegistration.h"
#include "figures/geometry/GeometryRegistration.h"

void RegisterAnnotationPreferences(KZPreferenceStore &store)
{
    QString s = QStringLiteral("Text");
    store.DefineInt(s, QStringLiteral("Justify"), 0, 0, 2);
    store.DefineInt(s, QStringLiteral("VertJustify"), 0, 0, 2);
    store.DefineInt(s, QStringLiteral("Margin"), 100, 0, 2500);
    store.DefineBool(s, QStringLiteral("Rotatable"), true);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());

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

void RegisterAnnotationFigureTemplates(KZPreferenceStore &internationalStore)
{
    const QString s = QStringLiteral("Figure");
    RegisterBitmapFigureTemplate(internationalStore);
    internationalStore.DefineString(s, QStringLiteral("Text"), QStringLiteral("$font $size"));
    RegisterCurveFigureTemplates(internationalStore);
}
