/*
 * Follows a triangle figure from its three creation clicks through measuring, moving, snapping,
 * painting, storing and undo. Most tests use the right triangle (0, 0), (4000, 0), (0, 3000),
 * whose sides of 3000, 4000 and 5000 make the expected values easy to check by hand. The figure's
 * solver keeps two sets of measures: the given ones, where 0 means not given, and the computed
 * ones, which follow from the vertices. Several tests plant a value in the given set and check
 * whether an operation keeps, replaces or restores it.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigTriangle.h"
#include "model/GADAttractionDocument.h"
#include "model/GADAttractionEngine.h"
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

constexpr uint32_t kTriangleTool = 32841;

class KZFigTriangleTest : public kztest::SnappingGeometryTest
{
protected:
    KZFigTriangle *Triangle(const KZPoint &a, const KZPoint &b, const KZPoint &c)
    {
        return Draw<KZFigTriangle>(kTriangleTool, {At(a.x, a.y), At(b.x, b.y), At(c.x, c.y)});
    }
    static QString Value(const KZFigure &figure, const char *name)
    {
        return figure.GetVariableValue(QString::fromLatin1(name), KZParameter());
    }
    // Each call has to start from a blank image: the outline pass comes after a filled one and
    // expects no blue left inside.
    void Paint(KZFigure &figure, int mode)
    {
        kztest::PaintOnWhite(m_image, figure, mode);
    }
    QRgb PixelAt(double x, double y)
    {
        return m_image.pixel(kztest::DevicePoint(m_image, x, y));
    }

    QImage m_image{400, 400, QImage::Format_RGB32};
};

TEST_F(KZFigTriangleTest, ThreeClicksMakeATriangleMeasuredFromItsSides)
{
    EXPECT_EQ(m_factory.GetCreationKind(kTriangleTool), kzCreateThreeClicks);
    auto *triangle = CreateForTool<KZFigTriangle>(kTriangleTool);
    triangle->PlaceCreationPoint(At(0, 0));
    EXPECT_TRUE(PointNear(triangle->GetControlPoints().GetPoint(2), KZPoint(0, 0)));
    // NextCreationStep() answers true once the last point is placed, so the first two clicks must
    // give false.
    EXPECT_FALSE(triangle->NextCreationStep());
    triangle->PlaceCreationPoint(At(4000, 0));
    EXPECT_FALSE(triangle->NextCreationStep());
    triangle->PlaceCreationPoint(At(0, 3000));
    EXPECT_TRUE(triangle->NextCreationStep());
    EXPECT_EQ(triangle->GetTypeId(), 32841);
    EXPECT_EQ(triangle->GetEditData().fillStyle, 0);

    const KZTriangleMeasures &m = triangle->GetSolver().computed;
    // Side a lies opposite vertex A, the first click. With the right angle at A it is the
    // hypotenuse, and the area is 4000 x 3000 / 2 = 6000000.
    EXPECT_NEAR(m.a, 5000, 1e-6);
    EXPECT_NEAR(m.A, 90, 1e-6);
    EXPECT_NEAR(m.area, 6000000, 1e-3);
    EXPECT_EQ(triangle->GetStatusText(),
              QString::fromLatin1("Triangle Sides 5000.00, 3000.00, 4000.00 - Angles 90.00\xB0, "
                                  "36.87\xB0, 53.13\xB0"));
    for (const int end : {0, 1, 2})
        EXPECT_EQ(triangle->GetEndPoint(end).x, 1000000000001.2);
}

TEST_F(KZFigTriangleTest, MeasurementsInTheUsersUnit)
{
    SetUnit(2); // centimetres
    auto *triangle = Triangle({0, 0}, {4000, 0}, {0, 3000});
    EXPECT_EQ(triangle->GetVariableCount(KZParameter()), 11);
    // Indices start at 0, so 10 is the last of the 11 names and 11 gives an empty string.
    EXPECT_EQ(triangle->GetVariableName(10, KZParameter()), QStringLiteral("$sc"));
    EXPECT_EQ(triangle->GetVariableName(11, KZParameter()), QString());
    EXPECT_EQ(Value(*triangle, "$sa"), QStringLiteral("5"));
    EXPECT_EQ(Value(*triangle, "$sb"), QStringLiteral("3"));
    EXPECT_EQ(Value(*triangle, "$a"), QString::fromLatin1("90.00\xB0"));
    // A centimetre is 1000 units, so areas divide by 1000 squared: 6000000 becomes 6. The altitude
    // on a is 2 x 6000000 / 5000 = 2400, shown as 2.4.
    EXPECT_EQ(Value(*triangle, "$area"), QStringLiteral("6"));
    EXPECT_EQ(Value(*triangle, "$perimeter"), QStringLiteral("12"));
    EXPECT_EQ(Value(*triangle, "$aalt"), QStringLiteral("2.4"));
    EXPECT_EQ(Value(*triangle, "$u"), QStringLiteral("cm"));
}

TEST_F(KZFigTriangleTest, ClicksOnOneLineGiveAFlatTriangle)
{
    auto *flat = Triangle({0, 0}, {1000, 0}, {3000, 0});
    const KZTriangleMeasures &m = flat->GetSolver().computed;
    // Not solved, yet the measures are filled in: B lies between A and C, so its angle is 180 and
    // the other two are 0.
    EXPECT_FALSE(flat->GetSolver().solved);
    EXPECT_NEAR(m.B, 180, 1e-6);
    EXPECT_NEAR(m.A + m.C, 0, 1e-6);
    EXPECT_NEAR(m.area, 0, 1e-6);
}

TEST_F(KZFigTriangleTest, MovingAVertexReplacesTheGivenMeasurementsAndMovingAllKeepsThem)
{
    auto *triangle = Triangle({0, 0}, {4000, 0}, {0, 3000});
    KZGRTriangle &solver = triangle->GetSolver();
    solver.given = KZTriangleMeasures();
    solver.given.A = 90;
    solver.given.b = 3000;
    solver.given.c = 4000;
    triangle->Offset(KZVector(100, 100));
    EXPECT_EQ(solver.given.A, 90);
    EXPECT_EQ(solver.given.a, 0);
    // Point 2 is vertex C. With A at (100, 100) after the offset, moving C to (100, 5100) makes
    // side b = 5000, and the planted angle is dropped.
    triangle->SetControlPoint(2, At(100, 5100), KZPoint(100, 3100), false, false);
    EXPECT_EQ(solver.given.A, 0);
    EXPECT_NEAR(solver.given.b, 5000, 1e-6);
}

TEST_F(KZFigTriangleTest, BoundsHitsLinesAndSnapPointsThroughTheEngine)
{
    auto *triangle = Triangle({0, 0}, {4000, 0}, {0, 3000});
    triangle->GetEditData().lineThickness = QStringLiteral("1pt");
    const KZRect rect = triangle->GetBoundingRect(true);
    EXPECT_EQ(rect.left, -20);
    EXPECT_EQ(rect.right, 4000 + 1 + 20);
    // A hit needs an edge within the tolerance: the first point is 20 from AB, while the second
    // lies inside, 1000 from each edge.
    EXPECT_TRUE(triangle->HitTest(KZPoint(2000, 20), 30));
    EXPECT_FALSE(triangle->HitTest(KZPoint(1000, 1000), 30));

    GADRelationshipArray shapes;
    triangle->AddGeometryTo(shapes, -1);
    EXPECT_EQ(shapes.GetCount(), 3);

    auto *line = Draw<KZFigLine>(32702, {At(1000, -2000), At(1000, 6000)});
    kztest::FigureListDocument list;
    list.figures = {triangle, line};
    GADAttractionEngine engine{list};
    // The engine has to be rebuilt from the list before the first search.
    engine.RebuildGad();
    const auto find = [&](double x, double y) {
        return engine.FindAttractedPoint(int(x), int(y), KZFigure::kMaxAttractionLevel, nullptr,
                                         false, 0);
    };
    GADAttractedPoint found = find(2010, 1520);
    // The middle of BC, at distance 10 and 20 from the search point. The next search finds where x
    // = 1000 crosses BC: 3000 - 1000 x 3 / 4 = 2250.
    EXPECT_TRUE(PointNear(found.position, KZPoint(2000, 1500)));
    EXPECT_EQ(found.firstFigure, triangle);
    found = find(1020, 2270);
    EXPECT_TRUE(PointNear(found.position, KZPoint(1000, 2250), 1e-3));
    EXPECT_EQ(found.name, QStringLiteral("Intersection"));
}

TEST_F(KZFigTriangleTest, DrawnInEveryMode)
{
    auto *triangle = Triangle({2000, 2000}, {12000, 2000}, {2000, 12000});
    triangle->GetEditData().fillStyle = 1;
    triangle->GetEditData().fillColour = KZRGB(0, 0, 255);
    for (const int mode : {kzDrawNormal, kzDrawOutline, kzDrawSingleColour}) {
        Paint(*triangle, mode);
        // The three samples lie on edge AB, inside the triangle, and beyond BC, where x + y
        // exceeds 14000.
        EXPECT_NE(PixelAt(7000, 2000), qRgb(255, 255, 255)) << mode;
        EXPECT_EQ(PixelAt(4000, 4000) == qRgb(0, 0, 255), mode != kzDrawOutline) << mode;
        EXPECT_EQ(PixelAt(10000, 10000), qRgb(255, 255, 255)) << mode;
    }
}

TEST_F(KZFigTriangleTest, TheRecordHoldsTheCommonPartOnlyAndReadsBackSolvedFromTheVertices)
{
    auto *triangle = Triangle({0, 0}, {4000, 0}, {0, 3000});
    triangle->GetSolver().given.A = 77;
    const QByteArray bytes = Stored([&](KZArchive &ar) { triangle->Serialize(ar); });
    // Comparing the end of the record with the common edit data shows that no solver data follows
    // it.
    RecordBytes tail;
    tail.EditData(0, 0x787878, 13, 0, "0.5pt");
    EXPECT_EQ(HexDump(bytes.right(tail.Data().size())), HexDump(tail));

    KZFigTriangle read;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    // The record carries no measures, so they have to be computed again from the vertices just
    // read.
    read.Recalculate();
    EXPECT_EQ(read.GetSolver().given.A, 0);
    EXPECT_NEAR(read.GetSolver().computed.a, 5000, 1e-6);

    // The previous generation's solver record follows its version word and is dropped.
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    RecordBytes previous;
    previous.Int(0).Int(0).Int(0).Int(0).Word(1);
    // The fillers 1, 2 and 3 are not zero, so one that reached the given angle would show.
    for (int i = 0; i < 5; ++i)
        previous.Double(1.0);
    previous.Int(0);
    for (int i = 0; i < 16; ++i)
        previous.Double(2.0);
    previous.Byte(0);
    for (int i = 0; i < 6; ++i)
        previous.Double(3.0);
    KZEditDataTriangle old;
    EXPECT_EQ(kztest::Load(previous, [&](KZArchive &ar) { old.Serialize(ar); }), 0);
    EXPECT_EQ(old.solver.given.A, 0);
    // Cut short, the reader fails rather than reading past the bytes.
    const QByteArray cut = previous.Data().left(previous.Data().size() - 5);
    EXPECT_ANY_THROW(kztest::Load(cut, [&](KZArchive &ar) { old.Serialize(ar); }));
    ModelSettings().fileGeneration = kzCurrentFileGeneration;
}

TEST_F(KZFigTriangleTest, UndoSnapshotsRestoreTheStyleAndTheMeasurements)
{
    auto *triangle = Triangle({0, 0}, {4000, 0}, {0, 3000});
    // The given angle is part of the edit data, so the snapshot has to bring 60 back after it is
    // cleared.
    triangle->GetSolver().given.A = 60;
    const std::unique_ptr<KZEditData> before = triangle->CreateEditData();
    triangle->SetLineColour(KZRGB(255, 0, 0));
    triangle->GetSolver().given.A = 0;
    triangle->CopyEditData(triangle->GetEditData(), *before);
    EXPECT_EQ(triangle->GetEditData().lineColour, KZRGB(0, 0, 0));
    EXPECT_EQ(triangle->GetSolver().given.A, 60);
}

} // namespace
