#include "app/KZAppPreferences.h"

#include "core/KZPreferenceStore.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/CurveRegistration.h"
#include "figures/annotation/TextRegistration.h"
#include "figures/geometry/GeometryRegistration.h"

void RegisterAnnotationPreferences(KZPreferenceStore &store)
{
    RegisterTextPreferences(store);
    RegisterAnnotatedPointPreferences(store);

    RegisterSmoothLinePreferences(store);
    store.DefineInt(QStringLiteral("Freehand"), QStringLiteral("VLen"), 150, 0, 0);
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
    internationalStore.DefineString(s, QStringLiteral("Bitmap"),
                                    QStringLiteral("Bitmap $xpixels by $ypixels\n"
                                                   "Height = $height\nWidth = $width"));
    RegisterTextFigureTemplate(internationalStore);
    RegisterCurveFigureTemplates(internationalStore);
}
