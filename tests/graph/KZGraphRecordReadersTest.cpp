/*
 * Feeds the graph's record readers damaged, foreign and shortened bytes, and checks the texts and
 * key lists made for points of interest. Kinds describes eight record types through plain
 * functions, so the same loops can run over types that have no common base here. Each reader must
 * either leave its record as it was or throw the archive exception. The list test goes further and
 * starts from a list that already holds an element.
 */
#include "graph/KZGraphData3.h"
#include "graph/KZPointOfInterestText.h"
#include "tests/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using graphtest::Bytes;
using graphtest::Load;
using graphtest::Store;

// One tagged record kind: a changed record's bytes and a probe that a fresh record is
// unchanged after a read that must take nothing.
struct RecordKind
{
    const char *name;
    // The version just below the one stored, which the reader has to refuse: 2 for KZOptionGraph3
    // and 0 for the others.
    uint16_t lowVersion;
    std::function<QByteArray()> changed;
    std::function<QByteArray(const QByteArray &)> readIntoFresh; // the fresh record's bytes
    std::function<QByteArray()> fresh;
};

// Hides the record type behind three functions returning bytes, so different records fit into one
// vector. Each call works on a new record, and an exception from Load passes through to the test.
template <class Record> RecordKind Kind(const char *name, uint16_t low,
                                        std::function<void(Record &)> change)
{
    return {name, low,
            [change] {
                Record record;
                change(record);
                return Store(record);
            },
            [](const QByteArray &bytes) {
                Record record;
                Load(record, bytes);
                return Store(record);
            },
            [] {
                Record record;
                return Store(record);
            }};
}

// Each change must alter the stored bytes, otherwise a read that took something could not be told
// from one that took nothing. The first test asserts this before it relies on it.
std::vector<RecordKind> Kinds()
{
    return {
        Kind<KZOptionIntegral>("KZOptionIntegral", 0,
                               [](KZOptionIntegral &r) { r.ShowArea.SetValue(false); }),
        Kind<KZOptionDerivative>("KZOptionDerivative", 0,
                                 [](KZOptionDerivative &r) { r.Pen.SetValue(KZLogPen()); }),
        Kind<KZOptionPOI>("KZOptionPOI", 0,
                          [](KZOptionPOI &r) { r.Labels[3].SetValue(QStringLiteral("M")); }),
        Kind<KZOptionGraph3>("KZOptionGraph3", 2,
                             [](KZOptionGraph3 &r) { r.DPArea.SetValue(9); }),
        Kind<KZIntegralFunction>("KZIntegralFunction", 0,
                                 [](KZIntegralFunction &r) { r.Function1 = 3; }),
        Kind<KZDerivativeFunction>("KZDerivativeFunction", 0,
                                   [](KZDerivativeFunction &r) { r.Slope = 4; }),
        Kind<KZIntegralList>("KZIntegralList", 0,
                             [](KZIntegralList &r) { r.Add(KZIntegralFunction(), true); }),
        Kind<KZDerivativeList>("KZDerivativeList", 0,
                               [](KZDerivativeList &r) { r.Add(KZDerivativeFunction(), true); }),
    };
}

class GraphRecordReadersTest : public ::testing::Test
{
protected:
    GraphRecordReadersTest() { RegisterGraphStrings(); }
    graphtest::ScopedLocale m_locale;
};

TEST_F(GraphRecordReadersTest, AForeignNameOrALowVersionReadsNothingMore)
{
    for (const RecordKind &kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QByteArray fresh = kind.fresh();
        const QByteArray changed = kind.changed();
        ASSERT_NE(changed, fresh);
        QByteArray foreign = changed;
        // The name keeps its length, so the rest of the record stays where it was: KZOptionPOI
        // becomes KZYptionPOI. Unlike KZGraphData3, these readers ignore a foreign name without
        // throwing.
        foreign[3] = 'Y'; // "KZ?..." with another letter
        EXPECT_EQ(kind.readIntoFresh(foreign), fresh);
        // Puts a new header with the low version in front of the unchanged body. The old header is
        // measured by encoding the same name with a version, whose value does not affect the size.
        const QByteArray low = Bytes(QString::fromLatin1(kind.name), kind.lowVersion) +
                               changed.mid(Bytes(QString::fromLatin1(kind.name), uint16_t(0)).size());
        EXPECT_EQ(kind.readIntoFresh(low), fresh);
        // The undamaged bytes must still be read in full, which proves that the two refusals were
        // due to the header.
        EXPECT_EQ(kind.readIntoFresh(changed), changed);
    }
}

TEST_F(GraphRecordReadersTest, EveryCutIsTheArchivesEndOfFile)
{
    for (const RecordKind &kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QByteArray changed = kind.changed();
        // The lengths run from no bytes at all to one byte short of the full record, so each
        // attempt lacks something.
        for (qsizetype length = 0; length < changed.size(); ++length) {
            try {
                kind.readIntoFresh(changed.left(length));
                ADD_FAILURE() << "no error at " << length;
            } catch (const KZArchiveException &error) {
                // A list's count that the rest cannot hold is refused before the cut is met.
                EXPECT_TRUE(error.cause() == KZArchiveException::EndOfFile ||
                            error.cause() == KZArchiveException::Generic)
                    << length;
            }
        }
    }
}

// A list that already holds one element reads a stored list of two, its count raised by
// one, followed by the next record of a graph: the format error, and the list as it was.
template <class List, class Element> void ReadsACountAboveItsElementsAsAnError(const char *name)
{
    SCOPED_TRACE(name);
    List stored;
    stored.Add(Element(), true);
    stored.Add(Element(), true);
    // A second stored list follows the first, so a reader looking for the third element meets its
    // list's end tag and then more data, not the end of the archive. That is why the cause must be
    // Generic.
    QByteArray bytes = Store(stored) + Store(stored);
    const qsizetype countAt = Bytes(QString::fromLatin1(name), uint16_t(1)).size();
    // Confirms that the count really stands right behind name and version before it is overwritten
    // with 3.
    ASSERT_EQ(bytes.mid(countAt, 4), Bytes(int32_t(2)));
    bytes.replace(countAt, 4, Bytes(int32_t(3)));

    List list;
    Element kept;
    kept.Selected = true;
    list.Add(kept, true);
    // Current is checked apart from the bytes, because a list can be stored without it. A reset to
    // -1 would otherwise go unnoticed.
    list.Current = 0;
    const QByteArray before = Store(list);
    try {
        Load(list, bytes);
        ADD_FAILURE() << "no error";
    } catch (const KZArchiveException &error) {
        EXPECT_EQ(error.cause(), KZArchiveException::Generic);
    }
    EXPECT_EQ(Store(list), before);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Current, 0);
}

TEST_F(GraphRecordReadersTest, AListCountAboveItsElementsLeavesTheListAsItWas)
{
    ReadsACountAboveItsElementsAsAnError<KZIntegralList, KZIntegralFunction>("KZIntegralList");
    ReadsACountAboveItsElementsAsAnError<KZDerivativeList, KZDerivativeFunction>(
        "KZDerivativeList");
}

TEST_F(GraphRecordReadersTest, PointOfInterestTextsUseTheLabelsAndLocale)
{
    const KZOptionPOI options;
    KZPointOfInterest point;
    point.x = 1.5;
    point.y = -2;
    struct Case
    {
        int16_t kind;
        const char *name;
        const char *position;
    };
    // The kind decides the form of the position: a vertical asymptote shows x alone, a horizontal
    // one y alone, and a zero denominator no numbers. The backslashes keep two question marks and
    // a bracket from being read as a trigraph.
    const Case cases[] = {
        {KZPOI_MAXIMUM, "Local Maximum", "( 1.5 , -2 )"},
        {KZPOI_XINTERCEPT, "x Intercept", "( 1.5 , -2 )"},
        {KZPOI_STATIONARY, "Horizontal", "( 1.5 , -2 )"},
        {KZPOI_NONE, "POI_NONEFOUND", "( 1.5 , -2 )"},
        {KZPOI_XTURNING, "Turning Point", "( 1.5 , -2 )"},
        {KZPOI_VERTICALASYMPTOTE, "Vertical Asymptote", "x = 1.5"},
        {KZPOI_HORIZONTALASYMPTOTE, "Horizontal Asymptote", "y = -2"},
        {KZPOI_CHAINPOINT, "", "( 1.5 , -2 )"},
        {KZPOI_DENOMINATORZERO, "", "(?\?,?\?)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        point.kind = c.kind;
        EXPECT_EQ(PointOfInterestTypeName(point, options), QLatin1String(c.name));
        EXPECT_EQ(FormatPointOfInterestPosition(point, options), QLatin1String(c.position));
    }
    point.kind = KZPOI_YINTERCEPT;
    point.x = 0.123456789;
    // Eight decimals are kept for this kind, so 0.123456789 is rounded up to 0.12345679.
    EXPECT_EQ(FormatPointOfInterestPosition(point, options), QStringLiteral("( 0.12345679 , -2 )"));

    // The options were built before this locale was set, so the comma is picked up when
    // formatting. The separator then becomes a semicolon, since a second comma could be mistaken
    // for a decimal sign.
    graphtest::ScopedLocale swedish(46, QLatin1Char(','));
    point.kind = KZPOI_MAXIMUM;
    point.x = 1.5;
    EXPECT_EQ(FormatPointOfInterestPosition(point, options), QStringLiteral("( 1,5 ; -2 )"));
}

TEST_F(GraphRecordReadersTest, KeyValuesRoundTripAndSaturate)
{
    KZPointOfInterest point;
    point.x = -3.25;
    point.y = 1e-7;
    point.kind = KZPOI_INTERSECTION;
    point.functionIndex = 2;
    point.reserved = 5;
    point.index = 17;
    point.parameter = 0.5;
    // The list starts with a key that does not belong to the point. Writing and reading have to
    // work with it present.
    QString list = QStringLiteral("Hint:3;");
    WritePointOfInterestKeyValues(point, list);
    KZPointOfInterest read;
    ReadPointOfInterestKeyValues(read, list);
    EXPECT_DOUBLE_EQ(read.x, -3.25);
    // The key list does not keep enough digits for 1e-7, so y comes back as zero.
    EXPECT_DOUBLE_EQ(read.y, 0);
    EXPECT_EQ(read.kind, KZPOI_INTERSECTION);
    EXPECT_EQ(read.functionIndex, 2);
    EXPECT_EQ(read.reserved, 5);
    EXPECT_EQ(read.index, 17);
    EXPECT_DOUBLE_EQ(read.parameter, 0.5);

    // Numbers outside 16 bits stop at the nearest limit, so 99999 becomes 32767 and -70000 becomes
    // -32768. The fraction of 12.9 is cut off, not rounded, and nan gives 0.
    ReadPointOfInterestKeyValues(read, QStringLiteral("type:99999;fn:-70000;fn2:12.9;id:nan;"));
    EXPECT_EQ(read.kind, 32767);
    EXPECT_EQ(read.functionIndex, -32768);
    EXPECT_EQ(read.reserved, 12);
    EXPECT_EQ(read.index, 0);
}

} // namespace
