/*
 * Connects lines, circles, rectangles, points, polygons and triangles with their property dialogs.
 * An editor casts the figure to its kind, loads a dialog from the record, runs it and stores the
 * values after OK. Editors that mark one side first use the page point to find which side is
 * meant, and share two helpers that convert the side's mark to dialog units and back. Polygons and
 * triangles go further: they can change vertices or control points, and are recalculated
 * afterwards.
 */
#include "dialogs/properties/KZFigureEditors.h"

#include "core/KZShellHelpers.h"
#include "dialogs/properties/KZPropCircle.h"
#include "dialogs/properties/KZPropEdgeMark.h"
#include "dialogs/properties/KZPropLine.h"
#include "dialogs/properties/KZPropRRect.h"
#include "figures/geometry/KZFigCircleBase.h"
#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigRectangle.h"
#include "figures/geometry/KZFigRoundRect.h"
#include "dialogs/properties/KZPropPoint.h"
#include "dialogs/properties/KZPropTriangle.h"
#include "figures/geometry/GeometryStrings.h"
#include "figures/geometry/KZFigPoint.h"
#include "figures/geometry/KZFigPolygon.h"
#include "figures/geometry/KZFigRegPolyCR.h"
#include "figures/geometry/KZFigTriangle.h"
#include "platform/KZMessageBox.h"

#include <cstdint>

namespace {

// A side's mark into the edge-mark dialog and back: the dialog counts half sizes.
void ShowSideMark(KZPropEdgeMark &dialog, const KZEditDataSideMark &mark)
{
    // Halved here and doubled in TakeSideMark, so a size of 8 shows as 4. The two must change
    // together, or each OK would alter the mark's size.
    dialog.sizePosition = mark.size / 2;
    dialog.markKind = mark.kind;
    dialog.reverseDirection = mark.reverse ? 1 : 0;
}
void TakeSideMark(const KZPropEdgeMark &dialog, KZEditDataSideMark &mark)
{
    mark.size = dialog.sizePosition * 2;
    mark.kind = dialog.markKind;
    mark.reverse = dialog.reverseDirection != 0;
}

} // namespace

int EditLineProperties(KZFigure &figure, const KZPoint &)
{
    auto &line = dynamic_cast<KZFigLine &>(figure);
    // Comes before the record is read and before GetShownLength is asked for the length in the
    // dialog.
    line.RefreshGeometry(0);
    KZEditDataLine &data = line.GetLineData();
    KZPropLine dialog;
    dialog.startMark = data.startMark;
    dialog.endMark = data.stopMark;
    dialog.midMark = data.midMark;
    dialog.startSize = data.startSize / 2;
    dialog.endSize = data.stopSize / 2;
    dialog.midSize = data.midSize / 2;
    dialog.midPosition = KZPropertyDialog::PositionFromFraction(data.midPosition);
    dialog.textPosition = KZPropertyDialog::PositionFromFraction(data.textHorizontal);
    dialog.labelText = data.infoText;
    dialog.textOffset = data.textVertical;
    dialog.font.Copy(data.font);
    dialog.textType = data.infoType;
    dialog.wipeBackground = data.clearBackground;
    dialog.showMeasurement = data.showMeasurement;
    dialog.withUnits = data.withUnits;
    dialog.decimalPlaces = data.decimalPlaces;
    // Goes one way: the length is shown, but nothing after OK writes it back to the line.
    dialog.lineLength = line.GetShownLength();
    if (dialog.DoModal() != kzIDOK)
        return 0;
    data.startMark = dialog.startMark;
    data.stopMark = dialog.endMark;
    data.midMark = dialog.midMark;
    // The doubled size is narrowed to eight bits, so the dialog's size must stay at 127 or below;
    // 128 would wrap to 0.
    data.startSize = uint8_t(dialog.startSize * 2);
    data.stopSize = uint8_t(dialog.endSize * 2);
    data.midSize = uint8_t(dialog.midSize * 2);
    data.midPosition = KZPropertyDialog::FractionFromPosition(dialog.midPosition);
    data.textHorizontal = KZPropertyDialog::FractionFromPosition(dialog.textPosition);
    data.infoText = dialog.labelText;
    data.textVertical = dialog.textOffset;
    data.font.Copy(dialog.font);
    data.infoType = dialog.textType;
    data.clearBackground = dialog.wipeBackground;
    data.showMeasurement = dialog.showMeasurement;
    data.withUnits = dialog.withUnits;
    data.decimalPlaces = dialog.decimalPlaces;
    return 0;
}

int EditCircleProperties(KZFigure &figure, const KZPoint &)
{
    auto &circle = dynamic_cast<KZFigCircleBase &>(figure);
    KZPropCircle dialog;
    dialog.centreMark = circle.GetCircleData().centreMark;
    if (dialog.DoModal() == kzIDOK)
        circle.GetCircleData().centreMark = dialog.centreMark;
    return 0;
}

int EditRectangleProperties(KZFigure &figure, const KZPoint &pagePoint)
{
    auto &rectangle = dynamic_cast<KZFigRectangle &>(figure);
    rectangle.Recalculate();
    // Refers to the entry of the edge at the page point, so TakeSideMark writes straight into the
    // figure. The index isn't checked here: EdgeAt has to return one within sides.
    KZEditDataSideMark &side = rectangle.GetRectData().sides[size_t(rectangle.EdgeAt(pagePoint))];
    KZPropRect dialog;
    ShowSideMark(dialog, side);
    if (dialog.DoModal() != kzIDOK)
        return 0;
    TakeSideMark(dialog, side);
    return 0;
}

int EditRoundRectProperties(KZFigure &figure, const KZPoint &)
{
    auto &roundRect = dynamic_cast<KZFigRoundRect &>(figure);
    KZPropRRect dialog;
    dialog.radius = roundRect.GetRoundRectData().cornerRadius;
    if (dialog.DoModal() == kzIDOK)
        roundRect.GetRoundRectData().cornerRadius = dialog.radius;
    roundRect.PlaceRadiusHandle();
    return 0;
}

int EditPointProperties(KZFigure &figure, const KZPoint &)
{
    KZEditDataCircle &data = dynamic_cast<KZFigPoint &>(figure).GetPointData();
    KZPropPoint dialog;
    dialog.markKind = data.centreMark;
    // The dialog works in slider positions: a size of 12 is position 3, and position 3 is stored
    // as 12 again.
    dialog.sizePosition = data.markSize / KZPropPoint::kSizeFactor;
    if (dialog.DoModal() != kzIDOK)
        return 0;
    data.centreMark = dialog.markKind;
    data.markSize = dialog.sizePosition * KZPropPoint::kSizeFactor;
    return 0;
}

int EditPolygonProperties(KZFigure &figure, const KZPoint &pagePoint)
{
    auto &polygon = dynamic_cast<KZFigPolygon &>(figure);
    const int vertex = polygon.VertexForDeletion(pagePoint);
    // A negative index means there is no vertex to delete at this point. Otherwise the question is
    // the whole edit: whether the answer is Yes or No, the edge dialog doesn't open.
    if (vertex >= 0) {
        if (MessageBoxFromIds(kzIDS_DELETE_VERTEX, kzIDS_POLYGON_PROPERTIES, kzMB_YESNO) ==
            kzIDYES)
            polygon.DeleteVertex(vertex);
        return 0;
    }
    const int edge = polygon.NearestEdge(pagePoint);
    if (edge < 0)
        return 0;
    // Edges past the record's entries have no mark of their own.
    const bool hasEntry = edge < KZEditDataPolygon::kSides;
    // Takes the place of a record entry for an edge that has none. The dialog then starts from a
    // default mark, and whatever TakeSideMark stores is dropped on return, while adding a vertex
    // still works on such an edge.
    KZEditDataSideMark unmarked;
    KZEditDataSideMark &mark = hasEntry ? polygon.GetPolygonData().sides[size_t(edge)] : unmarked;
    KZPropPolygon dialog;
    ShowSideMark(dialog, mark);
    if (dialog.DoModal() != kzIDOK)
        return 0;
    // Adding a vertex and changing the mark exclude each other: when a vertex is asked for, the
    // mark fields of the dialog are ignored. A beep tells the user that the polygon took no
    // vertex.
    if (dialog.addVertex) {
        if (!polygon.AddVertex(edge, pagePoint))
            KZMessageBox::Beep();
    } else {
        TakeSideMark(dialog, mark);
    }
    polygon.Recalculate();
    return 0;
}

int EditRegPolyProperties(KZFigure &figure, const KZPoint &pagePoint)
{
    auto &polygon = dynamic_cast<KZFigRegPolyCR &>(figure);
    polygon.Recalculate();
    const int edge = polygon.NearestEdge(pagePoint);
    // Here an edge without an entry ends the edit before the dialog opens, so the number of sides
    // can't be changed from it either.
    if (edge < 0 || edge >= KZEditDataRegPoly::kSides)
        return 0;
    KZEditDataRegPoly &data = polygon.GetRegPolyData();
    KZEditDataSideMark &mark = data.marks[size_t(edge)];
    KZPropRegPoly dialog;
    ShowSideMark(dialog, mark);
    dialog.sides = data.sides;
    if (dialog.DoModal() != kzIDOK)
        return 0;
    TakeSideMark(dialog, mark);
    // Changing the count alone doesn't move anything, so Recalculate has to follow it.
    data.sides = dialog.sides;
    polygon.Recalculate();
    return 0;
}

int EditTriangleProperties(KZFigure &figure, const KZPoint &)
{
    auto &triangle = dynamic_cast<KZFigTriangle &>(figure);
    KZEditDataTriangle &data = triangle.GetTriangleData();
    KZGRTriangle &solver = data.solver;
    KZPropTriangle dialog;
    // The flag tells which data leads. When the vertices do, the three computed sides are offered
    // as the given values, along with the vertices; otherwise the solver's own values are shown
    // again.
    if (data.solveFromVertices) {
        dialog.triangle.given.a = solver.computed.a;
        dialog.triangle.given.b = solver.computed.b;
        dialog.triangle.given.c = solver.computed.c;
        dialog.triangle.vertices = solver.vertices;
    } else {
        dialog.triangle.CopyValues(solver);
    }
    if (dialog.DoModal() != kzIDOK)
        return 0;
    solver.CopyValues(dialog.triangle);
    KZControlPointArray &points = triangle.GetControlPoints();
    // The first control point is the anchor and must be read before the loop overwrites all three.
    // The loop then carries the solver's vertices over to the figure.
    solver.PlaceVertices(points.GetPoint(0));
    for (int i = 0; i < 3; ++i)
        points.GetPointRef(i) = solver.vertices[size_t(i)];
    // From now on the measurements lead, so the next edit takes the CopyValues branch. Cleared
    // before Recalculate, which thus runs with the new state.
    data.solveFromVertices = false;
    triangle.Recalculate();
    return 0;
}
