/*
 * Exercises the behaviour figures share: defaults, drawing, handles, hit tests, copying,
 * transforms, links and text. Much of it runs on TestSegment, a two-point kind that counts its
 * fills, drawings and recalculations and keeps the pen, brush and scale it was drawn with. Results
 * depend on shared model settings, so the base fixture resets them around each test; derived
 * fixtures add an image to draw into or a preference store. The link tests follow the route from a
 * figure to its dependents: the followed figure lists link records that belong to other figures'
 * points, and entries must leave that list before the records go.
 */
#include "tests/model/KZFigureTestKinds.h"

#include "core/KZPreferenceStore.h"
#include "model/GADFactory.h"
#include "model/KZModelSettings.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace kztest {
// The class data of the test kinds is defined once, in the namespace of the classes. The record
// tests use TestSegment's runtime class too, so they need this definition linked in.
KZ_IMPLEMENT_SERIAL(TestSegment, KZFigure, 1)
KZ_IMPLEMENT_SERIAL(TestDiagram, KZFigure, 1)
} // namespace kztest

using kztest::PointNear;
using kztest::TestSegment;

namespace {

// The default id 7 is only a filler for tests that look at the kind; tests that follow a link pass
// the id of a real figure.
KZPointLink LinkOfKind(int kind, int firstId = 7)
{
    KZPointLink link;
    link.kind = kind;
    link.firstId = firstId;
    return link;
}

class KZFigureTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetModelSettings(); }
    void TearDown() override { ResetModelSettings(); }
};

TEST_F(KZFigureTest, NewFigureHasTheBaseDefaults)
{
    KZFigure figure;
    EXPECT_EQ(figure.GetId(), -1);
    EXPECT_EQ(figure.GetTable(), nullptr);
    EXPECT_EQ(figure.GetCategoryText(), QStringLiteral("Figure"));
    EXPECT_EQ(figure.GetTypeText(), QStringLiteral("Generic"));
    EXPECT_EQ(figure.GetStatusText(), QStringLiteral("GENERIC Figure report"));
    EXPECT_TRUE(figure.AreLinksAllowed());
    EXPECT_EQ(figure.GetAttractionLevelCap(), 3);
    EXPECT_EQ(figure.GetDrawMode(), kzDrawNormal);
    EXPECT_EQ(figure.GetControlPoints().GetScale(), 1.0);
    // A plain figure is complete: a record to write and a shape far from everything.
    EXPECT_EQ(figure.GetEditData().GetRuntimeClass(), KZ_RUNTIME_CLASS(KZEditData));
    EXPECT_EQ(figure.DistanceTo(KZPoint(1, 2)), kGADFarDistance);
    EXPECT_EQ(figure.CountForAttraction(), 1);
    EXPECT_FALSE(figure.ShowTip(nullptr, KZPoint(), 5));

    // The cap can be lowered but not raised past 3: after 7 it still reads 3, whereas 1 is taken
    // as given.
    figure.SetAttractionLevelCap(7);
    EXPECT_EQ(figure.GetAttractionLevelCap(), 3);
    figure.SetAttractionLevelCap(1);
    EXPECT_EQ(figure.GetAttractionLevelCap(), 1);
}

TEST_F(KZFigureTest, OtherEndPairsTheFirstTwoPoints)
{
    KZFigure figure;
    EXPECT_EQ(figure.OtherEnd(0), 1);
    EXPECT_EQ(figure.OtherEnd(1), 0);
    // An index past the first two points is not refused; it gives 0, just as 1 does.
    EXPECT_EQ(figure.OtherEnd(5), 0);
}

TEST_F(KZFigureTest, EditPropertiesWithoutDialogBeeps)
{
    KZMessageBox::ResetForTesting();
    // The handler answers at once, so no message box can wait for a user. Handler and beep count
    // outlive the test, which is why they are reset at both ends.
    KZMessageBox::SetHandlerForTesting([](const QString &, const QString &, int) { return 0; });
    KZFigure figure;
    EXPECT_EQ(figure.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), 1);
    KZMessageBox::ResetForTesting();
}

TEST_F(KZFigureTest, HandleColourFollowsTheLinkKind)
{
    struct Case
    {
        int kind; // -1: no link record
        KZColorRef colour;
    };
    const Case cases[] = {
        {-1, 0x00FF00},
        {KZLL_FREE, 0x00FF00},
        {KZLL_ONFIGURE, 0x00C8FF},
        {KZLL_ONEQUALLENGTH, 0x00C8FF},
        {KZLL_ONLINETANGENT, 0x00C8FF},
        {KZLL_LOCKEDTOPOINT, 0x0000FF},
        {KZLL_LOCKEDTOINTERSECTION, 0x0000FF},
        {KZLL_LOCKEDTOCOT, 0x0000FF},
        {KZLL_FIGINTPERP, 0x00C8FF},
        {16, 0x00C8FF},
        {17, 0xFF0000},
    };
    for (const Case &c : cases) {
        // A link record stays once it has been made, even when the link is freed, so each case
        // starts with a new figure.
        TestSegment figure;
        if (c.kind >= 0)
            figure.GetControlPoints().SetLink(0, LinkOfKind(c.kind));
        EXPECT_EQ(figure.GetControlPointColour(0), c.colour) << "kind " << c.kind;
    }
}

TEST_F(KZFigureTest, PenAndBrushComeFromTheEditData)
{
    TestSegment figure;
    KZEditData &record = figure.GetEditData();
    record.lineStyle = KZLS_DASHED;
    record.lineColour = 0x123456;
    record.lineThickness = QStringLiteral("0.5pt");
    record.fillStyle = KZFS_CROSS;
    record.fillColour = 0x654321;

    KZLogPen pen = figure.GetPen();
    EXPECT_EQ(pen.kind, KZPK_GEOMETRIC);
    EXPECT_EQ(pen.style, PS_GEOMETRIC | PS_DASH);
    EXPECT_EQ(pen.colour, 0x123456u);
    // Widths are in hundredths of a millimetre. One point is about 35.28 of them, so half a point
    // gives about 17.64, and the 1mm below gives 100.
    EXPECT_DOUBLE_EQ(pen.width, 0.5 * 35.2777755);

    // A thickness with its own unit; no thickness reads as the number 1, so 1 pt.
    record.lineThickness = QStringLiteral("1mm");
    EXPECT_NEAR(figure.GetPen().width, 100.0, 1e-4);
    record.lineThickness.clear();
    EXPECT_DOUBLE_EQ(figure.GetPen().width, 35.2777755);

    // The thickness is still set, but a style without a line decides the kind of pen on its own.
    record.lineStyle = KZLS_NOLINE;
    EXPECT_EQ(figure.GetPen().kind, KZPK_NOLINE);

    const KZLogBrush brush = figure.GetBrush();
    EXPECT_EQ(brush.kind, KZBK_CODE);
    EXPECT_EQ(brush.style, KZFS_CROSS);
    EXPECT_EQ(brush.colour, 0x654321u);
}

// Draws into a 96-dpi image in hundredths of a millimetre, y up, the origin at the bottom.
class KZFigureDrawTest : public KZFigureTest
{
protected:
    KZFigureDrawTest() : m_image(400, 400, QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
        m_dc = std::make_unique<KZDC>(&m_image);
        m_dc->SetMapMode(MM_HIMETRIC);
        // With y pointing up, an origin at the top would put positive coordinates outside the
        // image. The 400 pixels cover about 10583 units at 96 dpi, so the points used below, up to
        // 6000, fall inside.
        m_dc->SetViewportOrg(0, m_image.height());
        m_figure.GetEditData().lineColour = 0x112233;
        m_figure.GetEditData().lineStyle = KZLS_SOLID;
        m_figure.GetEditData().lineThickness = QStringLiteral("1pt");
        m_figure.GetEditData().fillStyle = KZFS_SOLID;
        m_figure.GetEditData().fillColour = 0x445566;
    }
    // The device context paints on m_image and must be gone before it. The order of the members
    // ensures this too, since they are destroyed from the last to the first.
    ~KZFigureDrawTest() override { m_dc.reset(); }

    KZColorRef PixelAt(const KZPoint &logical) const
    {
        // The image is read in device pixels, so the logical point goes through the same mapping
        // as the drawing. It must land inside the image.
        const QPoint device = m_dc->LPtoDP(QPoint(int(logical.x), int(logical.y)));
        const QRgb rgb = m_image.pixel(device);
        return KZRGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
    }

    QImage m_image;
    std::unique_ptr<KZDC> m_dc;
    TestSegment m_figure;
};

TEST_F(KZFigureDrawTest, NormalModeFillsThenDrawsWithTheScaledPen)
{
    m_figure.SetScale(2.0);
    m_figure.Draw(*m_dc, false, kzOutputPrinting);
    EXPECT_EQ(m_figure.fills, 1);
    EXPECT_EQ(m_figure.drawings, 1);
    EXPECT_EQ(m_figure.drawnOutputKind, kzOutputPrinting);
    // 1 pt is 35 whole units, times the figure's scale.
    EXPECT_EQ(m_figure.drawnPen, (KZGdiPen{PS_GEOMETRIC | PS_INSIDEFRAME, 70, 0x112233}));
    EXPECT_EQ(m_figure.drawnBrush, (KZGdiBrush{BS_SOLID, 0x445566, 0}));
    EXPECT_EQ(m_figure.GetDrawMode(), kzDrawNormal);
}

TEST_F(KZFigureDrawTest, OutlineModeDrawsADashedHollowRubberBandOnce)
{
    // A normal pen would be doubled by this scale. The outline pen ignores it: 0.75 x 35.28 is
    // 26.46, cut to 26.
    m_figure.SetScale(2.0);
    m_figure.SetDrawMode(kzDrawOutline);
    m_figure.Draw(*m_dc, false, kzOutputScreen);
    EXPECT_EQ(m_figure.fills, 0);
    EXPECT_EQ(m_figure.drawings, 1);
    // 0.75 pt whatever the scale, black, nothing filled.
    EXPECT_EQ(m_figure.drawnPen, (KZGdiPen{0x10001, 26, 0}));
    EXPECT_EQ(m_figure.drawnBrush.style, BS_HOLLOW);

    // The mode lasts one drawing.
    EXPECT_EQ(m_figure.GetDrawMode(), kzDrawNormal);
    // The mode is not set again, so this drawing is a normal one: the fill count leaves 0 and the
    // pen has the figure's own colour.
    m_figure.Draw(*m_dc, false, kzOutputScreen);
    EXPECT_EQ(m_figure.fills, 1);
    EXPECT_EQ(m_figure.drawnPen.colour, 0x112233u);
}

TEST_F(KZFigureDrawTest, SingleColourModeDrawsInTheAttractedColour)
{
    ModelSettings().attractedColour = 0x00AB00;
    m_figure.SetDrawMode(kzDrawSingleColour);
    m_figure.Draw(*m_dc, false, kzOutputScreen);
    EXPECT_EQ(m_figure.fills, 1);
    // Only the pen takes the attracted colour; the brush below keeps the figure's fill.
    EXPECT_EQ(m_figure.drawnPen.colour, 0x00AB00u);
    EXPECT_EQ(m_figure.drawnBrush, (KZGdiBrush{BS_SOLID, 0x445566, 0}));
    EXPECT_EQ(m_figure.GetDrawMode(), kzDrawNormal);
}

TEST_F(KZFigureDrawTest, UnitScaleDrawsAtOneAndPutsTheScaleBack)
{
    // At this scale the pen would be 35 x 2.5, about 87 units wide. The width of 35 shows that the
    // pen is also made at scale 1, and the old scale has to return afterwards or later drawings
    // would change size.
    m_figure.SetScale(2.5);
    m_figure.Draw(*m_dc, true, kzOutputImage);
    EXPECT_EQ(m_figure.drawnScale, 1.0);
    EXPECT_EQ(m_figure.drawnPen.width, 35);
    EXPECT_EQ(m_figure.GetControlPoints().GetScale(), 2.5);
}

TEST_F(KZFigureDrawTest, AScaleTooSmallIsResetBeforeDrawing)
{
    // Unlike the unit scale of the previous test, this correction is lasting: the figure keeps 1.0
    // after the drawing.
    m_figure.SetScale(0.01);
    m_figure.Draw(*m_dc, false, kzOutputScreen);
    EXPECT_EQ(m_figure.drawnScale, 1.0);
    EXPECT_EQ(m_figure.GetControlPoints().GetScale(), 1.0);
}

TEST_F(KZFigureDrawTest, HandlesShowTheLinkStateOfEachPoint)
{
    // 15000 units are 567 pixels at 96 dpi: handles of 5 pixels either side.
    m_figure.SetEnds({2000, 2000}, {6000, 2000});
    m_figure.GetControlPoints().SetLink(1, LinkOfKind(KZLL_LOCKEDTOINTERSECTION));
    m_figure.DrawControlPoints(*m_dc);
    EXPECT_EQ(ModelSettings().handleHalfSize, 5);
    EXPECT_EQ(PixelAt({2000, 2000}), 0x00FF00u);
    EXPECT_EQ(PixelAt({6000, 2000}), 0x0000FFu);
    // Inside the handle, next to it, and outside it.
    EXPECT_EQ(PixelAt({2000 + 40, 2000}), 0x00FF00u);
    // Five pixels are about 132 units, so 40 units to the side is well inside the handle and 300
    // units, some 11 pixels, is clear of it.
    EXPECT_EQ(PixelAt({2000 + 300, 2000}), 0xFFFFFFu);

    // The lock outranks the links: both handles turn the same grey, although one point is free and
    // the other locked to an intersection.
    m_figure.GetEditData().locked = true;
    m_figure.DrawControlPoints(*m_dc);
    EXPECT_EQ(PixelAt({2000, 2000}), 0x969696u);
    EXPECT_EQ(PixelAt({6000, 2000}), 0x969696u);
}

TEST_F(KZFigureDrawTest, HandlesSkipHiddenPointsAndDrawSecondaryOnesAsDiscs)
{
    m_figure.SetEnds({2000, 2000}, {6000, 2000});
    m_figure.GetControlPoints().At(0).SetVisible(false);
    // Secondary points are counted from the end, so with one of them it is the second point that
    // gets the other look. The hidden first point leaves the paper white.
    m_figure.SetSecondaryPointCount(1);
    m_figure.DrawControlPoints(*m_dc);
    EXPECT_EQ(PixelAt({2000, 2000}), 0xFFFFFFu);
    EXPECT_EQ(PixelAt({6000, 2000}), 0xC8C8C8u);
}

TEST_F(KZFigureDrawTest, ASecondaryCountPastThePointsDrawsOnlyThePoints)
{
    m_figure.SetEnds({2000, 2000}, {6000, 2000});
    // Two points less five secondary ones would start at -3. The start has to be held at 0, and
    // both points then count as secondary.
    m_figure.SetSecondaryPointCount(5);
    m_figure.DrawControlPoints(*m_dc);
    EXPECT_EQ(PixelAt({2000, 2000}), 0xC8C8C8u);
    EXPECT_EQ(PixelAt({6000, 2000}), 0xC8C8C8u);
}

TEST_F(KZFigureDrawTest, HandleSizeIsKeptUntilThePreferencesAreReadAgain)
{
    ModelSettings().cpSize = 50;
    m_figure.SetEnds({2000, 2000}, {6000, 2000});
    m_figure.DrawControlPoints(*m_dc);
    // A larger cpSize makes smaller handles: 567 / 50 is 11.34, cut to 11, while 567 / 100 is
    // 5.67, cut to 5.
    EXPECT_EQ(ModelSettings().handleHalfSize, 11);
    ModelSettings().cpSize = 100;
    m_figure.DrawControlPoints(*m_dc);
    EXPECT_EQ(ModelSettings().handleHalfSize, 11);
    // A negative half size means not worked out yet, so the next drawing computes it from the
    // current cpSize. Until then a changed cpSize has no effect.
    ModelSettings().handleHalfSize = -1;
    m_figure.DrawControlPoints(*m_dc);
    EXPECT_EQ(ModelSettings().handleHalfSize, 5);
}

TEST_F(KZFigureTest, HitControlPointSearchesFromTheLastPointAndSnaps)
{
    // Tolerance 101: (101 x 101) / 4 = 2550 in whole numbers, a reach of about 50.5.
    ModelSettings().selectTolerance = 101;
    TestSegment figure;
    figure.SetEnds({0, 0}, {30, 0});

    // Both points are in reach, the first 10 away and the second 20. The second wins because the
    // search runs from the end and stops at the first hit, and the point passed in is moved onto
    // it.
    KZPoint q(10, 0);
    EXPECT_EQ(figure.HitControlPoint(q), 1);
    EXPECT_TRUE(PointNear(q, {30, 0}));

    // 50.49 squared is 2549.24, just within 2550, while 50.5 squared is 2550.25 and misses. A miss
    // leaves the point passed in where it was.
    KZPoint onEdge(30 + 50.49, 0);
    EXPECT_EQ(figure.HitControlPoint(onEdge), 1);
    KZPoint outside(30 + 50.5, 0);
    EXPECT_EQ(figure.HitControlPoint(outside), -1);
    EXPECT_TRUE(PointNear(outside, {80.5, 0}));
}

TEST_F(KZFigureTest, NearControlPointWantsAPointLockedToAnotherPoint)
{
    ModelSettings().selectTolerance = 100;
    TestSegment figure;
    figure.SetEnds({0, 0}, {1000, 0});
    // The first point is only 10 away but free, so it does not count. A link to an intersection is
    // not enough either; only a lock to another point is.
    EXPECT_FALSE(figure.NearControlPoint({10, 0}));
    figure.GetControlPoints().SetLink(0, LinkOfKind(KZLL_LOCKEDTOINTERSECTION));
    EXPECT_FALSE(figure.NearControlPoint({10, 0}));
    figure.GetControlPoints().SetLink(0, LinkOfKind(KZLL_LOCKEDTOPOINT));
    EXPECT_TRUE(figure.NearControlPoint({10, 0}));
    // The second point lies exactly here, but it has no link.
    EXPECT_FALSE(figure.NearControlPoint({1000, 0}));
}

TEST_F(KZFigureTest, IsOnIsAHitTestWithTheOnShapeTolerance)
{
    TestSegment figure;
    figure.SetEnds({0, 0}, {1000, 0});
    EXPECT_TRUE(figure.IsOn({500, 0}));
    // On the shape means practically no distance, so a millionth of a unit already misses. HitTest
    // below takes its tolerance from the caller and accepts 3 units within 5.
    EXPECT_FALSE(figure.IsOn({500, 1e-6}));
    EXPECT_TRUE(figure.HitTest({500, 3}, 5));
    KZFigure plain;
    // A plain figure reports the far distance from every place, so nothing is on it.
    EXPECT_FALSE(plain.IsOn({0, 0}));
}

TEST_F(KZFigureTest, ControlPointsRectJoinsTruncatedUnitSquares)
{
    TestSegment figure;
    EXPECT_EQ(KZFigure().GetControlPointsRect(), KZRect());
    // Coordinates are cut towards zero, so -5.5 becomes -5 and not -6. The unit squares are (10,
    // 20) to (11, 21) and (-5, 3) to (-4, 4), and the result is the rectangle around both.
    figure.SetEnds({10.7, 20.2}, {-5.5, 3.9});
    EXPECT_EQ(figure.GetControlPointsRect(), (KZRect{-5, 3, 11, 21}));
}

TEST_F(KZFigureTest, CopyFromCopiesCountsLinksAndCommonAttributes)
{
    TestSegment source;
    source.SetEnds({1, 2}, {3, 4});
    source.SetSecondaryPointCount(1);
    source.SetCreationStep(1);
    source.SetTypeId(32876);
    source.SetGroupCount(2);
    source.SetCopyFlag(1);
    source.GetControlPoints().SetLink(1, LinkOfKind(KZLL_ONLINEPARA, 12));
    source.GetEditData().lineColour = 0xABCDEF;
    source.GetEditData().locked = true;
    source.Record().centreMark = 4;

    TestSegment copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetPointCount(), 2);
    EXPECT_EQ(copy.GetSecondaryPointCount(), 1);
    EXPECT_EQ(copy.GetCreationStep(), 1);
    EXPECT_EQ(copy.GetTypeId(), 32876);
    EXPECT_EQ(copy.GetGroupCount(), 2);
    EXPECT_EQ(copy.GetCopyFlag(), 1);
    // The copy remembers the address of its source and not an id, since neither figure is
    // registered.
    EXPECT_EQ(copy.GetSourceFigure(), &source);
    EXPECT_TRUE(PointNear(copy.GetControlPoints().GetPoint(1), {3, 4}));
    const KZPointLink &link = copy.GetControlPoints().At(1).GetLink();
    EXPECT_EQ(link.kind, KZLL_ONLINEPARA);
    EXPECT_EQ(link.firstId, 12);
    // The copy needs a link record of its own, or relinking one figure would change the other.
    EXPECT_NE(&link, &source.GetControlPoints().At(1).GetLink());
    // The base copies the common attributes only, locked included.
    EXPECT_EQ(copy.GetEditData().lineColour, 0xABCDEFu);
    EXPECT_TRUE(copy.IsLocked());
    EXPECT_EQ(copy.Record().centreMark, 0);
}

TEST_F(KZFigureTest, SnapshotsAndTheFormatPainterTakeTheCommonAttributes)
{
    TestSegment figure;
    figure.GetEditData().fillColour = 0x0000AA;
    figure.GetEditData().lineThickness = QStringLiteral("2pt");
    figure.GetEditData().locked = true;
    const std::unique_ptr<KZEditData> snapshot = figure.CreateEditData();
    // The snapshot is a plain KZEditData even though TestSegment keeps a richer record, so marks
    // that belong to the kind are not in it.
    EXPECT_EQ(snapshot->GetRuntimeClass(), KZ_RUNTIME_CLASS(KZEditData));
    EXPECT_EQ(snapshot->fillColour, 0x0000AAu);
    EXPECT_EQ(snapshot->lineThickness, QStringLiteral("2pt"));
    EXPECT_TRUE(snapshot->locked);

    TestSegment other;
    other.CopyStyleFrom(figure);
    EXPECT_EQ(other.GetEditData().fillColour, 0x0000AAu);
    // The lock travels with the style: taking the format of a locked figure locks the one that
    // receives it.
    EXPECT_TRUE(other.IsLocked());
}

TEST_F(KZFigureTest, FormatCommandsSetTheEditData)
{
    KZFigure figure;
    // Each setter gets a different number, so one that wrote to the wrong field would show.
    figure.SetLineColour(1);
    figure.SetLineStyle(2);
    figure.SetLineThickness(QStringLiteral("3pt"));
    figure.SetFillColour(4);
    figure.SetFillStyle(5);
    const KZEditData &record = figure.GetEditData();
    EXPECT_EQ(record.lineColour, 1u);
    EXPECT_EQ(record.lineStyle, 2);
    EXPECT_EQ(record.lineThickness, QStringLiteral("3pt"));
    EXPECT_EQ(record.fillColour, 4u);
    EXPECT_EQ(record.fillStyle, 5);
}

TEST_F(KZFigureTest, RotateTurnsAnticlockwiseAndRecalculates)
{
    TestSegment figure;
    figure.SetEnds({100, 0}, {0, 0});
    // SetEnds may have recalculated already, so the test compares counts before and after the turn
    // instead of expecting a fixed number.
    const int before = figure.recalculations;
    figure.Rotate(90, {0, 0});
    // The tolerance is needed because the cosine of 90 degrees does not come out as exactly zero
    // in floating point.
    EXPECT_TRUE(PointNear(figure.GetControlPoints().GetPoint(0), {0, 100}, 1e-6));
    EXPECT_EQ(figure.recalculations, before + 1);
    // The own snap points follow the new geometry.
    ASSERT_EQ(figure.GetOwnPoints().GetCount(), 2);
    EXPECT_TRUE(PointNear(figure.GetOwnPoints()[0].position, {0, 100}, 1e-6));
}

TEST_F(KZFigureTest, OffsetIsHeldByLinksToOtherFiguresAndByTheLock)
{
    struct Case
    {
        int kind; // -1: no link
        bool locked;
        bool moves;
    };
    const Case cases[] = {
        {-1, false, true},
        {KZLL_FREE, false, true},
        {KZLL_ONLINEPERP, false, true},
        {KZLL_ONLINEPARA, false, true},
        {KZLL_ONFIGURE, false, false},
        {KZLL_LOCKEDTOPOINT, false, false},
        {-1, true, false},
    };
    for (const Case &c : cases) {
        TestSegment figure;
        figure.SetEnds({0, 0}, {10, 0});
        // The link sits on the second point while the check below looks at the first: one held
        // point keeps the whole figure in place. Perpendicular and parallel links do not hold it.
        if (c.kind >= 0)
            figure.GetControlPoints().SetLink(1, LinkOfKind(c.kind));
        figure.GetEditData().locked = c.locked;
        figure.Offset(KZVector(5, 6));
        const KZPoint expected = c.moves ? KZPoint(5, 6) : KZPoint(0, 0);
        EXPECT_TRUE(PointNear(figure.GetControlPoints().GetPoint(0), expected))
            << "kind " << c.kind << " locked " << c.locked;
    }
}

TEST_F(KZFigureTest, ReflectMirrorsEveryPointInTheLine)
{
    TestSegment figure;
    figure.SetEnds({3, 4}, {-2, 7});
    // The mirror is the x axis, so x stays and y changes sign for both points.
    figure.Reflect(GADLine({0, 0}, {10, 0}));
    EXPECT_TRUE(PointNear(figure.GetControlPoints().GetPoint(0), {3, -4}));
    EXPECT_TRUE(PointNear(figure.GetControlPoints().GetPoint(1), {-2, -7}));
}

TEST_F(KZFigureTest, ParameterGeometryAlongASegment)
{
    TestSegment figure;
    figure.SetEnds({0, 0}, {1000, 0});
    const KZParameter middle(0.5, 0, 0);

    // Equal positions take the point 0.02 further along, so the direction points back.
    const KZVector direction = figure.UnitDirection(middle, middle);
    // The second position becomes 0.52, the point (520, 0). The direction runs from there to (500,
    // 0), hence -1.
    EXPECT_TRUE(PointNear(KZPoint(direction.dx, direction.dy), {-1, 0}));
    // The normal is the direction turned a quarter anticlockwise, so (-1, 0) gives (0, -1).
    const KZVector normal = figure.UnitNormal(middle, middle);
    EXPECT_TRUE(PointNear(KZPoint(normal.dx, normal.dy), {0, -1}));

    // The mark lies 0.04 further along, 40 of 1000 units, and 4 units off the line. The last flag
    // chooses the side.
    EXPECT_TRUE(PointNear(figure.MarkPointAhead(middle, true, true), {540, 4}));
    EXPECT_TRUE(PointNear(figure.MarkPointAhead(middle, true, false), {540, -4}));
    EXPECT_TRUE(PointNear(figure.MarkPointBehind(middle, true, true), {540, -4}));

    const KZParameter end(1.0, 0, 0);
    // Nothing lies ahead of the end of the segment, so the result is the no-point value, which a
    // caller has to test for before using the mark.
    EXPECT_TRUE(IsNoPoint(figure.MarkPointAhead(end, true, true)));
    EXPECT_FALSE(IsNoPoint(figure.MarkPointBehind(end, true, true)));

    const GADLine tangent = figure.TangentLineAt(middle);
    // The tangent reaches 60000 units to either side of the point at 500, far past the ends of the
    // segment.
    EXPECT_TRUE(PointNear(tangent.p1, {500 - 60000, 0}));
    EXPECT_TRUE(PointNear(tangent.p2, {500 + 60000, 0}));
}

TEST_F(KZFigureTest, SetScaleStoresTheScaleAndRecalculates)
{
    TestSegment figure;
    figure.SetEnds({10, 20}, {0, 0});
    const int before = figure.recalculations;
    figure.SetScale(3.0);
    EXPECT_EQ(figure.recalculations, before + 1);
    // The stored points stay as they are and are multiplied on reading, from the origin: (10, 20)
    // x 3 is (30, 60).
    EXPECT_TRUE(PointNear(figure.GetControlPoints().GetScaledPoint(0), {30, 60}));
}

TEST_F(KZFigureTest, GetEndPointIsThePointItselfInTheBase)
{
    TestSegment figure;
    figure.SetEnds({10, 20}, {30, 40});
    figure.GetControlPoints().RecomputeAll();
    EXPECT_TRUE(PointNear(figure.GetEndPoint(1), {30, 40}));
    EXPECT_TRUE(figure.GetControlPoints().At(1).IsDirty());
}

TEST_F(KZFigureTest, CreationPointTakesTheLinkWhenLinksAreInUse)
{
    GADAttractedPoint attracted;
    attracted.link = LinkOfKind(KZLL_LOCKEDTOPOINT, 3);

    TestSegment figure;
    // The creation step is the index of the point being placed, so the link must land on point 1.
    figure.SetCreationStep(1);
    figure.PlaceCreationPoint(attracted);
    const KZPointLink &link = figure.GetControlPoints().At(1).GetLink();
    EXPECT_EQ(link.kind, KZLL_LOCKEDTOPOINT);
    // The attracted link did not say whose it is. Placing it fills in the owner and the owner's
    // point, which dependents are later told apart by.
    EXPECT_EQ(link.ownerId, figure.GetId());
    EXPECT_EQ(link.ownerPoint, 1);

    TestSegment noLinks;
    noLinks.SetLinksAllowed(false);
    noLinks.PlaceCreationPoint(attracted);
    EXPECT_FALSE(noLinks.GetControlPoints().At(0).HasLinkRecord());

    // There are two switches, one on the figure and this one for the whole program. With either of
    // them off, the point is placed without a link record.
    ModelSettings().useDependencies = false;
    TestSegment unused;
    unused.PlaceCreationPoint(attracted);
    EXPECT_FALSE(unused.GetControlPoints().At(0).HasLinkRecord());
}

TEST_F(KZFigureTest, DependentsRefuseRepeatsAndSelfLinksButNeverFillUp)
{
    KZFigure figure;
    // The figure keeps the addresses of these links, so the vector has its full size from the
    // start; growing it later could move them.
    std::vector<KZPointLink> links(60);
    for (size_t i = 0; i < links.size(); ++i) {
        links[i].ownerId = int(100 + i);
        links[i].ownerPoint = 0;
        links[i].firstId = 1;
    }
    figure.AddDependent(&links[0], 2);
    // The same link offered twice is refused, and its slot stays 2 instead of becoming 3.
    figure.AddDependent(&links[0], 3);
    EXPECT_EQ(figure.GetDependentCount(), 1);
    EXPECT_EQ(links[0].referenceSlot, 2);

    KZPointLink selfLink;
    selfLink.ownerId = 5;
    // Owner and second figure are the same, so the figure would depend on itself. The second id is
    // checked as well as the first.
    selfLink.secondId = 5;
    figure.AddDependent(&selfLink, 2);
    EXPECT_EQ(figure.GetDependentCount(), 1);

    // Past 49 entries every further figure still follows.
    for (KZPointLink &link : links)
        figure.AddDependent(&link, 1);
    // The loop offers links[0] once more and it is refused again, so the other 59 join it to make
    // 60.
    EXPECT_EQ(figure.GetDependentCount(), 60);
    EXPECT_EQ(figure.GetDependents().back(), &links[59]);
}

TEST_F(KZFigureTest, RemovingAndDetachingDependents)
{
    KZFigure figure;
    KZPointLink a = LinkOfKind(KZLL_ONFIGURE, 1);
    KZPointLink b = LinkOfKind(KZLL_LOCKEDTOPOINT, 1);
    KZPointLink c = LinkOfKind(KZLL_ONLINEPARA, 1);
    a.ownerId = 10;
    a.ownerPoint = 0;
    b.ownerId = 10;
    b.ownerPoint = 1;
    c.ownerId = 11;
    c.ownerPoint = 1;
    for (KZPointLink *link : {&a, &b, &c})
        figure.AddDependent(link, 1);

    // An entry is found by owner and owner's point together: a has the same owner and c the same
    // point, yet only b goes.
    figure.RemoveDependent(10, 1);
    ASSERT_EQ(figure.GetDependentCount(), 2);
    EXPECT_EQ(figure.GetDependents()[1], &c);
    // An unknown pair, and below it an index past the end, change nothing.
    figure.RemoveDependent(10, 7);
    figure.RemoveDependentAt(5);
    EXPECT_EQ(figure.GetDependentCount(), 2);
    figure.RemoveDependentAt(0);
    ASSERT_EQ(figure.GetDependentCount(), 1);

    // Detaching also frees the links still listed, so c loses its kind and its ids. The link a was
    // only taken off the list earlier and keeps its kind.
    figure.DetachDependents();
    EXPECT_EQ(figure.GetDependentCount(), 0);
    EXPECT_EQ(c.kind, KZLL_FREE);
    EXPECT_EQ(c.firstId, -1);
    EXPECT_EQ(a.kind, KZLL_ONFIGURE);
}

TEST_F(KZFigureTest, AFigureDeletedByItsHolderLeavesNoReferencesBehind)
{
    GADFactory factory;
    auto *circle = new TestSegment;
    auto *line = new TestSegment;
    const int circleId = factory.RegisterFigure(circle);
    const int lineId = factory.RegisterFigure(line);
    KZPointLink link = LinkOfKind(KZLL_ONFIGURE, circleId);
    link.ownerId = lineId;
    line->GetControlPoints().SetLink(1, link);
    // SetLink stores a copy, so the list must be given the record inside the point. The local link
    // would be the wrong address and would outlive the line.
    circle->AddDependent(line->GetControlPoints().At(1).GetLinkRecord(), 1);
    ASSERT_EQ(circle->GetDependentCount(), 1);

    // The line is deleted directly and not through the factory, so its destructor has to take it
    // out of both places. Otherwise the circle would keep a pointer to a freed link record, and
    // the factory one to a freed figure.
    delete line;
    EXPECT_EQ(circle->GetDependentCount(), 0);
    EXPECT_EQ(factory.GetFigure(lineId), nullptr);
    EXPECT_EQ(factory.GetFigure(circleId), circle);
}

TEST_F(KZFigureTest, RefreshGeometryFollowsDependentsSixLevelsDeep)
{
    GADFactory factory;
    std::vector<TestSegment *> chain;
    for (int i = 0; i < 10; ++i) {
        chain.push_back(new TestSegment);
        factory.RegisterFigure(chain.back());
    }
    // Each figure's first point is locked to the figure before it, which makes a chain of ten,
    // longer than the refresh will follow.
    for (size_t i = 1; i < chain.size(); ++i) {
        KZPointLink link = LinkOfKind(KZLL_LOCKEDTOPOINT, chain[i - 1]->GetId());
        link.ownerId = chain[i]->GetId();
        chain[i]->GetControlPoints().SetLink(0, link);
        chain[i - 1]->AddDependent(chain[i]->GetControlPoints().At(0).GetLinkRecord(), 1);
    }
    // Depths 0 to 6: seven figures.
    EXPECT_EQ(chain[0]->RefreshGeometry(0), 7);
    // The argument is the depth to start from. At 6 the figure itself is still refreshed but its
    // dependents are not; the same limit would end the walk if links formed a ring.
    EXPECT_EQ(chain[0]->RefreshGeometry(6), 1);
}

class KZFigureTextTest : public KZFigureTest
{
protected:
    void SetUp() override
    {
        KZFigureTest::SetUp();
        // The order matters: the old store is dropped, the preference is defined, registration is
        // closed, and then the values are loaded. The tests below expect centimetres from the
        // Length value of 2 set here.
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        store.DefineInt(QStringLiteral("Measurement"), QStringLiteral("Length"), 2, 0, 5);
        store.CloseRegistration();
        store.LoadPreferences();
    }
    void TearDown() override
    {
        KZPreferenceStore::ResetMainForTesting();
        KZFigureTest::TearDown();
    }

    // As a member it exists before SetUp loads the store and lasts until after TearDown drops it.
    kztest::ScopedConfigHome m_home;
};

TEST_F(KZFigureTextTest, UnitTokensFollowTheLengthUnit)
{
    EXPECT_EQ(KZFigure::GetUnitText(QStringLiteral("$u")), QStringLiteral("cm"));
    EXPECT_EQ(KZFigure::GetUnitText(QStringLiteral("$su")), QStringLiteral("cm") + QChar(0xB2));
    EXPECT_EQ(KZFigure::GetUnitText(QStringLiteral("$cu")), QStringLiteral("cm") + QChar(0xB3));
    // Only unit tokens are known here, so the name of a variable gives an empty text and not the
    // token itself.
    EXPECT_EQ(KZFigure::GetUnitText(QStringLiteral("$radius")), QString());
}

TEST_F(KZFigureTextTest, ExpandVariablesReplacesTheKindsNamesThenTheUnits)
{
    TestSegment figure;
    // The two tokens touch, so $length must end where $u begins: it becomes 12.5, and the unit
    // follows without a space.
    QString text = QStringLiteral("Length = $length$u, area in $su");
    figure.ExpandVariables(text, KZParameter());
    EXPECT_EQ(text, QStringLiteral("Length = 12.5cm, area in cm") + QChar(0xB2));
    EXPECT_EQ(figure.GetVariableValueAt(0, KZParameter()), QStringLiteral("12.5"));

    QString plain = QStringLiteral("no variables");
    // A plain figure has no variables of its own, and a text without tokens must come back
    // unchanged.
    KZFigure().ExpandVariables(plain, KZParameter());
    EXPECT_EQ(plain, QStringLiteral("no variables"));
}

TEST_F(KZFigureTest, DumpLinksListsPointsAndDependents)
{
    TestSegment figure;
    figure.SetEnds({1.5, 2}, {3, 4});
    KZPointLink link = LinkOfKind(KZLL_ONLINEPERP, 9);
    link.ownerId = 4;
    link.ownerPoint = 1;
    figure.AddDependent(&link, 1);
    // Dependents are listed by the owner of the link, figure 4, and not by the figure 9 it names.
    // The figure is not registered and shows as -1, and its points have no links, so they show as
    // free with both ids at -1.
    EXPECT_EQ(figure.DumpLinks(),
              QStringLiteral("Figure -1\r\n"
                             "Point 0 (1.500000,2.000000) - KZLL_FREE (-1 & -1)\r\n"
                             "Point 1 (3.000000,4.000000) - KZLL_FREE (-1 & -1)\r\n"
                             "Dependents\r\n"
                             "\t Figure 4 - Point 1 - KZLL_ONLINEPERP\r\n"));
}

} // namespace
