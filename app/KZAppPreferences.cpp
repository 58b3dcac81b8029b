#include "app/KZAppPreferences.h"

#include "core/KZLogBrush.h"
#include "core/KZLogFont.h"
#include "core/KZLogPen.h"
#include "core/KZPointMark1.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/GeometryRegistration.h"

namespace {

// Pen widths of the annotation rows, in hundredths of a millimetre.
constexpr double kQuarterPoint = 8.819443875;

KZLogPen SolidPen(KZColorRef colour, double width)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSolidPenStyle;
    pen.colour = colour;
    pen.width = width;
    return pen;
}

KZLogBrush SolidBrush(KZColorRef colour)
{
    KZLogBrush brush;
    brush.kind = KZBK_CODE;
    brush.style = KZFS_SOLID;
    brush.colour = colour;
    return brush;
}

void DefineCurve(KZPreferenceStore &store, const QString &s)
{
    store.DefineInt(s, QStringLiteral("VLen"), 500, 0, 0);
    DefineEndMarkPreferences(store, s);
    store.DefineDouble(s, QStringLiteral("Mid_Pos"), 0.5, 0.0, 1.0);
    store.DefineBool(s, QStringLiteral("Closed"), false);
    store.DefineInt(s, QStringLiteral("LineType"), 0, 0, 2);
    store.DefineInt(s, QStringLiteral("Width"), 250, 0, 2000);
}

} // namespace

void RegisterAnnotationPreferences(KZPreferenceStore &store)
{
    QString s = QStringLiteral("Text");
    store.DefineInt(s, QStringLiteral("Justify"), 0, 0, 2);
    store.DefineInt(s, QStringLiteral("VertJustify"), 0, 0, 2);
    store.DefineInt(s, QStringLiteral("Margin"), 100, 0, 2500);
    store.DefineBool(s, QStringLiteral("Rotatable"), true);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());

    s = QStringLiteral("AnnotatedPoint");
    store.DefineInt(s, QStringLiteral("Centre"), KZPT_DOT, 0, 8);
    store.DefineInt(s, QStringLiteral("Size"), 35, 0, 500);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
    store.DefineString(s, QStringLiteral("Text"), QStringLiteral("A"));

    DefineCurve(store, QStringLiteral("Smoothline"));
    store.DefineInt(QStringLiteral("Freehand"), QStringLiteral("VLen"), 150, 0, 0);
    DefineCurve(store, QStringLiteral("Bezier"));
}

void RegisterAnnotationBoxPreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Annotation");
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
    store.DefineColour(s, QStringLiteral("AnchorPenColor"), KZRGB(0, 0, 0));
    store.DefineInt(s, QStringLiteral("AnchorPenStyle"), KZLS_SOLID, 0, 0);
    store.DefineString(s, QStringLiteral("AnchorPenWidth"), QStringLiteral("0.5pt"));
    store.DefineInt(s, QStringLiteral("Justify"), 0, 0, 0);
    store.DefineInt(s, QStringLiteral("AnchorGap"), 200, 0, 0);
    store.DefineInt(s, QStringLiteral("RectCornerOffset"), 200, 0, 0);
    store.DefineInt(s, QStringLiteral("BorderGap"), 150, 0, 0);
    store.DefineInt(s, QStringLiteral("ArrowSize"), 200, 0, 0);
    store.DefineInt(s, QStringLiteral("PointSize"), 20, 0, 0);
    store.DefineInt(s, QStringLiteral("AnchorType"), 0, 0, 0);
    store.DefinePen(s, QStringLiteral("RectPen"), SolidPen(KZRGB(0, 0, 0), kQuarterPoint));
    store.DefineBrush(s, QStringLiteral("RectBrush"), SolidBrush(KZRGB(255, 255, 200)));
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
    internationalStore.DefineString(s, QStringLiteral("Text"), QStringLiteral("$font $size"));
    internationalStore.DefineString(s, QStringLiteral("Smoothline"),
                                    QStringLiteral("Length = $length$u"));
    internationalStore.DefineString(s, QStringLiteral("Bezier"),
                                    QStringLiteral("Length = $length$u"));
}
