/*
 * Checks how a KZGraphData3 is stored, loaded, copied and given options, by comparing archive
 * bytes and members with values the tests build themselves. Fill gives a graph recognisable
 * contents, Store turns a record into bytes, and Load reads bytes into a record, returning 0 when
 * it took them and 1 when it skipped a low version. State that does not travel in the archive,
 * such as the family mode and the current integral, is checked member by member, because equal
 * bytes cannot reveal it.
 */
#include "core/KZLogFont.h"
#include "graph/KZGraphData3.h"
#include "tests/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using graphtest::PreviousGeneration;

using graphtest::Bytes;
using graphtest::GraphFixture;
using graphtest::Load;
using graphtest::Store;

// The graph and plane that the tests use without declaring them come from GraphFixture.
class GraphDataTest : public ::testing::Test, public GraphFixture
{
protected:
    // A graph with two functions, a tangent and two integrals.
    void Fill(KZGraphData3 &data)
    {
        data.Functions[0].data.definitionText = QStringLiteral("y=x^2");
        data.Functions[4].data.definitionText = QStringLiteral("y=sin(x)");
        // Index 12 lies past the user functions, so this text marks what storing and copying must
        // leave behind: the tests expect it empty in the record that receives the data.
        data.Functions[12].data.definitionText = QStringLiteral("y<3");
        data.ShowSamples = true;
        data.Options.MsgArea.SetValue(QStringLiteral("A: "));
        KZDerivativeFunction tangent;
        tangent.FunctionIndex = 4;
        tangent.XText = QStringLiteral("pi");
        data.Derivatives.Add(tangent, true);
        KZIntegralFunction integral;
        integral.Function1 = 0;
        integral.UpperText = QStringLiteral("b");
        data.Integrals.Add(integral, true);
        // The same local is added again with one flag changed, so the two integrals differ in
        // AgainstYAxis alone and their order in the list can be checked.
        integral.AgainstYAxis = true;
        data.Integrals.Add(integral, true);
    }
};

TEST_F(GraphDataTest, StoresTheUserFunctionsThenTangentsBeforeIntegrals)
{
    Fill(graph);
    // The byte after version 4 is ShowSamples, which Fill switched on.
    QByteArray expected = Bytes(QStringLiteral("KZGraphData3"), uint16_t(4), uint8_t(1));
    expected += Store(graph.Options);
    // The loop stops at kUserFunctions, so the text Fill put into Functions[12] has no place in
    // the expected bytes.
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        expected += Store(graph.Functions[size_t(i)]);
    expected += Store(graph.Derivatives) + Store(graph.Integrals);
    expected += Bytes(QStringLiteral("/KZGraphData3/"));
    EXPECT_EQ(Store(graph), expected);
    // The list records around their elements.
    KZDerivativeList one;
    one.Add(graph.Derivatives.At(0), true);
    EXPECT_EQ(Store(one), Bytes(QStringLiteral("KZDerivativeList"), uint16_t(1), int32_t(1)) +
                              Store(one.At(0)) + Bytes(QStringLiteral("/KZDerivativeList/")));
}

TEST_F(GraphDataTest, ReadsBackWhatItStoredAndAsksForARecalculation)
{
    Fill(graph);
    // FamilyMode and Integrals.Current get values a new record does not have, so finding false and
    // -1 after the load proves that neither was stored.
    graph.FamilyMode = true;
    graph.Integrals.Current = 1;
    KZGraphData3 read;
    EXPECT_EQ(Load(read, Store(graph)), 0);
    EXPECT_EQ(Store(read), Store(graph));
    // The 2 is set by the load itself: a record that has read nothing holds 0, as the low version
    // test shows.
    EXPECT_EQ(read.RecalcPending, 2);
    EXPECT_TRUE(read.ShowSamples);
    EXPECT_FALSE(read.FamilyMode);
    EXPECT_TRUE(read.Functions[12].data.definitionText.isEmpty());
    EXPECT_EQ(read.Integrals.GetCount(), 2);
    EXPECT_EQ(read.Integrals.Current, -1);
    EXPECT_TRUE(read.Integrals.At(1).AgainstYAxis);
    EXPECT_EQ(read.Derivatives.At(0).XText, QStringLiteral("pi"));
}

TEST_F(GraphDataTest, AForeignNameIsAFormatErrorAndALowVersionReadsNothing)
{
    KZGraphData3 read;
    try {
        Load(read, Bytes(QStringLiteral("KZGraphData2"), uint16_t(4)));
        FAIL() << "no error";
    } catch (const KZArchiveException &error) {
        // The cause is compared as well as the type, since the same exception class also reports a
        // premature end of the archive.
        EXPECT_EQ(error.cause(), KZArchiveException::Generic);
    }
    // Version 3 is one below the stored version 4. The byte behind it would switch ShowSamples on
    // if the reader went past the version.
    EXPECT_EQ(Load(read, Bytes(QStringLiteral("KZGraphData3"), uint16_t(3), uint8_t(1))), 1);
    EXPECT_FALSE(read.ShowSamples);
    EXPECT_EQ(read.RecalcPending, 0);
}

TEST_F(GraphDataTest, CopiesAllButTheBoundaryFunctionsAndPointsAtItsOwnFunctions)
{
    KZGraphData3 copy;
    // The copy gets a text of its own at index 11 first, so the test can tell a boundary function
    // that was left alone from one that was overwritten or cleared.
    copy.Functions[11].data.definitionText = QStringLiteral("x>0");
    {
        // The source lives on the heap in an inner block, so it is destroyed before the later
        // checks and nothing in the copy may still depend on it.
        auto source = std::make_unique<KZGraphData3>();
        Fill(*source);
        source->Functions[0].data.definitionText = QStringLiteral("y=x");
        source->Functions[0].Define();
        source->Integrals.Current = 0;
        // The source's integral is calculated against the source's functions before copying, so
        // the copy must point its reference at its own Functions[0] instead of taking over the old
        // address.
        source->Integrals.CalculateAll(*source, nullptr);
        // Scale is the exception among these values: the copy keeps its own 1.0, while
        // RecalcPending and Integrals.Current are taken over.
        source->Options.Scale = 4;
        source->RecalcPending = 1;
        copy.CopyFrom(*source);
        EXPECT_EQ(copy.Integrals.At(0).Function1Ref, &copy.Functions[0]);
    }
    EXPECT_EQ(copy.Functions[4].data.definitionText, QStringLiteral("y=sin(x)"));
    EXPECT_EQ(copy.Functions[11].data.definitionText, QStringLiteral("x>0"));
    EXPECT_TRUE(copy.Functions[12].data.definitionText.isEmpty());
    EXPECT_EQ(copy.Options.MsgArea.GetValue(), QStringLiteral("A: "));
    EXPECT_EQ(copy.Options.Scale, 1.0);
    EXPECT_EQ(copy.RecalcPending, 1);
    EXPECT_EQ(copy.Integrals.Current, 0);
    // The source is gone: the texts come from the copy's own functions.
    EXPECT_EQ(copy.Integrals.GetCurrentFunction1Text(), copy.Functions[0].data.rightText);
}

TEST_F(GraphDataTest, ApplyOptionsBindsTheFunctionsAndClearsTheFlags)
{
    KZOptionGraph3 options;
    options.Functions[2].PointSize.SetValue(77);
    // The flags and RecalcPending start out set, so the checks at the end show that ApplyOptions
    // resets them.
    graph.ShowSamples = graph.FamilyMode = true;
    graph.RecalcPending = 2;
    graph.ApplyOptions(&plane, &options);
    EXPECT_EQ(graph.Options.Functions[2].PointSize.GetValue(), 77);
    // The size of 77 must arrive twice, in the graph's options and in the function's own options.
    EXPECT_EQ(graph.Functions[2].data.options.PointSize.GetValue(), 77);
    // Index 13 is past the user functions, which shows that binding to the plane does not stop
    // where storing does.
    EXPECT_EQ(graph.Functions[13].data.plane, &plane);
    EXPECT_FALSE(graph.ShowSamples || graph.FamilyMode);
    EXPECT_EQ(graph.RecalcPending, 0);
}

// Lists refuse counts that no file of theirs holds before allocating anything, and a list
// whose elements fail to read is left as it was.
TEST_F(GraphDataTest, BadListCountsAreFormatErrors)
{
    // A count of 50 is not absurd in itself, but the 20 bytes that follow would leave less than
    // half a byte for each element.
    for (const int32_t count : {-1, 1001, 50}) {
        SCOPED_TRACE(count);
        KZIntegralList list;
        // One element is present beforehand, so a list emptied by the failed read would differ
        // from an untouched one.
        list.Add(KZIntegralFunction(), true);
        const QByteArray bytes =
            Bytes(QStringLiteral("KZIntegralList"), uint16_t(1), count) + QByteArray(20, 'x');
        EXPECT_THROW(Load(list, bytes), KZArchiveException);
        EXPECT_EQ(list.GetCount(), 1);
    }
}

TEST_F(GraphDataTest, ThePreviousGenerationIsConverted)
{
    QByteArray functions;
    KZGraphData3 source;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        functions += Store(source.Functions[size_t(i)]);
    for (const uint16_t version : {uint16_t(1), uint16_t(2)}) {
        SCOPED_TRACE(version);
        KZGraphData3 read;
        // The flag has to be set before Load, because it is what the record has to go by when it
        // meets the older layout.
        read.ReadOldFormat = true;
        // Two integrals are present and one is expected afterwards, so the converted integral
        // replaces the list instead of joining it.
        read.Integrals.Add(KZIntegralFunction(), true);
        read.Integrals.Add(KZIntegralFunction(), true);
        KZDerivativeFunction existing;
        existing.FunctionIndex = 2;
        existing.XText = QStringLiteral("kept");
        read.Derivatives.Add(existing, true);
        EXPECT_EQ(Load(read, PreviousGeneration(version, functions)), 0);
        const KZOptionAxes2 &axes = read.Options.Axes;
        EXPECT_EQ(axes.xMaxShowS.GetValue(), QStringLiteral("5"));
        EXPECT_EQ(axes.yMinorS.GetValue(), QStringLiteral("0.25"));
        EXPECT_FALSE(axes.AutoxMajor.GetValue() || axes.AutoyMinor.GetValue());
        EXPECT_EQ(axes.AngleSystem.GetValue(), 1); // 99 outside 0-2
        EXPECT_EQ(axes.yNotate.GetValue(), QStringLiteral("v"));
        EXPECT_TRUE(axes.ShowGrid.GetValue());
        EXPECT_TRUE(read.Options.AutoScale.GetValue());
        EXPECT_FALSE(axes.ShowyAxis.GetValue());
        EXPECT_TRUE(axes.ShowxAxis.GetValue());
        EXPECT_FALSE(read.ShowSamples); // only the low byte counts
        EXPECT_EQ(axes.ScaleFont.GetValue().size, 500);
        ASSERT_EQ(read.Integrals.GetCount(), 1);
        EXPECT_EQ(read.Integrals.At(0).Function1, 1);
        EXPECT_EQ(read.Integrals.At(0).Function2, -1);
        EXPECT_EQ(read.Integrals.At(0).LowerText, QStringLiteral("-2"));
        EXPECT_EQ(read.Integrals.At(0).LabelText, QStringLiteral("label"));
        // Function 2 has a tangent already: the old one is not forced in.
        ASSERT_EQ(read.Derivatives.GetCount(), 1);
        EXPECT_EQ(read.Derivatives.At(0).XText, QStringLiteral("kept"));
        const KZLogPen dashed = axes.xGridMajorPen.GetValue();
        EXPECT_EQ(dashed.kind, KZPK_GEOMETRIC);
        EXPECT_EQ(dashed.style, PS_GEOMETRIC | PS_DASH);
        EXPECT_EQ(dashed.colour, 0x0000FFu);
        EXPECT_DOUBLE_EQ(axes.yGridMajorPen.GetValue().width, 4 * kPenUnitsPerPoint);
        EXPECT_DOUBLE_EQ(axes.xAxisPen.GetValue().width, kPenUnitsPerPoint);
        EXPECT_EQ(axes.xAxisPen.GetValue().colour, 0x111111u);
        EXPECT_EQ(axes.yAxisPen.GetValue().colour, 0x222222u);
        EXPECT_TRUE(axes.ShowOrigin.GetValue());
        // Version 1 has no positive-arrows byte: the default stays.
        EXPECT_EQ(axes.ShowPositiveArrows.GetValue(), version == 1 ? KZOptionAxes2().ShowPositiveArrows.GetValue() : false);
        // Unlike a load of the current format, which leaves 2, the conversion asks for no
        // recalculation.
        EXPECT_EQ(read.RecalcPending, 0);
    }
}

} // namespace
