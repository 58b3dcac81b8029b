/*
 * Checks how the statistics preferences are registered, read, limited and written back. Each test
 * builds a new main store through the fixture's Load, optionally from ini text, and then looks at
 * the store, at a KZOptionStat2 record or at the global KZStatCompatibility conventions. Reading
 * or writing the record also moves those conventions, although they are not part of it. Store and
 * conventions are shared by the whole process, so the fixture resets both after each test.
 */
#include "core/KZPreferenceStore.h"
#include "stats/data/KZOptionStat2.h"
#include "stats/data/KZStatColumn.h"
#include "stats/data/KZStatCompatibility.h"
#include "stats/data/StatDataRegistration.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace {

// Decides which getter of the store a row is checked with.
enum Kind { Int, Bool, Text, Font, Colour };

// One expected default. For a font, value is the size, and text is used by Text rows alone. A key
// registered with another type than its kind says fails here even if the number looks right.
struct Row
{
    const char *section;
    const char *key;
    Kind kind;
    int value; // int, bool (0/1) or colour
    const char *text;
};

// The statistics rows as the record registers them.
const Row kRows[] = {
    {"StatGeneral", "GraphStyle", Int, 3, nullptr},
    {"StatGeneral", "Label1", Text, 0, "None"},
    {"StatGeneral", "Label2", Text, 0, "None"},
    {"StatGeneral", "LabelCol1", Int, -1, nullptr},
    {"StatGeneral", "LabelCol2", Int, -1, nullptr},
    {"StatGeneral", "LabelColActive1", Bool, 0, nullptr},
    {"StatGeneral", "LabelColActive2", Bool, 0, nullptr},
    {"StatGeneral", "AutoScale", Bool, 1, nullptr},
    {"StatGeneral", "DC0", Int, 0, nullptr},
    {"StatGeneral", "DC1", Int, 1, nullptr},
    {"StatGeneral", "DC2", Int, -1, nullptr},
    {"StatGeneral", "GraphType", Int, 4, nullptr},
    {"StatGeneral", "TitleFont", Font, 800, nullptr},
    {"StatGeneral", "LabelFont", Font, 388, nullptr},
    {"StatGeneral", "AncillaryFont", Font, 388, nullptr},
    {"StatPie", "Type", Int, 0, nullptr},
    {"StatBoxWhisker", "Orientate", Int, 0, nullptr},
    {"StatBoxWhisker", "StatType", Int, 0, nullptr},
    {"StatBoxWhisker", "ShowOutliers", Bool, 1, nullptr},
    {"StatBar", "Legend", Bool, 1, nullptr},
    {"StatBar", "Back2Back", Bool, 0, nullptr},
    {"StatBar", "DeleteGap", Bool, 0, nullptr},
    {"StatColumn", "Legend", Bool, 1, nullptr},
    {"StatScatter", "LineOfReg", Bool, 1, nullptr},
    {"StatScatter", "Residuals", Bool, 1, nullptr},
    {"StatScatter", "PT0", Int, 3, nullptr},
    {"StatScatter", "PT1", Int, 4, nullptr},
    {"StatScatter", "PT2", Int, 5, nullptr},
    {"StatDot", "Legend", Bool, 0, nullptr},
    {"StatDot", "PT0", Int, 3, nullptr},
    {"StatDot", "PT2", Int, 5, nullptr},
    {"StatHistogram", "NumberGroups", Int, 10, nullptr},
    {"StatHistogram", "ShowFreq", Int, 0, nullptr},
    {"StatCumulative", "Legend", Bool, 0, nullptr},
    {"StatCumulative", "Percentage", Bool, 1, nullptr},
    {"StatCumulative", "ShowFreq", Int, 0, nullptr},
    {"StatFrequencyPolygon", "Legend", Bool, 0, nullptr},
    {"StatFrequencyPolygon", "Percentage", Bool, 1, nullptr},
    {"StatFrequencyPolygon", "ShowFreq", Int, 0, nullptr},
    {"StatFrequencyPolygon", "ShowEnds", Bool, 1, nullptr},
    {"StatLine", "Legend", Bool, 0, nullptr},
    {"StatLine", "DataPoints", Bool, 1, nullptr},
    {"StatLine", "CycleLen", Int, 4, nullptr},
    {"StatLine", "UseLabels", Bool, 0, nullptr},
    {"StatLine", "FillGaps", Bool, 0, nullptr},
    {"StatLine", "PT1", Int, 4, nullptr},
    {"StatLine", "SM0", Int, 1, nullptr},
    {"StatLine", "SM1", Int, 0, nullptr},
    {"StatLine", "SM2", Int, 0, nullptr},
    {"StatResiduals", "UseLabels", Bool, 0, nullptr},
    {"StatResiduals", "FillGaps", Bool, 0, nullptr},
    {"StatResiduals", "JoinPoints", Bool, 1, nullptr},
    {"StatResiduals", "PT2", Int, 5, nullptr},
    {"StatStatisticsPane", "Col1", Int, 0, nullptr},
    {"StatStatisticsPane", "Col2", Int, 1, nullptr},
    {"StatStatisticsPane", "RegType", Int, 1, nullptr},
    {"StatStatisticsPane", "OVType", Int, 0, nullptr},
    {"StatStatisticsPane", "OVCol", Int, 0, nullptr},
    {"StatStatisticsPane", "OneVar", Bool, 1, nullptr},
    {"StatPictograph", "Orientate", Int, 0, nullptr},
    {"StatPictograph", "Legend", Int, 0, nullptr},
    {"StatPictograph", "GridType", Int, 2, nullptr},
    {"StatPictograph", "GridColor", Colour, 0xC0C0C0, nullptr},
    {"StatPictograph", "A", Text, 0, "A"},
    {"StatPictograph", "B", Text, 0, "B"},
    {"StatPictograph", "C", Text, 0, "C"},
    {"StatStemLeaf", "SortData", Bool, 1, nullptr},
    {"StatStemLeaf", "RoundLeaf", Bool, 0, nullptr},
    {"StatStemLeaf", "AllowSplit", Bool, 0, nullptr},
    {"StatStemLeaf", "High", Text, 0, "H"},
    {"StatStemLeaf", "Low", Text, 0, "L"},
    {"StatStemLeaf", "NumStems", Int, 15, nullptr},
    {"StatStemLeaf", "Reverse", Bool, 0, nullptr},
    {"StatGeneral", "Color1", Colour, 0x000080, nullptr},
    {"StatGeneral", "Color7", Colour, 0xC0C0C0, nullptr},
    {"StatGeneral", "Color10", Colour, 0x00FF00, nullptr},
    {"Stat", "xNotate", Text, 0, ""},
    {"Stat", "yNotate", Text, 0, ""},
    {"Stat", "AutoMaxx", Bool, 1, nullptr},
    {"Stat", "AutoMiny", Bool, 1, nullptr},
    {"StatCompatibility", "CalcQuartile", Int, 0, nullptr},
    {"StatCompatibility", "CalcPercentile", Int, 0, nullptr},
    {"StatCompatibility", "CalcSeasonalised", Int, 0, nullptr},
    {"StatCompatibility", "ShowSampleSD", Bool, 1, nullptr},
};

class KZStatPreferencesTest : public ::testing::Test
{
protected:
    // Without this, settings loaded by one test would still be in force in the next;
    // StartUpLoadsTheConventions depends on finding the conventions untouched.
    ~KZStatPreferencesTest() override
    {
        KZPreferenceStore::ResetMainForTesting();
        KZStatCompatibility::ResetGlobalForTesting();
    }

    // The statistics rows registered afresh and loaded from an ini file holding ini.
    KZPreferenceStore &Load(const QByteArray &ini = {})
    {
        // With empty ini nothing is written and a file already there stays as it is, which
        // WrittenValuesReadBack uses to read its own saved file. Opening with WriteOnly replaces
        // earlier contents, so ini texts from two calls do not mix. The file is closed at the end
        // of this block, before the store loads it.
        if (!ini.isEmpty()) {
            QDir().mkpath(m_home.path() + QStringLiteral("/Orvanta"));
            QFile file(m_home.path() + QStringLiteral("/Orvanta/kzp3.ini"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        // The order matters: drop the old store, register the rows on the new one, close the
        // registration, then load. References obtained from an earlier Load should not be used
        // after this point.
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        RegisterStatDataPreferences(store);
        store.CloseRegistration();
        store.LoadPreferences();
        return store;
    }

    kztest::ScopedConfigHome m_home;
};

TEST_F(KZStatPreferencesTest, EveryRowHasItsDefault)
{
    // No ini text is given, so the values seen are the registered defaults.
    KZPreferenceStore &store = Load();
    for (const Row &row : kRows) {
        const QString s = QLatin1String(row.section), k = QLatin1String(row.key);
        SCOPED_TRACE((s + QLatin1Char('/') + k).toStdString());
        switch (row.kind) {
        case Int:
            EXPECT_EQ(store.GetInt(s, k), row.value);
            break;
        case Bool:
            EXPECT_EQ(store.GetBool(s, k), row.value != 0);
            EXPECT_EQ(store.GetInt(s, k), 0); // a bool, not an int
            break;
        case Text:
            EXPECT_EQ(store.GetString(s, k), QLatin1String(row.text));
            break;
        case Font:
            EXPECT_EQ(store.GetFont(s, k).size, row.value);
            break;
        case Colour:
            EXPECT_EQ(store.GetColour(s, k), KZColorRef(row.value));
            break;
        }
    }
    // The table compares just the size of a font; this covers the height that goes with size 800.
    EXPECT_EQ(
        store.GetFont(QStringLiteral("StatGeneral"), QStringLiteral("TitleFont")).logFont.height,
        -27);
}

TEST_F(KZStatPreferencesTest, ReadingTakesStoredValuesAndSetsTheKeylessEntries)
{
    // Mixes values that are taken as they are (DC0, LabelCol1, CycleLen) with values outside the
    // usable range (DC2, NumberGroups, NumStems, CalcQuartile), to show which are corrected on
    // reading and which are not.
    KZPreferenceStore &store =
        Load("[StatGeneral]\nDC0=4\nDC2=30\nGraphType=99\nColor2=255\nLabelCol1=7\n"
             "[StatHistogram]\nNumberGroups=0\n[StatStemLeaf]\nNumStems=80\n"
             "[StatLine]\nCycleLen=6\n[Stat]\nShowGrid=1\n"
             "[StatCompatibility]\nCalcQuartile=5\nCalcPercentile=3\nShowSampleSD=0\n");
    auto record = std::make_unique<KZOptionStat2>();
    // Filled with values that differ from the expected ones, so that an entry skipped by the read
    // shows up as a 5 or a 2.
    record->SeriesColumns.fill(5);
    record->DotPointTypes.fill(2);
    record->ReadFromPreferences(store, QStringLiteral("Stat"));
    // DC0 gives the stored 4 and DC1 its default 1. The stored 30 for DC2 comes out as -1, and the
    // entries after it are set to -1 as well instead of keeping the 5.
    EXPECT_EQ(record->SeriesColumns,
              (std::array<int32_t, 10>{4, 1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(record->DotPointTypes, (std::array<int32_t, 10>{3, 4, 5, 6, 1, 3, 4, 5, 6, 1}));
    // The graph type is passed on without a range check, unlike the two numbers below: 0 groups
    // become 1, and 80 stems become 35.
    EXPECT_EQ(record->GraphType, 99);
    EXPECT_EQ(record->LabelCol1, 7);
    EXPECT_EQ(record->HistogramNumberGroups, 1);
    EXPECT_EQ(record->StemNumStems, 35);
    EXPECT_EQ(record->LineCycleLen, 6);
    // Colour keys count from 1 and the array from 0, so Color2 lands in entry 1. ResetDefaults
    // below brings back the built-in colour, not the stored one.
    EXPECT_EQ(record->BrushSets[3][1].colour, 255u);
    // The axes options are read from the section named in the call, here Stat.
    EXPECT_TRUE(record->AxesOptions.ShowGrid.GetValue());
    record->ResetDefaults();
    EXPECT_EQ(record->BrushSets[3][1].colour, 0x008000u);

    // The conventions keep the numbers 5 and 3 as stored; they are given a meaning only when a
    // column calculates, which the rest of the test checks.
    const KZStatCompatibility &conventions = KZStatCompatibility::Global();
    EXPECT_EQ(conventions.CalcQuartile, 5);
    EXPECT_EQ(conventions.CalcPercentile, 3);
    EXPECT_FALSE(conventions.ShowSampleSD);
    // 5 acts as "Include Median", 3 as "Discrete".
    KZStatColumn column;
    // Five values tell the conventions apart: with the median included the lower half is 1, 2, 3
    // and Q1 is 2; with it excluded the half is 1, 2 and Q1 would be 1.5.
    for (int row = 0; row < 5; ++row)
        column.SetCell(row, row + 1, 1);
    column.Recalculate();
    EXPECT_EQ(column.Results().Q1, 2);
    column.SetCell(5, 6, 1);
    column.SetCell(6, 7, 1);
    column.SetCell(7, 8, 1);
    column.SetCell(8, 9, 1);
    column.SetCell(9, 10, 1);
    // Called straight after the new cells, without Recalculate, so it has to take them in by
    // itself. With ten values, 25 % falls at 2.5, and the discrete rule takes the third value, 3,
    // where interpolation would give a number between two values.
    column.ComputePercentiles();
    EXPECT_EQ(column.Results().Percentiles[25], 3);
}

TEST_F(KZStatPreferencesTest, WrittenValuesReadBack)
{
    KZPreferenceStore &store = Load();
    auto record = std::make_unique<KZOptionStat2>();
    // Changes entries of different types and sections: numbers, array elements, text, a font name,
    // colours and an axes option.
    record->GraphStyle = 1;
    record->SeriesColumns[2] = 6;
    record->StemLow = QStringLiteral("low");
    record->TitleFont.logFont.faceName = QStringLiteral("Courier New");
    record->TriangularTitles.GridColour = 0x0A0B0C;
    record->BrushSets[3][9].colour = 0x111111;
    record->ScatterPointTypes[1] = 6;
    record->AxesOptions.yNotate.SetValue(QStringLiteral("count"));
    // Lives in the global object, not in the record, but is written along with it.
    KZStatCompatibility::Global().CalcSeasonalised = 1;
    record->WriteToPreferences(store, QStringLiteral("Stat"));
    // Puts the convention back to its initial value, so that the 1 found after reading can only
    // have come from the store.
    KZStatCompatibility::ResetGlobalForTesting();

    // A second record, so that nothing set on the first can pass for a value read back.
    auto read = std::make_unique<KZOptionStat2>();
    read->ReadFromPreferences(store, QStringLiteral("Stat"));
    EXPECT_EQ(read->GraphStyle, 1);
    EXPECT_EQ(read->SeriesColumns[2], 6);
    EXPECT_EQ(read->StemLow, QStringLiteral("low"));
    EXPECT_EQ(read->TitleFont.logFont.faceName, QStringLiteral("Courier New"));
    EXPECT_EQ(read->TriangularTitles.GridColour, 0x0A0B0Cu);
    EXPECT_EQ(read->BrushSets[3][9].colour, 0x111111u);
    EXPECT_EQ(read->ScatterPointTypes[1], 6);
    EXPECT_EQ(read->AxesOptions.yNotate.GetValue(), QStringLiteral("count"));
    EXPECT_EQ(KZStatCompatibility::Global().CalcSeasonalised, 1);

    // And through the file.
    ASSERT_TRUE(store.SavePreferences());
    // Called without ini text, so the file just saved is left in place and loaded into a new
    // store. The values then come from the file and not from memory.
    KZPreferenceStore &reloaded = Load();
    EXPECT_EQ(reloaded.GetString(QStringLiteral("StatStemLeaf"), QStringLiteral("Low")),
              QStringLiteral("low"));
    EXPECT_EQ(
        reloaded.GetInt(QStringLiteral("StatCompatibility"), QStringLiteral("CalcSeasonalised")),
        1);
}

// The conventions are in force from start-up, not only once a statistics figure reads them.
TEST_F(KZStatPreferencesTest, StartUpLoadsTheConventions)
{
    // Before any preferences are read the flag is false, while its registered default is true.
    // That difference is what shows, two lines on, that ReadStatDataPreferences has set the
    // conventions.
    EXPECT_FALSE(KZStatCompatibility::Global().ShowSampleSD);
    ReadStatDataPreferences(Load());
    EXPECT_TRUE(KZStatCompatibility::Global().ShowSampleSD);
    EXPECT_EQ(KZStatCompatibility::Global().CalcQuartile, kzQuartileExcludeMedian);
    // The second load replaces both file and store, and reading again overwrites conventions that
    // are already set.
    ReadStatDataPreferences(Load("[StatCompatibility]\nCalcPercentile=1\n"));
    EXPECT_EQ(KZStatCompatibility::Global().CalcPercentile, kzPercentileDiscrete);
}

} // namespace
