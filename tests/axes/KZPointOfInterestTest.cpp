#include "tests/axes/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>

using axestest::FunctionPlane;

namespace {

// "kind(x,y)" of every point that is one, in table order, rounded to 3 places.
QString Points(const KZFunction3 &f)
{
    QStringList parts;
    for (int i = 0; i < f.pointsOfInterest.count; ++i) {
        const KZPointOfInterest &p = f.pointsOfInterest.points[static_cast<size_t>(i)];
        if (p.kind == KZPOI_NONE)
            continue;
        const auto number = [](double v) {
            const double rounded = std::round(v * 1000) / 1000;
            return QString::number(rounded == 0 ? 0.0 : rounded);
        };
        parts << QStringLiteral("%1(%2,%3)").arg(p.kind).arg(number(p.x), number(p.y));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(KZPointOfInterest, TablesOfDefinitions)
{
    FunctionPlane graph;
    const struct
    {
        const char *definition;
        const char *points;
    } cases[] = {
        {"y=x^2-1", "1(0,-1) 2(-1,0) 7(0,-1) 2(1,0)"},
        // A triple root converges only to within its tolerance; no maximum or minimum.
        {"y=x^3", "1(0,0) 2(0.002,0) 4(0,0)"},
        {"y=(x^2-1)/(x-1)", "18(1,2) 1(0,1) 2(-1,0)"},
        {"y=x;-2<=x<3", "1(0,0) 21(-2,-2) 22(3,3) 2(0,0)"},
        // After the swap: the intercept with the x axis and an x turning point.
        {"x=y^2-1", "11(-1,0) 2(0,-1) 9(-1,0) 2(0,1)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        KZFunction3 &f = graph.Function(QString::fromLatin1(c.definition));
        EXPECT_EQ(Points(f).toStdString(), c.points);
    }

    // The bracketed divisor gives the vertical asymptote, the far values the horizontal one,
    // but only while 0 lies strictly inside the y range.
    const QString pole = Points(graph.Function(QStringLiteral("y=1/(x-2)")));
    EXPECT_TRUE(pole.startsWith(QStringLiteral("16(2,0) 1(0,-0.5)"))) << pole.toStdString();
    EXPECT_TRUE(pole.contains(QStringLiteral("17(0,0)")));
    graph.Layout("-10", "10", "2", "10");
    ASSERT_GT(graph.plane.GetYMinimum(), 0.0);
    EXPECT_FALSE(Points(graph.Function(QStringLiteral("y=1/(x-2)"))).contains(QStringLiteral("17(")));
}

TEST(KZPointOfInterest, UndefinedValuesMakeNoPoints)
{
    FunctionPlane graph;
    // No intercept outside the domain; no root or turning point from samples without a number.
    KZFunction3 &root = graph.Function(QStringLiteral("y=sqrt(x-1)"));
    EXPECT_EQ(root.pointsOfInterest.points[0].kind, KZPOI_NONE);
    graph.Layout("-1000", "1000", "-10", "10");
    KZFunction3 &wild = graph.Function(QStringLiteral("y=sin(e^x)"));
    for (int i = 0; i < wild.pointsOfInterest.count; ++i) {
        const KZPointOfInterest &p = wild.pointsOfInterest.points[static_cast<size_t>(i)];
        if (p.kind != KZPOI_NONE) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.kind;
            EXPECT_LT(p.x, 10);
        }
    }
}

TEST(KZPointOfInterest, TanOnAWideWindowHasSpacedAsymptotes)
{
    FunctionPlane graph;
    graph.Layout("-30", "30", "-10", "10");
    KZFunction3 &f = graph.Function(QStringLiteral("y=tan(x)"));
    std::vector<double> asymptotes;
    for (int i = 0; i < f.pointsOfInterest.count; ++i) {
        const KZPointOfInterest &p = f.pointsOfInterest.points[static_cast<size_t>(i)];
        if (p.kind == KZPOI_VERTICALASYMPTOTE)
            asymptotes.push_back(p.x);
    }
    ASSERT_GE(asymptotes.size(), 8u);
    for (size_t i = 0; i < asymptotes.size(); ++i) {
        EXPECT_GE(std::fabs(asymptotes[i]), 0.1);
        const double turns = asymptotes[i] / M_PI - 0.5;
        EXPECT_NEAR(turns, std::round(turns), 0.05) << asymptotes[i];
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(std::fabs(asymptotes[i] - asymptotes[j]), 0.1);
    }
    EXPECT_LE(f.pointsOfInterest.count, KZPointOfInterestTable::kKept);
}
