/*
 * Draws graph and dot paper into a fixed page rectangle and checks four sides of it: the stored
 * record, the lattice point offered near the mouse, the pixels painted, and the links that
 * dependents keep to it. The helpers of the fixture build the paper, ask it for a snap point and
 * count or probe painted pixels, while the tests change the paper's grid data in between. Expected
 * positions are worked out by hand from the box and the spacings. One page unit is a hundredth of
 * a millimetre, so the usual 20 mm major spacing is 2000 units.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "figures/annotation/KZFigGridDot.h"
#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigPoint.h"
#include "model/GADRelationshipArray.h"
#include "platform/KZArchive.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QImage>

#include <chrono>
#include <cmath>
#include <optional>

using kztest::At;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

// Type ids handed to Draw for the two other figures needed here: a line as a foreign style source
// and a point as a dependent of the paper.
constexpr uint32_t kLineTool = 32702;
constexpr uint32_t kPointTool = 32790;
// Both coordinates have this value when the paper can't turn a parameter into a position, as with
// an unknown lattice kind.
constexpr double kNoPoint = 1000000000001.2;

// Paper, Snap and Painted share the same box, so a position worked out for one test holds in the
// others. With the bottom-left corner at (1000, 1000), major points of square paper fall at 1000,
// 3000, 5000 and so on in both directions.
class KZFigGridDotTest : public kztest::AnnotationTest
{
protected:
    // Paper from (1000, 1000) to (11000, 7000), dragged from its top-left corner.
    KZFigGridDot *Paper(int coord, int style = 1)
    {
        // Only the lattice kind and the style are set here, after drawing. Spacings, angles and
        // pens keep what the new paper received, so tests that rely on 20 mm, 2 mm or 10 degrees
        // depend on those defaults. Style 1 gives lines and 0 gives dots.
        auto *paper = Draw<KZFigGridDot>(KZFigGridDot::kTypeId, {At(1000, 7000), At(11000, 1000)});
        paper->GetGridData().coord = coord;
        paper->GetGridData().style = style;
        return paper;
    }

    // Collects what the paper offers for this mouse position. An empty array becomes nullopt,
    // which is how a test sees that a spacing or lattice allows no point. More than one offer
    // fails the expectation, but the first is still returned.
    static std::optional<GADAttractedPoint> Snap(KZFigGridDot &paper, const KZPoint &mouse)
    {
        GADAttractedPointArray points;
        paper.AddPointOnFigure(points, mouse, 1);
        if (points.GetCount() == 0)
            return std::nullopt;
        EXPECT_EQ(points.GetCount(), 1);
        return points[0];
    }

    // The mode defaults to normal drawing. The image has no alpha channel in use, so untouched
    // paper compares equal to opaque white in the pixel checks below.
    static QImage Painted(KZFigGridDot &paper, int mode = kzDrawNormal)
    {
        QImage image(480, 320, QImage::Format_RGB32);
        kztest::PaintOnWhite(image, paper, mode);
        return image;
    }

    // Whether the pixel under the position and its eight neighbours are white: thin lines
    // land on either pixel of a boundary.
    static bool IsWhite(QImage &image, double x, double y)
    {
        // The position is in page units and is mapped to the image first. It must land at least
        // one pixel inside the image border, since the neighbours are read without a bounds check.
        const QPoint p = kztest::DevicePoint(image, x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixel(p + QPoint(dx, dy)) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    // Counts pixels that are not exactly white, so even a faint antialiased trace counts. Zero
    // therefore means that nothing visible was painted.
    static int Coloured(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != qRgb(255, 255, 255);
        return count;
    }
};

// Pins the defaults that the later tests calculate with. If the major size or minor angle changes
// here, the expected snap points and sample pixels further down have to be worked out again.
TEST_F(KZFigGridDotTest, NewPaperTakesItsSectionAndShowsItsStatus)
{
    auto *paper = CreateForTool<KZFigGridDot>(KZFigGridDot::kTypeId);
    const KZEditDataGridDot &data = paper->GetGridData();
    EXPECT_EQ(data.style, 1);
    EXPECT_EQ(data.majorSize, QStringLiteral("20mm"));
    EXPECT_EQ(data.minorAngle, 10.0);
    EXPECT_EQ(data.dotSize, 35);
    EXPECT_EQ(data.xGridMajorPen.colour, 0xFF6464u);
    EXPECT_DOUBLE_EQ(data.yGridMinorPen.width, 8.819443875);
    EXPECT_EQ(data.yGridMinorPen.colour, 0xFFC8C8u);
    EXPECT_EQ(paper->GetStatusText(), QStringLiteral("Grid / Dots"));
    EXPECT_EQ(m_factory.GetCreationKind(KZFigGridDot::kTypeId), kzCreateDragTwoPoints);
    delete paper;
}

TEST_F(KZFigGridDotTest, RecordIsWrittenFieldByFieldAndReadBack)
{
    // Most of the fields set here move away from their defaults, so a value written in the wrong
    // place or skipped on reading shows up as a difference.
    KZEditDataGridDot data;
    data.coord = kzLatticeCircular;
    data.xLog = true;
    data.majorSize = QStringLiteral("1in");
    data.majorAngle = 22.5;
    data.pointType = 5;
    data.xGridMinorPen.SetLineStyle(KZLS_DASHED);
    // The expected pen bytes come from the pen's own Serialize, so this test fixes the order of
    // the four pens in the record and leaves the layout of one pen aside. The copy gives Serialize
    // an object it may work on, as the parameter is const.
    const auto pen = [](const KZLogPen &p) {
        KZLogPen copy;
        copy.Copy(p);
        return Stored([&](KZArchive &ar) { copy.Serialize(ar); });
    };
    // After the version word 2 come style, lattice kind, the two log flags, major and minor
    // spacing as texts, major and minor angle, point type, dot size, then the x major, x minor, y
    // major and y minor pens. Changing this order would make existing records unreadable.
    const QByteArray expected = RecordBytes()
                                    .EditData()
                                    .Word(2)
                                    .Int(1)
                                    .Int(2)
                                    .Byte(1)
                                    .Byte(0)
                                    .Text("1in")
                                    .Text("2mm")
                                    .Double(22.5)
                                    .Double(10)
                                    .Int(5)
                                    .Int(35)
                                    .Append(pen(data.xGridMajorPen))
                                    .Append(pen(data.xGridMinorPen))
                                    .Append(pen(data.yGridMajorPen))
                                    .Append(pen(data.yGridMinorPen));
    EXPECT_EQ(Stored([&](KZArchive &ar) { data.Serialize(ar); }), expected);

    KZEditDataGridDot read;
    // The same bytes are read into a fresh object, so what is compared below can only have come
    // from the record.
    EXPECT_EQ(kztest::Load(expected, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.coord, kzLatticeCircular);
    EXPECT_TRUE(read.xLog);
    EXPECT_EQ(read.majorSize, QStringLiteral("1in"));
    EXPECT_EQ(read.majorAngle, 22.5);
    EXPECT_EQ(read.xGridMinorPen.style, data.xGridMinorPen.style);
}

TEST_F(KZFigGridDotTest, PreviousRecordsConvertSpacingsAndPenIds)
{
    // Version 1 holds the spacings as plain numbers, which become texts with a unit: 12.5 turns
    // into "12.5mm" and 2 into "2mm" without decimals.
    RecordBytes v1;
    v1.EditData().Word(1).Int(0).Int(3).Byte(0).Byte(1).Double(12.5).Double(2).Double(30).Double(5);
    v1.Int(4);
    // All four colours come before all four pen ids, so a pen is put together from entries with
    // the same index. The y major pen is third in both lists and gets colour 0xFF0000 with id
    // 32802.
    for (const int colour : {0x0000FF, 0x00FF00, 0xFF0000, 0x123456})
        v1.Int(colour);
    for (const int id : {32807, 32800, 32802, 32810})
        v1.Int(id);
    KZEditDataGridDot data;
    EXPECT_EQ(kztest::Load(v1, [&](KZArchive &ar) { data.Serialize(ar); }), 0);
    EXPECT_EQ(data.coord, kzLatticeHexagonal);
    EXPECT_TRUE(data.yLog);
    EXPECT_EQ(data.majorSize, QStringLiteral("12.5mm"));
    EXPECT_EQ(data.minorSize, QStringLiteral("2mm"));
    EXPECT_EQ(data.minorAngle, 5.0);
    EXPECT_EQ(data.pointType, 4);
    // The version 1 record has no dot size, so the default has to survive the reading.
    EXPECT_EQ(data.dotSize, 35);
    KZLogPen expected;
    // The expected pen goes through the same id conversion, so the comparison shows that the right
    // id met the right colour, not what the id means.
    expected.SetFromLegacyPenId(32802, 0xFF0000);
    EXPECT_EQ(data.yGridMajorPen.style, expected.style);
    EXPECT_EQ(data.yGridMajorPen.colour, 0xFF0000u);
    EXPECT_DOUBLE_EQ(data.yGridMajorPen.width, expected.width);
    expected.SetFromLegacyPenId(32807, 0x0000FF);
    EXPECT_DOUBLE_EQ(data.xGridMajorPen.width, expected.width);

    // Version 0 leaves every field as it was.
    KZEditDataGridDot untouched;
    EXPECT_EQ(kztest::Load(RecordBytes().EditData().Word(0), [&](KZArchive &ar) {
                  untouched.Serialize(ar);
              }),
              0);
    EXPECT_EQ(untouched.majorSize, QStringLiteral("20mm"));
}

// One row of the snapping table. The major spacing is not listed because it stays at 20 mm
// throughout; an expected value of nullopt means the paper must offer no point.
struct SnapCase
{
    const char *name;
    int coord;
    int style;
    bool xLog;
    const char *minor;
    double minorAngle;
    KZPoint mouse;
    std::optional<KZPoint> expected;
};

// The origin depends on the lattice: bottom-left (1000, 1000) for square and triangular, top-left
// (1000, 7000) for hexagonal, the centre (6000, 4000) for circular. In the circular row the mouse
// is 1906 units out at 4.5 degrees; rounding to 200 units and 10 degrees gives radius 2000 at
// angle 0, hence (8000, 4000).
TEST_F(KZFigGridDotTest, PointsSnapToTheNearestLatticePointOfEachKind)
{
    // Dots round to the major spacing: 2900 / 2000 and 1100 / 2000 both give 1, so (3000, 3000).
    // Lines round to the minor one: 350 / 200 gives 2 and 90 / 200 gives 0, so (1400, 1000). On a
    // log axis 600 / 2000 is 0.3 of a decade, and 10 to the 0.3 is 1.995, which rounds to 2. The
    // tiny spacing needs 3.5e9 steps, more than a 32-bit int holds, and must still return the
    // mouse position.
    const SnapCase cases[] = {
        {"square dots", kzLatticeSquare, 0, false, "2mm", 10, {3900, 2100}, KZPoint(3000, 3000)},
        {"square lines", kzLatticeSquare, 1, false, "2mm", 10, {1350, 1090}, KZPoint(1400, 1000)},
        {"log decade 0.3 is 2", kzLatticeSquare, 1, true, "2mm", 10, {1600, 1090},
         KZPoint(1000 + 2000 * std::log10(2.0), 1000)},
        {"triangular", kzLatticeTriangular, 1, false, "2mm", 10, {2800, 1900}, KZPoint(2732, 2000)},
        {"circular", kzLatticeCircular, 1, false, "2mm", 10, {7900, 4150}, KZPoint(8000, 4000)},
        {"hexagonal from the top", kzLatticeHexagonal, 1, false, "2mm", 10, {2800, 6100},
         KZPoint(2732, 6000)},
        {"tiny minor spacing", kzLatticeSquare, 1, false, "0.000000001mm", 10, {1350, 1090},
         KZPoint(1350, 1090)},
        {"zero minor spacing", kzLatticeSquare, 1, false, "0mm", 10, {1350, 1090}, std::nullopt},
        {"unreadable minor spacing", kzLatticeSquare, 1, false, "abc", 10, {1350, 1090},
         std::nullopt},
        {"negative minor spacing", kzLatticeCircular, 1, false, "-3mm", 10, {7900, 4150}, std::nullopt},
        {"zero minor angle", kzLatticeCircular, 1, false, "2mm", 0, {7900, 4150}, std::nullopt},
        {"unknown lattice", 7, 1, false, "2mm", 10, {1350, 1090}, std::nullopt},
    };
    for (const SnapCase &c : cases) {
        SCOPED_TRACE(c.name);
        KZFigGridDot *paper = Paper(c.coord, c.style);
        paper->GetGridData().xLog = c.xLog;
        paper->GetGridData().minorSize = QString::fromLatin1(c.minor);
        paper->GetGridData().minorAngle = c.minorAngle;
        const std::optional<GADAttractedPoint> snapped = Snap(*paper, c.mouse);
        // An assertion, because the lines below dereference the expected position whenever a point
        // was offered.
        ASSERT_EQ(snapped.has_value(), c.expected.has_value());
        if (!snapped) {
            // Reads as an implication: the no-point position is required for the unknown lattice 7
            // only, and the other rows without a point pass whatever the parameter gives.
            EXPECT_TRUE(PointNear(paper->PointAtParameter(KZParameter()), {kNoPoint, kNoPoint}) ||
                        c.coord != 7);
            continue;
        }
        EXPECT_TRUE(PointNear(snapped->position, *c.expected, 0.01));
        EXPECT_EQ(snapped->attractionKind, KZAK_GRAPH_PAPER_POINT);
        EXPECT_EQ(snapped->link.kind, KZLL_ONFIGURE);
        EXPECT_EQ(snapped->link.firstId, paper->GetId());
        EXPECT_EQ(snapped->name, QStringLiteral("Point on graph paper / dot paper"));
        // The parameter stored in the link has to lead back to the same lattice point, since a
        // dependent figure keeps the parameter and not the position.
        EXPECT_TRUE(PointNear(paper->PointAtParameter(snapped->link.parameter), *c.expected, 0.01));
        delete paper;
    }
    // A zero major spacing gives dot paper no point either.
    KZFigGridDot *dots = Paper(kzLatticeSquare, 0);
    // The minor spacing is still a valid 2 mm here, which shows that dot paper depends on the
    // major one alone.
    dots->GetGridData().majorSize = QStringLiteral("0");
    EXPECT_FALSE(Snap(*dots, {3900, 2100}));
    delete dots;
}

TEST_F(KZFigGridDotTest, TheDrawingsSearchFindsTheLatticeInsideThePaper)
{
    UseDocument();
    Paper(kzLatticeSquare);
    m_document->RebuildGad();
    // Well inside the paper, away from its edges, nearer a lattice point than a grid point.
    const GADAttractedPoint found = m_document->FindAttractedPoint(5380, 3070, 3, nullptr, false, 0);
    EXPECT_TRUE(PointNear(found.position, {5400, 3000}));
    EXPECT_EQ(found.link.kind, KZLL_ONFIGURE);
}

// The paper does register one shape, but that shape reports the far distance even at (3000, 3000),
// a major lattice point. Hit testing on the lattice therefore fails, and with attraction switched
// off no shape is added at all.
TEST_F(KZFigGridDotTest, PaperGivesNoCrossingsAndIsNeverOnItsLattice)
{
    KZFigGridDot *paper = Paper(kzLatticeSquare);
    GADRelationshipArray shapes;
    paper->AddGeometryTo(shapes, -1);
    ASSERT_EQ(shapes.GetCount(), 1);
    EXPECT_EQ(shapes[0].firstFigure, paper);
    EXPECT_EQ(shapes[0].shape->DistanceBounded({3000, 3000}), kGADFarDistance);
    EXPECT_FALSE(paper->IsOn({3000, 3000}));
    paper->SetNoAttraction(true);
    GADRelationshipArray none;
    paper->AddGeometryTo(none, -1);
    EXPECT_EQ(none.GetCount(), 0);
    delete paper;
}

TEST_F(KZFigGridDotTest, SnappedPointFollowsThePaperAtAnyZoom)
{
    UseDocument();
    // At this zoom the nearest dot is still offered, though it lies 900 units from the mouse in
    // both directions.
    m_zoom = 4.0;
    KZFigGridDot *paper = Paper(kzLatticeSquare, 0);
    const std::optional<GADAttractedPoint> snapped = Snap(*paper, {3900, 2100});
    ASSERT_TRUE(snapped);
    EXPECT_TRUE(PointNear(snapped->position, {3000, 3000}));
    auto *point = Draw<KZFigPoint>(kPointTool, {*snapped});
    ASSERT_NE(point, nullptr);
    // Placing the point with the attraction result ties it to the paper; without this dependency
    // the updates below would have nothing to move.
    ASSERT_EQ(paper->GetDependentCount(), 1);

    // Dependents move only when UpdateDependents runs, so it follows both changes. The offset
    // takes the origin to (1500, 700), and one major step of 2000 from there is (3500, 2700).
    paper->Offset(KZVector(500, -300));
    paper->UpdateDependents(0);
    EXPECT_TRUE(PointNear(point->GetControlPoints().GetPoint(0), {3500, 2700}));
    // Dragging the top-right corner leaves the bottom-left origin where it is.
    paper->SetControlPoint(1, At(15000, 9000), KZPoint(), true, false);
    paper->UpdateDependents(0);
    EXPECT_TRUE(PointNear(point->GetControlPoints().GetPoint(0), {3500, 2700}));
}

// Copying from a line brings the general line colour and leaves the grid pens alone. Copying from
// other paper brings the grid pens as well, but spacing and lattice kind belong to the paper's
// geometry and stay.
TEST_F(KZFigGridDotTest, StyleCopiesTakeGridPensOnlyFromPaper)
{
    KZFigGridDot *paper = Paper(kzLatticeSquare);
    auto *line = Draw<KZFigLine>(kLineTool, {At(0, 0), At(100, 100)});
    line->GetEditData().lineColour = KZRGB(1, 2, 3);
    paper->CopyStyleFrom(*line);
    EXPECT_EQ(paper->GetEditData().lineColour, KZRGB(1, 2, 3));
    EXPECT_EQ(paper->GetGridData().xGridMajorPen.colour, 0xFF6464u);

    KZFigGridDot *other = Paper(kzLatticeCircular);
    other->GetGridData().xGridMajorPen.colour = KZRGB(9, 9, 9);
    other->GetGridData().majorSize = QStringLiteral("5mm");
    paper->CopyStyleFrom(*other);
    EXPECT_EQ(paper->GetGridData().xGridMajorPen.colour, KZRGB(9, 9, 9));
    EXPECT_EQ(paper->GetGridData().majorSize, QStringLiteral("20mm"));
    EXPECT_EQ(paper->GetGridData().coord, kzLatticeSquare);
    delete paper;
    delete other;
    delete line;
}

TEST_F(KZFigGridDotTest, DrawModesShowTheLatticeTheBoxOrNothing)
{
    KZFigGridDot *paper = Paper(kzLatticeSquare);
    QImage normal = Painted(*paper);
    // A major line at x = 30 mm, a minor one at 12 mm, and nothing between minors.
    EXPECT_FALSE(IsWhite(normal, 3000, 4000));
    EXPECT_FALSE(IsWhite(normal, 1200, 4000));
    // This sample is 300 units right of and 3130 above the origin, between the minor lines at 200
    // and 400 and those at 3000 and 3200. The next one lies beyond the right edge at 11000.
    EXPECT_TRUE(IsWhite(normal, 1300, 4130));
    EXPECT_TRUE(IsWhite(normal, 12000, 4000));

    // Outline mode leaves only the box: the left edge at x = 1000 is painted and the lattice
    // inside is not. Single-colour mode paints nothing for paper.
    QImage outline = Painted(*paper, kzDrawOutline);
    EXPECT_TRUE(IsWhite(outline, 3000, 4000));
    EXPECT_FALSE(IsWhite(outline, 1000, 4000));
    EXPECT_EQ(Coloured(Painted(*paper, kzDrawSingleColour)), 0);
    delete paper;
}

TEST_F(KZFigGridDotTest, LatticesDrawWhereTheirRulesPutThem)
{
    // Dots at the major points only.
    KZFigGridDot *dots = Paper(kzLatticeSquare, 0);
    QImage image = Painted(*dots);
    // (3000, 3000) is one major step from the origin both ways, while (4000, 3000) is halfway
    // between two dots and must stay empty although minor crossings lie there.
    EXPECT_FALSE(IsWhite(image, 3000, 3000));
    EXPECT_TRUE(IsWhite(image, 4000, 3000));
    delete dots;

    // Hexagonal paper draws its honeycomb even when set to dots.
    KZFigGridDot *hexagonal = Paper(kzLatticeHexagonal, 0);
    // Counting pixels avoids tying the test to the place of single cell edges; the limit only has
    // to be more than scattered dots would reach.
    EXPECT_GT(Coloured(Painted(*hexagonal)), 500);
    delete hexagonal;

    // Polar, major 20 mm and minor 3 mm: the first minor circle is at 18 mm, none at 15 mm.
    KZFigGridDot *polar = Paper(kzLatticeCircular);
    polar->GetGridData().minorSize = QStringLiteral("3mm");
    polar->GetGridData().majorAngle = 90;
    image = Painted(*polar);
    // Five degrees in radians. The rays come every 10 degrees here, so a sample at 5 degrees lies
    // midway between two of them and can only be coloured by a circle. 20 / 3 is 6.67, so circle 6
    // at 18 mm is drawn and circle 5 at 15 mm is not.
    const double a = 5.0 / 57.29577951;
    EXPECT_FALSE(IsWhite(image, 6000 + 1800 * std::cos(a), 4000 + 1800 * std::sin(a)));
    EXPECT_TRUE(IsWhite(image, 6000 + 1500 * std::cos(a), 4000 + 1500 * std::sin(a)));
    delete polar;
}

// Neither a zero nor a negative spacing may start a drawing loop, and then not even the box is
// painted.
TEST_F(KZFigGridDotTest, SpacingsOfNothingOrBelowAPixelDrawNothingAndStayQuick)
{
    KZFigGridDot *paper = Paper(kzLatticeSquare);
    paper->GetGridData().majorSize = QStringLiteral("0mm");
    paper->GetGridData().minorSize = QStringLiteral("-1");
    EXPECT_EQ(Coloured(Painted(*paper)), 0);

    // A minor spacing far below a pixel is left out; the major lines still draw.
    paper->GetGridData().majorSize = QStringLiteral("20mm");
    // Drawn one by one, lines this close would number ten million across the 100 mm width, which
    // is what the time limit below guards against.
    paper->GetGridData().minorSize = QStringLiteral("0.00001mm");
    for (const int coord : {kzLatticeSquare, kzLatticeCircular}) {
        paper->GetGridData().coord = coord;
        // A steady clock is used so that a change of the system time during painting can't affect
        // the limit.
        const auto start = std::chrono::steady_clock::now();
        QImage image = Painted(*paper);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_GT(Coloured(image), 0);
        // The sample point was chosen to miss the major lines of square paper, so it is checked
        // for that lattice only.
        if (coord == kzLatticeSquare) {
            EXPECT_TRUE(IsWhite(image, 1300, 4130));
        }
    }
    delete paper;
}

// Spacings are texts in the record: a damaged one can make the major spacing more minor
// spacings wide than any count holds. The minor circles start past the major one, so none
// shows, and the rays still draw.
TEST_F(KZFigGridDotTest, APolarMajorSpacingPastAnyCountOfMinorOnesDrawsNoMinorCircles)
{
    KZFigGridDot *polar = Paper(kzLatticeCircular);
    // Divided by 3 mm this is about 6.7e228, far outside the range of any integer type, so the
    // number of the first minor circle can't be found by a plain conversion.
    polar->GetGridData().majorSize = QStringLiteral("2e229mm");
    polar->GetGridData().minorSize = QStringLiteral("3mm");
    polar->GetGridData().majorAngle = 90;
    QImage image = Painted(*polar);
    const double a = 5.0 / 57.29577951;
    // The same sample lies on the 18 mm circle when the major spacing is 20 mm. Here it must be
    // white, while the pixel count shows that the rays remain.
    EXPECT_TRUE(IsWhite(image, 6000 + 1800 * std::cos(a), 4000 + 1800 * std::sin(a)));
    EXPECT_GT(Coloured(image), 0);
    delete polar;
}

} // namespace
