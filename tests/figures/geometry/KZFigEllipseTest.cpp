/*
 * Pins down four ellipse figures that share a base class and differ in how their control points
 * yield a centre, two radii and an axis direction. Tests build a figure through its creation
 * steps, then look at the resulting ellipse or at what follows from it: measurements, bounds,
 * hits, outline points, snap points and pixels. The later ones cover the stored record, which
 * holds points and attributes but no centre or radii, so a figure must be recalculated after
 * reading. Coordinates are hundredths of a millimetre.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "core/KZPointMark1.h"
#include "figures/geometry/KZFigEllipse4C.h"
#include "figures/geometry/KZFigEllipse4P.h"
#include "figures/geometry/KZFigEllipseAP.h"
#include "figures/geometry/KZFigEllipseFP.h"
#include "figures/geometry/KZFigLine.h"
#include "model/GADAttractionEngine.h"
#include "model/KZParameter.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QImage>

#include <cmath>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::ReadBack;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

// These numbers are also the type ids the figures report and store in their records, so changing
// one changes what is written to a drawing.
constexpr uint32_t kBoxTool = 32799;
constexpr uint32_t kAxisTool = 32800;
constexpr uint32_t kFociTool = 32801;
constexpr uint32_t kFourPointKind = 32802;

class KZFigEllipseTest : public kztest::SnappingGeometryTest
{
protected:
    // The number of clicks depends on the tool: two opposite corners for the box, three points for
    // the axis and foci kinds.
    KZFigEllipseBase *Ellipse(uint32_t tool, const std::vector<KZPoint> &clicks)
    {
        std::vector<GADAttractedPoint> attracted;
        for (const KZPoint &p : clicks)
            attracted.push_back(At(p.x, p.y));
        return Draw<KZFigEllipseBase>(tool, attracted);
    }
    // The four-point ellipse through the figure calls: no tool draws it.
    KZFigEllipse4P *FourPoint(const std::vector<KZPoint> &clicks)
    {
        // Needs exactly four clicks, since only the fourth step may report that creation is
        // complete. The figure isn't added to a document here; a test that wants it saved has to
        // do that itself.
        auto *ellipse = CreateForTool<KZFigEllipse4P>(kFourPointKind);
        for (size_t i = 0; i < clicks.size(); ++i) {
            ellipse->PlaceCreationPoint(At(clicks[i].x, clicks[i].y));
            EXPECT_EQ(ellipse->NextCreationStep(), i + 1 == 4) << i;
        }
        return ellipse;
    }
    static QString Value(const KZFigure &figure, const char *name)
    {
        return figure.GetVariableValue(QString::fromLatin1(name), KZParameter());
    }
    // The axis is compared as a unit vector, hence its tighter tolerance. A figure without a
    // direction is expected to have the axis (0, 0).
    static void ExpectEllipse(const KZFigEllipseBase &figure, const KZPoint &centre, double a,
                              double b, const KZVector &axis)
    {
        const GADEllipse &e = figure.GetEllipse();
        EXPECT_TRUE(PointNear(e.centre, centre, 1e-6)) << e.centre.x << "," << e.centre.y;
        EXPECT_NEAR(e.axisRadius, a, 1e-6);
        EXPECT_NEAR(e.crossRadius, b, 1e-6);
        EXPECT_NEAR(e.axis.dx, axis.dx, 1e-9);
        EXPECT_NEAR(e.axis.dy, axis.dy, 1e-9);
    }
};

TEST_F(KZFigEllipseTest, ToolsMakeTheirKindsUnfilled)
{
    const struct
    {
        // The box is dragged with two points but holds four, because its other two corners are
        // stored as control points as well.
        uint32_t tool;
        int kind;
        int points;
    } cases[] = {{kBoxTool, kzCreateDragTwoPoints, 4},
                 {kAxisTool, kzCreateThreeClicks, 3},
                 {kFociTool, kzCreateThreeClicks, 3},
                 {kFourPointKind, kzCreateDefault, 4}};
    for (const auto &c : cases) {
        EXPECT_EQ(m_factory.GetCreationKind(c.tool), c.kind) << c.tool;
        auto *ellipse = CreateForTool<KZFigEllipseBase>(c.tool);
        ASSERT_NE(ellipse, nullptr) << c.tool;
        EXPECT_EQ(ellipse->GetTypeId(), int(c.tool));
        EXPECT_EQ(ellipse->GetPointCount(), c.points);
        EXPECT_EQ(ellipse->GetEditData().fillStyle, 0);
        EXPECT_EQ(ellipse->GetEditData().lineStyle, 13);
        EXPECT_EQ(ellipse->GetTypeText(), QStringLiteral("Ellipse"));
    }
}

// Each construction's centre, semi-axes and axis direction.
TEST_F(KZFigEllipseTest, Constructions)
{
    // For the click (1500, 100) on an axis with centre (500, 0) and a = 500, the cosine would be
    // 1000 / 500 = 2, which no ellipse point has. Taken as 0.99, it gives b = 100 / sqrt(1 -
    // 0.9801), about 708.9.
    const double offAxis = 100 / std::sqrt(1 - 0.99 * 0.99);
    // In the axis kind b is the distance across the axis divided by the sine: (300, 900) lies 400
    // along and 300 across from the centre (0, 500), so the cosine is 0.8 and b = 300 / 0.6 = 500.
    // In the foci kind a is half the sum of the distances to the foci: (0, 300) is 500 from both,
    // so a = 500, and with the foci 400 from the centre b = sqrt(500² - 400²) = 300.
    const struct
    {
        uint32_t tool;
        std::vector<KZPoint> clicks;
        KZPoint centre;
        double a;
        double b;
        KZVector axis;
    } cases[] = {
        {kBoxTool, {{0, 0}, {400, -200}}, {200, -100}, 200, 100, {1, 0}},
        {kAxisTool, {{0, 0}, {1000, 0}, {500, 300}}, {500, 0}, 500, 300, {1, 0}},
        // An upright axis measures across it as any other.
        {kAxisTool, {{0, 0}, {0, 1000}, {300, 900}}, {0, 500}, 500, 500, {0, 1}},
        // Beyond the end of the axis the point counts at the cosine 0.99.
        {kAxisTool, {{0, 0}, {1000, 0}, {1500, 100}}, {500, 0}, 500, offAxis, {1, 0}},
        {kFociTool, {{-400, 0}, {400, 0}, {0, 300}}, {0, 0}, 500, 300, {1, 0}},
        {kFociTool, {{0, -400}, {0, 400}, {300, 0}}, {0, 0}, 500, 300, {0, 1}},
        // On the focal line beyond a focus.
        {kFociTool, {{0, -400}, {0, 400}, {0, 500}}, {0, 0}, 500, 300, {0, 1}},
        {kFociTool, {{-400, 0}, {400, 0}, {600, 0}}, {0, 0}, 600, std::sqrt(200000.0), {1, 0}},
        // Coinciding foci give no direction.
        {kFociTool, {{100, 100}, {100, 100}, {400, 500}}, {100, 100}, 500, 0, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tool << " " << c.clicks.back().x << "," << c.clicks.back().y);
        ExpectEllipse(*Ellipse(c.tool, c.clicks), c.centre, c.a, c.b, c.axis);
    }

    auto *box = Ellipse(kBoxTool, {{0, 0}, {400, -200}});
    // The corners run round the box from the first click, so index 2 is the second click, and 1
    // and 3 are filled in from the two.
    const KZPoint corners[] = {{0, 0}, {400, 0}, {400, -200}, {0, -200}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(PointNear(box->GetControlPoints().GetPoint(i), corners[i])) << i;
}

TEST_F(KZFigEllipseTest, CreationStepsShowProvisionalPoints)
{
    auto *box = CreateForTool<KZFigEllipse4C>(kBoxTool);
    box->PlaceCreationPoint(At(100, 100));
    EXPECT_FALSE(box->NextCreationStep());
    EXPECT_EQ(box->GetCreationStep(), 2);
    box->PlaceCreationPoint(At(500, 300));
    EXPECT_TRUE(box->NextCreationStep());

    for (const uint32_t tool : {kAxisTool, kFociTool}) {
        auto *ellipse = CreateForTool<KZFigEllipseBase>(tool);
        ellipse->PlaceCreationPoint(At(0, 0));
        EXPECT_FALSE(ellipse->NextCreationStep());
        ellipse->PlaceCreationPoint(At(1000, 0));
        // With two points there is no third to measure by yet, so one is supplied above the middle
        // of the axis, which gives the figure a shape to show before the last click.
        EXPECT_TRUE(PointNear(ellipse->GetControlPoints().GetPoint(2), KZPoint(500, 200)));
        EXPECT_FALSE(ellipse->NextCreationStep());
        // A third click on the second point keeps the provisional one.
        ellipse->PlaceCreationPoint(At(1000, 0));
        // Taken literally, a third point at (1000, 0) would make b = 0 in both kinds: it lies on
        // the axis line in the one and on a focus in the other.
        EXPECT_TRUE(PointNear(ellipse->GetControlPoints().GetPoint(2), KZPoint(500, 200)));
        EXPECT_TRUE(ellipse->NextCreationStep());
    }

    auto *four = CreateForTool<KZFigEllipse4P>(kFourPointKind);
    four->PlaceCreationPoint(At(0, 0));
    four->NextCreationStep();
    four->PlaceCreationPoint(At(1000, 0));
    EXPECT_TRUE(PointNear(four->GetControlPoints().GetPoint(2), KZPoint(500, 200)));
    EXPECT_TRUE(PointNear(four->GetControlPoints().GetPoint(3), KZPoint(500, -200)));
    // These values fit a centre at the mean of the four points, an a equal to the distance between
    // the first two, 1000, and a b equal to the distance between the last two, 400.
    ExpectEllipse(*four, {500, 0}, 1000, 400, {1, 0});

    auto *onSecond = FourPoint({{0, 0}, {1000, 0}, {500, 300}, {1000, 0}});
    // The fourth click coincides with the second point and is replaced by (500, 200), which isn't
    // the (500, -200) shown after the second click. The centre's y is then (0 + 0 + 300 + 200) / 4
    // = 125, and b = 300 - 200 = 100.
    EXPECT_TRUE(PointNear(onSecond->GetControlPoints().GetPoint(3), KZPoint(500, 200)));
    ExpectEllipse(*onSecond, {500, 125}, 1000, 100, {1, 0});
}

TEST_F(KZFigEllipseTest, MovingABoxCornerKeepsTheOppositeCornerAndTheAxis)
{
    auto *box = Ellipse(kBoxTool, {{0, 0}, {4000, 2000}});
    // Corner 2 is dragged while corner 0 stays put. Corners 1 and 3 must follow, otherwise the
    // four points would no longer form an upright box.
    box->SetControlPoint(2, At(6000, 3000), KZPoint(4000, 2000), true, false);
    EXPECT_TRUE(PointNear(box->GetControlPoints().GetPoint(0), KZPoint(0, 0)));
    EXPECT_TRUE(PointNear(box->GetControlPoints().GetPoint(1), KZPoint(6000, 0)));
    ExpectEllipse(*box, {3000, 1500}, 3000, 1500, {1, 0});
    // For the box, end point 0 is corner 3 and end point 1 is corner 2.
    EXPECT_TRUE(PointNear(box->GetEndPoint(0), KZPoint(0, 3000)));
    EXPECT_TRUE(PointNear(box->GetEndPoint(1), KZPoint(6000, 3000)));

    auto *axis = Ellipse(kAxisTool, {{0, 0}, {1000, 0}, {500, 300}});
    axis->SetControlPoint(2, At(500, 400), KZPoint(500, 300), true, false);
    // The point sits over the middle of the axis, so its distance across is b itself.
    EXPECT_NEAR(axis->GetEllipse().crossRadius, 400, 1e-9);
    // Unlike the box, the axis kind offers no end points and answers with the "no point" value.
    EXPECT_TRUE(IsNoPoint(axis->GetEndPoint(0)));
}

TEST_F(KZFigEllipseTest, MeasurementsSortTheSemiAxes)
{
    // a = 3000 along x, b = 4000 across it.
    auto *ellipse = Ellipse(kAxisTool, {{0, 29000}, {6000, 29000}, {3000, 33000}});
    // Valid indexes run from 0 to 7; the first one past them gives an empty name.
    EXPECT_EQ(ellipse->GetVariableCount(KZParameter()), 8);
    EXPECT_EQ(ellipse->GetVariableName(7, KZParameter()), QStringLiteral("$eccentricity"));
    EXPECT_TRUE(ellipse->GetVariableName(8, KZParameter()).isEmpty());
    // Shown values are in millimetres with y counted upwards: 29000 appears as (30000 - 29000) /
    // 100 = 10.00.
    EXPECT_EQ(Value(*ellipse, "$centre"), QStringLiteral("(30.00,10.00)"));
    // The major axis is the larger of the two semi-axes, here b, and not the full width of the
    // ellipse.
    EXPECT_EQ(Value(*ellipse, "$majoraxis"), QStringLiteral("40"));
    EXPECT_EQ(Value(*ellipse, "$minoraxis"), QStringLiteral("30"));
    // The foci lie across the stored axis.
    EXPECT_EQ(Value(*ellipse, "$focus1"), QStringLiteral("(30.00,-16.46)"));
    // The foci lie sqrt(40² - 30²) = 26.46 from the centre, so they are at 10 - 26.46 and 10 +
    // 26.46. The eccentricity is the same distance over the major semi-axis, 26.4575 / 40 =
    // 0.661438.
    EXPECT_EQ(Value(*ellipse, "$focus2"), QStringLiteral("(30.00,36.46)"));
    EXPECT_EQ(Value(*ellipse, "$eccentricity"), QStringLiteral("0.661438"));
    EXPECT_EQ(Value(*ellipse, "$area"), QStringLiteral("3769.9"));
    EXPECT_EQ(Value(*ellipse, "$circumference"), QStringLiteral("221"));
    EXPECT_EQ(Value(*ellipse, "$u"), QStringLiteral("mm"));
    // The status bar gives a and b as the construction made them.
    EXPECT_EQ(ellipse->GetStatusText(),
              QStringLiteral("Ellipse - Centre (30.00,10.00)  Axes 30.00 and 40.00"));

    auto *round = Ellipse(kBoxTool, {{0, 0}, {2000, 2000}});
    // A circle of radius 10 mm: 2 * pi * 10 = 62.8. Its foci fall together on the centre.
    EXPECT_EQ(Value(*round, "$circumference"), QStringLiteral("62.8"));
    EXPECT_EQ(Value(*round, "$eccentricity"), QStringLiteral("0.000000"));
    EXPECT_EQ(Value(*round, "$focus1"), Value(*round, "$centre"));
    auto *point = Ellipse(kBoxTool, {{500, 500}, {500, 500}});
    // With both radii 0 the eccentricity would be 0 / 0, so it has to be answered without that
    // division.
    EXPECT_EQ(Value(*point, "$eccentricity"), QStringLiteral("0.000000"));
}

TEST_F(KZFigEllipseTest, TipTemplateExpandsToTheMeasurements)
{
    // The box is 20 mm wide and 10 mm high, so its major semi-axis is the 10mm looked for below.
    auto *ellipse = Ellipse(kBoxTool, {{1000, 29000}, {3000, 28000}});
    QString text = KZPreferenceStore::International().GetString(QStringLiteral("Figure"),
                                                                ellipse->GetTypeText());
    ellipse->ExpandVariables(text, KZParameter());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Centre (20.00,15.00)\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Major Axis = 10mm"))) << text.toStdString();
}

TEST_F(KZFigEllipseTest, BoundsAreTheTurnedBoxGrownByHalfThePen)
{
    // The axis at 45 degrees, a = 1414.2, b = 707.1.
    auto *turned = Ellipse(kAxisTool, {{0, 0}, {2000, 2000}, {500, 1500}});
    // The box counted is the rectangle around the ellipse, turned with it, and not the tighter
    // extent of the curve. Its half width is (1414.2 + 707.1) * cos 45° = 1500 about (1000, 1000),
    // giving -500 to 2500 before the pen is added.
    EXPECT_EQ(turned->GetBoundingRect(true), (KZRect{-508, -508, 2509, 2509}));
    turned->SetScale(2.0);
    // The edges are twice the whole-number edges above, 2 * -508 and 2 * 2509, so the scale acts
    // after the rounding.
    EXPECT_EQ(turned->GetBoundingRect(false), (KZRect{-1016, -1016, 5018, 5018}));

    auto *box = Ellipse(kBoxTool, {{100.5, 100}, {500, 300}});
    EXPECT_EQ(box->GetBoundingRect(true), (KZRect{92, 92, 509, 309}));
}

TEST_F(KZFigEllipseTest, OnlyTheEllipseLineIsHit)
{
    auto *ellipse = Ellipse(kBoxTool, {{0, 0}, {4000, 2000}});
    // Filled on purpose: the miss at the centre below then shows that the inside doesn't count
    // even when it is painted.
    ellipse->GetEditData().fillStyle = 1;
    EXPECT_TRUE(ellipse->HitTest(KZPoint(4000, 1030), 50));
    EXPECT_FALSE(ellipse->HitTest(KZPoint(2000, 1000), 50));
    EXPECT_EQ(ellipse->CountParts(), 1);
}

TEST_F(KZFigEllipseTest, OutlinePointsWrapThroughTheStart)
{
    auto *ellipse = Ellipse(kBoxTool, {{0, 0}, {4000, 2000}});
    std::vector<QPoint> points;
    // Parameters are fractions of a full turn starting at the end of the axis, (4000, 1000). Going
    // forwards from 0.9 to 0.1 crosses 1.0, so it covers 0.2 of the turn and must include that
    // start point.
    ellipse->AppendOutlinePoints(points, 0.9, 0.1, 1);
    ASSERT_EQ(points.size(), 42u);
    EXPECT_TRUE(std::find(points.begin(), points.end(), QPoint(4000, 1000)) != points.end());
    const KZPoint end = ellipse->GetEllipse().PointAt(KZParameter(0.1, 0, 0));
    // Outline points are cut to whole units, not rounded, so the expected end is cut the same way.
    EXPECT_EQ(points.back(), QPoint(int(end.x), int(end.y)));

    std::vector<QPoint> backwards;
    // The last argument 0 reverses the direction, so 0.1 to 0.9 takes the short way back through
    // the start and not the 0.8 of a turn ahead.
    ellipse->AppendOutlinePoints(backwards, 0.1, 0.9, 0);
    EXPECT_NEAR(double(backwards.size()), 42.0, 1.0);
    EXPECT_TRUE(std::find(backwards.begin(), backwards.end(), QPoint(4000, 1000)) !=
                backwards.end());
    const KZPoint back = ellipse->GetEllipse().PointAt(KZParameter(0.9, 0, 0));
    EXPECT_EQ(backwards.back(), QPoint(int(back.x), int(back.y)));

    // Leaves room for just three points, far fewer than half an ellipse needs. The list must stop
    // at the limit and still finish on the exact end of the arc, (0, 1000) at parameter 0.5.
    std::vector<QPoint> full(KZFigure::kMaxOutlinePoints - 3);
    ellipse->AppendOutlinePoints(full, 0.0, 0.5, 1);
    EXPECT_EQ(full.size(), size_t(KZFigure::kMaxOutlinePoints));
    EXPECT_EQ(full.back(), QPoint(0, 1000));
}

TEST_F(KZFigEllipseTest, UndoSnapshotsAndFormatPainter)
{
    // Set before the ellipse is drawn, because a new figure takes its centre mark from the
    // preferences.
    KZPreferenceStore::Main().SetInt(QStringLiteral("Ellipse"), QStringLiteral("Centre"), 4);
    auto *ellipse = Ellipse(kFociTool, {{0, 0}, {1000, 0}, {500, 500}});
    EXPECT_EQ(ellipse->GetCircleData().centreMark, 4);
    // The snapshot has to be a copy of its own: the mark is changed afterwards and must come back
    // as 4.
    const std::unique_ptr<KZEditData> snapshot = ellipse->CreateEditData();
    ellipse->GetCircleData().centreMark = 0;
    ellipse->CopyEditData(ellipse->GetEditData(), *snapshot);
    EXPECT_EQ(ellipse->GetCircleData().centreMark, 4);

    // Only the common attributes: never the centre mark.
    auto *other = Ellipse(kBoxTool, {{0, 0}, {100, 100}});
    other->GetCircleData().centreMark = 2;
    other->GetEditData().lineColour = KZRGB(1, 2, 3);
    // The colour comes across, while this figure's centre mark 4 isn't replaced by the other's 2.
    ellipse->CopyStyleFrom(*other);
    EXPECT_EQ(ellipse->GetEditData().lineColour, KZRGB(1, 2, 3));
    EXPECT_EQ(ellipse->GetCircleData().centreMark, 4);
}

TEST_F(KZFigEllipseTest, SnapPointsAndCrossingsThroughTheEngine)
{
    kztest::FigureListDocument document;
    GADAttractionEngine engine(document);
    auto *ellipse = Ellipse(kBoxTool, {{0, 0}, {4000, 2000}});
    auto *line = Draw<KZFigLine>(32702, {At(3000, -3000), At(3000, 7000)});
    document.figures = {ellipse, line};
    const auto find = [&](double x, double y) {
        // Rebuilt before each search, so that the engine works from the figures now in the
        // document. The mouse position is cut to whole units on the way in.
        engine.RebuildGad();
        return engine.FindAttractedPoint(int(x), int(y), KZFigure::kMaxAttractionLevel, nullptr,
                                         false, 0);
    };
    // The mouse is placed a little beside each target. With radii 2000 and 1000 the foci are
    // sqrt(4e6 - 1e6) = sqrt(3e6) from the centre. The line x = 3000 is half of a away from it, so
    // the crossing is at 1000 + 1000 * sqrt(1 - 0.25) = 1000 + sqrt(750000).
    const struct
    {
        KZPoint mouse;
        KZPoint found;
        const char *name;
        bool onEllipse;
    } cases[] = {
        {{2040, 1030}, {2000, 1000}, "Centre", true},
        {{4030, 960}, {4000, 1000}, "End of axis", true},
        {{2000, 2030}, {2000, 2000}, "End of axis", true},
        {{2000 + std::sqrt(3e6) + 30, 1020}, {2000 + std::sqrt(3e6), 1000}, "Focus", true},
        {{3030, 1850}, {3000, 1000 + std::sqrt(750000.0)}, "Intersection", false},
    };
    for (const auto &c : cases) {
        const GADAttractedPoint found = find(c.mouse.x, c.mouse.y);
        EXPECT_TRUE(PointNear(found.position, c.found, 1e-3))
            << c.name << ": " << found.position.x << "," << found.position.y;
        EXPECT_EQ(found.name, QString::fromLatin1(c.name));
        // A crossing belongs to two figures, so which one is named first is left open.
        if (c.onEllipse) {
            EXPECT_EQ(found.firstFigure, ellipse) << c.name;
        }
    }
}

class KZFigEllipseDrawTest : public KZFigEllipseTest
{
protected:
    // Looks at a block of 3 by 3 pixels, so that a thin line still counts when rounding puts it
    // one pixel aside. The point must lie at least one pixel inside the image.
    bool Painted(double x, double y)
    {
        const QPoint p = kztest::DevicePoint(m_image, x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (m_image.pixel(p.x() + dx, p.y() + dy) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    QImage m_image{300, 300, QImage::Format_RGB32};
};

TEST_F(KZFigEllipseDrawTest, EveryModeDrawsTheTurnedOutlineAndOnlyTheNormalOneFills)
{
    // The axis runs at 45 degrees about the centre (4000, 4000), and the third point lies square
    // to it, so b is about 1414. The far end of the axis, (7000, 7000), is therefore on the
    // outline.
    auto *ellipse = Ellipse(kAxisTool, {{1000, 1000}, {7000, 7000}, {5000, 3000}});
    ellipse->GetEditData().fillStyle = 1;
    ellipse->GetEditData().fillColour = KZRGB(0, 0, 255);
    for (const int mode : {kzDrawNormal, kzDrawOutline, kzDrawSingleColour}) {
        kztest::PaintOnWhite(m_image, *ellipse, mode);
        EXPECT_TRUE(Painted(7000, 7000)) << mode;
        // Turned: the box's corner stays blank.
        EXPECT_FALSE(Painted(7000, 1000)) << mode;
        // The centre is painted in the normal and the single colour mode and stays blank only in
        // the outline mode.
        EXPECT_EQ(Painted(4000, 4000), mode != kzDrawOutline) << mode;
    }
}

TEST_F(KZFigEllipseDrawTest, AnEllipseWithoutADirectionDrawsItsCentreMarkOnly)
{
    // Both foci coincide, so there is no axis direction, although a is 2000. The outline would
    // otherwise pass through (6000, 4000), which is checked to be blank.
    auto *ellipse = Ellipse(kFociTool, {{4000, 4000}, {4000, 4000}, {6000, 4000}});
    ellipse->GetCircleData().centreMark = KZPT_PLUS;
    ellipse->GetCircleData().markSize = 100;
    kztest::PaintOnWhite(m_image, *ellipse, kzDrawNormal);
    // 40 units to the right of the centre lies on the horizontal arm of the plus.
    EXPECT_TRUE(Painted(4000 + 40, 4000));
    EXPECT_FALSE(Painted(6000, 4000));
    ellipse->GetCircleData().centreMark = KZPT_NONE;
    kztest::PaintOnWhite(m_image, *ellipse, kzDrawNormal);
    EXPECT_FALSE(Painted(4000 + 40, 4000));
}

// Serialisation.

TEST_F(KZFigEllipseTest, RecordIsTheFigureBaseThenTheCentreMark)
{
    auto *ellipse = Ellipse(kBoxTool, {{0, 0}, {400, -200}});
    ellipse->GetCircleData().centreMark = 4;
    ellipse->GetCircleData().markSize = 70;
    // The whole record is compared byte for byte, so adding, dropping or reordering a field shows
    // up here before it makes saved drawings unreadable.
    RecordBytes expected;
    // The number of points is stored twice, first as a byte and then as an int, ahead of the
    // points themselves.
    expected.Word(1).Byte(4).Int(4);
    for (const KZPoint &p : {KZPoint(0, 0), KZPoint(400, 0), KZPoint(400, -200), KZPoint(0, -200)})
        expected.Double(p.x).Double(p.y).Byte(1).Byte(1);
    expected.Double(1.0).Int(0).Int(kBoxTool).Byte(0).Int(ellipse->GetId());
    // The ellipse's own part follows the common attributes: a word 2, then the centre mark and its
    // size.
    expected.EditData(0, KZRGB(120, 120, 120), 13, 0, "0.5pt").Word(2).Int(4).Int(70);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { ellipse->Serialize(ar); })), HexDump(expected));
}

TEST_F(KZFigEllipseTest, EveryKindReadsBackThroughTheArchive)
{
    std::vector<KZFigEllipseBase *> ellipses = {
        Ellipse(kBoxTool, {{0, 0}, {400, -200}}),
        Ellipse(kAxisTool, {{0, 0}, {1000, 0}, {500, 300}}),
        Ellipse(kFociTool, {{-400, 0}, {400, 0}, {0, 300}}),
        FourPoint({{0, 0}, {1000, 0}, {500, 300}, {500, -300}}),
    };
    for (KZFigEllipseBase *ellipse : ellipses) {
        ellipse->GetCircleData().centreMark = 6;
        std::unique_ptr<KZFigure> figure = ReadBack(*ellipse);
        auto *read = dynamic_cast<KZFigEllipseBase *>(figure.get());
        ASSERT_NE(read, nullptr) << ellipse->GetTypeId();
        EXPECT_EQ(read->GetRuntimeClass(), ellipse->GetRuntimeClass());
        EXPECT_EQ(read->GetTypeId(), ellipse->GetTypeId());
        EXPECT_EQ(read->GetCircleData().centreMark, 6);
        // The centre and the radii aren't in the record, so they are worked out from the points
        // just read. Comparing the status text then compares the resulting ellipses.
        read->Recalculate();
        EXPECT_EQ(read->GetStatusText(), ellipse->GetStatusText());
    }
}

TEST_F(KZFigEllipseTest, AnEllipseReadWithTooFewPointsHasNoEllipse)
{
    RecordBytes bytes;
    // A well-formed record with two points, fewer than any of the four kinds needs. Reading it
    // succeeds, and coping with the gap is left to the figure.
    bytes.Word(1).Byte(2).Int(2);
    for (int i = 0; i < 2; ++i)
        bytes.Double(100).Double(100).Byte(1).Byte(1);
    bytes.Double(1.0).Int(0).Int(kBoxTool).Byte(0).Int(1);
    bytes.EditData().Word(2).Int(0).Int(35);
    for (KZFigEllipseBase *ellipse : std::initializer_list<KZFigEllipseBase *>{
             new KZFigEllipse4C, new KZFigEllipseAP, new KZFigEllipseFP, new KZFigEllipse4P}) {
        std::unique_ptr<KZFigEllipseBase> owned(ellipse);
        EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { ellipse->Serialize(ar); }), 0);
        ellipse->Recalculate();
        EXPECT_EQ(ellipse->GetEllipse().axisRadius, 0.0);
        QImage image(50, 50, QImage::Format_RGB32);
        kztest::PaintOnWhite(image, *ellipse, kzDrawNormal);
        // Index 3 is past the two points that were read, so the move must not reach into the point
        // array.
        ellipse->SetControlPoint(3, At(5, 5), KZPoint(), true, false);
        EXPECT_TRUE(IsNoPoint(ellipse->GetEndPoint(0)));
    }
}

TEST_F(KZFigEllipseTest, PointsTooFarApartGiveNoEllipse)
{
    for (const uint32_t tool : {kAxisTool, kFociTool}) {
        // Squaring 1e308 overflows a double to infinity. The result must be an ellipse with zero
        // radii and no axis, not infinite or undefined values passed on to drawing and measuring.
        auto *ellipse = Ellipse(tool, {{0, 0}, {1000, 0}, {1e308, 1e308}});
        EXPECT_EQ(ellipse->GetEllipse().axisRadius, 0.0) << tool;
        EXPECT_EQ(ellipse->GetEllipse().crossRadius, 0.0) << tool;
        EXPECT_TRUE(ellipse->GetEllipse().axis.IsZero()) << tool;
    }
}

TEST_F(KZFigEllipseTest, DrawingsOfEveryEllipseKindOpenInBothGenerations)
{
    KZP3Doc &doc = UseDocument();
    Ellipse(kBoxTool, {{1000, 1000}, {4000, 3000}});
    Ellipse(kAxisTool, {{5000, 1000}, {9000, 1000}, {7000, 2500}});
    Ellipse(kFociTool, {{1000, 5000}, {3000, 6000}, {2000, 8000}});
    auto *four = FourPoint({{5000, 5000}, {7000, 5000}, {6000, 6000}, {6000, 4000}});
    // The other three are put into the document as they are drawn. This one was built by the
    // figure calls alone and has to be added for the count of four below.
    doc.AddFigure(four);
    const QByteArray current = doc.WriteContents();

    // The box and the four-point kind store four points, the other two kinds three, so two sets of
    // points serve all four records.
    const std::vector<KZPoint> corners = {{100, 200}, {900, 200}, {900, 700}, {100, 700}};
    const std::vector<KZPoint> three = {{100, 200}, {900, 200}, {500, 500}};
    RecordBytes previousBox = kztest::PreviousDrawing("KZFigEllipse4C", corners);
    // The helper's bytes end before the ellipse's own part, so the word 2, the centre mark and the
    // mark size are appended, as in the current record.
    previousBox.Word(2).Int(1).Int(35);
    RecordBytes previousAxis = kztest::PreviousDrawing("KZFigEllipseAP", three);
    previousAxis.Word(2).Int(0).Int(35);
    RecordBytes previousFoci = kztest::PreviousDrawing("KZFigEllipseFP", three);
    previousFoci.Word(2).Int(0).Int(35);
    RecordBytes previousFour = kztest::PreviousDrawing("KZFigEllipse4P", corners);
    previousFour.Word(2).Int(3).Int(50);

    // The number after each drawing is how many figures it must open with: all four kinds together
    // in the current one, a single figure in each earlier one.
    kztest::ExpectDrawingSeedsOpen({
        {"contents-current-ellipses", current, 4},
        {"contents-previous-ellipse4c", previousBox, 1},
        {"contents-previous-ellipseap", previousAxis, 1},
        {"contents-previous-ellipsefp", previousFoci, 1},
        {"contents-previous-ellipse4p", previousFour, 1},
    });
}

} // namespace
