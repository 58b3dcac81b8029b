#include "app/KZAppPreferences.h"

#include "core/KZLogFont.h"
#include "core/KZLogPen.h"
#include "core/KZPreferenceStore.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/geometry/GeometryRegistration.h"

namespace {

// Pen widths of the diagram rows, in hundredths of a millimetre.
constexpr double kQuarterPoint = 8.819443875;
constexpr double kThreeQuarterPoint = 26.458331625;
constexpr double kThreePoints = 105.8333265;

KZLogPen SolidPen(KZColorRef colour, double width)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSolidPenStyle;
    pen.colour = colour;
    pen.width = width;
    return pen;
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

void DefinePenText(KZPreferenceStore &store, const QString &s, const QString &prefix,
                   const QString &width, KZColorRef colour)
{
    store.DefineInt(s, prefix + QStringLiteral("PenStyle"), KZLS_SOLID, 0, 0);
    store.DefineString(s, prefix + QStringLiteral("PenWidth"), width);
    store.DefineColour(s, prefix + QStringLiteral("PenColor"), colour);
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

    RegisterAnnotatedPointPreferences(store);

    DefineCurve(store, QStringLiteral("Smoothline"));
    store.DefineInt(QStringLiteral("Freehand"), QStringLiteral("VLen"), 150, 0, 0);
    DefineCurve(store, QStringLiteral("Bezier"));
}

void RegisterDiagramPreferences(KZPreferenceStore &store)
{
    QString s = QStringLiteral("NormDist");
    store.DefineBool(s, QStringLiteral("Inverse"), false);
    for (const char *key : {"Shade", "ShowxScale", "ShowyScale", "ShowxAxis", "ShowyAxis"})
        store.DefineBool(s, QString::fromLatin1(key), true);
    store.DefineString(s, QStringLiteral("xMaxShowS"), QStringLiteral("4"));
    store.DefineString(s, QStringLiteral("xMinShowS"), QStringLiteral("-4"));
    store.DefineString(s, QStringLiteral("yMaxShowS"), QStringLiteral("0.45"));
    store.DefineString(s, QStringLiteral("yMinShowS"), QStringLiteral("0"));
    store.DefineString(s, QStringLiteral("xMajorS"), QStringLiteral("2"));
    store.DefineString(s, QStringLiteral("xMinorS"), QStringLiteral("0.5"));
    store.DefineString(s, QStringLiteral("yMajorS"), QStringLiteral("0.2"));
    store.DefineString(s, QStringLiteral("yMinorS"), QStringLiteral("0.05"));
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());

    store.DefineFont(QStringLiteral("Venn"), QStringLiteral("Font"), KZLogFont());

    RegisterAnnotationBoxPreferences(store);

    s = QStringLiteral("NumberLine");
    store.DefineString(s, QStringLiteral("Max"), QStringLiteral("5"));
    store.DefineString(s, QStringLiteral("Min"), QStringLiteral("-5"));
    store.DefineString(s, QStringLiteral("Minor"), QStringLiteral("0.5"));
    store.DefineString(s, QStringLiteral("Major"), QStringLiteral("1"));
    store.DefineBool(s, QStringLiteral("ShowScale"), true);
    store.DefineBool(s, QStringLiteral("ShowTicks"), true);
    store.DefineBool(s, QStringLiteral("ShowAxis"), true);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
    store.DefineBool(s, QStringLiteral("Fixed"), false);
    store.DefineString(s, QStringLiteral("Scale"), QStringLiteral("10mm"));
    store.DefinePen(s, QStringLiteral("Pen1"), SolidPen(KZRGB(128, 128, 255), kThreePoints));
    store.DefinePen(s, QStringLiteral("Pen2"), SolidPen(KZRGB(255, 128, 128), kThreePoints));
    store.DefinePen(s, QStringLiteral("Pen3"), SolidPen(KZRGB(128, 255, 128), kThreePoints));
    store.DefineInt(s, QStringLiteral("ArrowSize"), 300, 0, 0);
    store.DefineInt(s, QStringLiteral("CircleSize"), 150, 0, 0);

    s = QStringLiteral("GridDot");
    store.DefineInt(s, QStringLiteral("Style"), 1, 0, 1);
    store.DefineInt(s, QStringLiteral("Coord"), 0, 0, 3);
    store.DefineBool(s, QStringLiteral("xLog"), false);
    store.DefineBool(s, QStringLiteral("yLog"), false);
    store.DefineString(s, QStringLiteral("MajorSize"), QStringLiteral("20mm"));
    store.DefineString(s, QStringLiteral("MinorSize"), QStringLiteral("2mm"));
    store.DefineInt(s, QStringLiteral("MajorAngle"), 45, 0, 0);
    store.DefineInt(s, QStringLiteral("MinorAngle"), 10, 0, 0);
    store.DefineInt(s, QStringLiteral("PointType"), 2, 0, 0);
    const KZLogPen majorPen = SolidPen(KZRGB(100, 100, 255), kThreeQuarterPoint);
    const KZLogPen minorPen = SolidPen(KZRGB(200, 200, 255), kQuarterPoint);
    store.DefinePen(s, QStringLiteral("xGridMajorPen"), majorPen);
    store.DefinePen(s, QStringLiteral("yGridMajorPen"), majorPen);
    store.DefinePen(s, QStringLiteral("xGridMinorPen"), minorPen);
    store.DefinePen(s, QStringLiteral("yGridMinorPen"), minorPen);

    s = QStringLiteral("UnitCircle");
    for (const char *key : {"ShowScale", "ShowAxes", "ShowSin", "ShowCos", "ShowTan"})
        store.DefineBool(s, QString::fromLatin1(key), true);
    store.DefineBool(s, QStringLiteral("ShowCot"), false);
    store.DefineInt(s, QStringLiteral("ArcType"), 2, 0, 2);
    DefinePenText(store, s, QStringLiteral("Axis"), QStringLiteral("0.25pt"), KZRGB(0, 0, 0));
    DefinePenText(store, s, QStringLiteral("Line"), QStringLiteral("1.5pt"), KZRGB(0, 0, 255));
    DefinePenText(store, s, QStringLiteral("Sin"), QStringLiteral("0.75pt"), KZRGB(255, 0, 0));
    DefinePenText(store, s, QStringLiteral("Cos"), QStringLiteral("0.75pt"), KZRGB(0, 255, 0));
    DefinePenText(store, s, QStringLiteral("Tan"), QStringLiteral("0.75pt"), KZRGB(100, 100, 100));
    DefinePenText(store, s, QStringLiteral("Cot"), QStringLiteral("0.75pt"), KZRGB(100, 100, 100));

    s = QStringLiteral("Tree");
    DefineEndMarkPreferences(store, s);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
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
    internationalStore.DefineString(s, QStringLiteral("NormDist"),
                                    QStringLiteral("P($low < z < $high) = $between"));
    internationalStore.DefineString(s, QStringLiteral("NormDistInverse"),
                                    QStringLiteral("P(z < $low) = $below\nP(z > $high) = $above"));
    internationalStore.DefineString(s, QStringLiteral("NumberLine"),
                                    QStringLiteral("#$f1\n#$f2\n#$f3"));
    internationalStore.DefineString(s, QStringLiteral("Bitmap"),
                                    QStringLiteral("Bitmap $xpixels by $ypixels\n"
                                                   "Height = $height\nWidth = $width"));
    internationalStore.DefineString(s, QStringLiteral("Text"), QStringLiteral("$font $size"));
    internationalStore.DefineString(s, QStringLiteral("Smoothline"),
                                    QStringLiteral("Length = $length$u"));
    internationalStore.DefineString(s, QStringLiteral("Bezier"),
                                    QStringLiteral("Length = $length$u"));
    internationalStore.DefineString(s, QStringLiteral("UnitCircle"),
                                    QStringLiteral("#x = $degrees   ($radians)\nsin x = $sin\n"
                                                   "cos x = $cos\ntan x = $tan"));
}
