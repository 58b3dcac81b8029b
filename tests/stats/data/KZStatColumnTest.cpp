/*
 * Pins down the stored form of a statistics column, and of a whole data set, byte for byte.
 * Expected records are put together by hand with RecordBytes, the real ones come from Stored,
 * which runs Serialize on a storing archive, and Load runs the same Serialize to read bytes back.
 * Further tests read damaged and non-finite records, and check which parts of a column outlive a
 * copy or a Clear. Results are not part of a record, so tests that look at them call Recalculate
 * first.
 */
#include "stats/data/KZStatColumn.h"
#include "stats/data/KZStatData.h"
#include "tests/model/KZFigureTestBytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using kztest::Load;
using kztest::RecordBytes;
using kztest::Stored;

// The head of a column record: titles, formula, kind and number.
RecordBytes ColumnHead(const char *title, const char *formula, int32_t type, int32_t number,
                       const char *shortTitle)
{
    // The chain appends in the order in which the record stores its fields, so the order is part
    // of the format: the short title comes last, after the two integers, and not beside the title.
    RecordBytes bytes;
    bytes.Text(title).Text(formula).Int(type).Int(number).Text(shortTitle);
    return bytes;
}

TEST(KZStatColumnTest, ARecordHoldsEveryCellWithAFrequencyOrText)
{
    auto column = std::make_unique<KZStatColumn>();
    column->SetTitle(QStringLiteral("Heights"));
    column->SetShortTitle(QStringLiteral("B"));
    column->SetColumnNumber(2);
    column->SetFormula(QStringLiteral("A*2"));
    column->SetCell(0, 1.5, 2);
    column->SetCell(3, 9, 0); // a number that counts nowhere is not stored
    column->SetCell(7, kEmptyValue, 0, QStringLiteral("cat"));
    // Row 499 is the last row a column has. Its frequency is negative, which is still not zero, so
    // the cell is stored.
    column->SetCell(499, -4, -1);

    // After the head, a cell is stored as row, value, frequency and text, and a -1 in the place of
    // a row number ends the list. Row 3 is missing because it has neither a frequency nor a text,
    // while row 7 has frequency 0 but is kept for its text. The kind is 1 although no kind was
    // set.
    const QByteArray expected = ColumnHead("Heights", "A*2", 1, 2, "B")
                                    .Int(0)
                                    .Double(1.5)
                                    .Int(2)
                                    .Text("")
                                    .Int(7)
                                    .Double(kEmptyValue)
                                    .Int(0)
                                    .Text("cat")
                                    .Int(499)
                                    .Double(-4)
                                    .Int(-1)
                                    .Text("")
                                    .Int(-1);
    const QByteArray bytes = Stored([&](KZArchive &ar) { column->Serialize(ar); });
    ASSERT_EQ(bytes, expected);

    auto read = std::make_unique<KZStatColumn>();
    // The record says nothing about row 3, so this cell would survive a read that fills in the
    // stored rows without emptying the others first.
    read->SetCell(3, 5, 1);
    EXPECT_EQ(Load(bytes, [&](KZArchive &ar) { read->Serialize(ar); }), 0);
    EXPECT_EQ(read->Title(), QStringLiteral("Heights"));
    EXPECT_EQ(read->Formula(), QStringLiteral("A*2"));
    EXPECT_EQ(read->ShortTitle(), QStringLiteral("B"));
    EXPECT_EQ(read->ColumnNumber(), 2);
    EXPECT_EQ(read->Cell(0).value, 1.5);
    EXPECT_EQ(read->Cell(0).frequency, 2);
    EXPECT_EQ(read->Cell(3).value, kEmptyValue); // skipped rows are empty
    EXPECT_EQ(read->Cell(3).frequency, 0);
    EXPECT_EQ(read->Cell(7).text, QStringLiteral("cat"));
    EXPECT_EQ(read->Cell(7).value, kEmptyValue);
    EXPECT_EQ(read->Cell(499).frequency, -1);
    // The record carries cells but no results, so a column that has just been read must be
    // recalculated before its results mean anything.
    EXPECT_TRUE(read->IsOutOfDate());
}

TEST(KZStatColumnTest, AGroupColumnIsRestoredWithItsKind)
{
    // A group cell uses both value and text: grouping formulas put the lower bound in the value
    // and the upper bound in the text, so row 4 stands for the class from 10 to 20 with frequency
    // 3.
    const QByteArray bytes =
        ColumnHead("", "", kzColumnGroup, 0, "").Int(4).Double(10).Int(3).Text("20").Int(-1);
    auto column = std::make_unique<KZStatColumn>();
    Load(bytes, [&](KZArchive &ar) { column->Serialize(ar); });
    EXPECT_EQ(column->ColumnType(), kzColumnGroup);
    EXPECT_EQ(column->Cell(4).text, QStringLiteral("20"));
    EXPECT_EQ(column->Cell(4).frequency, 3);
}

TEST(KZStatColumnTest, BadRecordsFailWithTheArchiveError)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        KZArchiveException::Cause cause;
    };
    // In the first two cases the row number alone is wrong: 500 is one past the last row, and -2
    // is negative without being the end mark. The other two run out of bytes, one where the next
    // row number is due and one between a value and its frequency.
    const Case cases[] = {
        {"row 500", ColumnHead("", "", 1, 0, "").Int(500).Double(1).Int(1).Text("").Int(-1),
         KZArchiveException::Generic},
        {"row -2", ColumnHead("", "", 1, 0, "").Int(-2).Double(1).Int(1).Text("").Int(-1),
         KZArchiveException::Generic},
        {"no end mark", ColumnHead("", "", 1, 0, "").Int(0).Double(1).Int(1).Text(""),
         KZArchiveException::EndOfFile},
        {"cut inside a cell", ColumnHead("", "", 1, 0, "").Int(0).Double(1),
         KZArchiveException::EndOfFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto column = std::make_unique<KZStatColumn>();
        try {
            Load(c.bytes, [&](KZArchive &ar) { column->Serialize(ar); });
            // Reached when the read ends normally. Without this line such a case would pass in
            // silence, since the check of the cause sits in the handler.
            ADD_FAILURE() << "read without error";
        } catch (const KZArchiveException &e) {
            EXPECT_EQ(e.cause(), c.cause);
        }
    }
}

TEST(KZStatColumnTest, ValuesThatAreNotFiniteReadAsEmpty)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Rows 0 and 1 hold NaN and minus infinity with an ordinary frequency of 1, and row 2 holds a
    // plain 3.
    const QByteArray bytes = ColumnHead("", "", 1, 0, "")
                                 .Int(0)
                                 .Double(std::numeric_limits<double>::quiet_NaN())
                                 .Int(1)
                                 .Text("")
                                 .Int(1)
                                 .Double(-inf)
                                 .Int(1)
                                 .Text("")
                                 .Int(2)
                                 .Double(3)
                                 .Int(1)
                                 .Text("")
                                 .Int(-1);
    auto column = std::make_unique<KZStatColumn>();
    Load(bytes, [&](KZArchive &ar) { column->Serialize(ar); });
    EXPECT_EQ(column->Cell(0).value, kEmptyValue);
    EXPECT_EQ(column->Cell(1).value, kEmptyValue);
    // The stored frequencies add up to 3, but the two emptied rows drop out, which leaves a total
    // of 1 and a mean of 3. One NaN let through would turn the mean into NaN.
    column->Recalculate();
    EXPECT_EQ(column->Results().TotalFrequency, 1);
    EXPECT_EQ(column->Results().Mean, 3);
}

TEST(KZStatColumnTest, CopyTakesCellsAndTitlesButNotResults)
{
    auto source = std::make_unique<KZStatColumn>();
    source->SetColumnType(kzColumnGroup);
    source->SetTitle(QStringLiteral("T"));
    source->SetCell(2, 4, 1, QStringLiteral("8"));
    // Gives the source results that could be carried over; without them the zero total in the copy
    // would prove nothing.
    source->Recalculate();
    auto copy = std::make_unique<KZStatColumn>();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->ColumnType(), kzColumnGroup);
    EXPECT_EQ(copy->Title(), QStringLiteral("T"));
    EXPECT_EQ(copy->Cell(2).text, QStringLiteral("8"));
    EXPECT_EQ(copy->Results().TotalFrequency, 0);
    EXPECT_TRUE(copy->IsOutOfDate());
}

TEST(KZStatColumnTest, ClearEmptiesCellsAndResultsButKeepsTitles)
{
    auto column = std::make_unique<KZStatColumn>();
    column->SetTitle(QStringLiteral("Kept"));
    column->SetColumnType(kzColumnLabel);
    column->SetCell(0, 3, 1);
    column->Recalculate();
    column->Clear();
    EXPECT_EQ(column->Title(), QStringLiteral("Kept"));
    EXPECT_EQ(column->ColumnType(), kzColumnData);
    EXPECT_EQ(column->Cell(0).value, kEmptyValue);
    EXPECT_EQ(column->Results().Mean, 0);
    // The sorted list is emptied together with the cells, so no value from the earlier calculation
    // can be read from it.
    EXPECT_EQ(column->Sorted()[0].value, kzSortedFree);
}

TEST(KZStatColumnTest, ANewDataSetStoresItsOptionsEmptyColumnsAndTheRowNumbers)
{
    auto data = std::make_unique<KZStatData>();
    RecordBytes expected;
    // The options come first in a data set record. Their bytes are taken from a fresh options
    // object, so this test depends on their place and not on their layout.
    expected.Append(Stored([](KZArchive &ar) {
        auto options = std::make_unique<KZOptionStat2>();
        options->Serialize(ar);
    }));
    // An empty column still takes up a full head and an end mark; the reader relies on finding a
    // record for it.
    for (int i = 0; i < kzStatDataColumns; ++i)
        expected.Append(ColumnHead("", "", 1, 0, "").Int(-1));
    expected.Append(ColumnHead("Row Number", "", 1, 0, "Row"));
    // The row number column is stored like the others, with its cells written out: row 0 holds 1
    // and row 499 holds 500.
    for (int row = 0; row < kzStatRows; ++row)
        expected.Int(row).Double(row + 1).Int(1).Text("");
    expected.Int(-1);
    const QByteArray bytes = Stored([&](KZArchive &ar) { data->Serialize(ar); });
    ASSERT_EQ(bytes, expected.Data());

    data->Column(1).SetCell(5, 2.5, 3);
    const QByteArray changed = Stored([&](KZArchive &ar) { data->Serialize(ar); });
    auto read = std::make_unique<KZStatData>();
    EXPECT_EQ(Load(changed, [&](KZArchive &ar) { read->Serialize(ar); }), 0);
    EXPECT_EQ(read->Column(1).Cell(5).frequency, 3);
    // Storing what was read must give the same bytes again, which compares the whole data set,
    // including parts that have no check of their own here.
    EXPECT_EQ(Stored([&](KZArchive &ar) { read->Serialize(ar); }), changed);

    auto copy = std::make_unique<KZStatData>();
    copy->CopyFrom(*read);
    EXPECT_EQ(Stored([&](KZArchive &ar) { copy->Serialize(ar); }), changed);
}

} // namespace
