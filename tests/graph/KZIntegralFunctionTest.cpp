/*
 * Checks the integrals of a graph: their values, label texts, outlines, hit tests and shading.
 * Functions are defined first, then Calculate samples them between the two bounds and fills in
 * value, area and texts, and the outline too when a plane is set. Hit tests and drawing work from
 * that outline, so they follow a calculation. The list passes these calls on to its integrals and
 * adds the current one's texts and a limit on the count.
 */
#include "document/KZVariableSubstitutions.h"
#include "graph/KZIntegralList.h"
#include "tests/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using graphtest::GraphFixture;

class IntegralTest : public ::testing::Test, public GraphFixture
{
protected:
    // f2 picks the kind: an index from 0 up means between two functions, kzIntegralYAxis means
    // against the y axis, and the default leaves both flags false for the x axis. The result is
    // not calculated yet.
    KZIntegralFunction Integral(int f1, const char *lower, const char *upper,
                                int f2 = kzIntegralXAxis)
    {
        KZIntegralFunction integral;
        integral.Function1 = f1;
        integral.Function2 = f2;
        integral.BetweenFunctions = f2 >= 0;
        integral.AgainstYAxis = f2 == kzIntegralYAxis;
        integral.LowerText = QLatin1String(lower);
        integral.UpperText = QLatin1String(upper);
        integral.Plane = &plane;
        return integral;
    }
};

TEST_F(IntegralTest, ValuesAreComputedAgainstEitherAxisAndASecondFunction)
{
    Define(0, QStringLiteral("y=x"));
    Define(1, QStringLiteral("y=x^2"));
    Define(2, QStringLiteral("y=1"));
    struct Case
    {
        int f1;
        const char *lower, *upper;
        int f2;
        double integral, area;
        bool differs;
    };
    // The expected values are those of the sampling, not the exact ones, so another step count
    // would break them. For x^2 over 0..1, trapeziums in 1000 steps give 1/3 + 1/6000000, about
    // 0.3333335. Swapped bounds turn the sign of the integral and of the area alike.
    const Case cases[] = {
        // The step across zero counts half its trapezium.
        {0, "-1", "1", kzIntegralXAxis, 0.0, 1.0, true},
        // The first step rises from zero: it counts half.
        {1, "0", "1", kzIntegralXAxis, 0.3333335003, 0.3333335001, false},
        {1, "1", "0", kzIntegralXAxis, -0.3333335003, -0.3333335001, false},
        // Against the y axis: x times the rise, and the area its absolute sum.
        {1, "0", "1", kzIntegralYAxis, 0.6671670, 0.6671670, false},
        {2, "0", "2", 1, 2 - 8.0 / 3, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.f1 << " " << c.lower << " " << c.upper << " " << c.f2);
        KZIntegralFunction integral = Integral(c.f1, c.lower, c.upper, c.f2);
        integral.Calculate(graph, nullptr);
        ASSERT_TRUE(integral.Valid);
        // Between y=1 and y=x^2 over 0..2 the exact value 2 - 8/3 is expected, and steps of 0.002
        // miss it by about 1.3e-6, hence the wider tolerance. The area of that case is not
        // checked.
        EXPECT_NEAR(integral.Integral, c.integral, c.f2 == 1 ? 1e-5 : 1e-9);
        if (c.f2 != 1) {
            EXPECT_NEAR(integral.Area, c.area, 1e-9);
        }
        EXPECT_EQ(integral.AreaDiffers, c.differs);
    }
    // Between functions without a second one is taken against the x axis.
    KZIntegralFunction lone = Integral(0, "-1", "2");
    // The flag is set but Function2 still names the x axis. The value is then 2 - 0.5 = 1.5, and
    // the label has no bracketed second function.
    lone.BetweenFunctions = true;
    lone.Calculate(graph, nullptr);
    EXPECT_NEAR(lone.Integral, 1.5, 1e-9);
    EXPECT_FALSE(lone.LabelText.contains(QLatin1Char('[')));
}

TEST_F(IntegralTest, TextsAreBuiltWithTheLocaleSeparators)
{
    Define(0, QStringLiteral("y=x^2"));
    Define(1, QStringLiteral("y=2"));
    KZIntegralFunction integral = Integral(0, "0", "1");
    integral.Calculate(graph, nullptr);
    // The value is rounded to six decimals, so 0.3333335003 reads 0.333334, while the area has
    // four.
    EXPECT_EQ(integral.LabelText, QStringLiteral("int(0,1) x^2 \"d\"x  =  0.333334"));
    EXPECT_EQ(integral.AreaText, QStringLiteral("\"Area = 0.3333\""));

    KZIntegralFunction between = Integral(1, "0", "1", 0);
    between.Calculate(graph, nullptr);
    EXPECT_EQ(between.LabelText, QStringLiteral("int(0,1) 2 - [x^2] \"d\"x  =  1.666666"));

    KZIntegralFunction yAxis = Integral(0, "0", "1", kzIntegralYAxis);
    yAxis.Calculate(graph, nullptr);
    EXPECT_EQ(yAxis.LabelText, QStringLiteral("int(0,1) x^2 \"d\"x \" (y Axis)\"=  0.667167"));
    EXPECT_EQ(yAxis.AreaText, QStringLiteral("Area = 0.6672"));

    // A comma as decimal separator brings the semicolon as list separator; DPArea outside its
    // range is used as its middle.
    graphtest::ScopedLocale swedish(46, QLatin1Char(','));
    // Neither the option nor the locale changes texts already built; they take effect at the next
    // Calculate. 40 is out of range, and the area then shows five decimals.
    graph.Options.DPArea.SetValue(40);
    integral.Calculate(graph, nullptr);
    EXPECT_EQ(integral.LabelText, QStringLiteral("int(0;1) x^2 \"d\"x  =  0,333334"));
    EXPECT_EQ(integral.AreaText, QStringLiteral("\"Area = 0,33333\""));
}

TEST_F(IntegralTest, ABoundNamingAConstantIsShownAsANumber)
{
    Define(0, QStringLiteral("y=x"));
    KZVariableSubstitutions constants;
    constants.Add(QStringLiteral("a"), 0.5);
    KZIntegralFunction integral = Integral(0, "a", "2");
    EXPECT_TRUE(integral.UsesConstant(QString()));
    EXPECT_TRUE(integral.UsesConstant(QStringLiteral("a")));
    EXPECT_FALSE(integral.UsesConstant(QStringLiteral("b")));
    integral.Calculate(graph, &constants);
    // Half of 2 squared less half of 0.5 squared. The label shows the constant's value, while pi
    // below stays as typed, since it names no constant of the drawing.
    EXPECT_NEAR(integral.Integral, 2 - 0.125, 1e-9);
    EXPECT_TRUE(integral.LabelText.startsWith(QStringLiteral("int(0.5,2) x ")));

    KZIntegralFunction typed = Integral(0, "0", "pi");
    typed.Calculate(graph, &constants);
    EXPECT_TRUE(typed.LabelText.startsWith(QStringLiteral("int(0,pi) x ")));
}

TEST_F(IntegralTest, SamplesWithoutAValueAddNothingAndStayOnTheAxis)
{
    Define(0, QStringLiteral("y=sqrt(x)"));
    KZIntegralFunction integral = Integral(0, "-1", "1");
    integral.Calculate(graph, nullptr);
    ASSERT_TRUE(integral.Valid);
    // Only the defined half counts: 2/3 less the trapezium error.
    EXPECT_NEAR(integral.Integral, 2.0 / 3, 2e-3);
    EXPECT_NEAR(integral.Area, integral.Integral, 2e-3);
    const QPoint axis = plane.WorldToPixel(KZPoint(-0.5, 0), false, false);
    // The outline runs along the curve and then back along the base line, so point k and the k-th
    // from the end share one x. Here x = -1 + 250 * 2 / 1000 = -0.5, where sqrt has no value, and
    // both must lie on the axis.
    const auto &outline = integral.Outline();
    const int k = 250; // x near -0.5
    EXPECT_EQ(outline[k].y(), axis.y());
    EXPECT_EQ(outline[KZIntegralFunction::kOutlinePoints - 1 - k], outline[k]);
}

TEST_F(IntegralTest, UnreadableBoundsOrNoFunctionLeaveItInvalidAndUnhit)
{
    Define(0, QStringLiteral("y=x"));
    KZIntegralList list;
    for (const auto &[f1, lower] : {std::pair{0, "1/0"}, std::pair{-1, "0"}, std::pair{12, "0"}}) {
        KZIntegralFunction integral = Integral(f1, lower, "5");
        integral.Calculate(graph, nullptr);
        EXPECT_FALSE(integral.Valid) << lower;
        EXPECT_FALSE(std::isnan(integral.Integral));
    }
    // A failed calculation after a good one leaves the old outline undrawn and unhit.
    list.Add(Integral(0, "0", "5"), true);
    // Copies into the list take no plane: the graph gives it before calculating.
    list.SetPlane(&plane);
    list.CalculateAll(graph, nullptr);
    // (4, 1) lies under y=x and between 0 and 5, so it is inside while the integral is valid.
    const QPoint inside = plane.WorldToPixel(KZPoint(4, 1), false, false);
    EXPECT_EQ(list.HitTest(inside.x(), inside.y()), 0);
    list.At(0).LowerText = QStringLiteral("1/0");
    list.CalculateAll(graph, nullptr);
    EXPECT_EQ(list.HitTest(inside.x(), inside.y()), -1);
    list.DrawAll(dc, 0);
    EXPECT_EQ(image.pixel(dc.LPtoDP(inside)), qRgb(255, 255, 255));
}

TEST_F(IntegralTest, WithoutAPlaneOnlyValuesAndTextsAreComputed)
{
    Define(0, QStringLiteral("y=x"));
    KZIntegralFunction integral = Integral(0, "0", "2");
    integral.Plane = nullptr;
    integral.Calculate(graph, nullptr);
    EXPECT_TRUE(integral.Valid);
    EXPECT_NEAR(integral.Integral, 2, 1e-9);
    EXPECT_FALSE(integral.LabelText.isEmpty());
    // Without a plane there are no pixels to map to, so the outline keeps its empty points and
    // nothing can be hit.
    EXPECT_EQ(integral.Outline()[5], QPoint());
    EXPECT_FALSE(integral.ContainsPoint(0, 0));
}

TEST_F(IntegralTest, ShadingFillsTheRegionAndTheLaterOfTwoIsHit)
{
    Define(0, QStringLiteral("y=5"));
    KZIntegralList list;
    list.Add(Integral(0, "0", "4"), true);
    list.Add(Integral(0, "2", "6"), true);
    list.At(1).ShadeColor = 0x0000FF;
    list.SetPlane(&plane);
    list.CalculateAll(graph, nullptr);
    const QPoint both = plane.WorldToPixel(KZPoint(3, 2), false, false);
    const QPoint first = plane.WorldToPixel(KZPoint(1, 2), false, false);
    const QPoint outside = plane.WorldToPixel(KZPoint(1, 7), false, false);
    // (3, 2) is in both regions, and the later one answers. That matches the drawing order, in
    // which the second covers the first: its 0x0000FF comes out red, as colours keep red in the
    // low byte.
    EXPECT_EQ(list.HitTest(both.x(), both.y()), 1);
    EXPECT_EQ(list.HitTest(first.x(), first.y()), 0);
    EXPECT_EQ(list.HitTest(outside.x(), outside.y()), -1);
    list.DrawAll(dc, 0);
    EXPECT_EQ(image.pixel(dc.LPtoDP(both)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(dc.LPtoDP(first)), qRgb(200, 200, 200));
    EXPECT_EQ(image.pixel(dc.LPtoDP(outside)), qRgb(255, 255, 255));

    // The preview's look: grey hatching, so the region is neither empty nor filled.
    image.fill(Qt::white);
    // The image was cleared because the solid shading above would count as well. The box stays
    // half a unit inside the region, so its edges and the axes do not disturb the counts.
    list.At(0).DrawShading(dc, 0, true);
    const QRect box = QRect(dc.LPtoDP(plane.WorldToPixel(KZPoint(0.5, 4.5), false, false)),
                            dc.LPtoDP(plane.WorldToPixel(KZPoint(3.5, 0.5), false, false)));
    int grey = 0, white = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            grey += qGray(pixel) < 200 ? 1 : 0;
            white += pixel == qRgb(255, 255, 255) ? 1 : 0;
        }
    EXPECT_GT(grey, box.width() * box.height() / 20);
    EXPECT_GT(white, box.width() * box.height() / 2);
}

TEST_F(IntegralTest, ListTextsDescribeTheCurrentIntegral)
{
    Define(0, QStringLiteral("y=x"));
    Define(1, QStringLiteral("y=3"));
    KZIntegralList list;
    EXPECT_EQ(list.Add(Integral(0, "0", "2", 1), false), 0);
    // With false the new integral takes the place of the old one, so index 0 comes back again and
    // the count stays 1.
    EXPECT_EQ(list.Add(Integral(0, "0", "2", 1), false), 0);
    EXPECT_EQ(list.GetCount(), 1);
    list.CalculateAll(graph, nullptr);
    // No integral is current until Current is set, and the texts are then empty instead of
    // describing the first one.
    EXPECT_TRUE(list.GetCurrentEquation().isEmpty());
    EXPECT_FALSE(list.CurrentShowsArea());
    list.Current = 0;
    // x - 3 over 0..2 gives 2 - 6 = -4, with an area of 4. The second function stands in brackets,
    // as in the label.
    EXPECT_EQ(list.GetCurrentEquation(), QStringLiteral("int(0,2) x - [3] \"d\"x"));
    EXPECT_EQ(list.GetCurrentValueText(), QStringLiteral("-4"));
    EXPECT_EQ(list.GetCurrentAreaText(), QStringLiteral("4"));
    EXPECT_EQ(list.GetCurrentFunction2Text(), QStringLiteral("3"));
    EXPECT_EQ(list.GetCurrentUpperText(), QStringLiteral("2"));
    EXPECT_TRUE(list.CurrentShowsArea());
}

TEST_F(IntegralTest, AddRefusesTheOneThousandAndFirst)
{
    KZIntegralList list;
    // Add returns the new index, or -1 when the list is full. The integrals are all alike, so this
    // also shows that equal ones are kept apart when the second argument is true.
    for (int i = 0; i < KZIntegralList::kMaxCount; ++i)
        ASSERT_EQ(list.Add(KZIntegralFunction(), true), i);
    EXPECT_EQ(list.Add(KZIntegralFunction(), true), -1);
    EXPECT_EQ(list.GetCount(), KZIntegralList::kMaxCount);
}

} // namespace
