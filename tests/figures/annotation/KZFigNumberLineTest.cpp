/*
 * Draws number lines with their tool, changes their text settings directly and checks the axis
 * mapping, painted pixels, snapped points, bounds and stored records that result. A test paints
 * the figure before it reads the axis, and paints again after changing the scale or zoom, because
 * the values read follow the last paint. Lengths are hundredths of a millimetre, so a scale of
 * 10mm is 1000 units. Colours are probed just above the axis, where a set's line and circles show
 * but the axis does not.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "core/KZPreferenceStore.h"
#include "document/KZP3Doc.h"
#include "figures/annotation/KZFigNumberLine.h"
#include "tests/figures/annotation/NumberLineTestBytes.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QImage>

#include <cmath>
#include <optional>

using kztest::At;
using kztest::PointNear;

namespace {

// The helpers build on each other: Line makes a figure with red sets, Painted draws it, and Above
// looks up one value's pixel in that picture for IsRed or IsWhite.
class KZFigNumberLineTest : public kztest::AnnotationTest
{
protected:
    // A horizontal line from -5 to 5 across (1000, 3000) to (11000, 4000).
    KZFigNumberLine *Line(const KZPoint &from = {1000, 4000}, const KZPoint &to = {11000, 3000})
    {
        // The drag gives two opposite corners. The default box is 10000 wide and 1000 high, which
        // puts the axis on its middle at y 3500.
        auto *line = Draw<KZFigNumberLine>(KZFigNumberLine::kTypeId,
                                           {At(from.x, from.y), At(to.x, to.y)});
        // One strong colour for each set's pen lets IsRed recognise a set whichever pen draws it.
        for (KZLogPen &pen : line->GetLineData().pens)
            pen.colour = KZRGB(255, 0, 0);
        return line;
    }

    // Several tests drop the image and call this only for its effect on the figure, whose axis and
    // band thickness they read next.
    static QImage Painted(KZFigNumberLine &line, int mode = kzDrawNormal)
    {
        QImage image(480, 240, QImage::Format_RGB32);
        kztest::PaintOnWhite(image, line, mode);
        return image;
    }

    // The colour two pixels above the line at the value: the set's line, its circle or the
    // white inside a circle, clear of the axis and its ticks.
    static QRgb Above(KZFigNumberLine &line, QImage &image, double value)
    {
        // The axis gives a place in page units and DevicePoint turns it into a pixel of this
        // image. Image rows count downwards, so subtracting 2 goes up.
        const QPoint p = line.GetAxis().PointOnAxis(value);
        return image.pixel(kztest::DevicePoint(image, p.x(), p.y()) - QPoint(0, 2));
    }
    // Red blended with white keeps qRed high and raises green and blue. Half cover gives about
    // 128, so the limit of 120 asks for a pixel that is more than half red.
    static bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120; }
    static bool IsWhite(QRgb c) { return c == qRgb(255, 255, 255); }

    // Gives the first point the figure offers for the mouse position, or nothing when it offers
    // none.
    static std::optional<GADAttractedPoint> Snap(KZFigNumberLine &line, const KZPoint &mouse)
    {
        GADAttractedPointArray points;
        line.AddPointOnFigure(points, mouse, 1);
        if (points.GetCount() == 0)
            return std::nullopt;
        return points[0];
    }
};

TEST_F(KZFigNumberLineTest, NewLineTakesItsSectionAndPublishesItsSets)
{
    KZFigNumberLine *line = Line();
    const KZEditDataNumberLine &data = line->GetLineData();
    // Limits, steps and scale are kept as the text typed by the user, so units such as mm stay
    // part of the value.
    EXPECT_EQ(data.min, QStringLiteral("-5"));
    EXPECT_EQ(data.minor, QStringLiteral("0.5"));
    EXPECT_EQ(data.scale, QStringLiteral("10mm"));
    EXPECT_EQ(line->GetStatusText(), QStringLiteral("Number Line"));
    EXPECT_EQ(line->GetTypeText(), QStringLiteral("NumberLine"));
    EXPECT_EQ(m_factory.GetCreationKind(KZFigNumberLine::kTypeId), kzCreateDragTwoPoints);
    EXPECT_EQ(line->GetAxesOptions().xNotate.GetValue(), QString());

    // Indexes start at 0 and names at 1, so sets[1] is published as $f2. Index 3 is past the last
    // set and has an empty name.
    line->GetLineData().sets[1] = QStringLiteral("x>2");
    EXPECT_EQ(line->GetVariableName(1, KZParameter()), QStringLiteral("$f2"));
    EXPECT_EQ(line->GetVariableName(3, KZParameter()), QString());
    EXPECT_EQ(line->GetVariableValue(QStringLiteral("$f2"), KZParameter()), QStringLiteral("x>2"));
    // A set without text expands to nothing: its name disappears while the # and the line break
    // around it stay.
    QString text = QStringLiteral("#$f1\n#$f2\n#$f3");
    line->ExpandVariables(text, KZParameter());
    EXPECT_EQ(text, QStringLiteral("#\n#x>2\n#"));
}

TEST_F(KZFigNumberLineTest, TheLongerSideOfTheBoxCarriesTheLine)
{
    KZFigNumberLine *wide = Line();
    Painted(*wide);
    EXPECT_TRUE(wide->IsHorizontal());
    EXPECT_EQ(wide->GetAxis().PointOnAxis(0).y(), 3500);
    // The ends may lie a little inside the box. The value 5 must fall between 10000 and 11000, so
    // at most a tenth of the width is given up there.
    EXPECT_GE(wide->GetAxis().PointOnAxis(-5).x(), 1000);
    EXPECT_LE(wide->GetAxis().PointOnAxis(5).x(), 11000);
    EXPECT_GT(wide->GetAxis().PointOnAxis(5).x(), 10000);

    // Both sides are 4000 long. The tie goes to the vertical line, with its axis at the middle x
    // of 3000 and larger values at larger y.
    KZFigNumberLine *square = Line({1000, 5000}, {5000, 1000});
    Painted(*square);
    EXPECT_FALSE(square->IsHorizontal());
    EXPECT_EQ(square->GetAxis().PointOnAxis(0).x(), 3000);
    EXPECT_GT(square->GetAxis().PointOnAxis(1).y(), square->GetAxis().PointOnAxis(0).y());
}

TEST_F(KZFigNumberLineTest, SetsDrawLinesArrowsAndCirclesWhereTheyHold)
{
    struct Case
    {
        const char *text;
        std::vector<double> red;   // on the set's line or a filled circle
        std::vector<double> white; // off the set, or inside an open circle
    };
    // Probes at an end of a set test its circle, and those a quarter away test the line beside it.
    // For [1, 4) the value 1.0 is red in a filled circle, while 4.0 is white inside an open one.
    const Case cases[] = {
        {"x>2", {2.25, 3.75, 4.75}, {1.75, 0.25, -3.25, 2.0}},
        {"x<=3", {3.0, 2.75, -2.25, -4.75}, {3.25, 4.25}},
        {"[1, 4)", {1.0, 1.25, 3.75}, {0.25, 4.0, 4.75}},
        {"x=2", {2.0}, {1.75, 2.25}},
        {"x!=1", {-4.75, 0.25, 1.75, 4.75}, {1.0}},
        {"", {}, {-4.75, 0.25, 4.75}},
        {"x>>?", {}, {-4.75, 0.25, 4.75}}, // unreadable: nothing
    };
    KZFigNumberLine *line = Line();
    // Ticks would cross the circles at whole values.
    line->GetLineData().showTicks = false;
    for (const Case &c : cases) {
        // The same figure serves all the cases, so a set left over from the case before would show
        // as red where white is expected, as in the empty case after x!=1.
        line->GetLineData().sets[0] = QString::fromLatin1(c.text);
        QImage image = Painted(*line);
        for (double v : c.red)
            EXPECT_TRUE(IsRed(Above(*line, image, v))) << c.text << " at " << v;
        for (double v : c.white)
            EXPECT_TRUE(IsWhite(Above(*line, image, v))) << c.text << " at " << v;
    }

    // The outline of a drag shows the axis without the sets.
    line->GetLineData().sets[0] = QStringLiteral("x>2");
    // The value 3.25 belongs to x>2 and would be red in a normal paint.
    QImage outline = Painted(*line, kzDrawOutline);
    EXPECT_TRUE(IsWhite(Above(*line, outline, 3.25)));
}

TEST_F(KZFigNumberLineTest, AFixedScaleGivesOneUnitPerItsLength)
{
    KZFigNumberLine *line = Line({1000, 4000}, {21000, 3000});
    Painted(*line);
    // Reads the axis at the moment of the call, so each change needs a paint before it. The
    // tolerance of 2 used below allows for the whole-number points of the axis.
    const auto unit = [line] {
        return line->GetAxis().PointOnAxis(1).x() - line->GetAxis().PointOnAxis(0).x();
    };
    EXPECT_GT(unit(), 1500);
    // Ten values share a box 20000 wide, which gives nearly 2000 units each while the scale is
    // free. Fixed, 10mm gives 1000 and 0.5cm gives 500, whatever the width.
    line->GetLineData().fixed = true;
    Painted(*line);
    EXPECT_NEAR(unit(), 1000, 2);
    line->GetLineData().scale = QStringLiteral("0.5cm");
    Painted(*line);
    EXPECT_NEAR(unit(), 500, 2);
}

TEST_F(KZFigNumberLineTest, PointsSnapToMinorTicksAndFollowTheLineAtAnyZoom)
{
    KZFigNumberLine *line = Line();
    Painted(*line);
    const QPoint one = line->GetAxis().PointOnAxis(1);
    // The mouse is about 0.2 past the value 1, less than half of the 0.5 step, so it goes back to
    // 1. It is also 200 units off the axis, and the snapped point must come down to 3500.
    auto snapped = Snap(*line, {one.x() + 180.0, 3700});
    ASSERT_TRUE(snapped);
    EXPECT_EQ(snapped->link.kind, KZLL_ONFIGURE);
    EXPECT_EQ(snapped->link.parameter.t, 1.0);
    EXPECT_TRUE(PointNear(snapped->position, {double(one.x()), 3500}, 1));
    EXPECT_TRUE(PointNear(line->PointAtParameter(snapped->link.parameter), snapped->position));

    // A minor step of 0 snaps everywhere to 0; one that is not a number too.
    for (const char *minor : {"0", "?"}) {
        line->GetLineData().minor = QString::fromLatin1(minor);
        snapped = Snap(*line, {one.x() + 1800.0, 3500});
        ASSERT_TRUE(snapped) << minor;
        EXPECT_EQ(snapped->link.parameter.t, 0.0) << minor;
    }
    line->GetLineData().minor = QStringLiteral("0.5");

    // Moved, the point goes with the line.
    line->Offset({2000, -1000});
    // There is no paint between the move and this check: the point must follow the offset at once,
    // from y 3500 to 2500.
    EXPECT_TRUE(PointNear(line->PointAtParameter(KZParameter(1, 0, 0)),
                          {one.x() + 2000.0, 2500}, 1));

    // At zoom 2 the snapped point lies where the value is drawn.
    line->SetScale(2.0);
    QImage big(960, 480, QImage::Format_RGB32);
    kztest::PaintOnWhite(big, *line, kzDrawNormal);
    // At zoom 2 the axis gives zoomed coordinates, while the mouse and the snapped point stay in
    // those of the figure. Hence the division by 2 below.
    const QPoint drawn = line->GetAxis().PointOnAxis(1);
    snapped = Snap(*line, {drawn.x() / 2.0 + 100, 2500});
    ASSERT_TRUE(snapped);
    EXPECT_EQ(snapped->link.parameter.t, 1.0);
    EXPECT_TRUE(PointNear(snapped->position, {drawn.x() / 2.0, drawn.y() / 2.0}, 1));
    EXPECT_TRUE(PointNear(line->PointAtParameter(KZParameter(1, 0, 0)), snapped->position, 1));
}

TEST_F(KZFigNumberLineTest, AFlatLineIsFoundByItsNumbers)
{
    KZFigNumberLine *line = Line({1000, 3000}, {11000, 3000});
    // A box without height has no thickness of its own, and before the first paint the figure
    // knows of none.
    EXPECT_EQ(line->GetBandThickness(), 0.0);
    Painted(*line);
    const double band = line->GetBandThickness();
    EXPECT_GT(band, line->GetLineData().font.size);
    // Recalculate follows the paint, since it is the paint that gives the band its thickness.
    line->Recalculate();
    EXPECT_TRUE(line->HitTest({6000, 3000 - band * 0.8}, 1));
    EXPECT_FALSE(line->HitTest({6000, 3000 - band * 1.5}, 1));
    const KZRect bounds = line->GetBoundingRect(true);
    EXPECT_LE(bounds.top, 3000 - band / 2);
    EXPECT_GE(bounds.bottom, 3000 + band / 2);
}

TEST_F(KZFigNumberLineTest, BoxesOfNoSizeOrPastThePageStillDrawAndSnap)
{
    // The first box is a single point, and the second is 2e12 wide but only 5 high. Painting and
    // snapping have no expectation here beyond returning.
    for (const auto &[a, b] : {std::pair{KZPoint(1000, 1000), KZPoint(1000, 1000)},
                               std::pair{KZPoint(-1e12, 0), KZPoint(1e12, 5)}}) {
        KZFigNumberLine *line = Line(a, b);
        line->GetLineData().sets[0] = QStringLiteral("x>1");
        Painted(*line);
        Snap(*line, {1000, 1000});
        // A parameter that is not a number gives the same x for both boxes, so the answer does not
        // depend on the size of the box.
        EXPECT_EQ(line->PointAtParameter(KZParameter(std::nan(""), 0, 0)).x, 1000000000001.2);
    }
}

TEST_F(KZFigNumberLineTest, LineStoresItsSetsAndReadsThemAgain)
{
    // The document is set up before the drag so that the new figure lands in it and WriteContents
    // stores it.
    KZP3Doc &doc = UseDocument();
    auto *line = Draw<KZFigNumberLine>(KZFigNumberLine::kTypeId, {At(1000, 4000), At(11000, 3000)});
    line->GetLineData().sets[2] = QStringLiteral("-1<x<=3");
    KZP3Doc read;
    ASSERT_TRUE(read.ReadContents(doc.WriteContents(), QStringLiteral("line")));
    ASSERT_EQ(read.GetFigureCount(), 1);
    auto *again = dynamic_cast<KZFigNumberLine *>(read.GetFigureAt(0));
    ASSERT_NE(again, nullptr);
    // The text -1<x<=3 has been read into bounds without a paint: the lower end is -1 and the
    // upper one is closed.
    const KZFunctionDomain &set = again->GetSet(2);
    EXPECT_EQ(set.bounds.lower, -1.0);
    EXPECT_EQ(set.bounds.upperKind, KZDE_CLOSED);

    kztest::RecordBytes previous = kztest::PreviousDrawing(
        "KZFigNumberLine", {{1000, 4000}, {11000, 4000}, {11000, 3000}, {1000, 3000}});
    // The set is written with spaces and must still give a lower bound of 2. Its pen width is
    // expected as three points in pen units.
    kztest::PreviousNumberLineRecord(previous, {{"x > 2", 0x0000FF, 32806}});
    KZP3Doc old;
    ASSERT_TRUE(old.ReadContents(previous, QStringLiteral("old")));
    ASSERT_EQ(old.GetFigureCount(), 1);
    auto *oldLine = dynamic_cast<KZFigNumberLine *>(old.GetFigureAt(0));
    ASSERT_NE(oldLine, nullptr);
    EXPECT_EQ(oldLine->GetSet(0).bounds.lower, 2.0);
    EXPECT_DOUBLE_EQ(oldLine->GetLineData().pens[0].width, 3 * kPenUnitsPerPoint);

    kztest::ExpectDrawingSeedsOpen({{"number-line", doc.WriteContents(), 1},
                                    {"number-line-previous", previous, 1}});
}

} // namespace
