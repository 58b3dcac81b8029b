/*
 * Makes the geometry figures known to the program by filling the global class, kind and string
 * tables, and the preference stores passed in. A kind ties a tool id to a figure class, to the id
 * it is stored under and to the way the mouse creates it; small helpers build the common shapes of
 * kind and RegisterGeometryKinds spells out the rest. The preference functions define the defaults
 * and bounds section by section. A new figure therefore usually needs an entry in several of these
 * functions, under the same type id.
 */
#include "figures/geometry/GeometryRegistration.h"

#include "core/KZLogFont.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/GeometryStrings.h"
#include "figures/geometry/KZEditDataArc.h"
#include "figures/geometry/KZEditDataLine.h"
#include "figures/geometry/KZEditDataProtractor360.h"
#include "figures/geometry/KZFigArc3P.h"
#include "figures/geometry/KZFigArc4P.h"
#include "figures/geometry/KZFigArcC2P.h"
#include "figures/geometry/KZFigCircle.h"
#include "figures/geometry/KZFigCircle3C.h"
#include "figures/geometry/KZFigCircleCR.h"
#include "figures/geometry/KZFigCircleCompass.h"
#include "figures/geometry/KZFigCircleD.h"
#include "figures/geometry/KZFigCompass.h"
#include "figures/geometry/KZFigEllipse4C.h"
#include "figures/geometry/KZFigEllipse4P.h"
#include "figures/geometry/KZFigEllipseAP.h"
#include "figures/geometry/KZFigEllipseFP.h"
#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigLineMid.h"
#include "figures/geometry/KZFigLineRay.h"
#include "figures/geometry/KZFigNoRotateRectBase.h"
#include "figures/geometry/KZFigRectangle.h"
#include "figures/geometry/KZFigRoundRect.h"
#include "figures/geometry/KZFigPoint.h"
#include "figures/geometry/KZFigPolygon.h"
#include "figures/geometry/KZFigProtractor.h"
#include "figures/geometry/KZFigProtractor360.h"
#include "figures/geometry/KZFigRegPoly.h"
#include "figures/geometry/KZFigRegPolyCR.h"
#include "figures/geometry/KZFigRuler.h"
#include "figures/geometry/KZFigTriangle.h"
#include "figures/geometry/KZFigSelect.h"
#include "figures/geometry/KZFigSquareBase.h"
#include "model/GADFigureKind.h"
#include "platform/KZString.h"

#include <utility>

namespace {

// Tool command ids. Stored as type ids in drawing files: never renumber.
enum : uint32_t {
    // The values must also stay distinct from the kTypeId constants of the figure classes, because
    // both are registered as tool ids in the same kind table and as keys in the same string table.
    kToolLine = 32702,
    kToolArrowLine = 32876,
    kToolMidpointLine = 32747,
    kToolRay = 33011,
    kToolCircle = 32703,
    kToolFilledCircle = 32922,
    kToolCircleCR = 32733,
    kToolFilledCircleCR = 32915,
    kToolCircle3C = 32734,
    kToolFilledCircle3C = 32921,
    kToolCircleD = 32735,
    kToolFilledCircleD = 32920,
    kToolCompassCircle = 32942,
    kToolFilledCompassCircle = 32943,
    kToolRectangle = 32705,
    kToolFilledRectangle = 32925,
    kToolRoundRect = 32798,
    kToolFilledRoundRect = 32926,
    kToolSelect = 32706,
    kToolSelectForWeb = 32903,
    kToolFreehandSelect = 33004,
};

// Keyed by tool id, type id or status string id. The order and number of the %.2f fields are a
// contract with the code that formats them. The degree sign is the single Latin-1 byte 0xB0. A \x
// escape takes in every hex digit that follows it, so the character after it must not be a digit
// or a letter from a to f; here it is a comma, a space or the end of the literal.
const KZStringEntry kGeometryStrings[] = {
    {kzIDS_CIRCLE_STATUS, "Circle - Centre (%.2f,%.2f)  Radius %.2f"},
    {kzIDS_ELLIPSE_STATUS, "Ellipse - Centre (%.2f,%.2f)  Axes %.2f and %.2f"},
    {kzIDS_LINE_STATUS, "Line - Length = %.2f Angle = %.2f"},
    {kzIDS_RECTANGLE_STATUS, "Rectangle - %.2f by %.2f"},
    {kzIDS_ROUNDRECT_STATUS, "Rounded Rectangle - %.2f by %.2f, radius %.2f"},
    {kToolLine, "Line defined by end points\nLine"},
    {kToolArrowLine, "Draw a line with current defaults\nArrow Line"},
    {kToolMidpointLine, "Define a line by its midpoint and point at end of line\nMidpoint Line"},
    {kToolRay, "Draw a ray\nDraw Ray"},
    {KZFigLine::kRiseRunTool, "Line defined by endpoint, rise and run\nRise & Run"},
    {KZFigLine::kLengthAngleTool, "Line defined by endpoint, length and angle\nLength & Angle"},
    {kToolCircle, "Circle defined by bounding square\nCircle"},
    {kToolFilledCircle, "Circle defined by bounding square\nFilled Circle"},
    {kToolCircle3C, "Draw a circle from three points on circumference\n3 Points on Circumference"},
    {kToolFilledCircle3C, "Circle defined by three points\nFilled Circle"},
    {kToolCircleCR, "Draws a circle from centre and point on the circumference\nCentre & Radius"},
    {kToolFilledCircleCR, "Circle defined by centre and radius\nFilled Circle"},
    {kToolCompassCircle, "Draw fixed radius circles (like a compass)\nFixed Radius Circle"},
    {kToolFilledCompassCircle, "Draw fixed radius circles (like a compass)"},
    {kToolCircleD, "Draw a circle from diameter\nDiameter"},
    {kToolFilledCircleD, "Circle defined by diameter\nFilled Circle"},
    {KZFigEllipse4C::kTypeId, "Draws an ellipse\nEllipse"},
    {KZFigEllipseAP::kTypeId,
     "Draws an ellipse given an axis and another point\nEllipse from Axis"},
    {KZFigEllipseFP::kTypeId, "Draws an ellipse given foci and another point\nEllipse from Foci"},
    {KZFigEllipse4P::kTypeId, "Draws an ellipse given four points\nEllipse"},
    {kToolRectangle, "Draw a Rectangle\nRectangle"},
    {kToolFilledRectangle, "Filled Rectangle\nFilled Rectangle"},
    {kToolRoundRect, "Rounded Rectangle\nRounded Rect"},
    {kToolFilledRoundRect, "Filled rounded rectangle\nFilled Rounded Rectangle"},
    {kToolSelect, "Select\nSelect"},
    {kToolFreehandSelect, "Select ONLY freehand figures\nFreehand Select"},
    // Points and polygons.
    {KZFigPoint::kTypeId, "Mark a point\nMark Point"},
    {KZFigPolygon::kTypeId, "Draw a polygon\nPolygon"},
    {KZFigRegPolyCR::kTypeId, "Draw a regular polygon\nRegular Polygon"},
    {KZFigRegPoly::kTypeId, "Draw a regular polygon\nRegular Polygon"},
    {KZFigTriangle::kTypeId, "Draws a triangle\nTriangle"},
    {kzIDS_TRIANGLE_STATUS, "Triangle Sides %.2f, %.2f, %.2f - Angles %.2f\xB0, %.2f\xB0, %.2f\xB0"},
    {kzIDS_DELETE_VERTEX, "Delete Vertex?"},
    {kzIDS_POLYGON_PROPERTIES, "Polygon Properties"},
    {kzIDS_POLYGON_STATUS, "Polygon"},
    // Arcs and the measuring instruments.
    {KZFigArcC2P::kTypeId,
     "Draws an arc given centre point and start and end points\nCentre & End Points"},
    {KZFigArc3P::kTypeId,
     "Draws an arc given start point, end point and another point on the arc\n3 Point Arc"},
    {KZFigArc4P::kTypeId, "Draws an elliptical arc in a bounding rectangle\nElliptical Arc"},
    {KZFigCompass::kTypeId, "Draw an arc using a compass\nCompass"},
    {KZFigRuler::kTypeId, "Draw a ruler\nRuler"},
    {KZFigProtractor::kTypeId, "Draw a protractor\nProtractor"},
    {KZFigProtractor360::kTypeId, "Draws a 360\xB0 protractor\n360\xB0 Protractor"},
};

// A plain tool keeps its own id and draws unfilled; its filled twin keeps the "Current" fill
// and is stored as the plain tool.
void RegisterPair(uint32_t plain, uint32_t filled, const KZRuntimeClass *figureClass,
                  int creationKind)
{
    // One kind serves for both registrations: the class, the creation kind and the stored id are
    // set once, and only the tool id and the fill flag change in between.
    GADFigureKindTable &table = GADFigureKindTable::Global();
    GADFigureKind kind;
    kind.typeId = plain;
    kind.storedTypeId = plain;
    kind.figureClass = figureClass;
    kind.creationKind = creationKind;
    kind.noFill = true;
    table.Register(kind);
    // storedTypeId deliberately stays at the plain id. The filled circle tool is 32922, for
    // example, but its figures are stored as 32703, the same as those of the plain circle tool.
    kind.typeId = filled;
    kind.noFill = false;
    table.Register(kind);
}

// Registers a tool with no filled twin: it is stored under its own id, and its noFill flag is set.
// Kinds that need a setUp step, a different stored id or the fill left alone are built by hand or
// through the other helpers.
void RegisterUnfilled(uint32_t tool, const KZRuntimeClass *figureClass, int creationKind)
{
    GADFigureKind kind;
    kind.typeId = tool;
    kind.storedTypeId = tool;
    kind.figureClass = figureClass;
    kind.creationKind = creationKind;
    kind.noFill = true;
    GADFigureKindTable::Global().Register(kind);
}

// Registers a selection tool that drags out a rectangle. A setUp step is added only when the tool
// is limited to one kind of figure; with kAnyKind the figure keeps the selected kind it was
// constructed with.
void RegisterSelectTool(uint32_t tool, int selectedKind)
{
    GADFigureKind kind;
    kind.typeId = tool;
    kind.storedTypeId = tool;
    kind.figureClass = &KZFigSelect::classKZFigSelect;
    kind.creationKind = kzCreateSelectionRect;
    if (selectedKind != KZFigSelect::kAnyKind)
        kind.setUp = [selectedKind](KZFigure &figure) {
            // selectedKind is captured by value because the lambda goes into the table and runs
            // after this function has returned, when a reference to the parameter would dangle.
            // The cast holds because figureClass above is KZFigSelect.
            static_cast<KZFigSelect &>(figure).SetSelectedKind(selectedKind);
        };
    GADFigureKindTable::Global().Register(kind);
}

} // namespace

// Registers the runtime classes in four groups. The lists hold more than the classes that tools
// create: shared bases such as KZFigLineBase and data classes such as KZEditDataLine are
// registered too.
void RegisterGeometryClasses()
{
    // The loop runs over a braced list, whose element type is deduced, so every entry must have
    // the same pointer type. A new class needs only another entry in the list of its group.
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZEditDataLine), KZ_RUNTIME_CLASS(KZFigLineBase),
          KZ_RUNTIME_CLASS(KZFigLine), KZ_RUNTIME_CLASS(KZFigLineMid),
          KZ_RUNTIME_CLASS(KZFigLineRay), KZ_RUNTIME_CLASS(KZFigCircleBase),
          KZ_RUNTIME_CLASS(KZFigCircle), KZ_RUNTIME_CLASS(KZFigCircle3C),
          KZ_RUNTIME_CLASS(KZFigCircleCR), KZ_RUNTIME_CLASS(KZFigCircleCompass),
          KZ_RUNTIME_CLASS(KZFigCircleD), KZ_RUNTIME_CLASS(KZFigRectBase),
          KZ_RUNTIME_CLASS(KZFigSquareBase), KZ_RUNTIME_CLASS(KZFigNoRotateRectBase),
          KZ_RUNTIME_CLASS(KZFigRectangle), KZ_RUNTIME_CLASS(KZFigRoundRect)})
        KZRuntimeClass::Register(runtimeClass);

    // KZFigEllipse4P belongs here although no tool draws it, since figures of that class still
    // come from files.
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZFigEllipseBase), KZ_RUNTIME_CLASS(KZFigEllipse4C),
          KZ_RUNTIME_CLASS(KZFigEllipseAP), KZ_RUNTIME_CLASS(KZFigEllipseFP),
          KZ_RUNTIME_CLASS(KZFigEllipse4P)})
        KZRuntimeClass::Register(runtimeClass);

    // Points and polygons.
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZFigPoint), KZ_RUNTIME_CLASS(KZFigPolygon),
          KZ_RUNTIME_CLASS(KZFigRegion), KZ_RUNTIME_CLASS(KZEditDataRegPoly),
          KZ_RUNTIME_CLASS(KZFigRegPolyCR), KZ_RUNTIME_CLASS(KZFigRegPoly),
          KZ_RUNTIME_CLASS(KZEditDataTriangle), KZ_RUNTIME_CLASS(KZFigTriangle)})
        KZRuntimeClass::Register(runtimeClass);

    // Arcs and the measuring instruments.
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZEditDataArc), KZ_RUNTIME_CLASS(KZFigArcBase),
          KZ_RUNTIME_CLASS(KZFigArcC2P), KZ_RUNTIME_CLASS(KZFigArc3P),
          KZ_RUNTIME_CLASS(KZFigArc4P), KZ_RUNTIME_CLASS(KZFigCompass),
          KZ_RUNTIME_CLASS(KZFigRuler), KZ_RUNTIME_CLASS(KZFigProtractor),
          KZ_RUNTIME_CLASS(KZEditDataProtractor360),
          KZ_RUNTIME_CLASS(KZFigProtractor360)})
        KZRuntimeClass::Register(runtimeClass);
}

// Fills the kind table for lines, circles, rectangles, ellipses, selection, points, polygons, arcs
// and instruments. Several kinds start as a copy of an earlier one, so a field added to the copied
// kind also reaches its copies unless they overwrite it.
void RegisterGeometryKinds()
{
    GADFigureKindTable &table = GADFigureKindTable::Global();
    GADFigureKind line;
    // This kind is the base for the arrow, midpoint and ray tools below. It has no setUp step, so
    // those copied from it have none unless they add their own.
    line.typeId = kToolLine;
    line.storedTypeId = kToolLine;
    line.figureClass = KZ_RUNTIME_CLASS(KZFigLine);
    line.creationKind = kzCreateDragTwoPoints;
    line.noFill = true;
    table.Register(line);

    GADFigureKind arrowLine = line;
    arrowLine.typeId = kToolArrowLine;
    // The stored id has to be replaced along with the tool id; left as copied, arrow lines would
    // be stored as 32702, the plain line.
    arrowLine.storedTypeId = kToolArrowLine;
    arrowLine.setUp = [](KZFigure &figure) {
        // Runs on a new figure, so the tool draws with the line defaults in force at that moment
        // rather than those at registration. The cast holds because figureClass is still KZFigLine
        // from the copy.
        static_cast<KZFigLine &>(figure).LoadCurrentDefaults();
    };
    table.Register(arrowLine);

    // Both are stored as segments; their classes tell them apart in a drawing.
    GADFigureKind midpointLine = line;
    // Only the tool id changes here: storedTypeId keeps the 32702 copied from line. The copy is
    // taken from line and not from arrowLine, which would bring its setUp step along.
    midpointLine.typeId = kToolMidpointLine;
    midpointLine.figureClass = KZ_RUNTIME_CLASS(KZFigLineMid);
    table.Register(midpointLine);
    GADFigureKind ray = line;
    ray.typeId = kToolRay;
    ray.figureClass = KZ_RUNTIME_CLASS(KZFigLineRay);
    // Replaces the two-point drag copied from line; the ray is the only one of these four line
    // kinds that takes three clicks.
    ray.creationKind = kzCreateThreeClicks;
    table.Register(ray);

    // One click places the start; the Create Line dialog gives the rest.
    for (const uint32_t tool : {KZFigLine::kRiseRunTool, KZFigLine::kLengthAngleTool})
        RegisterUnfilled(tool, KZ_RUNTIME_CLASS(KZFigLine), kzCreateClickPoint);

    // In each call the plain id comes first, because RegisterPair stores both tools under its
    // first argument. Swapping the two would store new figures under the filled id and take the
    // fill from the plain tool.
    RegisterPair(kToolCircle, kToolFilledCircle, KZ_RUNTIME_CLASS(KZFigCircle),
                 kzCreateDragTwoPoints);
    RegisterPair(kToolCircleCR, kToolFilledCircleCR, KZ_RUNTIME_CLASS(KZFigCircleCR),
                 kzCreateDragTwoPoints);
    // Three points on the circumference define the circle, so this pair takes three clicks where
    // the bounding square, centre and radius, and diameter tools need only a drag between two
    // points.
    RegisterPair(kToolCircle3C, kToolFilledCircle3C, KZ_RUNTIME_CLASS(KZFigCircle3C),
                 kzCreateThreeClicks);
    RegisterPair(kToolCircleD, kToolFilledCircleD, KZ_RUNTIME_CLASS(KZFigCircleD),
                 kzCreateDragTwoPoints);
    // The radius is fixed beforehand, as with a compass, so a single click is enough to place the
    // circle.
    RegisterPair(kToolCompassCircle, kToolFilledCompassCircle, KZ_RUNTIME_CLASS(KZFigCircleCompass),
                 kzCreateClickPoint);
    RegisterPair(kToolRectangle, kToolFilledRectangle, KZ_RUNTIME_CLASS(KZFigRectangle),
                 kzCreateDragTwoPoints);
    RegisterPair(kToolRoundRect, kToolFilledRoundRect, KZ_RUNTIME_CLASS(KZFigRoundRect),
                 kzCreateDragTwoPoints);

    // No filled ellipse tools; the four-point ellipse has no tool and comes from files and code.
    RegisterUnfilled(KZFigEllipse4C::kTypeId, KZ_RUNTIME_CLASS(KZFigEllipse4C),
                     kzCreateDragTwoPoints);
    // The first two points give an axis and the third another point on the ellipse. The foci tool
    // below takes its three clicks in the same manner, with two foci and a point.
    RegisterUnfilled(KZFigEllipseAP::kTypeId, KZ_RUNTIME_CLASS(KZFigEllipseAP),
                     kzCreateThreeClicks);
    RegisterUnfilled(KZFigEllipseFP::kTypeId, KZ_RUNTIME_CLASS(KZFigEllipseFP),
                     kzCreateThreeClicks);
    // Registered even without a tool so that the type id still leads to its class and to its
    // unfilled setting.
    RegisterUnfilled(KZFigEllipse4P::kTypeId, KZ_RUNTIME_CLASS(KZFigEllipse4P), kzCreateDefault);

    // The two general selection tools differ only in their id. Neither gets a setUp step, while
    // the freehand tool's step narrows the selection to kFreehandKind.
    RegisterSelectTool(kToolSelect, KZFigSelect::kAnyKind);
    RegisterSelectTool(kToolSelectForWeb, KZFigSelect::kAnyKind);
    RegisterSelectTool(kToolFreehandSelect, KZFigSelect::kFreehandKind);

    // Points and polygons.
    GADFigureKind point;
    // Built by hand instead of through RegisterUnfilled, because noFill is left at its default
    // here.
    point.typeId = KZFigPoint::kTypeId;
    point.storedTypeId = KZFigPoint::kTypeId;
    point.figureClass = KZ_RUNTIME_CLASS(KZFigPoint);
    point.creationKind = kzCreateClickPoint;
    table.Register(point);
    RegisterUnfilled(KZFigPolygon::kTypeId, KZ_RUNTIME_CLASS(KZFigPolygon), kzCreatePolygon);
    RegisterUnfilled(KZFigRegPolyCR::kTypeId, KZ_RUNTIME_CLASS(KZFigRegPolyCR),
                     kzCreateDragTwoPoints);
    RegisterUnfilled(KZFigRegPoly::kTypeId, KZ_RUNTIME_CLASS(KZFigRegPoly), kzCreateDragTwoPoints);
    RegisterUnfilled(KZFigTriangle::kTypeId, KZ_RUNTIME_CLASS(KZFigTriangle), kzCreateThreeClicks);
    // No tool: program code builds regions, filled with the attributes it gives.
    GADFigureKind region = point;
    // All four fields that point sets are overwritten, so the copy carries over only defaults,
    // including the untouched fill flag that lets a region be filled.
    region.typeId = KZFigRegion::kTypeId;
    region.storedTypeId = KZFigRegion::kTypeId;
    region.figureClass = KZ_RUNTIME_CLASS(KZFigRegion);
    region.creationKind = kzCreateDefault;
    table.Register(region);

    // Arcs keep the "Current" fill; the measuring instruments are unfilled.
    for (const auto &[tool, figureClass] :
         {std::pair{KZFigArcC2P::kTypeId, KZ_RUNTIME_CLASS(KZFigArcC2P)},
          std::pair{KZFigArc3P::kTypeId, KZ_RUNTIME_CLASS(KZFigArc3P)},
          std::pair{KZFigArc4P::kTypeId, KZ_RUNTIME_CLASS(KZFigArc4P)},
          std::pair{KZFigCompass::kTypeId, KZ_RUNTIME_CLASS(KZFigCompass)}}) {
        GADFigureKind arc;
        // The cast brings the ids to the table's unsigned type. The four pairs must deduce to one
        // common type for the braced list to compile, so a type id declared with a different
        // integer type would need a cast inside its pair.
        arc.typeId = uint32_t(tool);
        arc.storedTypeId = uint32_t(tool);
        arc.figureClass = figureClass;
        // All four arcs take three clicks, the compass and the elliptical arc included, which is
        // why they can share one loop.
        arc.creationKind = kzCreateThreeClicks;
        table.Register(arc);
    }
    // The instruments are placed with a two-point drag and go through RegisterUnfilled, unlike the
    // arcs above, which leave noFill alone.
    RegisterUnfilled(KZFigRuler::kTypeId, KZ_RUNTIME_CLASS(KZFigRuler), kzCreateDragTwoPoints);
    RegisterUnfilled(KZFigProtractor::kTypeId, KZ_RUNTIME_CLASS(KZFigProtractor),
                     kzCreateDragTwoPoints);
    RegisterUnfilled(KZFigProtractor360::kTypeId, KZ_RUNTIME_CLASS(KZFigProtractor360),
                     kzCreateDragTwoPoints);
}

void RegisterGeometryStrings()
{
    // The array is passed without a count, so adding a row to kGeometryStrings is all a new string
    // needs.
    KZStringTable::Add(kGeometryStrings);
}

// Defines the mark and its size for the start, stop and middle of a figure, in whichever section
// the caller names. Only the stop mark's default varies, so that lines and arcs can share the key
// names and still differ in it.
void DefineEndMarkPreferences(KZPreferenceStore &store, const QString &section, int stopMark)
{
    store.DefineInt(section, QStringLiteral("Start"), 0, 0, 0);
    // The default of 12 lies outside a range of 0 to 0, so equal zero bounds here do not describe
    // a range that holds the value.
    store.DefineInt(section, QStringLiteral("Start_Size"), 12, 0, 0);
    store.DefineInt(section, QStringLiteral("Stop"), stopMark, 0, 0);
    store.DefineInt(section, QStringLiteral("Stop_Size"), 12, 0, 0);
    store.DefineInt(section, QStringLiteral("Mid"), 0, 0, 0);
    store.DefineInt(section, QStringLiteral("Mid_Size"), 12, 0, 0);
}

// The end marks go into the same "Line" section as the keys defined here, so a new key must not
// reuse one of the Start, Stop or Mid names.
void RegisterLinePreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Line");
    DefineEndMarkPreferences(store, s, 2);
    // A fraction with 0.5 in the middle of its range of 0 to 1. TextHorizontal below has the same
    // range, but TextVertical runs from -1 to 1 and starts at -0.5, so it can take either sign.
    store.DefineDouble(s, QStringLiteral("Mid_Pos"), 0.5, 0.0, 1.0);
    store.DefineString(s, QStringLiteral("Info"), QString());
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
    store.DefineDouble(s, QStringLiteral("TextHorizontal"), 0.5, 0.0, 1.0);
    store.DefineDouble(s, QStringLiteral("TextVertical"), -0.5, -1.0, 1.0);
    store.DefineInt(s, QStringLiteral("Info_Type"), 0, 0, 0);
    store.DefineBool(s, QStringLiteral("ClearBackground"), false);
    store.DefineBool(s, QStringLiteral("ShowMeasurement"), false);
    store.DefineBool(s, QStringLiteral("WithUnits"), false);
    store.DefineInt(s, QStringLiteral("DecimalPlaces"), 2, 0, 6);
}

void RegisterRulerPreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Ruler");
    store.DefineDouble(s, QStringLiteral("RulerWidth"), 1500, 200, 3000);
    store.DefineDouble(s, QStringLiteral("Offset"), 100, 0, 1000);
    store.DefineDouble(s, QStringLiteral("BaseScale"), 100, 25, 2540);
    // The three moduli have a low bound of 1, which keeps out 0, a value that integer division and
    // remainder cannot take. Level1Modulus defaults to its own upper bound of 10000000, while the
    // other two start at 10 and 5.
    store.DefineInt(s, QStringLiteral("NumberModulus"), 10, 1, 10000000);
    store.DefineInt(s, QStringLiteral("Level1Modulus"), 10000000, 1, 10000000);
    store.DefineInt(s, QStringLiteral("Level2Modulus"), 5, 1, 10000000);
    store.DefineInt(s, QStringLiteral("Margin"), 200, 0, 1000);
    store.DefineInt(s, QStringLiteral("DivideBase"), 1, 0, 100);
    store.DefineBool(s, QStringLiteral("ShowScale"), true);
    store.DefineInt(s, QStringLiteral("ScaleType"), 0, 0, 5);
    store.DefineBool(s, QStringLiteral("ReverseScale"), false);
    store.DefineDouble(s, QStringLiteral("StartAt"), 0, 0, 0);
    store.DefineBool(s, QStringLiteral("ScaleAtTop"), true);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
}

void RegisterCirclePreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Circle");
    // The default is a point style, and the bounds of 0 to 8 are the same for points and ellipses
    // below. A new style beyond 8 would need all three ranges raised.
    store.DefineInt(s, QStringLiteral("Centre"), KZPT_DOT, 0, 8);
    store.DefineInt(s, QStringLiteral("Size"), 35, 0, 500);
}

// Covers four sections, each with only one or two keys. Point, Circle and Ellipse share the Centre
// and Size keys but differ in the default style: a circle mark, a dot and none.
void RegisterPointToEllipsePreferences(KZPreferenceStore &store)
{
    store.DefineInt(QStringLiteral("Point"), QStringLiteral("Centre"), KZPT_CIRCLE, 0, 8);
    store.DefineInt(QStringLiteral("Point"), QStringLiteral("Size"), 35, 0, 500);
    // Three sides is the lower bound because no polygon has fewer; the default is a pentagon and
    // the upper bound 30.
    store.DefineInt(QStringLiteral("RegPoly"), QStringLiteral("Sides"), 5, 3, 30);
    store.DefineInt(QStringLiteral("RoundRect"), QStringLiteral("Radius"), 1000, 0, 6000);
    store.DefineInt(QStringLiteral("Ellipse"), QStringLiteral("Centre"), KZPT_NONE, 0, 8);
    store.DefineInt(QStringLiteral("Ellipse"), QStringLiteral("Size"), 35, 0, 500);
}

void RegisterArcPreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Arc");
    // Unlike the Centre keys of Point, Circle and Ellipse, this one has zero for both bounds, so a
    // range change made there does not carry over to arcs.
    store.DefineInt(s, QStringLiteral("Centre"), KZPT_NONE, 0, 0);
    store.DefineInt(s, QStringLiteral("Size"), 35, 0, 500);
    // Leaves out the stop mark, so arcs take the default argument from the function's declaration,
    // where lines pass 2. Changing that default alters arcs but not lines.
    DefineEndMarkPreferences(store, s);
    store.DefineDouble(s, QStringLiteral("Mid_Pos"), 0.5, 0.0, 1.0);
    store.DefineInt(s, QStringLiteral("Close_Type"), 0, 0, 0);
    store.DefineBool(s, QStringLiteral("Major"), false);
}

void RegisterProtractorPreferences(KZPreferenceStore &store)
{
    // An int limited to 0 and 1 rather than a bool like the other switches, so code that reads it
    // should ask for an int.
    store.DefineInt(QStringLiteral("Protractor360"), QStringLiteral("AntiClockWise"), 0, 0, 1);
}

void RegisterGeometryFigureTemplates(KZPreferenceStore &internationalStore)
{
    // All templates share one section, with the figure's name as the key. Some names are prefixes
    // of others: $a of $area and $angle, $s of none on its own but $sa next to $su. A substitution
    // must therefore match whole names; replacing $a first would spoil $area in the triangle's
    // text.
    const QString s = QStringLiteral("Figure");
    internationalStore.DefineString(s, QStringLiteral("Line"),
                                    QStringLiteral("$start - $stop\nLength = $length   Angle = "
                                                   "$angle"));
    // $u follows a length and $su an area, with no space between the value and its unit. The
    // line's length above has no $u, nor do the rectangle's height and width below.
    internationalStore.DefineString(s, QStringLiteral("Circle"),
                                    QStringLiteral("Centre $centre\nRadius = $radius$u\n"
                                                   "Circumference = $circumference$u\n"
                                                   "Area = $area$su"));
    // The sides are $sa, $sb and $sc and the angles $a, $b and $c, so a side differs from its
    // angle by one letter only.
    internationalStore.DefineString(s, QStringLiteral("Triangle"),
                                    QStringLiteral("Sides $sa$u, $sb$u & $sc$u\nAngles $a, $b & "
                                                   "$c\nArea = $area$su"));
    internationalStore.DefineString(s, QStringLiteral("Polygon"),
                                    QStringLiteral("Perimeter = $perimeter$u\nArea = $area$su\n"
                                                   "Angle Sum = $anglesum"));
    internationalStore.DefineString(s, QStringLiteral("Regular Polygon"),
                                    QStringLiteral("Perimeter = $perimeter$u\nArea = $area$su"));
    internationalStore.DefineString(s, QStringLiteral("Rectangle"),
                                    QStringLiteral("Height = $height\nWidth = $width\n"
                                                   "Perimeter = $perimeter$u\nArea = $area$su"));
    // The key is one word, unlike "Regular Polygon" and "Elliptical Arc"; a look-up has to use
    // each spelling exactly as given here.
    internationalStore.DefineString(s, QStringLiteral("RoundRectangle"),
                                    QStringLiteral("Height = $height\nWidth = $width\n"
                                                   "Radius = $radius\nPerimeter = $perimeter$u\n"
                                                   "Area = $area$su"));
    internationalStore.DefineString(
        s, QStringLiteral("Ellipse"),
        QStringLiteral("Centre $centre\nCircumference = $circumference$u\nArea = $area$su\n"
                       "Eccentricity = $eccentricity\nMajor Axis = $majoraxis$u\n"
                       "Minor Axis = $minoraxis$u\nFoci $focus1 and $focus2"));
    // Sector and segment take $su because they are areas, while the arc's length and radius take
    // $u.
    internationalStore.DefineString(
        s, QStringLiteral("Arc"),
        QStringLiteral("Centre $centre\nRadius $radius$u\nLength = $length$u\nStart $start\n"
                       "Stop $stop\nCentral Angle = $angle\nSector = $sector$su\n"
                       "Segment = $segment$su"));
    // An elliptical arc has no single radius, so this text gives both axes and the eccentricity
    // instead, and it leaves out the sector and segment areas of the circular arc.
    internationalStore.DefineString(
        s, QStringLiteral("Elliptical Arc"),
        QStringLiteral("Centre $centre\nMajor Axis = $majoraxis$u\nMinor Axis = $minoraxis$u\n"
                       "Length = $length$u\nStart $start\nStop $stop\n"
                       "Central Angle = $angle\nEccentricity = $eccentricity"));
}
