/*
 * Checks regular polygons defined by two points, which are either the centre and a vertex or the
 * ends of the first side. The number of sides comes from a preference when the figure is made, so
 * the fixture prepares the preference store and Make sets the value before drawing. Tests then
 * compare vertices, measurements, bounds, pixels and stored bytes with hand-worked values. Edge
 * marks live in a table of thirty entries that does not depend on the current number of sides.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigRegPoly.h"
#include "figures/geometry/KZFigRegPolyCR.h"
#include "model/KZParameter.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QImage>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

constexpr uint32_t kCentreTool = 32993;
constexpr uint32_t kSideTool = 32995;

class KZFigRegPolyTest : public kztest::GeometryTest
{
protected:
    void SetUp() override
    {
        GeometryTest::SetUp();
        // The order matters: the store is emptied, the preferences are registered, registration is
        // closed and only then are values loaded. SetSides relies on this having been done.
        KZPreferenceStore &store = kztest::ResetMainStore();
        RegisterPointToEllipsePreferences(store);
        store.CloseRegistration();
        store.LoadPreferences();
    }
    static void SetSides(int sides)
    {
        KZPreferenceStore::Main().SetInt(QStringLiteral("RegPoly"), QStringLiteral("Sides"),
                                         sides);
    }
    KZFigRegPolyCR *Make(uint32_t tool, int sides, const KZPoint &p0, const KZPoint &p1)
    {
        // Has to come before Draw, because a new figure takes its number of sides from the
        // preference; setting it later would affect just the next figure.
        SetSides(sides);
        return Draw<KZFigRegPolyCR>(tool, {At(p0.x, p0.y), At(p1.x, p1.y)});
    }
    static QString Value(const KZFigure &figure, const char *name)
    {
        return figure.GetVariableValue(QString::fromLatin1(name), KZParameter());
    }

    void Paint(KZFigure &figure, int mode = kzDrawNormal)
    {
        kztest::PaintOnWhite(m_image, figure, mode);
    }
    bool IsWhite(double x, double y)
    {
        return m_image.pixel(kztest::DevicePoint(m_image, x, y)) == qRgb(255, 255, 255);
    }

    QImage m_image{400, 400, QImage::Format_RGB32};
};

TEST_F(KZFigRegPolyTest, VerticesFollowFromTheCentreOrTheFirstSide)
{
    // The second point becomes vertex 0. Vertex 1 is 60 degrees further at (1000 x cos 60, 1000 x
    // sin 60) = (500, 866.03), and in a hexagon the side equals the radius.
    auto *centred = Make(kCentreTool, 6, {0, 0}, {1000, 0});
    EXPECT_EQ(centred->GetTypeId(), 32993);
    EXPECT_EQ(centred->GetEditData().fillStyle, 0);
    const GADPolygon &hexagon = centred->GetPolygon();
    ASSERT_EQ(hexagon.vertexCount, 6);
    EXPECT_TRUE(PointNear(hexagon.GetVertex(0), KZPoint(1000, 0), 1e-6));
    EXPECT_TRUE(PointNear(hexagon.GetVertex(1), KZPoint(500, 866.03), 0.01));
    EXPECT_NEAR(hexagon.GetSideLength(0), 1000, 1e-3);

    // Here the two points are vertices 0 and 1, and the polygon grows towards positive y. The end
    // points come in reverse order: end point 0 is the second point drawn.
    auto *onSide = Make(kSideTool, 6, {0, 0}, {1000, 0});
    EXPECT_EQ(onSide->GetTypeId(), 32995);
    EXPECT_TRUE(PointNear(onSide->GetPolygon().GetVertex(1), KZPoint(1000, 0), 1e-6));
    EXPECT_TRUE(PointNear(onSide->GetPolygon().GetVertex(2), KZPoint(1500, 866.03), 0.01));
    EXPECT_TRUE(PointNear(onSide->GetEndPoint(0), KZPoint(1000, 0)));
    EXPECT_TRUE(PointNear(onSide->GetEndPoint(1), KZPoint(0, 0)));
    EXPECT_EQ(onSide->CountParts(), 2);
    EXPECT_EQ(onSide->GetStatusText(), QString());
}

TEST_F(KZFigRegPolyTest, MeasurementsInTheUsersUnit)
{
    SetUnit(2); // centimetres
    auto *square = Make(kSideTool, 4, {0, 0}, {1000, 0});
    EXPECT_EQ(square->GetVariableCount(KZParameter()), 5);
    EXPECT_EQ(square->GetVariableName(3, KZParameter()), QStringLiteral("$area"));
    EXPECT_EQ(Value(*square, "$sides"), QStringLiteral("4"));
    EXPECT_EQ(Value(*square, "$sidelen"), QStringLiteral("1"));
    EXPECT_EQ(Value(*square, "$perimeter"), QStringLiteral("4"));
    EXPECT_EQ(Value(*square, "$area"), QStringLiteral("1"));
    // The angle sum is (4 - 2) x 180 = 360. Byte B0 is the degree sign in Latin-1, so the text has
    // to be built with fromLatin1.
    EXPECT_EQ(Value(*square, "$anglesum"), QString::fromLatin1("360\xB0"));
    auto *triangle = Make(kSideTool, 3, {0, 0}, {1000, 0});
    // An equilateral triangle of side 1 has the area sqrt(3) / 4 = 0.433, shown with two decimals.
    EXPECT_EQ(Value(*triangle, "$area"), QStringLiteral("0.43"));
    EXPECT_EQ(Value(*triangle, "$u"), QStringLiteral("cm"));
}

TEST_F(KZFigRegPolyTest, IntersectionLinesOnlyBelowTwentySides)
{
    // The two cases sit on either side of the limit: 19 sides still offer one line each, 20 offer
    // none.
    for (const auto &[sides, lines] : {std::pair{19, 19}, std::pair{20, 0}}) {
        auto *polygon = Make(kCentreTool, sides, {5000, 5000}, {6000, 5000});
        GADRelationshipArray shapes;
        polygon->AddGeometryTo(shapes, -1);
        EXPECT_EQ(shapes.GetCount(), lines) << sides;
    }
}

TEST_F(KZFigRegPolyTest, FewerSidesKeepTheDefiningPointsAndTheOtherMarks)
{
    auto *hexagon = Make(kSideTool, 6, {2000, 2000}, {4000, 2000});
    hexagon->GetRegPolyData().marks[5] = {2, 12, false};
    // Writing the number of sides does not rebuild the polygon; Recalculate does. The side from
    // (2000, 2000) to (4000, 2000) stays, and the square puts vertex 2 at (4000, 4000). Mark 5 now
    // has no edge but is kept.
    hexagon->GetRegPolyData().sides = 4;
    hexagon->Recalculate();
    EXPECT_EQ(hexagon->GetPolygon().vertexCount, 4);
    EXPECT_TRUE(PointNear(hexagon->GetPolygon().GetVertex(1), KZPoint(4000, 2000)));
    EXPECT_TRUE(PointNear(hexagon->GetPolygon().GetVertex(2), KZPoint(4000, 4000), 1e-6));
    EXPECT_EQ(hexagon->GetRegPolyData().marks[5].kind, 2);
}

TEST_F(KZFigRegPolyTest, DrawsFilledInEveryModeWithTheClosingEdgesMark)
{
    auto *pentagon = Make(kCentreTool, 5, {6000, 6000}, {10000, 6000});
    pentagon->GetEditData().fillStyle = 1;
    for (const int mode : {kzDrawNormal, kzDrawOutline, kzDrawSingleColour}) {
        Paint(*pentagon, mode);
        EXPECT_FALSE(IsWhite(10000 - 30, 6000)) << mode;
        // The centre stays white in outline mode and is filled in the other two, single colour
        // included.
        EXPECT_EQ(IsWhite(6000, 6000), mode == kzDrawOutline) << mode;
    }
    // Entry 4 marks the closing edge; entries past the sides draw nothing.
    Paint(*pentagon, kzDrawOutline);
    // QImage shares its data until one copy is written to, so the next painting leaves this one as
    // it is for comparison.
    const QImage unmarked = m_image;
    pentagon->GetRegPolyData().marks[5] = {2, 40, false};
    Paint(*pentagon, kzDrawOutline);
    EXPECT_EQ(m_image, unmarked);
    pentagon->GetRegPolyData().marks[4] = {2, 40, false};
    Paint(*pentagon, kzDrawOutline);
    // The closing edge runs from vertex 4 back to vertex 0 at (10000, 6000). The edge's own line
    // may also colour its middle, so the image comparison is what shows that the mark was drawn.
    const KZPoint v4 = pentagon->GetPolygon().GetVertex(4);
    const KZPoint middle = v4 + (KZPoint(10000, 6000) - v4) * 0.5;
    EXPECT_NE(m_image, unmarked);
    EXPECT_FALSE(IsWhite(middle.x, middle.y));
}

TEST_F(KZFigRegPolyTest, BoundsComeFromThePointsBeforeAnyDrawing)
{
    auto *square = Make(kSideTool, 4, {2000, 3000}, {3000, 3000});
    // The square spans 2000 to 3000 by 3000 to 4000. A margin of 11 is added all round, and right
    // and bottom get one unit more.
    const KZRect rect = square->GetBoundingRect(true);
    EXPECT_EQ(rect.left, 2000 - 11);
    EXPECT_EQ(rect.top, 3000 - 11);
    EXPECT_EQ(rect.right, 3000 + 1 + 11);
    EXPECT_EQ(rect.bottom, 4000 + 1 + 11);
    square->SetScale(2.0);
    // Scale 2 doubles the coordinate from 3000 to 6000, but the margin remains 11.
    EXPECT_EQ(square->GetBoundingRect(false).right, 6000 + 1 + 11);
}

TEST_F(KZFigRegPolyTest, TheRecordHoldsTheSidesAndThirtyMarksAndAFilesValueWins)
{
    auto *polygon = Make(kCentreTool, 7, {1000, 1000}, {2000, 1000});
    polygon->GetRegPolyData().marks[0] = {3, 16, true};
    const QByteArray bytes = Stored([&](KZArchive &ar) { polygon->Serialize(ar); });
    RecordBytes tail;
    tail.EditData(0, 0x787878, 13, 0, "0.5pt").Word(1).Int(7);
    for (const KZEditDataSideMark &m : polygon->GetRegPolyData().marks)
        tail.Int(m.kind).Int(m.size).Byte(m.reverse ? 1 : 0);
    // The record begins with fields of the figure itself, so only its end, as long as the expected
    // tail, is compared. Thirty marks are written even though the polygon has seven sides.
    EXPECT_EQ(HexDump(bytes.right(tail.Data().size())), HexDump(tail));

    // A preference of 4 makes the new figure differ from the stored 7, so the later checks prove
    // that loading replaced the value.
    SetSides(4);
    KZFigRegPolyCR read;
    EXPECT_EQ(read.GetRegPolyData().sides, 4);
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.GetRegPolyData().sides, 7);
    // The test does not call Recalculate, so loading has to build the polygon as well.
    EXPECT_EQ(read.GetPolygon().vertexCount, 7);
    EXPECT_EQ(read.GetRegPolyData().marks[0], (KZEditDataSideMark{3, 16, true}));
    EXPECT_EQ(read.GetEditData().lineStyle, 13);
}

TEST_F(KZFigRegPolyTest, StoredSidesOutsideThreeToThirtyAreClamped)
{
    // A polygon needs at least 3 sides, and 30 is the number of marks in the record. Values just
    // past and far past both ends are covered: 31 and 2000000000 both read as 30.
    for (const auto &[stored, sides] :
         {std::pair{0, 3}, std::pair{-5, 3}, std::pair{31, 30}, std::pair{2000000000, 30}}) {
        RecordBytes record;
        record.EditData().Word(1).Int(stored);
        // The marks follow in full whatever number of sides was stored, so a bad number does not
        // change the length of the record.
        for (int i = 0; i < 30; ++i)
            record.Int(0).Int(12).Byte(0);
        KZEditDataRegPoly data;
        EXPECT_EQ(kztest::Load(record, [&](KZArchive &ar) { data.Serialize(ar); }), 0);
        EXPECT_EQ(data.sides, sides) << stored;
    }
}

TEST_F(KZFigRegPolyTest, UndoSnapshotsCarryTheSidesAndMarks)
{
    auto *polygon = Make(kCentreTool, 8, {0, 0}, {1000, 0});
    polygon->GetRegPolyData().marks[2] = {4, 20, false};
    // The snapshot must hold its own copy of sides and marks, since the figure's data are
    // overwritten before it is copied back.
    const std::unique_ptr<KZEditData> before = polygon->CreateEditData();
    polygon->GetRegPolyData().sides = 3;
    polygon->GetRegPolyData().marks[2] = {};
    polygon->CopyEditData(polygon->GetEditData(), *before);
    EXPECT_EQ(polygon->GetRegPolyData().sides, 8);
    EXPECT_EQ(polygon->GetRegPolyData().marks[2], (KZEditDataSideMark{4, 20, false}));
}

} // namespace
