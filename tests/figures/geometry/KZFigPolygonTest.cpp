/*
 * Exercises polygons from the first click to storage: measuring, snapping, hit testing, painting,
 * vertex editing and undo, and ends with a region figure built by the same creation steps. Many
 * tests start from a helper that imitates the clicks and the closing double click; those about
 * drawing in progress place points themselves. Edge i runs from vertex i to the next, and the last
 * edge returns to vertex 0. Side marks are kept by edge number, apart from the vertices, so adding
 * or deleting a vertex affects the two differently.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigPolygon.h"
#include "model/GADAttractionDocument.h"
#include "model/GADAttractionEngine.h"
#include "model/KZParameter.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QImage>

#include <cmath>
#include <functional>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

constexpr uint32_t kPolygonTool = 32796;

class KZFigPolygonTest : public kztest::SnappingGeometryTest
{
protected:
    // Clicks as the view gives them, then the double click that ends the drawing (whose first
    // click has placed the last vertex already): the floating vertex goes.
    template <typename Kind = KZFigPolygon>
    Kind *Clicks(const std::vector<KZPoint> &vertices, uint32_t tool = kPolygonTool)
    {
        auto *figure = CreateForTool<Kind>(tool);
        figure->SetScale(m_zoom);
        for (const KZPoint &v : vertices) {
            // Placing fixes the vertex that floats at the moment, and the step adds the next
            // floating one. The step answers false each time, because a click never completes a
            // polygon by itself.
            figure->PlaceCreationPoint(At(v.x, v.y));
            EXPECT_FALSE(figure->NextCreationStep());
        }
        // Three clicks leave four vertices and creation step 3; taking the floating one off gives
        // three vertices and step 2. Recalculate follows both, so that derived values match the
        // shorter outline.
        figure->SetPointCount(figure->GetPointCount() - 1);
        figure->SetCreationStep(figure->GetCreationStep() - 1);
        figure->Recalculate();
        return figure;
    }
    KZFigPolygon *Square(double side = 1000)
    {
        return Clicks({{0, 0}, {side, 0}, {side, side}, {0, side}});
    }
    static QString Value(const KZFigure &figure, const QString &name)
    {
        return figure.GetVariableValue(name, KZParameter());
    }
    static std::vector<KZPoint> Vertices(const KZFigPolygon &polygon)
    {
        std::vector<KZPoint> v;
        // Goes by the vertex count and not the length of the array, which can be greater: a
        // triangle read back from storage has four positions for three vertices.
        for (int i = 0; i < polygon.GetVertexCount(); ++i)
            v.push_back(polygon.GetControlPoints().GetPoint(i));
        return v;
    }
    static std::vector<KZPoint> RegularVertices(int n, double radius = 5000)
    {
        std::vector<KZPoint> v;
        for (int i = 0; i < n; ++i) {
            // Splits a full turn into n equal steps from angle 0, so vertex 0 is at (10000 +
            // radius, 10000). With n = 12 the step is 30 degrees.
            const double a = 6.283185307 * i / n;
            v.push_back({10000 + radius * std::cos(a), 10000 + radius * std::sin(a)});
        }
        return v;
    }

    void Paint(KZFigure &figure, int mode = kzDrawNormal)
    {
        kztest::PaintOnWhite(m_image, figure, mode);
    }
    QRgb PixelAt(double x, double y)
    {
        return m_image.pixel(kztest::DevicePoint(m_image, x, y));
    }
    // An exact comparison, so even a faintly tinted pixel counts as drawn.
    bool IsWhite(double x, double y) { return PixelAt(x, y) == qRgb(255, 255, 255); }

    QImage m_image{400, 400, QImage::Format_RGB32};
};

TEST_F(KZFigPolygonTest, EachClickAddsAVertexAndTheFloatingOneFollowsTheMouse)
{
    EXPECT_EQ(m_factory.GetCreationKind(kPolygonTool), kzCreatePolygon);
    auto *polygon = CreateForTool<KZFigPolygon>(kPolygonTool);
    EXPECT_EQ(polygon->GetEditData().fillStyle, 0);
    EXPECT_EQ(polygon->GetEditData().lineStyle, 13);
    EXPECT_EQ(polygon->GetTypeText(), QStringLiteral("Polygon"));
    polygon->PlaceCreationPoint(At(0, 0));
    EXPECT_FALSE(polygon->NextCreationStep());
    EXPECT_EQ(polygon->GetVertexCount(), 2);
    // Placing without a step only moves floating vertex 1, so the next placement, at (1000, 0),
    // replaces this position instead of adding to it.
    polygon->PlaceCreationPoint(At(500, 700));
    EXPECT_TRUE(PointNear(polygon->GetControlPoints().GetPoint(1), KZPoint(500, 700)));
    polygon->PlaceCreationPoint(At(1000, 0));
    EXPECT_FALSE(polygon->NextCreationStep());
    EXPECT_EQ(polygon->GetVertexCount(), 3);
    EXPECT_EQ(polygon->GetCreationStep(), 2);
    EXPECT_EQ(polygon->GetControlPoints().GetCount(), 3);
    // The new floating vertex starts on the click that created it, so vertices 1 and 2 coincide
    // until the mouse moves.
    EXPECT_TRUE(PointNear(polygon->GetControlPoints().GetPoint(2), KZPoint(1000, 0)));
    EXPECT_EQ(polygon->GetStatusText(), QStringLiteral("Polygon"));
    for (const int end : {0, 1})
        EXPECT_EQ(polygon->GetEndPoint(end).x, 1000000000001.2);
}

TEST_F(KZFigPolygonTest, AtMost255VerticesLaterClicksAddNone)
{
    auto *polygon = CreateForTool<KZFigPolygon>(kPolygonTool);
    // 300 clicks overrun the limit by far. The later ones still go through and still answer false,
    // but the count stays where it is.
    for (int i = 0; i < 300; ++i) {
        polygon->PlaceCreationPoint(At(i * 10.0, (i % 2) * 500.0));
        EXPECT_FALSE(polygon->NextCreationStep());
    }
    EXPECT_EQ(polygon->GetVertexCount(), KZFigPolygon::kMaxVertices);
    EXPECT_EQ(polygon->GetPolygon().vertexCount, KZFigPolygon::kMaxVertices);
    // Inserting on an edge obeys the same limit as clicking, and a refusal leaves the count
    // unchanged.
    EXPECT_FALSE(polygon->AddVertex(3, KZPoint(5, 5)));
    EXPECT_EQ(polygon->GetVertexCount(), KZFigPolygon::kMaxVertices);
}

TEST_F(KZFigPolygonTest, MeasurementsInTheUsersUnit)
{
    SetUnit(2); // centimetres
    auto *square = Square();
    EXPECT_EQ(square->GetVariableCount(KZParameter()), 8);
    // 1000 units make 1 cm, so the centroid's x of 500 shows as 0.50. Its y of 500 shows as 29.50,
    // which is 30 less 0.50, and not as 0.50.
    EXPECT_EQ(Value(*square, QStringLiteral("$centroid")), QStringLiteral("(0.50,29.50)"));
    EXPECT_EQ(Value(*square, QStringLiteral("$area")), QStringLiteral("1"));
    EXPECT_EQ(Value(*square, QStringLiteral("$perimeter")), QStringLiteral("4"));
    EXPECT_EQ(Value(*square, QStringLiteral("$anglesum")), QString::fromLatin1("360\xB0"));
    EXPECT_EQ(Value(*square, QStringLiteral("$s4")), QStringLiteral("1"));
    // $s5 is a known name even on a square, so the missing edge reads as 0. $s10, asked for below,
    // is not a name at all and gives an empty string.
    EXPECT_EQ(Value(*square, QStringLiteral("$s5")), QStringLiteral("0"));

    auto *twelve = Clicks(RegularVertices(12));
    // Four values plus one for each edge up to the ninth: 4 + 4 = 8 for the square, 4 + 9 = 13 for
    // twelve edges. Indexes start at 0, so 12 is the last valid one.
    EXPECT_EQ(twelve->GetVariableCount(KZParameter()), 13);
    EXPECT_EQ(twelve->GetVariableName(12, KZParameter()), QStringLiteral("$s9"));
    EXPECT_EQ(twelve->GetVariableName(13, KZParameter()), QString());
    EXPECT_EQ(Value(*twelve, QStringLiteral("$s10")), QString());
    EXPECT_EQ(Value(*twelve, QStringLiteral("$u")), QStringLiteral("cm"));
}

TEST_F(KZFigPolygonTest, IntersectionLinesOnlyBelowTwentyVertices)
{
    for (const auto &[n, lines] : {std::pair{19, 19}, std::pair{20, 0}, std::pair{3, 3}}) {
        auto *polygon = Clicks(RegularVertices(n));
        GADRelationshipArray shapes;
        // Passing -1 asks for all edges at once. At 20 vertices the result is no line at all, not
        // the first nineteen.
        polygon->AddGeometryTo(shapes, -1);
        EXPECT_EQ(shapes.GetCount(), lines) << n;
    }
    auto *triangle = Clicks({{0, 0}, {1000, 0}, {0, 1000}});
    GADRelationshipArray closing;
    // Asks for edge 2 alone, the one that closes the triangle. Its direction matters: it must
    // start at vertex 2 and end at vertex 0.
    triangle->AddGeometryTo(closing, 2);
    ASSERT_EQ(closing.GetCount(), 1);
    const auto *edge = dynamic_cast<const GADLine *>(closing.begin()->shape.get());
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(PointNear(edge->PointAt(0.0), KZPoint(0, 1000)));
    EXPECT_TRUE(PointNear(edge->PointAt(1.0), KZPoint(0, 0)));
}

TEST_F(KZFigPolygonTest, SnapPointsAndCrossingsThroughTheEngine)
{
    auto *square = Square(4000);
    // Crosses the square's edges at (2000, 0) and (2000, 4000), which are also the middles of
    // those two edges.
    auto *line = Draw<KZFigLine>(32702, {At(2000, -3000), At(2000, 8000)});
    kztest::FigureListDocument list;
    list.figures = {square, line};
    GADAttractionEngine engine{list};
    engine.RebuildGad();
    const auto find = [&](double x, double y) {
        return engine.FindAttractedPoint(int(x), int(y), KZFigure::kMaxAttractionLevel, nullptr,
                                         false, 0);
    };
    GADAttractedPoint found = find(4012, 3988);
    EXPECT_TRUE(PointNear(found.position, KZPoint(4000, 4000)));
    EXPECT_EQ(found.name, QStringLiteral("Vertex"));
    EXPECT_EQ(found.link.kind, KZLL_LOCKEDTOPOINT);
    found = find(4020, 2030);
    EXPECT_TRUE(PointNear(found.position, KZPoint(4000, 2000)));
    EXPECT_EQ(found.name, QStringLiteral("Mid point"));
    // Here the middle of the edge and the crossing with the line are the same place, and the
    // crossing has to supply the name.
    found = find(2030, 4030);
    EXPECT_TRUE(PointNear(found.position, KZPoint(2000, 4000), 1e-3));
    EXPECT_EQ(found.name, QStringLiteral("Intersection"));
    EXPECT_EQ(square->CountParts(), 4);
}

TEST_F(KZFigPolygonTest, OnlyTheEdgesAreHitAndTheBoundsGrowByTheMarginAndHalfThePen)
{
    auto *square = Square();
    // 20 units from an edge is within the tolerance of 30. The centre is 500 units from the
    // nearest edge, and lying inside the outline does not count as a hit.
    EXPECT_TRUE(square->HitTest(KZPoint(500, 20), 30));
    EXPECT_TRUE(square->HitTest(KZPoint(-20, 500), 30));
    EXPECT_FALSE(square->HitTest(KZPoint(500, 500), 30));
    // 0.5pt is about 17.6 units wide: 8 on each side, and the margin of 3.
    const KZRect rect = square->GetBoundingRect(true);
    EXPECT_EQ(rect.left, -11);
    EXPECT_EQ(rect.top, -11);
    EXPECT_EQ(rect.right, 1000 + 1 + 11);
    // Zoom moves the edge to 2000 but still adds the same 11 for margin and pen, giving 2012. In
    // document units the answer stays 1012, as at zoom 1.
    square->SetScale(2.0);
    EXPECT_EQ(square->GetBoundingRect(false).right, 2000 + 1 + 11);
    EXPECT_EQ(square->GetBoundingRect(true).right, 1000 + 1 + 11);
}

// A polygon keeps what it derives from its vertices between repaints; after any change its
// bounds and its picture must be those of a copy that never drew.
TEST_F(KZFigPolygonTest, BoundsAndPictureFollowEveryChangeOfWhatTheVerticesGive)
{
    // Forty vertices round (5000, 5000), all on the picture.
    std::vector<KZPoint> vertices;
    for (int i = 0; i < 40; ++i) {
        const double a = 6.283185307 * i / 40;
        vertices.push_back({5000 + 3500 * std::cos(a), 5000 + 3500 * std::sin(a)});
    }
    auto *polygon = Clicks(vertices);
    polygon->GetEditData().fillStyle = 1;
    // Builds the reference: a new figure with the same contents, then the same zoom. It is made
    // afresh for each change, so it holds nothing left over from an earlier repaint.
    const auto copyOf = [&](KZFigPolygon &original) {
        auto *copy = CreateForTool<KZFigPolygon>(kPolygonTool);
        copy->CopyFrom(original);
        copy->SetScale(original.GetControlPoints().GetScale());
        return copy;
    };
    // Taken while the polygon still has its forty vertices, so that the undo entry can go back
    // past the moves and the removal made before it.
    const std::unique_ptr<KZEditData> snapshot = polygon->CreateEditData();
    KZFigPolygon *other = Clicks({{3000, 3000}, {9000, 4000}, {5000, 9000}});
    QByteArray stored;
    {
        KZArchive ar;
        other->Serialize(ar);
        stored = ar.TakeBytes();
    }
    // The changes pile up on one polygon in this order, so an entry relies on those before it: the
    // frame has to be set before it can be taken off, and the undo comes after the count has
    // dropped from 40 to 31.
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"a vertex moved", [&] { polygon->GetControlPoints().GetPointRef(3).x += 1600.4; }},
        {"a vertex dragged", [&] { polygon->SetControlPoint(7, At(9700, 9200), {}, false, true); }},
        {"offset", [&] { polygon->Offset({-310.7, 520.2}); }},
        {"fewer vertices", [&] { polygon->SetPointCount(polygon->GetPointCount() - 9); }},
        {"zoomed", [&] { polygon->SetScale(1.7); }},
        {"thicker pen", [&] { polygon->GetEditData().lineThickness = QStringLiteral("9pt"); }},
        {"framed", [&] {
             polygon->GetControlPoints().SetFrame(
                 GADRectangle({500, 500}, {1700, 500}, {1700, 1500}, {500, 1500}));
         }},
        {"unframed", [&] { polygon->GetControlPoints().SetFrame(GADRectangle()); }},
        {"written through its point",
         [&] { polygon->GetControlPoints().At(2).GetStoredPointRef() = {9900.5, 9800}; }},
        {"storage cut and grown back",
         [&] {
             // The number of positions ends as it began, so this change cannot be noticed by
             // comparing counts.
             KZControlPointArray &points = polygon->GetControlPoints();
             const int count = points.GetCount();
             points.SetCount(5);
             points.SetCount(count);
         }},
        {"undone", [&] { polygon->CopyEditData(polygon->GetEditData(), *snapshot); }},
        // A copy keeps the other's display positions until they are recomputed.
        {"copied over at another zoom, recomputed",
         [&] {
             // The repaint comes between the copy and RecomputeAll, so the polygon has been drawn
             // with the old display positions when they are replaced.
             other->SetScale(3.0);
             polygon->CopyFrom(*other);
             Paint(*polygon);
             polygon->GetControlPoints().RecomputeAll();
         }},
        {"copied over",
         [&] {
             // This time both have the same zoom and one vertex is moved by 777, so the copy
             // changes the outline without a change of scale.
             other->SetScale(polygon->GetControlPoints().GetScale());
             other->GetControlPoints().GetPointRef(1).x += 777;
             polygon->CopyFrom(*other);
         }},
        {"read", [&] {
             // Reads the bytes stored before the loop, so the vertex moved by 777 in the previous
             // entry is back at its first place.
             KZArchive ar{QByteArrayView(stored)};
             polygon->Serialize(ar);
         }},
    };
    QImage fresh(m_image.size(), QImage::Format_RGB32);
    QImage white(m_image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    for (const auto &[name, change] : changes) {
        // Both kinds of bounds and the picture are requested before the change, so that anything
        // the polygon keeps is filled in and would show up as a difference if the change did not
        // renew it.
        for (const bool documentUnits : {false, true})
            polygon->GetBoundingRect(documentUnits);
        Paint(*polygon);
        change();
        KZFigPolygon *copy = copyOf(*polygon);
        for (const bool documentUnits : {false, true})
            EXPECT_EQ(polygon->GetBoundingRect(documentUnits),
                      copy->GetBoundingRect(documentUnits))
                << name << ", document units " << documentUnits;
        kztest::PaintOnWhite(fresh, *copy, kzDrawNormal);
        Paint(*polygon);
        EXPECT_EQ(m_image, fresh) << name;
        // Two blank pictures would also be equal, so the reference itself has to show something.
        EXPECT_NE(fresh, white) << name;
    }
}

TEST_F(KZFigPolygonTest, OutlinePointsAreOnTheNamedEdge)
{
    auto *square = Square();
    std::vector<QPoint> points;
    // The whole part names the edge and the fraction the way along it. 1.25 is a quarter of edge
    // 1, from (1000, 0) to (1000, 250); 3.5 is half of the closing edge from (0, 1000), at (0,
    // 500).
    square->AppendOutlinePoints(points, 1.25, 0.0, 1);
    square->AppendOutlinePoints(points, 3.5, 0.0, 1);
    EXPECT_EQ(points, (std::vector<QPoint>{{1000, 250}, {0, 500}}));
}

TEST_F(KZFigPolygonTest, DeletingAVertexNeedsFourAndLeavesTheMarksInPlace)
{
    auto *triangle = Clicks({{0, 0}, {1000, 0}, {0, 1000}});
    // The click is exactly on a vertex, yet the answer is -1, because deleting it would leave only
    // two.
    EXPECT_EQ(triangle->VertexForDeletion(KZPoint(1000, 0)), -1);

    auto *square = Square();
    square->GetPolygonData().sides[1].kind = 2;
    EXPECT_EQ(square->VertexForDeletion(KZPoint(1010, 10)), 1);
    EXPECT_EQ(square->VertexForDeletion(KZPoint(500, 500)), -1);
    // The later vertices move down by one but the marks do not: sides[1] now belongs to the edge
    // from (1000, 1000) to (0, 1000). The creation step falls to 2, one less than the vertex
    // count.
    square->DeleteVertex(1);
    EXPECT_EQ(Vertices(*square), (std::vector<KZPoint>{{0, 0}, {1000, 1000}, {0, 1000}}));
    EXPECT_EQ(square->GetCreationStep(), 2);
    EXPECT_EQ(square->GetControlPoints().GetCount(), 4);
    EXPECT_EQ(square->GetPolygon().vertexCount, 3);
    EXPECT_EQ(square->GetPolygonData().sides[1].kind, 2);
}

TEST_F(KZFigPolygonTest, AddingAVertexShiftsTheLaterEdgesMarks)
{
    auto *square = Square();
    auto &sides = square->GetPolygonData().sides;
    sides[1] = {3, 10, false};
    sides[2] = {5, 14, true};
    sides[3] = {7, 16, false};
    EXPECT_EQ(square->NearestEdge(KZPoint(1020, 400)), 1);
    // The new vertex follows vertex 1, at index 2, and splits edge 1. Marks from index 2 on move
    // up by one while slot 2 keeps its entry, so {5, 14, true} stands at both 2 and 3 and {7, 16,
    // false} goes from 3 to 4.
    ASSERT_TRUE(square->AddVertex(1, KZPoint(1200, 500)));
    EXPECT_EQ(Vertices(*square),
              (std::vector<KZPoint>{{0, 0}, {1000, 0}, {1200, 500}, {1000, 1000}, {0, 1000}}));
    EXPECT_EQ(sides[1], (KZEditDataSideMark{3, 10, false}));
    EXPECT_EQ(sides[2], (KZEditDataSideMark{5, 14, true}));
    EXPECT_EQ(sides[3], (KZEditDataSideMark{5, 14, true}));
    EXPECT_EQ(sides[4], (KZEditDataSideMark{7, 16, false}));
    EXPECT_EQ(square->GetCreationStep(), 4);
    EXPECT_EQ(square->GetPolygon().vertexCount, 5);
}

TEST_F(KZFigPolygonTest, UndoingAVertexEditRestoresTheVerticesAndTheirLinks)
{
    auto *square = Square();
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOPOINT;
    link.firstId = 42;
    square->GetControlPoints().SetLink(2, link);
    square->GetPolygonData().sides[0].kind = 4;
    // This snapshot carries the vertices and their links as well as the marks. The record from
    // GetEditData, used at the end of the test, carries the marks without the vertices.
    const std::unique_ptr<KZEditData> before = square->CreateEditData();
    square->DeleteVertex(1);
    square->GetPolygonData().sides[0].kind = 0;
    // Deleting vertex 1 made the linked vertex 2 the new vertex 1. Its link is cleared here, so
    // only the snapshot can bring the link back at index 2.
    square->GetControlPoints().SetLink(1, KZPointLink());

    square->CopyEditData(square->GetEditData(), *before);
    EXPECT_EQ(Vertices(*square),
              (std::vector<KZPoint>{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
    EXPECT_EQ(square->GetPolygon().vertexCount, 4);
    EXPECT_EQ(square->GetControlPoints().At(2).GetLink().kind, KZLL_LOCKEDTOPOINT);
    EXPECT_EQ(square->GetControlPoints().At(2).GetLink().firstId, 42);
    EXPECT_EQ(square->GetPolygonData().sides[0].kind, 4);

    // Copying a plain record from another polygon takes only the marks.
    auto *other = Clicks({{0, 0}, {50, 0}, {0, 50}});
    other->CopyEditData(other->GetEditData(), square->GetEditData());
    EXPECT_EQ(other->GetVertexCount(), 3);
    EXPECT_EQ(other->GetPolygonData().sides[0].kind, 4);
}

TEST_F(KZFigPolygonTest, TwoVerticesDrawASegmentWithMarksBothWays)
{
    // Two vertices still give two edges, out and back over the same line, and both have a mark
    // entry of their own.
    auto *segment = Clicks({{2000, 5000}, {8000, 5000}});
    EXPECT_EQ(segment->GetVertexCount(), 2);
    segment->GetPolygonData().sides[0] = {1, 12, false};
    segment->GetPolygonData().sides[1] = {1, 12, false};
    for (const int mode : {kzDrawNormal, kzDrawOutline, kzDrawSingleColour}) {
        Paint(*segment, mode);
        EXPECT_FALSE(IsWhite(3000, 5000)) << mode;
        EXPECT_FALSE(IsWhite(7000, 5000)) << mode;
        EXPECT_TRUE(IsWhite(5000, 6000)) << mode;
    }
}

TEST_F(KZFigPolygonTest, AFloatingVertexOnTheSecondDrawsAnOpenPath)
{
    auto *polygon = CreateForTool<KZFigPolygon>(kPolygonTool);
    polygon->GetEditData().fillStyle = 1;
    polygon->GetEditData().fillColour = KZRGB(0, 0, 255);
    for (const KZPoint &p : {KZPoint(1000, 1000), KZPoint(9000, 1000)}) {
        polygon->PlaceCreationPoint(At(p.x, p.y));
        // After the second click the floating third vertex lies on the second, so the outline has
        // no area: the line at y 1000 is inked and y 1200 stays white in spite of the fill.
        polygon->NextCreationStep();
    }
    ASSERT_EQ(polygon->GetVertexCount(), 3);
    Paint(*polygon);
    EXPECT_FALSE(IsWhite(5000, 1000));
    EXPECT_TRUE(IsWhite(5000, 1200));

    // Moves the floating vertex without a step. The triangle now contains (3000, 3000), and (5000,
    // 5000) is the middle of the edge from (9000, 1000) to (1000, 9000).
    polygon->PlaceCreationPoint(At(1000, 9000));
    Paint(*polygon);
    EXPECT_EQ(PixelAt(3000, 3000), qRgb(0, 0, 255));
    EXPECT_FALSE(IsWhite(5000, 5000));
}

TEST_F(KZFigPolygonTest, TheMarkSizeIsTwentyTimesTheEntryAtTheZoom)
{
    auto *polygon = Clicks({{2000, 2000}, {12000, 2000}, {12000, 12000}});
    // Size 12 comes to 240 units and size 24 to 480, with the mark at the middle of edge 0, (7000,
    // 2000). The probes at the end, 400 units to either side, therefore lie outside the smaller
    // mark.
    polygon->GetPolygonData().sides[0] = {1, 12, false};
    Paint(*polygon);
    const QImage atOne = m_image;
    polygon->GetPolygonData().sides[0] = {1, 24, false};
    Paint(*polygon);
    const QImage doubleSize = m_image;
    polygon->GetPolygonData().sides[0] = {1, 12, false};
    EXPECT_NE(atOne, doubleSize);
    // Nothing of a mark more than 240 units from the middle of the edge at zoom 1.
    polygon->GetPolygonData().sides[0] = {1, 12, false};
    Paint(*polygon);
    EXPECT_TRUE(IsWhite(7000, 2000 + 400));
    EXPECT_TRUE(IsWhite(7000, 2000 - 400));
}

TEST_F(KZFigPolygonTest, TheRecordIsTheFigureRecordWithFortyEdgeEntries)
{
    auto *triangle = Clicks({{0, 0}, {1000, 0}, {0, 1000}});
    triangle->GetPolygonData().sides[0] = {2, 12, true};
    triangle->GetPolygonData().sides[39] = {5, 30, false};
    const QByteArray bytes = Stored([&](KZArchive &ar) { triangle->Serialize(ar); });
    RecordBytes tail;
    tail.EditData(0, 0x787878, 13, 0, "0.5pt").Word(1);
    // Forty entries are stored whatever the vertex count, so the mark at index 39, which has no
    // edge on a triangle, must also survive being written and read.
    for (int i = 0; i < 40; ++i) {
        const KZEditDataSideMark &m = triangle->GetPolygonData().sides[size_t(i)];
        tail.Int(m.kind).Int(m.size).Byte(m.reverse ? 1 : 0);
    }
    EXPECT_EQ(HexDump(bytes.right(tail.Data().size())), HexDump(tail));

    KZFigPolygon read;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(Vertices(read), Vertices(*triangle));
    EXPECT_EQ(read.GetControlPoints().GetCount(), 4);
    EXPECT_EQ(read.GetCreationStep(), 0);
    EXPECT_EQ(read.GetPolygon().vertexCount, 3);
    EXPECT_EQ(read.GetPolygonData().sides[0], (KZEditDataSideMark{2, 12, true}));
    EXPECT_EQ(read.GetPolygonData().sides[39], (KZEditDataSideMark{5, 30, false}));
}

TEST_F(KZFigPolygonTest, ARegionIsFilledButNeverHitSnappedOrCrossed)
{
    KZFigRegion region;
    EXPECT_EQ(region.GetTypeId(), 32901);
    EXPECT_EQ(region.GetControlPoints().GetCount(), KZFigRegion::kBoundaryPoints);
    region.GetEditData().fillStyle = 1;
    region.GetEditData().fillColour = KZRGB(255, 0, 0);
    // The floating vertex is not removed here, so four clicks give five vertices. The last two
    // coincide at (1000, 9000), and the filled area is still the square.
    for (const KZPoint &p : {KZPoint(1000, 1000), KZPoint(9000, 1000), KZPoint(9000, 9000),
                             KZPoint(1000, 9000)}) {
        region.PlaceCreationPoint(At(p.x, p.y));
        region.NextCreationStep();
    }
    EXPECT_EQ(region.GetVertexCount(), 5);
    // The tested point lies on the left edge itself, where an ordinary polygon would be hit.
    EXPECT_FALSE(region.HitTest(KZPoint(1000, 5000), 100));
    GADAttractedPointArray snaps;
    region.AddSnapPoints(snaps, 1);
    EXPECT_EQ(snaps.GetCount(), 0);
    GADRelationshipArray shapes;
    region.AddGeometryTo(shapes, -1);
    // A line at y 5000 passes through the region's sides at x 1000 and 9000, but no shape the
    // region supplies may report a crossing. An empty list satisfies this as well.
    for (const GADRelationship &record : shapes) {
        GADAttractedPointArray crossings;
        GADLine line(KZPoint(0, 5000), KZPoint(20000, 5000));
        record.shape->AddIntersections(&line, crossings, 1);
        EXPECT_EQ(crossings.GetCount(), 0);
    }
    Paint(region);
    EXPECT_EQ(PixelAt(5000, 5000), qRgb(255, 0, 0));

    const std::unique_ptr<KZEditData> snapshot = region.CreateEditData();
    // Compares the exact class, so a derived record would fail: the undo snapshot of a region is
    // the plain edit data.
    EXPECT_EQ(snapshot->GetRuntimeClass(), KZ_RUNTIME_CLASS(KZEditData));
    EXPECT_EQ(snapshot->fillColour, KZRGB(255, 0, 0));
}

} // namespace
