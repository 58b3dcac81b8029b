/*
 * Tests the angle mark from creation through dragging, hit testing and painting to its stored
 * record. The fixture draws two segments that cross, and its two helpers build a mark either from
 * a point on each segment or from one point at the crossing; both end with AddFigure and then
 * Recalculate. The mark works out its vertex, arms and angle from the segments, so tests move a
 * segment's points, recalculate it and look at what the mark makes of that. The last group
 * compares the record's bytes by version and checks style conversion, defaults and snapshots.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "figures/annotation/KZFigAngleMark.h"
#include "figures/geometry/KZFigLine.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QImage>

#include <cmath>
#include <numbers>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

constexpr uint32_t kLineTool = 32702;
const QString kDegree = QString(QChar(0xB0));

// Two segments crossing at (2000, 2000): a horizontal one and one at 45 degrees.
class KZFigAngleMarkTest : public kztest::AnnotationTest
{
protected:
    void SetUp() override
    {
        AnnotationTest::SetUp();
        UseDocument();
        DrawSegments();
    }
    void DrawSegments()
    {
        m_horizontal = Draw<KZFigLine>(kLineTool, {At(0, 2000), At(6000, 2000)});
        m_diagonal = Draw<KZFigLine>(kLineTool, {At(0, 0), At(6000, 6000)});
    }

    // Without a figure the link carries the id -1, which is how a test puts a point on empty
    // paper.
    static GADAttractedPoint OnFigure(const KZFigure *figure, double x, double y)
    {
        GADAttractedPoint point = At(x, y);
        point.link.kind = KZLL_ONFIGURE;
        point.link.firstId = figure ? figure->GetId() : -1;
        point.link.choice = 0;
        return point;
    }

    // The mark of tool 32807 from a point on each segment.
    KZFigAngleMark *MarkByTwoPoints(const KZPoint &first, const KZPoint &second)
    {
        // The first NextCreationStep returns false because a second point is still needed, and the
        // next returns true once both are placed. The links carry the segments' ids, not pointers,
        // and the mark joins the document before it is recalculated.
        auto *mark = CreateForTool<KZFigAngleMark>(KZFigAngleMark::kTypeId);
        mark->PlaceCreationPoint(OnFigure(m_horizontal, first.x, first.y));
        EXPECT_FALSE(mark->NextCreationStep());
        mark->PlaceCreationPoint(OnFigure(m_diagonal, second.x, second.y));
        EXPECT_TRUE(mark->NextCreationStep());
        m_document->AddFigure(mark);
        mark->Recalculate();
        return mark;
    }

    // The mark of tool 32933 at the crossing, of the sector and with the radius the search
    // gives.
    KZFigAngleMark *MarkAtCrossing(int sector, double radius)
    {
        // One point is enough here, since its link names both segments and also carries the sector
        // in extra and the radius in parameter.t.
        auto *mark = CreateForTool<KZFigAngleMark>(KZFigAngleMark::kCrossingTool);
        GADAttractedPoint crossing = At(2000, 2000);
        crossing.link.kind = KZLL_LOCKEDTOINTERSECTION;
        crossing.link.firstId = m_horizontal->GetId();
        crossing.link.secondId = m_diagonal->GetId();
        crossing.link.extra = sector;
        crossing.link.parameter.t = radius;
        mark->PlaceCreationPoint(crossing);
        EXPECT_TRUE(mark->NextCreationStep());
        m_document->AddFigure(mark);
        mark->Recalculate();
        return mark;
    }

    KZFigLine *m_horizontal = nullptr;
    KZFigLine *m_diagonal = nullptr;
};

TEST_F(KZFigAngleMarkTest, TwoPointsOnTheFiguresFindTheVertexRadiusAndSector)
{
    auto *mark = CreateForTool<KZFigAngleMark>(KZFigAngleMark::kTypeId);
    EXPECT_FALSE(mark->IsAttached());
    EXPECT_EQ(mark->GetPointCount(), 0);
    // On empty paper the step does not advance.
    mark->PlaceCreationPoint(OnFigure(nullptr, 500, 500));
    EXPECT_FALSE(mark->NextCreationStep());
    EXPECT_EQ(mark->GetCreationStep(), 0);
    // This mark was never added to the document, so the test deletes it itself.
    delete mark;

    mark = MarkByTwoPoints(KZPoint(3000, 2000), KZPoint(3000, 3000));
    EXPECT_EQ(mark->GetTypeId(), KZFigAngleMark::kTypeId);
    EXPECT_EQ(mark->GetPointCount(), 2);
    // The two creation points are not kept as they were: point 0 becomes the hidden vertex, locked
    // to both segments, and point 1 becomes a free handle.
    const KZControlPointArray &points = mark->GetControlPoints();
    EXPECT_FALSE(points.At(0).IsVisible());
    EXPECT_TRUE(PointNear(points.GetPoint(0), KZPoint(2000, 2000)));
    const KZPointLink &link = points.At(0).GetLink();
    EXPECT_EQ(link.kind, KZLL_LOCKEDTOINTERSECTION);
    EXPECT_EQ(link.firstId, m_horizontal->GetId());
    EXPECT_EQ(link.secondId, m_diagonal->GetId());
    EXPECT_EQ(points.At(1).GetLink().kind, KZLL_FREE);
    // The midpoint (3000, 2500) is 1118 from the vertex, inside the 45-degree sector.
    EXPECT_EQ(mark->GetAngleData().radius, 1118);
    EXPECT_TRUE(mark->IsDrawable());
    EXPECT_NEAR(mark->GetAngleSize(), std::numbers::pi / 4, 1e-9);
    EXPECT_EQ(mark->GetStatusText(), QStringLiteral("Angle = 45.00") + kDegree);
    EXPECT_TRUE(mark->IsValid());
    // The handle lies at the stored whole radius. The midpoint is 1118.034 away, which the
    // tolerance of 1e-6 would reject.
    EXPECT_NEAR(PointDistance(points.GetPoint(1), KZPoint(2000, 2000)), 1118, 1e-6);
    EXPECT_NEAR(mark->GetArm1().Length(), 1118, 1e-6);
}

TEST_F(KZFigAngleMarkTest, ACrossingMarkKeepsItsToolIdUntilWrittenAndSnapsItsRadius)
{
    KZFigAngleMark *reference = MarkByTwoPoints(KZPoint(3000, 2000), KZPoint(3000, 3000));
    const int sector = reference->GetAngleData().sectorCode;
    // The radius goes to the nearest multiple of 200 but not below 200: 90 would round to 0 and is
    // raised to 200, 299 is 1.495 steps and gives 200, and 300 is 1.5 steps and goes up to 400.
    for (const auto &[searched, radius] : {std::pair{90.0, 200}, {299.0, 200}, {300.0, 400}}) {
        KZFigAngleMark *mark = MarkAtCrossing(sector, searched);
        EXPECT_TRUE(mark->IsAttached());
        EXPECT_EQ(mark->GetAngleData().radius, radius) << searched;
        EXPECT_FALSE(mark->GetControlPoints().At(0).IsVisible());
        EXPECT_NEAR(mark->GetAngleSize(), std::numbers::pi / 4, 1e-9);
    }
    KZFigAngleMark *mark = MarkAtCrossing(sector, 1000);
    EXPECT_EQ(mark->GetTypeId(), KZFigAngleMark::kCrossingTool);

    // A 32933 mark is no angle mark to the format painter until it is written.
    KZFigAngleMark *target = MarkByTwoPoints(KZPoint(3000, 2000), KZPoint(3000, 3000));
    mark->GetAngleData().style = 2;
    target->CopyStyleFrom(*mark);
    EXPECT_EQ(target->GetAngleData().style, 6);
    // Serialize is called for its side effect: writing changes the mark's type id to kTypeId, and
    // the same style copy then succeeds. The bytes are dropped.
    Stored([&](KZArchive &ar) { mark->Serialize(ar); });
    EXPECT_EQ(mark->GetTypeId(), KZFigAngleMark::kTypeId);
    target->CopyStyleFrom(*mark);
    EXPECT_EQ(target->GetAngleData().style, 2);
}

TEST_F(KZFigAngleMarkTest, DraggingTheHandleSnapsTheRadiusAndCrossesToTheReflexSide)
{
    // Two segments that meet at their starts: the other side of the corner is the reflex angle.
    m_horizontal->GetControlPoints().GetPointRef(0) = KZPoint(2000, 2000);
    m_diagonal->GetControlPoints().GetPointRef(0) = KZPoint(2000, 2000);
    m_horizontal->Recalculate();
    m_diagonal->Recalculate();
    KZFigAngleMark *mark = MarkByTwoPoints(KZPoint(3000, 2000), KZPoint(3000, 3000));
    const int sector = mark->GetAngleData().sectorCode;
    const KZPoint vertex(2000, 2000);
    // The bisector of the 45-degree sector, 22.5 degrees from the horizontal, so a point along it
    // is well inside and its mirror image through the vertex is well outside.
    const KZVector inside = KZVector(std::cos(std::numbers::pi / 8), std::sin(std::numbers::pi / 8));
    for (const auto &[distance, radius] : {std::pair{90.0, 200}, {299.0, 200}, {300.0, 400}}) {
        mark->SetControlPoint(1, At(vertex.x + inside.dx * distance, vertex.y + inside.dy * distance),
                              KZPoint(), true, false);
        EXPECT_EQ(mark->GetAngleData().radius, radius) << distance;
    }
    // Straight through the vertex: the reflex angle on the same arms.
    mark->SetControlPoint(1, At(vertex.x - inside.dx * 800, vertex.y - inside.dy * 800), KZPoint(),
                          true, false);
    EXPECT_EQ(mark->GetAngleData().sectorCode, -sector);
    EXPECT_NEAR(mark->GetAngleSize(), 2 * std::numbers::pi - std::numbers::pi / 4, 1e-9);
    EXPECT_TRUE(PointNear(mark->GetControlPoints().GetPoint(1), vertex - inside * 800));
    mark->SetControlPoint(1, At(vertex.x + inside.dx * 800, vertex.y + inside.dy * 800), KZPoint(),
                          true, false);
    EXPECT_EQ(mark->GetAngleData().sectorCode, sector);
}

TEST_F(KZFigAngleMarkTest, HitTestNeedsTheRadiusAndTheMarkedSector)
{
    KZFigAngleMark *mark = MarkByTwoPoints(KZPoint(3000, 2000), KZPoint(3000, 3000));
    const double r = mark->GetAngleData().radius;
    const double c = std::cos(std::numbers::pi / 8);
    const double s = std::sin(std::numbers::pi / 8);
    // With a tolerance of 50, a point on the arc hits and one 100 further out misses. The last
    // point has the right distance from the vertex but lies in the opposite sector, so distance
    // alone is not enough.
    EXPECT_TRUE(mark->HitTest(KZPoint(2000 + c * r, 2000 + s * r), 50));
    EXPECT_FALSE(mark->HitTest(KZPoint(2000 + c * (r + 100), 2000 + s * (r + 100)), 50));
    EXPECT_FALSE(mark->HitTest(KZPoint(2000 - c * r, 2000 - s * r), 50));
}

TEST_F(KZFigAngleMarkTest, AMarkWithoutItsFiguresIsInvalidAndParallelLinesAreNotDrawable)
{
    auto *waiting = CreateForTool<KZFigAngleMark>(KZFigAngleMark::kTypeId);
    EXPECT_FALSE(waiting->IsValid());
    delete waiting;

    KZFigAngleMark *mark = MarkByTwoPoints(KZPoint(3000, 2000), KZPoint(3000, 3000));
    const double before = mark->GetAngleSize();
    // The diagonal becomes parallel to the horizontal: no vertex on both any more.
    m_diagonal->GetControlPoints().GetPointRef(0) = KZPoint(0, 4000);
    m_diagonal->GetControlPoints().GetPointRef(1) = KZPoint(6000, 4000);
    m_diagonal->Recalculate();
    mark->Recalculate();
    EXPECT_FALSE(mark->IsDrawable());
    EXPECT_EQ(mark->GetAngleSize(), before);
    EXPECT_EQ(mark->GetStatusText(), QStringLiteral("Angle = 45.00") + kDegree);
}

TEST(KZFigAngleMarkLabel, BackquotesAndAFinalLowercaseOBecomeDegreeSigns)
{
    // Only the last "o" is replaced, so "oo" keeps its first letter. A trailing blank is dropped
    // before the end is looked at, and "30o " gives the same as "30o".
    const std::pair<const char *, QString> cases[] = {
        {"x`", QStringLiteral("x") + kDegree},
        {"30o", QStringLiteral("30") + kDegree},
        {"30o ", QStringLiteral("30") + kDegree},
        {"oo", QStringLiteral("o") + kDegree},
        {"a", QStringLiteral("a")},
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(KZFigAngleMark::LabelText(QString::fromLatin1(text)), shown) << text;
}

TEST_F(KZFigAngleMarkTest, TextRotationTurnsTheFontAndGivesTheOffsetDirection)
{
    // Escapement is counted in tenths of a degree, anticlockwise, with y pointing down: (0, 5)
    // points down and gives 270 degrees or 2700, while (1, -1) points up to the right and gives
    // 450. The returned offset is a unit vector at right angles to the direction, so the length 5
    // has no effect on it.
    KZFigAngleMark mark;
    KZPoint n = mark.SetTextRotation(KZVector(1, 0));
    EXPECT_EQ(mark.GetAngleData().font.logFont.escapement, 0);
    EXPECT_TRUE(PointNear(n, KZPoint(0, -1)));
    n = mark.SetTextRotation(KZVector(0, 5));
    EXPECT_EQ(mark.GetAngleData().font.logFont.escapement, 2700);
    EXPECT_EQ(mark.GetAngleData().font.logFont.orientation, 2700);
    EXPECT_TRUE(PointNear(n, KZPoint(1, 0)));
    mark.SetTextRotation(KZVector(0, -5));
    EXPECT_EQ(mark.GetAngleData().font.logFont.escapement, 900);
    mark.SetTextRotation(KZVector(1, -1));
    EXPECT_EQ(mark.GetAngleData().font.logFont.escapement, 450);
}

// Drawing.

class KZFigAngleMarkDrawTest : public KZFigAngleMarkTest
{
protected:
    // Each call begins with a white image again; the checks for zero dark pixels after an earlier
    // painting rely on that.
    void Paint(KZFigure &figure, int mode)
    {
        kztest::PaintOnWhite(m_image, figure, mode);
    }
    QPoint Device(double x, double y)
    {
        return kztest::DevicePoint(m_image, x, y);
    }
    // Counts pixels with a grey value below 160. QRect's bottom and right are inclusive, hence the
    // <=, and contains comes before pixel so that an area reaching past the image is not read
    // outside it.
    int DarkPixels(const QRect &area) const
    {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += m_image.rect().contains(x, y) && qGray(m_image.pixel(x, y)) < 160;
        return dark;
    }
    int DarkAround(double x, double y, int h)
    {
        const QPoint p = Device(x, y);
        return DarkPixels(QRect(p.x() - h, p.y() - h, 2 * h + 1, 2 * h + 1));
    }

    QImage m_image{300, 300, QImage::Format_RGB32};
};

TEST_F(KZFigAngleMarkDrawTest, StylesDrawTheirArcsAndTextsOnlyInNormalDrawing)
{
    KZFigAngleMark *mark = MarkByTwoPoints(KZPoint(5000, 2000), KZPoint(5000, 5000));
    const double r = mark->GetAngleData().radius;
    const double c = std::cos(std::numbers::pi / 8);
    const double s = std::sin(std::numbers::pi / 8);
    // A point on the bisector at the fraction f of the radius: 0.5 is inside the sector, 1.0 on
    // the arc and 1.3 where the measured angle is written.
    const auto along = [&](double f) { return KZPoint(2000 + c * r * f, 2000 + s * r * f); };

    // Style 6: the measured angle at 1.3 of the radius, then the arc.
    mark->GetAngleData().style = 6;
    Paint(*mark, kzDrawNormal);
    EXPECT_GT(DarkAround(along(1.0).x, along(1.0).y, 2), 0);
    EXPECT_GT(DarkAround(along(1.3).x, along(1.3).y, 8), 0);
    for (const int mode : {kzDrawOutline, kzDrawSingleColour}) {
        Paint(*mark, mode);
        EXPECT_GT(DarkAround(along(1.0).x, along(1.0).y, 2), 0) << mode;
        EXPECT_EQ(DarkAround(along(1.3).x, along(1.3).y, 8), 0) << mode;
    }

    // Style 3: the label alone, no arc.
    mark->GetAngleData().style = 3;
    Paint(*mark, kzDrawNormal);
    EXPECT_GT(DarkAround(along(1.0).x, along(1.0).y, 10), 0);
    EXPECT_EQ(DarkAround(along(0.5).x, along(0.5).y, 3), 0);

    // Style 2: the filled sector.
    mark->GetAngleData().style = 2;
    Paint(*mark, kzDrawNormal);
    EXPECT_GT(DarkAround(along(0.5).x, along(0.5).y, 1), 0);

    // Style 9: the corner of the parallelogram whose diagonal is the handle.
    mark->GetAngleData().style = 9;
    Paint(*mark, kzDrawNormal);
    EXPECT_GT(DarkAround(along(1.0).x, along(1.0).y, 2), 0);
    EXPECT_EQ(DarkAround(along(0.5).x, along(0.5).y, 2), 0);
}

TEST_F(KZFigAngleMarkDrawTest, ARightAngleDrawsOnlyItsSquareUnlessPerpendicularsAreOff)
{
    m_diagonal->GetControlPoints().GetPointRef(0) = KZPoint(2000, 0);
    m_diagonal->GetControlPoints().GetPointRef(1) = KZPoint(2000, 6000);
    m_diagonal->Recalculate();
    KZFigAngleMark *mark = MarkByTwoPoints(KZPoint(5000, 2000), KZPoint(2000, 5000));
    EXPECT_TRUE(mark->IsRightAngle());
    mark->GetAngleData().style = 6;
    const KZPoint h = mark->GetControlPoints().GetPoint(1);
    Paint(*mark, kzDrawNormal);
    // The square's corner is at the handle; the text further out is not drawn.
    EXPECT_GT(DarkAround(h.x, h.y, 2), 0);
    // The place where style 6 puts its text, 1.3 times the handle's distance from the vertex. It
    // stays empty beside the square and must be filled once perpendiculars are off.
    const KZPoint text = KZPoint(2000, 2000) + (h - KZPoint(2000, 2000)) * 1.3;
    EXPECT_EQ(DarkAround(text.x, text.y, 8), 0);

    mark->GetAngleData().showPerpendiculars = false;
    mark->Recalculate();
    EXPECT_FALSE(mark->IsRightAngle());
    Paint(*mark, kzDrawNormal);
    EXPECT_GT(DarkAround(text.x, text.y, 8), 0);
}

TEST_F(KZFigAngleMarkDrawTest, AStraightAngleDrawsNoCornerAndAnUndrawableMarkNothing)
{
    // SetSample supplies vertex, handle, arms and angle directly, so this mark needs no segments.
    // Its arms point in opposite directions and span no parallelogram, which leaves style 9
    // without a corner to draw.
    KZFigAngleMark mark;
    mark.SetPointCount(1);
    mark.GetAngleData().style = 9;
    mark.SetSample(KZPoint(5000, 5000), KZPoint(5000, 6000), KZVector(1000, 0), KZVector(-1000, 0),
                   std::numbers::pi);
    Paint(mark, kzDrawNormal);
    EXPECT_EQ(DarkPixels(m_image.rect()), 0);

    KZFigAngleMark *placed = MarkByTwoPoints(KZPoint(5000, 2000), KZPoint(5000, 5000));
    m_diagonal->GetControlPoints().GetPointRef(0) = KZPoint(0, 4000);
    m_diagonal->GetControlPoints().GetPointRef(1) = KZPoint(6000, 4000);
    // Only the line is recalculated, not the mark, and the painting must still come out empty.
    m_diagonal->Recalculate();
    Paint(*placed, kzDrawNormal);
    EXPECT_EQ(DarkPixels(m_image.rect()), 0);
}

TEST_F(KZFigAngleMarkTest, BoundsHoldTheArmsAndTheHandleAndScaleWithTheZoom)
{
    KZFigAngleMark *mark = MarkByTwoPoints(KZPoint(3000, 2000), KZPoint(3000, 3000));
    mark->GetAngleData().style = 1;
    mark->Recalculate();
    // The arms are 1118 long: the horizontal one ends at x = 3118 and the other at 2000 + 1118 *
    // cos 45 = 2790.5, which is why the bottom is at least 2790. At scale 2 the call with false
    // returns doubled values, such as 6236 = 2 * 3118.
    const KZRect bounds = mark->GetBoundingRect(true);
    EXPECT_EQ(bounds.left, 2000);
    EXPECT_EQ(bounds.top, 2000);
    EXPECT_EQ(bounds.right, 3118);
    EXPECT_GE(bounds.bottom, 2790);
    mark->SetScale(2.0);
    const KZRect zoomed = mark->GetBoundingRect(false);
    EXPECT_EQ(zoomed.left, 4000);
    EXPECT_EQ(zoomed.right, 6236);
}

// Records.

class KZEditDataAngleTest : public kztest::AnnotationTest
{
protected:
    // The 72-byte font block of the default font: 4 zero bytes, the logical font, colour,
    // size.
    static RecordBytes &FontBlock(RecordBytes &bytes, int escapement = 0)
    {
        // Six integers, eight bytes, a face name of 32 bytes and two more integers add up to 24 +
        // 8 + 32 + 8 = 72. The escapement is written twice because the orientation has the same
        // value.
        bytes.Int(0).Int(-14).Int(0).Int(escapement).Int(escapement).Int(400);
        const KZGdiFont lf = KZLogFont().logFont;
        bytes.Byte(0).Byte(0).Byte(0).Byte(0).Byte(lf.outPrecision).Byte(lf.clipPrecision);
        bytes.Byte(lf.quality).Byte(lf.pitchAndFamily);
        QByteArray face(32, '\0');
        face.replace(0, 5, "Arial");
        return bytes.Append(face).Int(0).Int(388);
    }
};

TEST_F(KZEditDataAngleTest, TheCurrentRecordIsWrittenInItsOrder)
{
    KZEditDataAngle data;
    data.style = 7;
    data.pointType = 2;
    data.textType = 1;
    data.text = QStringLiteral("ab");
    data.radius = 600;
    data.showPerpendiculars = false;
    data.angled = true;
    data.decimalPlaces = 3;
    data.line1Id = 4;
    data.line2Id = 9;
    data.part1 = 1;
    data.part2 = 2;
    data.sectorCode = -3;
    data.angleUnit = 2;
    data.font.logFont.escapement = 450;
    data.font.logFont.orientation = 450;

    RecordBytes expected;
    // The first Word(3) is the record's version and the second, after the font, is the number of
    // decimal places. The sector code is signed, and the angle unit closes the record.
    expected.EditData().Word(3).Int(7).Int(2).Int(1).Text("ab").Int(600).Byte(0).Byte(1);
    FontBlock(expected, 450).Word(3).Int(4).Int(9).Int(1).Int(2).Int(-3).Int(2);
    const QByteArray written = Stored([&](KZArchive &ar) { data.Serialize(ar); });
    EXPECT_EQ(HexDump(written).toStdString(), HexDump(expected).toStdString());

    KZEditDataAngle read;
    EXPECT_EQ(kztest::Load(written, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { read.Serialize(ar); })), HexDump(expected));
}

TEST_F(KZEditDataAngleTest, OlderRecordsReadTheirOwnOrder)
{
    RecordBytes version2;
    // A version 2 record ends with the sector code and has no angle unit, so the unit set to 1
    // beforehand has to survive the load.
    version2.EditData().Word(2).Int(4).Int(1).Int(0).Text("q").Int(800).Byte(1).Byte(0);
    FontBlock(version2).Word(1).Int(5).Int(6).Int(0).Int(0).Int(2);
    KZEditDataAngle data;
    data.angleUnit = 1;
    EXPECT_EQ(kztest::Load(version2, [&](KZArchive &ar) { data.Serialize(ar); }), 0);
    EXPECT_EQ(data.style, 4);
    EXPECT_EQ(data.text, QStringLiteral("q"));
    EXPECT_EQ(data.radius, 800);
    EXPECT_EQ(data.line2Id, 6);
    EXPECT_EQ(data.sectorCode, 2);
    EXPECT_EQ(data.angleUnit, 1);

    RecordBytes version1;
    // Version 1 puts the two flags before the radius, and the font after the ids and parts. It
    // ends with the decimal places, without a sector code or an angle unit.
    version1.EditData().Word(1).Int(5).Int(2).Int(99).Int(0).Text("r").Byte(0).Byte(1).Int(400);
    // Two null object references, then the ids, a skipped byte and the parts.
    version1.Word(0).Word(0).Int(7).Int(8).Byte(1).Int(1).Int(0);
    FontBlock(version1).Word(2);
    KZEditDataAngle old;
    EXPECT_EQ(kztest::Load(version1, [&](KZArchive &ar) { old.Serialize(ar); }), 0);
    EXPECT_EQ(old.style, 5);
    EXPECT_EQ(old.pointType, 2);
    EXPECT_EQ(old.text, QStringLiteral("r"));
    EXPECT_FALSE(old.showPerpendiculars);
    EXPECT_TRUE(old.angled);
    EXPECT_EQ(old.radius, 400);
    EXPECT_EQ(old.line1Id, 7);
    EXPECT_EQ(old.part1, 1);
    EXPECT_EQ(old.decimalPlaces, 2);
    EXPECT_EQ(old.readVersion, 1);

    RecordBytes truncated;
    // The data stops after the style although a version 3 record goes on, so reading has to throw
    // and not end quietly.
    truncated.EditData().Word(3).Int(1);
    EXPECT_THROW(kztest::Load(truncated, [&](KZArchive &ar) { old.Serialize(ar); }),
                 KZArchiveException);
}

TEST_F(KZEditDataAngleTest, PreviousFormatMarksConvertTheirStyles)
{
    // Conversion depends on a shared setting, the file generation, so it is set before AfterLoad
    // runs. Styles 2 and 3 both become 1, so the old style cannot be recovered afterwards.
    // AfterLoad changes the style in place, and each case gets a new mark.
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    for (const auto &[stored, converted] :
         {std::pair{2, 1}, {3, 1}, {4, 5}, {5, 3}, {6, 6}, {0, 0}}) {
        KZFigAngleMark mark;
        mark.GetAngleData().style = stored;
        mark.AfterLoad();
        EXPECT_EQ(mark.GetAngleData().style, converted) << stored;
    }
    ModelSettings().fileGeneration = kzCurrentFileGeneration;
    KZFigAngleMark current;
    current.GetAngleData().style = 4;
    current.AfterLoad();
    EXPECT_EQ(current.GetAngleData().style, 4);
}

TEST_F(KZEditDataAngleTest, TheMarkTakesItsDefaultsAndSnapshotsCopyEverything)
{
    // The preferences have to be stored before the mark is constructed, because the text and the
    // angle unit are taken from them at that moment.
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetInt(QStringLiteral("Measurement"), QStringLiteral("Angle"), 2);
    store.SetString(QStringLiteral("Angle"), QStringLiteral("Text"), QStringLiteral("t"));
    KZFigAngleMark mark;
    const KZEditDataAngle &data = mark.GetAngleData();
    EXPECT_EQ(data.style, 6);
    EXPECT_EQ(data.pointType, 3);
    EXPECT_TRUE(data.showPerpendiculars);
    EXPECT_EQ(data.text, QStringLiteral("t"));
    EXPECT_EQ(data.angleUnit, 2);
    EXPECT_EQ(data.lineStyle, 13);

    mark.GetAngleData().sectorCode = -2;
    mark.GetAngleData().radius = 1234;
    mark.GetAngleData().locked = true;
    const std::unique_ptr<KZEditData> copy = mark.CreateEditData();
    const auto &snapshot = dynamic_cast<const KZEditDataAngle &>(*copy);
    EXPECT_EQ(snapshot.sectorCode, -2);
    EXPECT_EQ(snapshot.radius, 1234);
    EXPECT_EQ(snapshot.text, QStringLiteral("t"));
    EXPECT_FALSE(snapshot.locked);

    mark.FixOldTextSize();
    EXPECT_EQ(mark.GetAngleData().font.size, 310);
}

} // namespace
