/*
 * Draws normal distribution curves and checks that the two bounds, the two handles on the axis,
 * the shaded area and the tip text agree with one another. A bound can change through the data,
 * through a dragged handle or through a file, and drawing puts the handles back at the bounds. The
 * curve's plane, which maps axis values to page positions, is brought up to date by drawing, so
 * tests paint before they use it. The file tests cover records of several versions and values no
 * axis can show.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "core/KZPreferenceStore.h"
#include "document/KZP3Doc.h"
#include "figures/annotation/KZFigNorm.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QImage>

#include <cmath>
#include <limits>

using kztest::At;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

// Control points 0 to 3 are the corners of the box, 4 is the handle of the low bound and 5 that of
// the high bound. The tests use these numbers directly.
class KZFigNormTest : public kztest::AnnotationTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first. The template store is shared by the whole process, so it is
        // reset for this test, filled while registration is still open, then closed and loaded.
        // Tip reads its text from there.
        AnnotationTest::SetUp();
        KZPreferenceStore::ResetInternationalForTesting();
        KZPreferenceStore &templates = KZPreferenceStore::International();
        RegisterNormalCurveTemplates(templates);
        templates.CloseRegistration();
        templates.LoadPreferences();
    }

    // A curve over (1000, 1000) to (11000, 7000), dragged from its top-left corner.
    KZFigNorm *Curve()
    {
        return Draw<KZFigNorm>(KZFigNorm::kTypeId, {At(1000, 7000), At(11000, 1000)});
    }

    // Builds the tip as text: ShowTip runs first, then the template is looked up under the curve's
    // type text, and ExpandVariables replaces names such as $between in place with the current
    // values.
    static QString Tip(KZFigNorm &curve)
    {
        curve.ShowTip(nullptr, KZPoint(), 0);
        QString text = KZPreferenceStore::International().GetString(QStringLiteral("Figure"),
                                                                     curve.GetTypeText());
        curve.ExpandVariables(text, KZParameter());
        return text;
    }

    // Beyond giving an image, this brings the plane and the handles of the curve up to date, and
    // some tests call it for that effect alone.
    static QImage Painted(KZFigNorm &curve)
    {
        QImage image(480, 320, QImage::Format_RGB32);
        kztest::PaintOnWhite(image, curve, kzDrawNormal);
        return image;
    }

    // Whether the fill grey lies a little above the baseline at world x.
    static bool ShadedAt(KZFigNorm &curve, QImage &image, double x)
    {
        // A height of 0.02 lies under the curve out to about 2.4 on either side, so samples have
        // to stay within that range. The plane must come from a drawing of the same box, and the
        // position is then converted again from page to image.
        const QPoint at = curve.GetPlane().WorldToPixel(x, 0.02);
        return image.pixel(kztest::DevicePoint(image, at.x(), at.y())) == qRgb(160, 160, 160);
    }

    static double HandleX(KZFigNorm &curve, int handle)
    {
        return curve.GetControlPoints().GetPoint(handle).x;
    }
};

TEST_F(KZFigNormTest, NewCurveTakesItsSectionAndItsTipShowsTheBand)
{
    KZFigNorm *curve = Curve();
    const KZEditDataNorm &data = curve->GetNormData();
    EXPECT_TRUE(data.shade);
    EXPECT_FALSE(data.inverse);
    EXPECT_EQ(data.xMaxShowS, QStringLiteral("4"));
    EXPECT_EQ(data.yMaxShowS, QStringLiteral("0.45"));
    EXPECT_EQ(data.yMinorS, QStringLiteral("0.05"));
    EXPECT_EQ(data.fillColour, KZRGB(160, 160, 160)); // "Current" has black
    EXPECT_EQ(curve->GetCopyFlag(), 1);
    EXPECT_EQ(curve->GetSecondaryPointCount(), 2);
    EXPECT_EQ(curve->GetStatusText(), QStringLiteral("Normal Distribution Curve"));
    EXPECT_EQ(m_factory.GetCreationKind(KZFigNorm::kTypeId), kzCreateDragTwoPoints);
    EXPECT_EQ(Tip(*curve), QStringLiteral("P(-1 < z < 1) = 0.6827"));

    KZEditDataNorm &edit = curve->GetNormData();
    // With the inverse flag the tip changes from the probability of the band to those of the two
    // tails. At 1.96 on both sides each tail holds 0.025.
    edit.shade = edit.inverse = true;
    edit.low = -1.96;
    edit.high = 1.96;
    EXPECT_EQ(Tip(*curve), QStringLiteral("P(z < -1.96) = 0.025\nP(z > 1.96) = 0.025"));

    std::vector<QString> names;
    // Runs one step past the last variable on purpose: the index equal to the count must give an
    // empty name, which is the last entry expected below.
    for (int i = 0; i <= curve->GetVariableCount(KZParameter()); ++i)
        names.push_back(curve->GetVariableName(i, KZParameter()));
    EXPECT_EQ(names, (std::vector<QString>{"$below", "$between", "$above", "$low", "$high", ""}));
    // End points number the corners differently from control points: end point 0 is corner 3 and
    // end point 3 is corner 0. Index 4 is no end point and gives the far-off position that stands
    // for none.
    EXPECT_EQ(curve->GetEndPoint(0), curve->GetControlPoints().GetPoint(3));
    EXPECT_EQ(curve->GetEndPoint(3), curve->GetControlPoints().GetPoint(0));
    EXPECT_EQ(curve->GetEndPoint(4).x, 1000000000001.2);
}

TEST_F(KZFigNormTest, RecordIsWrittenFieldByFieldAndOlderVersionsRead)
{
    // The changed values differ from the defaults, so the single 0 among the display flags can be
    // matched to the y axis and the fifth text to the major x step.
    KZEditDataNorm data;
    data.inverse = true;
    data.low = -0.5;
    data.high = 2.25;
    data.showyAxis = false;
    data.xMajorS = QStringLiteral("1");
    KZLogFont font;
    const QByteArray fontBytes = Stored([&](KZArchive &ar) { font.Serialize(ar); });
    // The order is version, shade, inverse, two reserved bytes, a reserved int and a reserved
    // byte, four display flags, eight texts, both bounds and the font. The texts are the upper and
    // lower ends of x and of y, then major and minor steps of x and of y.
    const QByteArray expected = RecordBytes()
                                    .EditData()
                                    .Word(2)
                                    .Byte(1)
                                    .Byte(1)
                                    .Byte(1)
                                    .Byte(1)
                                    .Int(2)
                                    .Byte(4)
                                    .Byte(1)
                                    .Byte(1)
                                    .Byte(1)
                                    .Byte(0)
                                    .Text("4")
                                    .Text("-4")
                                    .Text("0.45")
                                    .Text("0")
                                    .Text("1")
                                    .Text("0.5")
                                    .Text("0.2")
                                    .Text("0.05")
                                    .Double(-0.5)
                                    .Double(2.25)
                                    .Append(fontBytes);
    EXPECT_EQ(Stored([&](KZArchive &ar) { data.Serialize(ar); }), expected);
    KZEditDataNorm read;
    EXPECT_EQ(kztest::Load(expected, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_TRUE(read.inverse);
    EXPECT_FALSE(read.showyAxis);
    EXPECT_EQ(read.high, 2.25);
    EXPECT_EQ(read.xMajorS, QStringLiteral("1"));

    // Version 1 ends after the reserved fields; its second reserved byte gives the y flags.
    KZEditDataNorm v1;
    // The second reserved byte works in reverse: 0 shows both the y scale and the y axis, and 1
    // hides both. The first one is 7 here and has no effect on them. Fields the old record lacks,
    // such as the low bound, keep their defaults.
    const QByteArray v1Bytes =
        RecordBytes().EditData().Word(1).Byte(0).Byte(1).Byte(7).Byte(0).Int(9).Byte(3);
    EXPECT_EQ(kztest::Load(v1Bytes, [&](KZArchive &ar) { v1.Serialize(ar); }), 0);
    EXPECT_FALSE(v1.shade);
    EXPECT_EQ(v1.reserved3, 9);
    EXPECT_TRUE(v1.showyScale);
    EXPECT_TRUE(v1.showyAxis);
    EXPECT_EQ(v1.low, -1.0);
    KZEditDataNorm v1Off;
    const QByteArray offBytes =
        RecordBytes().EditData().Word(1).Byte(0).Byte(1).Byte(0).Byte(1).Int(2).Byte(4);
    kztest::Load(offBytes, [&](KZArchive &ar) { v1Off.Serialize(ar); });
    EXPECT_FALSE(v1Off.showyScale);
    EXPECT_FALSE(v1Off.showyAxis);

    KZEditDataNorm v0;
    // Version 0 stops after the version word. The extra byte is left unread, which accounts for
    // the result 1, and the default shading stays on.
    EXPECT_EQ(kztest::Load(RecordBytes().EditData().Word(0).Byte(9),
                           [&](KZArchive &ar) { v0.Serialize(ar); }),
              1);
    EXPECT_TRUE(v0.shade);
}

TEST_F(KZFigNormTest, HandlesFollowTheBoundsAndNeverPassEachOther)
{
    KZFigNorm *curve = Curve();
    // Without this drawing the plane would not match the box, and the comparison of handles with
    // axis positions would mean nothing.
    Painted(*curve);
    const KZPlane2 &plane = curve->GetPlane();
    // Plane positions are whole numbers, so the handle may differ from them by rounding, hence the
    // tolerance of one unit.
    EXPECT_NEAR(HandleX(*curve, 4), plane.WorldToPixel(-1.0, 0.0).x(), 1.0);
    EXPECT_NEAR(HandleX(*curve, 5), plane.WorldToPixel(1.0, 0.0).x(), 1.0);
    // Handles stay on the line y = 7000. The drag below aims at y = 3000, and only its x value is
    // taken.
    EXPECT_EQ(curve->GetControlPoints().GetPoint(4).y, 7000);

    // Past the other handle it stops there: no area between them.
    curve->SetControlPoint(4, At(10000, 3000), KZPoint(), false, false);
    EXPECT_EQ(HandleX(*curve, 4), HandleX(*curve, 5));
    // The dragged bound stops at the other one, which is still at its default of 1. Low may equal
    // high but never exceed it, and shading and tip can count on that order.
    EXPECT_NEAR(curve->GetNormData().low, curve->GetNormData().high, 1e-3);
    EXPECT_NEAR(curve->GetNormData().low, 1.0, 0.01);
    EXPECT_EQ(curve->GetControlPoints().GetPoint(4).y, 7000);

    // A corner resizes the box and the next drawing puts the handles at the bounds again.
    const double low = curve->GetNormData().low;
    // Corners 1 and 2 share a side, so moving corner 2 to x = 21000 takes corner 1 along. The
    // bound itself must not change, and the handle finds its new place with the next drawing.
    curve->SetControlPoint(2, At(21000, 1000), KZPoint(), false, false);
    EXPECT_EQ(curve->GetControlPoints().GetPoint(1).x, 21000);
    Painted(*curve);
    EXPECT_EQ(curve->GetNormData().low, low);
    EXPECT_NEAR(HandleX(*curve, 4), curve->GetPlane().WorldToPixel(low, 0.0).x(), 1.0);
}

// A handle dropped on the edge of the box or beyond it must give exactly the end of the axis
// range. A bound slightly inside the range would leave a strip at the edge where handle, shading
// and stored value disagree.
TEST_F(KZFigNormTest, AtEitherEdgeTheBoundIsWhereItsHandleAndItsShadingAre)
{
    struct Case
    {
        const char *name;
        int handle;
        double x;    // where the handle is dropped
        bool lowEnd; // of the axis
    };
    // Both handles are tried twice, exactly on the edge and thousands of units past it, because
    // both have to end at the same value.
    const Case cases[] = {
        {"low handle on the box's left edge", 4, 1000, true},
        {"low handle past the box", 4, -5000, true},
        {"high handle on the box's right edge", 5, 11000, false},
        {"high handle past the box", 5, 20000, false},
    };
    for (const Case &c : cases) {
        KZFigNorm *curve = Curve();
        // The drag converts a page position into an axis value, so the plane must be laid out for
        // this box first.
        Painted(*curve);
        curve->SetControlPoint(c.handle, At(c.x, 7000), KZPoint(), false, false);
        const KZAxis2 &axis = curve->GetPlane().xAxis;
        const double bound = c.handle == 4 ? curve->GetNormData().low : curve->GetNormData().high;
        // Compared with the range the axis itself reports, so the test stays valid if the curve's
        // axis limits change.
        EXPECT_DOUBLE_EQ(bound, c.lowEnd ? axis.rangeMin : axis.rangeMax) << c.name;
        const double dropped = HandleX(*curve, c.handle);
        // Drawing, which shades from the handles, leaves them where the drag put them: on
        // the bounds' own pixels.
        Painted(*curve);
        // Exact equality is intended here: converting the position to a bound and back may not
        // shift the handle, or it would creep with repeated drawing.
        EXPECT_EQ(HandleX(*curve, c.handle), dropped) << c.name;
        EXPECT_EQ(dropped, curve->GetPlane().WorldToPixel(bound, 0.0).x()) << c.name;
    }
}

TEST_F(KZFigNormTest, ShadingFillsTheBandOrTheTails)
{
    KZFigNorm *curve = Curve();
    // With the default bounds of -1 and 1, the samples at 0.3 and 0.8 lie in the band, while -1.5
    // and 2.0 lie in the tails.
    QImage band = Painted(*curve);
    EXPECT_TRUE(ShadedAt(*curve, band, 0.3));
    EXPECT_TRUE(ShadedAt(*curve, band, 0.8));
    EXPECT_FALSE(ShadedAt(*curve, band, -1.5));
    EXPECT_FALSE(ShadedAt(*curve, band, 2.0));

    // The inverse flag swaps the two areas over the same bounds, so the sample at 0.3 loses its
    // grey and 1.5 gains it.
    curve->GetNormData().inverse = true;
    QImage tails = Painted(*curve);
    EXPECT_FALSE(ShadedAt(*curve, tails, 0.3));
    EXPECT_TRUE(ShadedAt(*curve, tails, -1.5));
    EXPECT_TRUE(ShadedAt(*curve, tails, 1.5));

    // The inverse flag is still set, so this also shows that switching shading off wins over it.
    curve->GetNormData().shade = false;
    QImage none = Painted(*curve);
    EXPECT_FALSE(ShadedAt(*curve, none, 1.5));
    EXPECT_FALSE(ShadedAt(*curve, none, 0.3));

    // A curve without a fill style gets the solid one when drawn.
    curve->GetNormData().shade = true;
    // Drawing writes the solid style back into the curve's data and does not merely use it for
    // painting. The inverse flag is still on, so the sample lies in a tail.
    curve->GetNormData().fillStyle = 0;
    QImage solid = Painted(*curve);
    EXPECT_EQ(curve->GetNormData().fillStyle, 1);
    EXPECT_TRUE(ShadedAt(*curve, solid, 1.5));
}

TEST_F(KZFigNormTest, ABoundWithoutAPositionHasNoHandleAndNoShading)
{
    KZFigNorm *curve = Curve();
    curve->GetNormData().shade = false;
    // This reference image has the axes and the curve but no fill. A curve with an unusable bound
    // must paint the same picture, pixel for pixel.
    const QImage unshaded = Painted(*curve);
    const KZPoint handle = curve->GetControlPoints().GetPoint(4);

    // NaN and minus infinity take different paths through comparisons: NaN is neither below nor
    // above any limit, while infinity passes as an ordinary extreme. Both must end without a
    // handle position.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       -std::numeric_limits<double>::infinity()}) {
        curve->GetNormData().shade = true;
        curve->GetNormData().low = bad;
        EXPECT_EQ(Painted(*curve), unshaded);
        // Only the handle of the bad bound disappears; the other still has a finite bound and
        // stays available for dragging.
        EXPECT_FALSE(curve->GetControlPoints().At(4).IsVisible());
        EXPECT_TRUE(curve->GetControlPoints().At(5).IsVisible());
        // The hidden handle stays where it was and cannot be taken.
        EXPECT_EQ(curve->GetControlPoints().GetPoint(4), handle);
        // The hidden handle keeps its old coordinates, so testing exactly that spot shows that
        // visibility and not distance rules it out.
        KZPoint q = handle;
        EXPECT_EQ(curve->HitControlPoint(q), -1);
    }
    curve->GetNormData().low = -1;
    // Visibility is decided anew with each drawing, so a finite bound brings the handle back
    // without any other call.
    Painted(*curve);
    EXPECT_TRUE(curve->GetControlPoints().At(4).IsVisible());
}

TEST_F(KZFigNormTest, PreviousGenerationBoundsComeFromTheHandles)
{
    KZFigNorm *curve = Curve();
    KZControlPointArray &points = curve->GetControlPoints();
    // Writing through the reference moves the points alone and leaves the bounds untouched, unlike
    // a drag through SetControlPoint. This sets up the state in which handles and bounds disagree.
    points.GetPointRef(4).x = 3500;
    points.GetPointRef(5).x = 8500;
    curve->AfterLoad();
    EXPECT_EQ(curve->GetNormData().low, -1.0); // a current drawing keeps its bounds

    // AfterLoad looks at the shared file generation to decide whether the handles or the stored
    // bounds count, so it has to be set before the call.
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    curve->AfterLoad();
    // The old axis ran from -4 to 4 over the box width of 10000. The handle at 3500 is a quarter
    // of the way along, so 0.25 * 8 - 4 gives -2, and the one at 8500 gives 2.
    EXPECT_EQ(curve->GetNormData().low, -2.0);
    EXPECT_EQ(curve->GetNormData().high, 2.0);
    // This gives 0.3333 * 8 - 4 = -1.3336, which is kept rounded to two decimals.
    points.GetPointRef(4).x = 1000 + 10000 * 0.3333;
    curve->AfterLoad();
    EXPECT_DOUBLE_EQ(curve->GetNormData().low, -1.33);
}

TEST_F(KZFigNormTest, BoxesOfNoSizeOrPastThePageStillDrawAndTakeTheirHandles)
{
    // The three boxes have no size at all, no width, and a width of 2e12 units. The first two
    // leave no width to divide by, and the last is past the range of an int.
    for (const auto &[a, b] : {std::pair{KZPoint(1000, 1000), KZPoint(1000, 1000)},
                               std::pair{KZPoint(1000, 1000), KZPoint(1000, 9000)},
                               std::pair{KZPoint(-1e12, 0), KZPoint(1e12, 5)}}) {
        KZFigNorm *curve = Draw<KZFigNorm>(KZFigNorm::kTypeId, {At(a.x, a.y), At(b.x, b.y)});
        Painted(*curve);
        curve->SetControlPoint(4, At(5000, 1000), KZPoint(), false, false);
        // What the drag gives on such a box is left open; the rule that must hold is that low does
        // not exceed high.
        EXPECT_LE(curve->GetNormData().low, curve->GetNormData().high);
    }
}

TEST_F(KZFigNormTest, FarOffBoundsFromAFileReopenOnTheAxisWithTheirHandles)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double low, high;
        double lowRead, highRead;
    };
    // Values that are not finite fall back to the defaults -1 and 1, finite ones are held to the
    // axis from -4.5 to 4.5, and a reversed pair is put in order. So NaN with 1e300 is read as -1
    // and 4.5, and 3 with -2 as -2 and 3.
    const Case cases[] = {
        {nan, 1e300, -1, 4.5},
        {-inf, inf, -1, 1},
        {-1e300, -1e300, -4.5, -4.5},
        {3, -2, -2, 3},
    };
    KZP3Doc &doc = UseDocument();
    for (const Case &c : cases) {
        // The document is emptied in each round so that the curve is its only figure and can be
        // fetched again at index 0.
        doc.DeleteContents();
        auto *curve = Draw<KZFigNorm>(KZFigNorm::kTypeId, {At(1000, 7000), At(11000, 1000)});
        curve->GetNormData().low = c.low;
        curve->GetNormData().high = c.high;
        KZP3Doc read;
        // The bad values are set directly in the data and travel through the written bytes, so it
        // is the reading that has to put them right.
        ASSERT_TRUE(read.ReadContents(doc.WriteContents(), QStringLiteral("curve")));
        auto *again = dynamic_cast<KZFigNorm *>(read.GetFigureAt(0));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetNormData().low, c.lowRead) << c.low;
        EXPECT_EQ(again->GetNormData().high, c.highRead) << c.high;
        // Handle visibility is settled by drawing, so it is checked only after this call.
        Painted(*again);
        for (int handle : {4, 5}) {
            EXPECT_TRUE(again->GetControlPoints().At(handle).IsVisible()) << handle;
            EXPECT_TRUE(std::isfinite(HandleX(*again, handle))) << handle;
        }
    }
}

// A previous-generation record keeps its points as plain pairs: a damaged one put the box at
// 1.7e190, past the int range, and drawing the axes there overflowed.
TEST_F(KZFigNormTest, PreviousGenerationCornersPastThePageReadHeldAndDraw)
{
    // The largest coordinate kept on reading. Values beyond it are held at this limit with their
    // sign, and NaN becomes 0, as the corner checks below show.
    const double far = KZControlPoint::kMaxStoredCoordinate;
    kztest::RecordBytes previous =
        kztest::PreviousDrawing("KZFigNorm", {{1000, 1.6937245081179256e+190},
                                              {9000, 7000},
                                              {4.7777264458752116e-299, 1.4076519012622372e+190},
                                              {-1e300, std::numeric_limits<double>::quiet_NaN()},
                                              {3000, 7000},
                                              {7000, 7000}});
    // The curve's own version 1 data follows the points: shading and inverse on, then a second
    // reserved byte of 1, which hides the y scale and y axis.
    previous.Word(1).Byte(1).Byte(1).Byte(0).Byte(1).Int(2).Byte(4);
    KZP3Doc old;
    ASSERT_TRUE(old.ReadContents(previous, QStringLiteral("old")));
    auto *curve = dynamic_cast<KZFigNorm *>(old.GetFigureAt(0));
    ASSERT_NE(curve, nullptr);
    const KZControlPointArray &points = curve->GetControlPoints();
    EXPECT_EQ(points.GetPoint(0).y, far);
    EXPECT_EQ(points.GetPoint(2).y, far);
    EXPECT_EQ(points.GetPoint(3).x, -far);
    EXPECT_EQ(points.GetPoint(3).y, 0.0);
    Painted(*curve);
    const KZPlane2 &plane = curve->GetPlane();
    // The axis takes its place from the held corner, and the limit of 1e9 is well below the
    // largest 32-bit int, 2147483647, which leaves room for further sums while drawing.
    EXPECT_LT(std::abs(plane.xAxis.axisStart.y()), 1e9);
}

TEST_F(KZFigNormTest, CurveStoresAndUngroupingLeavesIt)
{
    KZP3Doc &doc = UseDocument();
    auto *curve = Draw<KZFigNorm>(KZFigNorm::kTypeId, {At(1000, 7000), At(11000, 1000)});
    curve->GetNormData().inverse = true;
    curve->GetNormData().low = -0.25;

    KZP3Doc read;
    ASSERT_TRUE(read.ReadContents(doc.WriteContents(), QStringLiteral("curve")));
    ASSERT_EQ(read.GetFigureCount(), 1);
    auto *again = dynamic_cast<KZFigNorm *>(read.GetFigureAt(0));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetNormData().inverse);
    EXPECT_EQ(again->GetNormData().low, -0.25);
    // The axis options are filled from the curve's data, so the default upper end of 4 has to
    // appear there after reading too.
    EXPECT_EQ(again->GetAxesOptions().xMaxShowS.GetValue(), QStringLiteral("4"));
    // Only the low bound was changed, so the upper tail still starts at 1 and holds 0.1587.
    EXPECT_EQ(Tip(*again), QStringLiteral("P(z < -0.25) = 0.4013\nP(z > 1) = 0.1587"));

    doc.ClearSelection();
    doc.AddToSelection(curve);
    // Ungrouping with a selected curve must leave the same object in the document with all its
    // points, not break it into parts.
    doc.UngroupSelection();
    ASSERT_EQ(doc.GetFigureCount(), 1);
    EXPECT_EQ(doc.GetFigureAt(0), curve);
    EXPECT_EQ(curve->GetPointCount(), KZFigNorm::kPoints);

    // A previous-generation curve spanned -4 ... 4 over its box.
    kztest::RecordBytes previous =
        kztest::PreviousDrawing("KZFigNorm", {{1000, 7000}, {9000, 7000}, {9000, 1000},
                                              {1000, 1000}, {3000, 7000}, {7000, 7000}});
    previous.Word(1).Byte(1).Byte(1).Byte(0).Byte(1).Int(2).Byte(4);
    KZP3Doc old;
    ASSERT_TRUE(old.ReadContents(previous, QStringLiteral("old")));
    ASSERT_EQ(old.GetFigureCount(), 1);
    auto *oldCurve = dynamic_cast<KZFigNorm *>(old.GetFigureAt(0));
    ASSERT_NE(oldCurve, nullptr);
    // The old box is 8000 wide from x = 1000, so the handle at 3000 is a quarter along and gives
    // -2, and the one at 7000 gives 2. Version 1 data has no bounds of its own.
    EXPECT_EQ(oldCurve->GetNormData().low, -2.0);
    EXPECT_EQ(oldCurve->GetNormData().high, 2.0);
    EXPECT_TRUE(oldCurve->GetNormData().inverse);
    EXPECT_FALSE(oldCurve->GetNormData().showyAxis);

    kztest::ExpectDrawingSeedsOpen({{"normal-curve", doc.WriteContents(), 1},
                                    {"normal-curve-previous", previous, 1}});
}

} // namespace
