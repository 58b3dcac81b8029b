/*
 * Checks the sample arrays that drawing and queries build on: where samples lie, which are
 * visible, and which are broken so that no line joins them. Defining a function already samples
 * it, and CurrentSamples gives the selected array. After a change to the domain, ClipDomain and
 * then Resample must run before the samples are read, and SetCurrentArray chooses between the
 * halves of a two-valued curve. Curves of all kinds end up as Cartesian x and y, so one check such
 * as the distance from the origin fits several of them. The last test covers the mapping to device
 * coordinates.
 */
#include "tests/axes/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using axestest::FunctionPlane;

namespace {

int VisibleCount(const std::vector<KZFunctionSample> &samples)
{
    int count = 0;
    for (const KZFunctionSample &sample : samples)
        count += sample.visible ? 1 : 0;
    return count;
}

} // namespace

TEST(KZFunctionSample, ExplicitCurveEndsAtTheLastVariableInsideTheWindow)
{
    FunctionPlane graph;
    KZFunction3 &f = graph.Function(QStringLiteral("y=x^2"));
    const auto &samples = f.CurrentSamples();
    ASSERT_GT(samples.size(), 100u);
    ASSERT_LE(samples.size(), 1602u);
    // The curve leaves through the top where x^2 equals the window's maximum; for a maximum of 10
    // that is x = 3.162.
    const double edge = std::sqrt(graph.plane.GetYMaximum());
    // Taken from the first two samples, away from the exit, where an added sample would make the
    // spacing uneven.
    const double gap = samples[1].x - samples[0].x;
    // Starts far below any edge, so the lower bound fails if no visible sample with positive x is
    // found.
    double lastInside = -100;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        EXPECT_EQ(samples[i].visible, !samples[i].broken);
        if (samples[i].visible && samples[i].x > 0)
            lastInside = std::max(lastInside, samples[i].x);
    }
    // Within a hundredth of the gap below the exit, not up to a whole gap.
    EXPECT_LE(lastInside, edge);
    // Allows two hundredths of a gap, which leaves room for rounding in the search for the exit.
    // With a gap of 0.0125 that is 0.00025.
    EXPECT_GT(lastInside, edge - gap / 50.0);
    EXPECT_NEAR(f.sampleStep, gap, 1e-12);
}

TEST(KZFunctionSample, ValuesWithoutANumberAreBroken)
{
    FunctionPlane graph;
    graph.Layout("-1000", "1000", "-10", "10");
    // Three ways to have no number: e^x overflows to infinity above about x = 709, and its sine is
    // NaN; infinity over infinity is NaN, as is 0/0 at the far left; and the root fails for
    // negative x.
    for (const char *definition : {"y=sin(e^x)", "y=e^x/e^x", "y=sqrt(x)"}) {
        SCOPED_TRACE(definition);
        KZFunction3 &f = graph.Function(QString::fromLatin1(definition));
        int undefined = 0;
        for (const KZFunctionSample &sample : f.CurrentSamples()) {
            if (std::isfinite(sample.y) && std::fabs(sample.y) <= graph.plane.GetYMaximum())
                continue;
            ++undefined;
            EXPECT_TRUE(sample.broken);
            EXPECT_FALSE(sample.visible);
        }
        // Both counts must be positive, or the loop could pass without having met an undefined
        // value or a drawable one.
        EXPECT_GT(undefined, 0);
        EXPECT_GT(VisibleCount(f.CurrentSamples()), 0);
    }
}

TEST(KZFunctionSample, DomainEndsAreClipped)
{
    FunctionPlane graph;
    // An empty domain is sampled over a hundredth; a closed end above the window loses its mark.
    KZFunction3 &empty = graph.Function(QStringLiteral("y=x"));
    // Written straight into the domain, with the ends the wrong way round. ClipDomain keeps the
    // lower end and moves the upper one to 2 + 0.01.
    empty.data.domain.lower = 2;
    empty.data.domain.upper = 1;
    empty.ClipDomain();
    EXPECT_DOUBLE_EQ(empty.data.domain.upper, 2.01);
    empty.Resample();
    for (const KZFunctionSample &sample : empty.CurrentSamples()) {
        EXPECT_GE(sample.x, 2.0);
        EXPECT_LE(sample.x, 2.01);
    }
    KZFunction3 &high = graph.Function(QStringLiteral("y=x^2;x>=-5"));
    // At x = -5 the parabola is at 25, above the window, so the closed end becomes a default one.
    // The line below is at -5 there and keeps its mark.
    EXPECT_EQ(high.data.domain.lowerKind, KZDE_DEFAULT);
    KZFunction3 &kept = graph.Function(QStringLiteral("y=x;x>=-5"));
    EXPECT_EQ(kept.data.domain.lowerKind, KZDE_CLOSED);
    EXPECT_DOUBLE_EQ(kept.data.clippedLower, -5.0);
    // The definition gives no upper end, so the window's edge takes its place.
    EXPECT_DOUBLE_EQ(kept.data.clippedUpper, graph.plane.GetXMaximum());
    for (const KZFunctionSample &sample : kept.CurrentSamples()) {
        if (sample.visible) {
            EXPECT_GE(sample.x, -5.0);
        }
    }
}

TEST(KZFunctionSample, PolarInverseAndParametricBecomeCartesian)
{
    FunctionPlane graph;
    graph.Layout("-10", "10", "-10", "10", KZAS_DEGREES);
    KZFunction3 &polar = graph.Function(QStringLiteral("r=3"));
    ASSERT_EQ(polar.CurrentSamples().size(), 1600u);
    for (const KZFunctionSample &sample : polar.CurrentSamples())
        EXPECT_NEAR(std::hypot(sample.x, sample.y), 3.0, 1e-9);
    // First and last sample share the place at angle 0, so the polar curve closes after a full
    // turn.
    EXPECT_NEAR(polar.CurrentSamples().front().x, 3.0, 1e-9);
    EXPECT_NEAR(polar.CurrentSamples().back().x, 3.0, 1e-9);

    KZFunction3 &inverse = graph.Function(QStringLiteral("x=y^2-1"));
    ASSERT_TRUE(inverse.bits.isInverse);
    for (const KZFunctionSample &sample : inverse.CurrentSamples()) {
        if (sample.visible) {
            // The samples hold plain x and y even though y is the variable here; nothing has to be
            // swapped when they are read.
            EXPECT_NEAR(sample.x, sample.y * sample.y - 1, 1e-9);
        }
    }

    KZFunction3 &pair = graph.Function(QStringLiteral("x=5cos(t);y=5sin(t)"));
    ASSERT_EQ(pair.bits.kind, KZFK_PARAMETRIC);
    ASSERT_EQ(pair.CurrentSamples().size(), 1600u);
    // A circle of radius 5 fits into the window, so no sample may be lost.
    EXPECT_EQ(VisibleCount(pair.CurrentSamples()), 1600);
    for (const KZFunctionSample &sample : pair.CurrentSamples())
        EXPECT_NEAR(std::hypot(sample.x, sample.y), 5.0, 1e-9);
}

TEST(KZFunctionSample, BothBranchesAreSampled)
{
    FunctionPlane graph;
    KZFunction3 &circle = graph.Function(QStringLiteral("x^2+y^2=9"));
    ASSERT_TRUE(circle.hasSecondBranch);
    for (int branch : {0, 1}) {
        circle.SetCurrentArray(branch);
        // The sign check below looks at visible samples alone and would pass if there were none.
        ASSERT_GT(VisibleCount(circle.CurrentSamples()), 10);
        for (const KZFunctionSample &sample : circle.CurrentSamples()) {
            if (sample.visible) {
                // Array 0 holds the upper half and array 1 the lower. A y of exactly 0 counts as
                // upper, so a visible sample in array 1 must be truly negative.
                EXPECT_EQ(sample.y >= 0, branch == 0) << sample.x;
            }
        }
    }
}

TEST(KZFunctionSample, RelationIsTracedAsOneClosedPiece)
{
    FunctionPlane graph;
    KZFunction3 &circle = graph.Function(QStringLiteral("sqrt(x^2+y^2)=3"));
    // Written with a root, the same kind of circle is traced as a relation instead of being split
    // into two halves.
    ASSERT_EQ(circle.bits.kind, KZFK_RELATION);
    const auto &points = circle.CurrentSamples();
    ASSERT_GT(points.size(), 20u);
    EXPECT_FALSE(circle.traceSpilled);
    int breaks = 0;
    for (const KZFunctionSample &point : points) {
        // Traced points are approximate, hence the wide tolerance compared with the 1e-9 of
        // computed curves.
        EXPECT_NEAR(std::hypot(point.x, point.y), 3.0, 0.02);
        breaks += point.broken ? 1 : 0;
    }
    EXPECT_EQ(breaks, 2); // its first and its last point
    EXPECT_TRUE(points.front().broken);
    // The loop ends where it began, so joining the points in order closes the circle without an
    // extra segment.
    EXPECT_NEAR(points.back().x, points.front().x, 1e-8);
    EXPECT_NEAR(points.back().y, points.front().y, 1e-8);
}

TEST(KZFunctionSample, PoleIsNoCrossingAndLongTracesSpill)
{
    FunctionPlane graph;
    // 1/(x - y) changes sign across x = y only by jumping through its pole.
    KZFunction3 &pole = graph.Function(QStringLiteral("1/(x-y)=0"));
    ASSERT_EQ(pole.bits.kind, KZFK_RELATION);
    // A search that trusted the change of sign alone would trace the line x = y here.
    EXPECT_TRUE(pole.CurrentSamples().empty());

    KZFunction3 &waves = graph.Function(QStringLiteral("sin(x*y)=0.5"));
    ASSERT_TRUE(waves.traceSpilled);
    // A long trace fills the first array to its limit of 1600 and goes on in the second, which has
    // the same limit. For a relation the second array is thus a continuation and not another
    // branch.
    EXPECT_EQ(waves.samples[0].size(), 1600u);
    EXPECT_GT(waves.samples[1].size(), 0u);
    EXPECT_LE(waves.samples[1].size(), 1600u);
}

TEST(KZFunctionSample, DeviceMapping)
{
    FunctionPlane graph;
    KZFunction3 &f = graph.Function(QStringLiteral("y=x"));
    const KZRect rect = graph.plane.GetDeviceRect();
    EXPECT_DOUBLE_EQ(double(f.XToDevice(graph.plane.GetXMinimum())), rect.left);
    EXPECT_DOUBLE_EQ(double(f.XToDevice(graph.plane.GetXMaximum())), rect.right);
    // Values outside the range and NaN both map to the left edge, even 1e6, which lies to the
    // right. A result at that edge therefore does not prove that x is the minimum.
    EXPECT_DOUBLE_EQ(double(f.XToDevice(1e6)), rect.left);
    EXPECT_DOUBLE_EQ(double(f.XToDevice(std::nan(""))), rect.left);
    // y runs up: the top of the range at the top edge, the bottom at the bottom edge.
    EXPECT_DOUBLE_EQ(double(f.YToDevice(graph.plane.GetYMaximum())), rect.top);
    EXPECT_DOUBLE_EQ(double(f.YToDevice(graph.plane.GetYMinimum())), rect.bottom);
    // Holds because the default window is symmetric about y = 0.
    EXPECT_DOUBLE_EQ(double(f.YToDevice(0)), (rect.top + rect.bottom) / 2.0);
}
