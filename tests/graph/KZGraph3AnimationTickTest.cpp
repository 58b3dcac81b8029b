#include "tests/graph/GraphEngineSupport.h"

#include "platform/KZDC.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>

#include <memory>
#include <vector>

namespace {

// A graph as the animation drives it: the document's constant a moves, and the engine takes
// it up, recompiles, lays out, recalculates and draws, as the figure does on every tick.
struct AnimatedGraph
{
    explicit AnimatedGraph(const std::vector<QString> &definitions, int divisions, bool traced)
        : image(600, 400, QImage::Format_RGB32), dc(&image)
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, 10000);
        dc.SetWindowExt(15000, -10000);
        dc.SetViewportExt(600, 400);
        for (const char *name : {"m", "a", "b", "c", "d"})
            substitutions.Add(QLatin1String(name), 1.0);
        KZOptionGraph3 &options = engine->Data.Options;
        KZOptionAxes2 &axes = options.Axes;
        axes.xMinShowS.SetValue(QStringLiteral("-10"));
        axes.xMaxShowS.SetValue(QStringLiteral("10"));
        axes.yMinShowS.SetValue(QStringLiteral("-10"));
        axes.yMaxShowS.SetValue(QStringLiteral("10"));
        axes.AngleSystem.SetValue(KZAS_RADIANS);
        options.FROnly.SetValue(traced);
        options.FRSolid.SetValue(traced);
        if (divisions > 0)
            options.FRDivisions.SetValue(divisions);
        for (size_t i = 0; i < definitions.size(); ++i)
            engine->Data.Functions[i].data.definitionText = definitions[i];
        KZIntegralFunction integral;
        integral.Function1 = 1;
        integral.LowerText = QStringLiteral("0");
        integral.UpperText = QStringLiteral("2");
        engine->AddIntegral(integral, true);
        engine->SetPixelRect(0, 10000, 15000, 0);
        substitutions.request.index = 1;
    }

    // One tick to the value of a.
    void Tick(double value)
    {
        substitutions.SetValue(1, value);
        substitutions.SetChanged(true);
        engine->ApplyConstants(substitutions);
        engine->RecompileFunctions();
        if (engine->LayoutPlane(&dc))
            engine->Data.RecalcPending = 2;
        engine->Recalculate(&substitutions);
        image.fill(Qt::white);
        engine->Draw(dc, 0);
    }

    QImage image;
    KZDC dc;
    KZVariableSubstitutions substitutions;
    std::unique_ptr<KZGraph3> engine = std::make_unique<KZGraph3>();
};

struct TickCase
{
    const char *name;
    std::vector<QString> definitions;
    int divisions;
    bool traced;
};

class GraphAnimationTickTest : public ::testing::TestWithParam<TickCase>
{
protected:
    graphtest::GraphFixture fixture; // registrations, locale and text measure
};

// After ticks through other values, a graph draws and holds what a graph made afresh with
// the constant's new value does: nothing compiled for an earlier value is kept where it
// matters, and everything that does not depend on it is kept.
TEST_P(GraphAnimationTickTest, TickedGraphIsAFreshGraphWithTheNewValue)
{
    const TickCase &c = GetParam();
    AnimatedGraph ticked(c.definitions, c.divisions, c.traced);
    for (double value : {1.0, 0.5, -1.5, 2.25}) {
        SCOPED_TRACE(value);
        ticked.Tick(value);
        AnimatedGraph fresh(c.definitions, c.divisions, c.traced);
        fresh.Tick(value);
        EXPECT_TRUE(ticked.image == fresh.image) << "the ticked picture differs";
        ASSERT_EQ(ticked.engine->RegionCount, fresh.engine->RegionCount);
        for (int r = 0; r < ticked.engine->RegionCount; ++r)
            EXPECT_EQ(ticked.engine->Regions[size_t(r)], fresh.engine->Regions[size_t(r)]);
        for (int f = 0; f < KZGraphData3::kAllFunctions; ++f) {
            const KZFunction3 &a = ticked.engine->Data.Functions[size_t(f)];
            const KZFunction3 &b = fresh.engine->Data.Functions[size_t(f)];
            EXPECT_EQ(a.data.valid, b.data.valid) << f;
            EXPECT_EQ(a.data.domain.lower, b.data.domain.lower) << f;
            EXPECT_EQ(a.data.domain.upper, b.data.domain.upper) << f;
            EXPECT_EQ(a.data.domain.valid, b.data.domain.valid) << f;
            EXPECT_EQ(a.samples[0].size(), b.samples[0].size()) << f;
        }
        // The constant reaches the curve: a*x^2-3 at x = 2.
        EXPECT_NEAR(double(ticked.engine->Data.Functions[0].ValueAt(2.0)), 4 * value - 3, 1e-9);
    }
}

const std::vector<QString> kBenchGraph = {"y=a*x^2-3", "y=2x+1", "y=sin(x)", "y=x^3/20",
                                          "y<x/2+2"};
// Domains read the constants' values when the definition is compiled.
const std::vector<QString> kDomains = {"y=a*x^2-3", "y=2x+1; [0, a+4]", "y<x/2+a; x>a"};

INSTANTIATE_TEST_SUITE_P(
    Graphs, GraphAnimationTickTest,
    ::testing::Values(TickCase{"SampledDefault", kBenchGraph, 0, false},
                      TickCase{"Sampled500", kBenchGraph, 500, false},
                      TickCase{"Traced", kBenchGraph, 0, true},
                      TickCase{"DomainsWithConstants", kDomains, 0, false}),
    [](const ::testing::TestParamInfo<TickCase> &info) { return std::string(info.param.name); });

// The bench's ticks draw what they drew when every tick compiled every function.
TEST(GraphAnimationTickPictures, TicksKeepTheirPixels)
{
    const graphtest::GraphFixture fixture;
    const struct
    {
        int divisions;
        bool traced;
        const char *fingerprint;
    } cases[] = {
        {0, false, "d2c2fcbdedaee7c7"},
        {500, false, "1234893b8361a41b"},
        {0, true, "810d052c268f2259"},
    };
    for (const auto &c : cases) {
        AnimatedGraph graph(kBenchGraph, c.divisions, c.traced);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (double value : {1.0, 0.5, -1.5, 2.25}) {
            graph.Tick(value);
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(graph.image.constBits()),
                                        graph.image.sizeInBytes()));
        }
        EXPECT_EQ(hash.result().toHex().left(16).toStdString(), c.fingerprint)
            << c.divisions << (c.traced ? " traced" : " sampled");
    }
}

class GraphRecompileTest : public ::testing::Test, public graphtest::EngineFixture
{
protected:
    // A tick without a change of a.
    void Recompile()
    {
        engine.Data.RecalcPending = 2;
        engine.RecompileFunctions();
    }
};

// What a definition is compiled with besides its text: changing any of it compiles again,
// and a tick that changes none of it keeps the programs.
TEST_F(GraphRecompileTest, DefinitionsCompileAgainOnlyWhenWhatTheyAreReadFromChanges)
{
    SetWindow("-10", "10", "-10", "10");
    SetText(0, QStringLiteral("y=a*x"));
    SetText(1, QStringLiteral("r=2th"));
    Update();
    // The plane takes the angle unit when it is laid out, after the first compilation.
    Recompile();
    KZFunction3 &line = engine.Data.Functions[0];
    KZFunction3 &polar = engine.Data.Functions[1];
    ASSERT_FALSE(line.data.programs[KZFP_MAIN].isEmpty());
    ASSERT_NEAR(polar.data.domain.upper, 6.2832, 1e-9);

    // A program emptied behind the engine's back shows whether it compiled.
    line.data.programs[KZFP_MAIN].Clear();
    Recompile();
    EXPECT_TRUE(line.data.programs[KZFP_MAIN].isEmpty()) << "compiled with nothing changed";

    SetText(0, QStringLiteral("y=a*x+1"));
    Recompile();
    EXPECT_FALSE(line.data.programs[KZFP_MAIN].isEmpty()) << "a new text was not compiled";
    Update();
    EXPECT_NEAR(double(line.ValueAt(2.0)), 3.0, 1e-9);

    // The angle unit gives a polar function its natural range.
    engine.Data.Options.Axes.AngleSystem.SetValue(KZAS_DEGREES);
    engine.LayoutPlane(&fixture.dc);
    Recompile();
    EXPECT_NEAR(polar.data.domain.upper, 360.0, 1e-9);

    // A copy is defined again, even of the same text.
    SetText(3, line.data.definitionText);
    Recompile();
    KZFunction3 &same = engine.Data.Functions[3];
    same.data.programs[KZFP_MAIN].Clear();
    line.CopyFrom(same);
    Recompile();
    EXPECT_FALSE(line.data.programs[KZFP_MAIN].isEmpty()) << "a copy was not defined";

    // The function text options, and the locale that they and the compiler read.
    line.data.programs[KZFP_MAIN].Clear();
    ResetFunctionTextOptionsForTesting();
    Recompile();
    EXPECT_FALSE(line.data.programs[KZFP_MAIN].isEmpty()) << "new text options, not compiled";
    {
        line.data.programs[KZFP_MAIN].Clear();
        const graphtest::ScopedLocale comma(49, QLatin1Char(','));
        Recompile();
        EXPECT_FALSE(line.data.programs[KZFP_MAIN].isEmpty()) << "another locale, not compiled";
    }
}

} // namespace
