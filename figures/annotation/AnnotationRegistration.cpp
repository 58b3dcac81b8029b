/*
 * Fills the global tables from which annotation figures are created, loaded and described, and
 * supplies default settings for some of them. The functions for classes, kinds and strings first
 * or last pass the same request on to the diagram, curve, freehand and text groups, so a caller
 * needs just these three entry points to reach those groups too. The preference functions stand
 * apart, one per section, because the caller decides where each section falls in the store's
 * order.
 */
#include "figures/annotation/AnnotationRegistration.h"

#include "core/KZLogBrush.h"
#include "core/KZLogFont.h"
#include "core/KZLogPen.h"
#include "core/KZPointMark1.h"
#include "core/KZPreferenceStore.h"
#include "figures/annotation/CurveRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/FreehandRegistration.h"
#include "figures/annotation/KZEditDataAngle.h"
#include "figures/annotation/KZEditDataAnnotatedPoint.h"
#include "figures/annotation/KZEditDataAnnotation.h"
#include "figures/annotation/KZFigBitmap.h"
#include "figures/annotation/KZFigClickRegion.h"
#include "figures/annotation/KZFigAnnotation.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"
#include "figures/annotation/KZFigAngleMark.h"
#include "figures/annotation/TextRegistration.h"
#include "model/GADFigureKind.h"
#include "platform/KZString.h"

namespace {

// A quarter point in the preference store's pen units.
constexpr double kQuarterPointWidth = 8.819443875;

// Each tool's text has a longer prompt before the line break and a short name after it, while the
// row for 18 is a name alone. The two angle tools share one text but need a row each, as they have
// different ids.
const KZStringEntry kAnnotationStrings[] = {
    {KZFigAngleMark::kTypeId, "Mark an angle\nMark Angle"},
    {KZFigAngleMark::kCrossingTool, "Mark an angle\nMark Angle"},
    {KZFigAnnotatedPoint::kTypeId, "Add Point with Label\nLabelled Point"},
    {KZFigClickRegion::kTypeId, "Shade a region\nShade Region"},
    {18, "Region"},
    {KZFigBitmap::kTypeId, "Load a bitmap from an external file\nBitmap"},
};

// Enters one of the two tools that create a KZFigAngleMark. They differ in id, in how the user
// places the mark and in the attached flag. The tool's own id is also the stored one, which keeps
// the two apart there as well.
void RegisterAngleTool(uint32_t tool, int creationKind, bool attached)
{
    GADFigureKind kind;
    kind.typeId = tool;
    kind.storedTypeId = tool;
    kind.figureClass = KZ_RUNTIME_CLASS(KZFigAngleMark);
    kind.creationKind = creationKind;
    // The flag is captured by value because the callback outlives this call. The cast is unchecked
    // and holds only as long as figureClass above stays KZFigAngleMark or a class derived from it.
    kind.setUp = [attached](KZFigure &figure) {
        static_cast<KZFigAngleMark &>(figure).SetAttached(attached);
    };
    GADFigureKindTable::Global().Register(kind);
}

} // namespace

void RegisterAnnotationClasses()
{
    // The edit data records are entered along with the figures, as they are runtime classes of
    // their own. A new figure with its own record needs both in this list.
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZEditDataAngle), KZ_RUNTIME_CLASS(KZFigAngleMark),
          KZ_RUNTIME_CLASS(KZEditDataAnnotatedPoint), KZ_RUNTIME_CLASS(KZFigAnnotatedPoint),
          KZ_RUNTIME_CLASS(KZEditDataAnnotation), KZ_RUNTIME_CLASS(KZFigAnnotation),
          KZ_RUNTIME_CLASS(KZFigClickRegion), KZ_RUNTIME_CLASS(KZFigBitmap)})
        KZRuntimeClass::Register(runtimeClass);
    RegisterDiagramClasses();
    RegisterCurveClasses();
    RegisterFreehandClasses();
    RegisterTextClasses();
}

void RegisterAnnotationKinds()
{
    // The plain mark is dragged out between two points and starts unattached; the crossing tool
    // works from an intersection and starts attached.
    RegisterAngleTool(KZFigAngleMark::kTypeId, kzCreateDragTwoPoints, false);
    RegisterAngleTool(KZFigAngleMark::kCrossingTool, kzCreateAngleMarkAtIntersection, true);
    RegisterDiagramKinds();
    RegisterCurveKinds();
    RegisterFreehandKinds();
    RegisterTextKinds();

    GADFigureKind point;
    point.typeId = point.storedTypeId = KZFigAnnotatedPoint::kTypeId;
    point.figureClass = KZ_RUNTIME_CLASS(KZFigAnnotatedPoint);
    point.creationKind = kzCreateLabelledPoint;
    GADFigureKindTable::Global().Register(point);

    // No creationKind is set, unlike the other kinds entered here, so this one keeps the default
    // of GADFigureKind.
    GADFigureKind annotation;
    annotation.typeId = annotation.storedTypeId = KZFigAnnotation::kTypeId;
    annotation.figureClass = KZ_RUNTIME_CLASS(KZFigAnnotation);
    GADFigureKindTable::Global().Register(annotation);

    GADFigureKind region;
    region.typeId = region.storedTypeId = KZFigClickRegion::kTypeId;
    region.figureClass = KZ_RUNTIME_CLASS(KZFigClickRegion);
    region.creationKind = kzCreateShadeRegion;
    GADFigureKindTable::Global().Register(region);

    GADFigureKind bitmap;
    bitmap.typeId = bitmap.storedTypeId = KZFigBitmap::kTypeId;
    bitmap.figureClass = KZ_RUNTIME_CLASS(KZFigBitmap);
    bitmap.creationKind = kzCreateDragTwoPoints;
    GADFigureKindTable::Global().Register(bitmap);
}

void RegisterAnnotationStrings()
{
    KZStringTable::Add(kAnnotationStrings);
    RegisterDiagramStrings();
    RegisterCurveStrings();
    RegisterFreehandStrings();
    RegisterTextStrings();
}

void RegisterAngleMarkPreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Angle");
    store.DefineInt(s, QStringLiteral("Style"), 6, 0, 8);
    // The closing pair of zeros cannot be a range for the value, since the default 3 lies outside
    // it. The same form recurs in the rows for sizes and gaps below, whereas Style has real
    // limits, 0 to 8.
    store.DefineInt(s, QStringLiteral("PointType"), 3, 0, 0);
    store.DefineInt(s, QStringLiteral("TextType"), 0, 0, 2);
    store.DefineBool(s, QStringLiteral("AutoPerp"), true);
    store.DefineBool(s, QStringLiteral("Angled"), false);
    store.DefineString(s, QStringLiteral("Text"), QStringLiteral("x`"));
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
    store.DefineInt(s, QStringLiteral("DecimalPlaces"), 0, 0, 4);
}

void RegisterAnnotatedPointPreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("AnnotatedPoint");
    store.DefineInt(s, QStringLiteral("Centre"), KZPT_DOT, 0, 8);
    // The default of 35 sits near the low end of its range, 0 to 500.
    store.DefineInt(s, QStringLiteral("Size"), 35, 0, 500);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
    store.DefineString(s, QStringLiteral("Text"), QStringLiteral("A"));
}

void RegisterAnnotationBoxPreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Annotation");
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
    store.DefineColour(s, QStringLiteral("AnchorPenColor"), KZRGB(0, 0, 0));
    store.DefineInt(s, QStringLiteral("AnchorPenStyle"), KZLS_SOLID, 0, 0);
    // The anchor line's width is text with its unit, next to separate rows for colour and style,
    // while the box outline below is stored as one pen with a numeric width. Code that handles one
    // form cannot read the other.
    store.DefineString(s, QStringLiteral("AnchorPenWidth"), QStringLiteral("0.5pt"));
    store.DefineInt(s, QStringLiteral("Justify"), 0, 0, 0);
    store.DefineInt(s, QStringLiteral("AnchorGap"), 200, 0, 0);
    store.DefineInt(s, QStringLiteral("RectCornerOffset"), 200, 0, 0);
    store.DefineInt(s, QStringLiteral("BorderGap"), 150, 0, 0);
    store.DefineInt(s, QStringLiteral("ArrowSize"), 200, 0, 0);
    store.DefineInt(s, QStringLiteral("PointSize"), 20, 0, 0);
    store.DefineInt(s, QStringLiteral("AnchorType"), 0, 0, 0);
    // The colour is not set here, so the outline takes the default colour of KZLogPen.
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSolidPenStyle;
    // A quarter point is 0.25 x 25.4 / 72 = 0.0882 mm, which gives 8.82 in hundredths of a
    // millimetre.
    pen.width = kQuarterPointWidth;
    store.DefinePen(s, QStringLiteral("RectPen"), pen);
    KZLogBrush brush;
    brush.kind = KZBK_CODE;
    brush.style = KZFS_SOLID;
    // Full red and green with slightly less blue make a pale yellow fill.
    brush.colour = KZRGB(255, 255, 200);
    store.DefineBrush(s, QStringLiteral("RectBrush"), brush);
}

void RegisterBitmapFigureTemplate(KZPreferenceStore &internationalStore)
{
    // The adjacent literals join into one text of three lines. The names after the dollar signs
    // are placeholders, so they must stay in step with the code that fills them in.
    internationalStore.DefineString(QStringLiteral("Figure"), QStringLiteral("Bitmap"),
                                    QStringLiteral("Bitmap $xpixels by $ypixels\n"
                                                   "Height = $height\nWidth = $width"));
}
