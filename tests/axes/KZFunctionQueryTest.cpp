#include "tests/axes/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using axestest::FunctionPlane;

TEST(KZFunctionQuery, ValueAtAnswersWithItsMarker)
{
    FunctionPlane graph;
    const struct
    {
        const char *definition;
        double x;
        double value;
    } cases[] = {
        {"y=x^2", 3, 9},
        {"x=2y+1", 5, 2},
        {"x=y^2-1", 3, kNoValue}, // a zero slope at the start y = 0 does not recover
        {"y=sqrt(x)", -1, kNoValue},
        {"r=2th", 1, kNoValue},
        {"x=cos(t);y=sin(t)", 0, kNoValue},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        KZFunction3 &f = graph.Function(QString::fromLatin1(c.definition));
        EXPECT_NEAR(double(f.ValueAt(c.x)), c.value, 1e-6);
    }
}

TEST(KZFunctionQuery, InequalitiesHoldOnTheirBoundaryAndOnlyWhereDefined)
{
    FunctionPlane graph;
    graph.Layout("-10", "10", "-10", "10", KZAS_DEGREES);
    const struct
    {
        const char *definition;
        double x, y;
        bool holds;
    } cases[] = {
        {"y>=x^2", 0, 0, true},
        {"y>=x^2", 0, -0.001, false},
        {"y>x^2", 0, 0, true},
        {"y<x", 0, 1, false},
        {"y<x", 1, 0, true},
        {"y>sqrt(x)", -4, 5, false}, // no value on the right
        {"sqrt(y)>x", 1, -4, false}, // no value on the left
        {"y=x", 0, 0, false},
        // A point on the negative x axis is tested at -180 degrees.
        {"r<-th", -1, 0, true},
        {"r>-th", -1, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        KZFunction3 &f = graph.Function(QString::fromLatin1(c.definition));
        EXPECT_EQ(f.SatisfiesInequality(c.x, c.y), c.holds) << c.x << ", " << c.y;
    }
}

TEST(KZFunctionQuery, Intersections)
{
    FunctionPlane graph;
    KZFunction3 &line = graph.Function(QStringLiteral("y=x"));
    KZFunction3 &falling = graph.Function(QStringLiteral("y=2-x"));
    KZPoint p = line.FindIntersection(falling, 0, 0);
    EXPECT_NEAR(p.x, 1, 1e-8);
    EXPECT_NEAR(p.y, 1, 1e-8);
    p = line.FindIntersection(falling, 0, 500);
    EXPECT_NEAR(p.x, 1, 1e-8);
    EXPECT_EQ(p.y, kUndefinedValue);

    KZFunction3 &parabola = graph.Function(QStringLiteral("x=y^2"));
    p = line.FindIntersection(parabola, 1.05, 1.05);
    EXPECT_NEAR(p.x, 1, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);

    // Parallel lines, and a function without values there, give the failed pair.
    KZFunction3 &parallel = graph.Function(QStringLiteral("y=x+1"));
    KZFunction3 &root = graph.Function(QStringLiteral("y=sqrt(x)-5"));
    for (KZFunction3 *other : {&parallel, &root}) {
        p = line.FindIntersection(*other, -5, -5);
        EXPECT_EQ(p.x, kOutsideDomain);
        EXPECT_EQ(p.y, kUndefinedValue);
    }
}
