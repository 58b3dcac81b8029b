/*
 * Pins down the stored form of the constants records and the tables that go with them. Store()
 * turns a record into bytes that are compared with a hand-built sequence or given to Load(), whose
 * result is the number of bytes left unread, so 0 means the record took exactly its own. The
 * remaining tests look up the record classes by name and walk the line style table to its end.
 */
#include "core/KZPickerTables.h"
#include "graph/GraphRegistration.h"
#include "graph/KZConstantRange.h"
#include "graph/KZOptionConstants.h"
#include "platform/KZArchive.h"
#include "tests/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using graphtest::Bytes;
using graphtest::Load;
using graphtest::Store;

TEST(KZConstantRecordsTest, RangesStoreTheirFourValuesAndReadBackWithFreshFlags)
{
    KZConstantRanges ranges;
    ranges.ranges[2].values = {-3.0, 4.5, 0.25, 2.0};
    ranges.ranges[2].flag1 = 0;
    ranges.ranges[2].flag2 = 1;
    const QByteArray bytes = Store(ranges);
    // Five ranges of four 8-byte doubles make 5 * 32 = 160, which leaves no room for the flags.
    // Range 2 therefore starts at byte 2 * 32 = 64.
    ASSERT_EQ(bytes.size(), 160);
    EXPECT_EQ(bytes.mid(64, 32), Bytes(-3.0, 4.5, 0.25, 2.0));

    KZConstantRanges read;
    // Set to the opposite of the fresh values, so it shows that loading puts the flags back to 1
    // and 0.
    read.ranges[2].flag1 = 0;
    read.ranges[2].flag2 = 1;
    EXPECT_EQ(Load(read, bytes), 0);
    EXPECT_EQ(read.ranges[2].values, ranges.ranges[2].values);
    EXPECT_EQ(read.ranges[0].values, (std::array<double, 4>{1.0, 1.0, 0.0, 1.0}));
    EXPECT_EQ(read.ranges[2].flag1, 1);
    EXPECT_EQ(read.ranges[2].flag2, 0);

    // CopyFrom carries the flags along, unlike the archive: flag2 arrives here as 1.
    KZConstantRanges copy;
    copy.CopyFrom(ranges);
    EXPECT_EQ(copy.ranges[2].values, ranges.ranges[2].values);
    EXPECT_EQ(copy.ranges[2].flag2, 1);
}

TEST(KZConstantRecordsTest, OptionRecordKeepsItsKeysAndSkipsAForeignName)
{
    KZOptionConstants options;
    // The semicolon is part of the key; without it the key would name a different entry.
    EXPECT_EQ(options.NumberOfSteps.GetKey(), QStringLiteral("NumberOfSteps;"));
    EXPECT_EQ(options.Reverse.GetKey(), QStringLiteral("Reverse;"));
    EXPECT_EQ(options.FamilyFactor.GetSection(), QStringLiteral("Constants"));
    // Not kept in the preferences, yet still written to the archive record, as the int32 7 below
    // shows.
    EXPECT_FALSE(options.AnimateSpeed.GetPersist());

    options.FamilyFactor.SetValue(0.75);
    options.AnimateSpeed.SetValue(7);
    options.NumberOfSteps.SetValue(12);
    options.Reverse.SetValue(false);
    // The order and width of the fields are the format. The name opens the record and the same
    // name between slashes closes it, so a new or reordered field changes what older data means.
    EXPECT_EQ(Store(options), Bytes(QStringLiteral("KZOptionConstants"), uint16_t(1), 0.75,
                                    int32_t(7), int32_t(12), uint8_t(0), uint8_t(1),
                                    QStringLiteral("/KZOptionConstants/")));
    KZOptionConstants read;
    EXPECT_EQ(Load(read, Store(options)), 0);
    EXPECT_DOUBLE_EQ(read.FamilyFactor.GetValue(), 0.75);
    EXPECT_EQ(read.NumberOfSteps.GetValue(), 12);
    EXPECT_FALSE(read.Reverse.GetValue());

    // A foreign record: only its name is read; the values keep their defaults.
    const QByteArray foreign = Bytes(QStringLiteral("KZOptionOther"), uint16_t(1), 0.75);
    KZOptionConstants skipped;
    // Ten bytes stay unread here: two for the uint16 and eight for the double.
    EXPECT_EQ(Load(skipped, foreign), foreign.size() - Bytes(QStringLiteral("KZOptionOther")).size());
    EXPECT_DOUBLE_EQ(skipped.FamilyFactor.GetValue(), 0.5);
    EXPECT_EQ(skipped.AnimateSpeed.GetValue(), 4);
    EXPECT_TRUE(skipped.Reverse.GetValue());
}

TEST(KZConstantRecordsTest, ArchiveMakesTheRecordsFromTheirNames)
{
    // Has to come before the lookups, which find the classes by name.
    RegisterGraphClasses();
    for (const char *name : {"KZConstantRange", "KZConstantRanges", "KZOptionConstants"}) {
        const KZRuntimeClass *runtimeClass = KZRuntimeClass::FromName(QString::fromLatin1(name));
        ASSERT_NE(runtimeClass, nullptr) << name;
        std::unique_ptr<KZObject> made(runtimeClass->CreateObject());
        EXPECT_NE(made, nullptr) << name;
    }
}

TEST(KZConstantRecordsTest, LineStyleNamesEndWithTheMarker)
{
    std::vector<std::pair<QString, int>> rows;
    // The marker -1 is the loop's one stop, so a table without it would be read past its end.
    for (const KZTextItem *row = KZLineStyleNames; row->value != -1; ++row)
        rows.emplace_back(QString::fromLatin1(row->text), row->value);
    EXPECT_EQ(rows, (std::vector<std::pair<QString, int>>{{"Solid0", 13},
                                                          {"Dot", 1},
                                                          {"Dash", 2},
                                                          {"Dash Dot", 3},
                                                          {"Dash Dot Dot", 4}}));
}

} // namespace
