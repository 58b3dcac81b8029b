/*
 * Pins down the stored form of the substitution table and the rules for its entries. Store and
 * Load run the table through an archive over a memory buffer, and Entry builds the expected bytes
 * independently of the class. The layout is a head of 8 bytes followed by five entries, whatever
 * the count says. Other tests cover damaged input, the flags, the values handed on for calculation
 * and the state that is not stored.
 */
#include "document/KZVariableSubstitutions.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

// The table is passed as non-const because the same Serialize method both writes and reads it.
QByteArray Store(KZVariableSubstitutions &table)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    table.Serialize(ar);
    return buffer.data();
}

// Reads the bytes into table; returns how many bytes were left unread.
qint64 Load(const QByteArray &bytes, KZVariableSubstitutions &table)
{
    QBuffer buffer;
    // QBuffer ignores setData once it is open, so the bytes go in first.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    table.Serialize(ar);
    return ar.BytesRemaining();
}

KZVariableSubstitutions NewDrawingTable()
{
    KZVariableSubstitutions table;
    for (const char *name : {"m", "a", "b", "c", "d"})
        table.Add(name, 1.0);
    return table;
}

QByteArray Entry(const char *name, const char *valueBytes, char enabled)
{
    // An entry is a length byte, the name, 8 bytes of value and a flag: 11 bytes for a one-letter
    // name and 10 for an empty one.
    QByteArray bytes(1, char(qstrlen(name)));
    bytes += name;
    // The length is given explicitly because the value contains zero bytes, which would end a C
    // string early.
    bytes += QByteArray(valueBytes, 8);
    bytes += enabled;
    return bytes;
}

const char kOne[] = "\x00\x00\x00\x00\x00\x00\xF0\x3F";
const char kZero[] = "\x00\x00\x00\x00\x00\x00\x00\x00";
const char kTwoAndAHalf[] = "\x00\x00\x00\x00\x00\x00\x04\x40";

TEST(KZVariableSubstitutionsTest, NewDrawingTableIsStoredByteForByte)
{
    KZVariableSubstitutions table = NewDrawingTable();
    // The table is already full with five, so this must leave the bytes unchanged.
    table.Add("e", 9.0);                   // a sixth entry is not taken
    QByteArray expected("\x01\x00"         // version
                        "\x05\x00\x00\x00" // count
                        "\x00\x00",        // in use, drawn
                        8);
    for (const char *name : {"m", "a", "b", "c", "d"})
        expected += Entry(name, kOne, 0);
    EXPECT_EQ(kztest::HexDump(Store(table)), kztest::HexDump(expected));
}

TEST(KZVariableSubstitutionsTest, AllFiveEntriesAreStoredWhateverTheCount)
{
    KZVariableSubstitutions table;
    table.Add("a", 2.5);
    table.Add("b", 1.0);
    table.Add("k", -3.0);
    table.SetEnabled("b", true);
    table.SetDrawn(true);
    const QByteArray bytes = Store(table);

    QByteArray expected("\x01\x00\x03\x00\x00\x00\x01\x01", 8);
    expected += Entry("a", kTwoAndAHalf, 0);
    expected += Entry("b", kOne, 1);
    expected += Entry("k", "\x00\x00\x00\x00\x00\x00\x08\xC0", 0);
    expected += Entry("", kZero, 0);
    expected += Entry("", kZero, 0);
    EXPECT_EQ(kztest::HexDump(bytes), kztest::HexDump(expected));

    // Starts with five named entries, so the read has to overwrite the last two with empty names
    // and not just lower the count.
    KZVariableSubstitutions read = NewDrawingTable();
    EXPECT_EQ(Load(bytes, read), 0);
    EXPECT_EQ(read.GetCount(), 3);
    EXPECT_TRUE(read.IsInUse());
    EXPECT_TRUE(read.IsDrawn());
    EXPECT_TRUE(read.IsEnabled("b"));
    EXPECT_FALSE(read.IsEnabled("a"));
    EXPECT_EQ(read.GetName(2), "k");
    EXPECT_EQ(read.GetName(3), ""); // the last two keep their empty names
    EXPECT_EQ(Store(read), bytes);
}

TEST(KZVariableSubstitutionsTest, ReadingTakesAnyNonZeroFlagAsTrue)
{
    // The two flag bytes are 7 and 0x80; the second is negative where char is signed, so a test
    // for greater than zero would miss it.
    QByteArray bytes("\x01\x00\x01\x00\x00\x00\x07\x80", 8);
    bytes += Entry("x", kOne, '\x02');
    for (int i = 0; i < 4; ++i)
        bytes += Entry("", kZero, 0);
    KZVariableSubstitutions table;
    Load(bytes, table);
    EXPECT_TRUE(table.IsInUse());
    EXPECT_TRUE(table.IsDrawn());
    EXPECT_TRUE(table.IsEnabled("x"));
    // Written back as 0 and 1.
    EXPECT_EQ(Store(table).mid(6, 2), QByteArray("\x01\x01", 2));
}

TEST(KZVariableSubstitutionsTest, VersionZeroReadsNothingMore)
{
    KZVariableSubstitutions table = NewDrawingTable();
    const QByteArray before = Store(table);
    // Of the 6 bytes, the version takes 2 and the other 4 stay unread; the table keeps what it
    // had.
    EXPECT_EQ(Load(QByteArray("\x00\x00\x05\x00\x00\x00", 6), table), 4);
    EXPECT_EQ(Store(table), before);
}

TEST(KZVariableSubstitutionsTest, BadOrShortTablesAreArchiveErrors)
{
    KZVariableSubstitutions goodTable = NewDrawingTable();
    const QByteArray good = Store(goodTable);
    QByteArray tooMany = good;
    // Byte 2 is the low byte of the count, so this makes it 6, one more than the table holds.
    tooMany[2] = 6;
    QByteArray negative = good;
    // As a signed 32-bit number these four bytes are -1.
    negative.replace(2, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    // The short inputs end inside the version, between the two flags of the head, and just before
    // the flag of the last entry.
    const struct
    {
        QByteArray bytes;
        KZArchiveException::Cause cause;
    } cases[] = {{tooMany, KZArchiveException::Generic},
                 {negative, KZArchiveException::Generic},
                 {good.left(1), KZArchiveException::EndOfFile},
                 {good.left(7), KZArchiveException::EndOfFile},
                 {good.left(good.size() - 1), KZArchiveException::EndOfFile}};
    for (const auto &bad : cases) {
        SCOPED_TRACE(kztest::HexDump(bad.bytes).toStdString());
        KZVariableSubstitutions table;
        // Gives the table content of its own, so a read that fails halfway would show up as a
        // difference.
        table.Add("q", 4.0);
        const QByteArray before = Store(table);
        try {
            Load(bad.bytes, table);
            ADD_FAILURE() << "read without error";
        } catch (const KZArchiveException &error) {
            EXPECT_EQ(error.cause(), bad.cause);
        }
        // Holds even when only the final byte is missing, so nothing may reach the table until the
        // whole input has been read.
        EXPECT_EQ(Store(table), before);
    }
}

TEST(KZVariableSubstitutionsTest, EnablingAndClearingFlags)
{
    KZVariableSubstitutions table;
    table.Add("a", 1.0);
    table.Add("b", 2.0);
    // A repeated name is added as another entry and does not replace the first.
    table.Add("a", 3.0);
    // Clearing a name that is not in the table has no effect.
    table.SetEnabled("z", false);
    EXPECT_FALSE(table.IsInUse());
    table.SetEnabled("a", true);
    EXPECT_TRUE(table.IsInUse());
    // Both entries named "a": each entry is 11 bytes after the 8 of the head, its flag last.
    const QByteArray bytes = Store(table);
    // The flag of entry i lies at 8 + 11 * i + 10, which is 18, 29 and 40 for the three entries.
    EXPECT_EQ(bytes.mid(8 + 10, 1), QByteArray(1, '\x01'));
    EXPECT_EQ(bytes.mid(8 + 21, 1), QByteArray(1, '\x00'));
    EXPECT_EQ(bytes.mid(8 + 32, 1), QByteArray(1, '\x01'));
    EXPECT_FALSE(table.IsEnabled("b"));
    EXPECT_FALSE(table.IsEnabled("A")); // names compare exactly

    table.SetEnabled("a", false);
    EXPECT_FALSE(table.IsEnabled("a"));
    EXPECT_TRUE(table.IsInUse()); // only clearing ends the in-use mark
    table.SetEnabled("b", true);
    table.ClearEnabled();
    EXPECT_FALSE(table.IsEnabled("b"));
    EXPECT_FALSE(table.IsInUse());
}

TEST(KZVariableSubstitutionsTest, CoreRecordCarriesTheNamesInUse)
{
    KZVariableSubstitutions table;
    table.Add("m", 0.5);
    table.Add("a", -2.0);
    const KZSubstitutionValues values = table.GetValues();
    EXPECT_EQ(values.count, 2);
    EXPECT_EQ(values.GetValue("m"), 0.5);
    EXPECT_EQ(values.GetValue("a"), -2.0);
    // An unknown name yields the empty marker rather than zero, so it can be told from an entry
    // whose value is 0.
    EXPECT_EQ(values.GetValue("b"), kEmptyValue);
    EXPECT_EQ(values.GetValue(""), kEmptyValue); // unused entries are not listed

    const KZSubstitutionValues full = NewDrawingTable().GetValues();
    EXPECT_EQ(full.count, 5);
    EXPECT_EQ(full.names[4], "d");
    EXPECT_EQ(full.GetValue("d"), 1.0);
}

} // namespace

namespace {

TEST(KZVariableSubstitutionsTest, RequestIsNotStoredAndValuesStayWithinTheCount)
{
    KZVariableSubstitutions table = NewDrawingTable();
    const QByteArray plain = Store(table);
    table.request.mode = KZVariableSubstitutions::kAnimate;
    table.request.index = 2;
    table.request.from = QStringLiteral("-5");
    table.request.current = QStringLiteral("1.5");
    table.SetChanged(true);
    // The request and the changed mark are working state: setting them leaves the stored bytes the
    // same.
    EXPECT_EQ(Store(table), plain);

    table.SetValue(2, 4.5);
    // Index 5 is one past the last of the five entries. Writes outside the count are dropped, and
    // reads there give 0.0.
    table.SetValue(5, 7.0);
    table.SetValue(-1, 7.0);
    EXPECT_EQ(table.GetValue(2), 4.5);
    EXPECT_EQ(table.GetValue(5), 0.0);
    EXPECT_EQ(table.GetValue(-1), 0.0);
    // The new value also has to show in the record handed on for calculation, at the same index.
    EXPECT_EQ(table.GetValues().values[2], 4.5);
}

} // namespace
