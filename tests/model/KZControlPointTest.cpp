/*
 * Checks how control point arrays are stored, read back, linked, scaled and mapped through a
 * frame. Expected bytes are put together by hand and compared with what Serialize writes, and the
 * same bytes are fed to the reader, so the two directions are tested apart from each other. The
 * sample array and the sample bytes describe the same object and must be changed together. The
 * later tests work in memory and pin down which calls mark a point dirty, which bring its display
 * position up to date, and what a copy takes with it.
 */
#include "model/GADRectangle.h"
#include "model/KZControlPointArray.h"
#include "model/KZParameter.h"
#include "model/KZPointLink.h"
#include "platform/KZArchive.h"
#include "tests/common/TestSupport.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QBuffer>
#include <QtEndian>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using kztest::PointNear;

namespace {

// Expected archive bytes, built field by field.
class Record
{
public:
    Record &Int(int32_t v) { return Append(qToLittleEndian(v)); }
    // The byte order conversion has to work on the raw bit pattern, hence the cast to an integer
    // first. 1.5 is 0x3FF8000000000000 and is appended as 00 00 00 00 00 00 F8 3F.
    Record &Double(double v) { return Append(qToLittleEndian(std::bit_cast<uint64_t>(v))); }
    Record &Byte(uint8_t v) { return Append(v); }
    // The reference points into the record, so on a temporary it lasts only to the end of the full
    // expression. Callers that need the bytes longer copy them into a QByteArray.
    const QByteArray &bytes() const { return m_bytes; }

private:
    // The size of T decides how many bytes are added, so the public methods fix the width through
    // their parameter types: 4 for Int, 8 for Double, 1 for Byte.
    template <typename T> Record &Append(T v)
    {
        m_bytes.append(reinterpret_cast<const char *>(&v), sizeof v);
        return *this;
    }
    QByteArray m_bytes;
};

// The object is not const because Serialize handles both directions. The result is taken while the
// archive still exists, so Serialize must have passed everything on to the buffer by the time it
// returns.
template <typename T> QByteArray Store(T &object)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    object.Serialize(ar);
    return buffer.data();
}

template <typename T> void Load(T &object, const QByteArray &bytes)
{
    // QBuffer wants a pointer to a non-const array, so the bytes are copied. Bytes left over after
    // reading are not noticed here.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    object.Serialize(ar);
}

// The ids, parts and parameter values differ enough for swapped fields to show up in the byte
// comparison. ownerPoint is left alone because SetLink fills it with the index of the point.
KZPointLink SampleLink()
{
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOINTERSECTION;
    link.firstId = 7;
    link.secondId = 8;
    link.thirdId = -1;
    link.firstPart = 1;
    link.secondPart = 2;
    link.thirdPart = 3;
    link.ownerId = 12;
    link.choice = 4;
    link.extra = 5;
    link.parameter = KZParameter(0.25, 0.5, 6);
    link.referenceSlot = 2;
    return link;
}

// Two points: a hidden free one and a linked one, at scale 1.5.
KZControlPointArray SampleArray()
{
    KZControlPointArray points;
    // The count comes first: GetPointRef throws for an index at or past it.
    points.SetCount(2);
    points.GetPointRef(0) = {10.5, -20.25};
    points.At(0).SetVisible(false);
    points.GetPointRef(1) = {3000, 4000};
    points.SetLink(1, SampleLink());
    points.SetScale(1.5);
    return points;
}

// The layout is the count, the points, then one scale for the whole array. A point is x, y, a
// visible byte and a free byte; when the free byte is 0, the link's fields follow directly.
QByteArray SampleArrayBytes()
{
    Record r;
    r.Int(2);
    r.Double(10.5).Double(-20.25).Byte(0).Byte(1);
    r.Double(3000).Double(4000).Byte(1).Byte(0);
    // In order: kind, three ids, three parts, ownerId, ownerPoint, choice and extra. The kind is
    // given as the plain number 9, so renumbering the enum would fail here. The 1 after 12 is
    // ownerPoint, set by SetLink(1, ...).
    r.Int(9).Int(7).Int(8).Int(-1).Int(1).Int(2).Int(3).Int(12).Int(1).Int(4).Int(5);
    // The parameter takes 20 bytes and referenceSlot 4. With the eleven integers before them a
    // link takes 44 + 24 = 68 bytes.
    r.Double(0.25).Double(0.5).Int(6).Int(2);
    r.Double(1.5);
    return r.bytes();
}

} // namespace

TEST(KZPointLink, KindNames)
{
    EXPECT_EQ(LockKindName(KZLL_FREE), "KZLL_FREE");
    EXPECT_EQ(LockKindName(KZLL_LOCKEDTOPOINT), "KZLL_LOCKEDTOPOINT");
    EXPECT_EQ(LockKindName(KZLL_FIGINTCIRCLECENTRELINE), "KZLL_FIGINTCIRCLECENTRELINE");
    // A number that is no kind gives an empty name, above the range as well as below it.
    EXPECT_EQ(LockKindName(16), "");
    EXPECT_EQ(LockKindName(-1), "");
}

TEST(KZControlPointRecords, ParameterIsTwoDoublesAndAnInt)
{
    KZParameter parameter(0.75, -2.0, 3);
    EXPECT_EQ(kztest::HexDump(Store(parameter)),
              kztest::HexDump(Record().Double(0.75).Double(-2.0).Int(3).bytes()));
}

TEST(KZControlPointRecords, FreeAndLinkedPointLayout)
{
    KZControlPointArray points = SampleArray();
    const QByteArray bytes = Store(points);
    // 4 for the count, 18 for the free point (8 + 8 + 1 + 1), 86 for the linked one (18 + 68) and
    // 8 for the scale.
    EXPECT_EQ(bytes.size(), 4 + 18 + 86 + 8);
    EXPECT_EQ(kztest::HexDump(bytes), kztest::HexDump(SampleArrayBytes()));
}

TEST(KZControlPointRecords, ReadBackKeepsPointsLinksAndSpare)
{
    KZControlPointArray points;
    Load(points, SampleArrayBytes());
    ASSERT_EQ(points.GetCount(), 2);
    EXPECT_NO_THROW(points.At(2)); // the spare point past the count
    EXPECT_THROW(points.At(3), std::out_of_range);
    // Points come out of a read dirty, so their display positions are worked out at the next
    // request.
    EXPECT_TRUE(points.At(0).IsDirty());
    EXPECT_FALSE(points.At(0).IsVisible());
    EXPECT_FALSE(points.At(0).HasLinkRecord());
    EXPECT_TRUE(PointNear(points.GetPoint(0), {10.5, -20.25}, 0));

    const KZPointLink &link = points.At(1).GetLink();
    EXPECT_EQ(link.kind, KZLL_LOCKEDTOINTERSECTION);
    EXPECT_EQ(link.firstId, 7);
    // Taken from the stored link, where it matches the point's own index.
    EXPECT_EQ(link.ownerPoint, 1);
    EXPECT_EQ(link.parameter.part, 6);
    EXPECT_EQ(link.referenceSlot, 2);
    EXPECT_EQ(points.GetScale(), 1.5);
    // 3000 and 4000 times the stored scale of 1.5.
    EXPECT_TRUE(PointNear(points.GetScaledPoint(1), {4500, 6000}, 0));

    EXPECT_EQ(Store(points), SampleArrayBytes()); // a stable round trip
}

// MayHoldLinks is a cautious answer: false means that no point has a link, while true means only
// that one might.
TEST(KZControlPointRecords, AReadTellsWhetherAnyPointCanHoldALink)
{
    KZControlPointArray linked;
    Load(linked, SampleArrayBytes());
    EXPECT_TRUE(linked.MayHoldLinks());

    Record free;
    free.Int(1);
    free.Double(1).Double(2).Byte(1).Byte(1);
    free.Double(1.0);
    KZControlPointArray points;
    Load(points, free.bytes());
    EXPECT_FALSE(points.MayHoldLinks());
    // A point written afterwards may be given a link.
    points.GetPointRef(0) = {5, 6};
    // Handing out a writable reference is enough to give up the certainty, even though this point
    // has received no link.
    EXPECT_TRUE(points.MayHoldLinks());

    // A record left on the spare point by an earlier use still counts.
    KZControlPointArray reused;
    // Reading one point into this array makes index 1 the spare point, and its old link record
    // stays there.
    reused.SetCount(2);
    reused.SetLink(1, SampleLink());
    Load(reused, free.bytes());
    EXPECT_TRUE(reused.MayHoldLinks());
}

// A frame as large as a page can hold maps a member's held point a thousand times further.
TEST(KZControlPointRecords, PointsMappedThroughAFrameAreDrawnWithinThePage)
{
    const double far = KZControlPoint::kMaxStoredCoordinate;
    KZControlPointArray points;
    points.SetCount(2);
    // Frame positions count in thousandths of the sides, so this point would map to far * far /
    // 1000. It is held to the page limit before the scale is applied, with the sign kept.
    points.GetPointRef(0) = KZPoint(far, -far);
    points.GetPointRef(1) = KZPoint(500, 250);
    points.SetFrame(GADRectangle({0, 0}, {far, 0}, {far, far}, {0, far}));
    points.SetScale(KZControlPointArray::kMaxScale);
    const double reach = far * KZControlPointArray::kMaxScale;
    // Exact comparison, since the result must be the limit itself and not merely something near
    // it.
    EXPECT_EQ(points.GetScaledPoint(0).x, reach);
    EXPECT_EQ(points.GetScaledPoint(0).y, -reach);
    // Inside the frame, nothing changes.
    EXPECT_TRUE(PointNear(points.GetScaledPoint(1), {40e6, 20e6}));
}

TEST(KZControlPointRecords, PositionsAndScalePastThePageReadHeldToIt)
{
    // Coordinates and a zoom no view can have, from a damaged file.
    const double limit = KZControlPoint::kMaxStoredCoordinate;
    // x, y and scale go into the file; stored and readScale are what must come out. Coordinates
    // are held to the limit with their sign, and a NaN coordinate becomes 0. A scale that is too
    // large becomes kMaxScale, while zero, negative and NaN scales become 1.
    const struct
    {
        double x, y, scale;
        KZPoint stored;
        double readScale;
    } cases[] = {
        {-4.05e178, 5.4e21, 1.0, {-limit, limit}, 1.0},
        {std::nan(""), -std::numeric_limits<double>::infinity(), 2.0, {0, -limit}, 2.0},
        {limit, -limit, 1e300, {limit, -limit}, KZControlPointArray::kMaxScale},
        {1234.5, -6789.25, 80.0, {1234.5, -6789.25}, 80.0},
        {limit, limit, -1e300, {limit, limit}, 1.0},
        {limit, limit, 0.0, {limit, limit}, 1.0},
        {limit, limit, std::nan(""), {limit, limit}, 1.0},
    };
    for (const auto &c : cases) {
        Record r;
        r.Int(1).Double(c.x).Double(c.y).Byte(1).Byte(1).Double(c.scale);
        KZControlPointArray points;
        Load(points, r.bytes());
        EXPECT_EQ(points.GetPoint(0).x, c.stored.x) << c.x;
        EXPECT_EQ(points.GetPoint(0).y, c.stored.y) << c.y;
        EXPECT_EQ(points.GetScale(), c.readScale) << c.scale;
        // The largest zoom keeps every drawn coordinate well inside the int range.
        EXPECT_LT(std::fabs(points.GetScaledPoint(0).x), 1e9);
    }
}

// The count is checked against the data before it is used. A million points would need at least 18
// million bytes, but 16 follow.
TEST(KZControlPointRecords, RefusesCountsTheDataCannotHold)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"count past the data", Record().Int(1000000).Double(0).Double(0).bytes()},
        {"huge count", Record().Int(0x7FFFFFFF).bytes()},
        {"negative count", Record().Int(-1).bytes()},
    };
    for (const auto &c : cases) {
        KZControlPointArray points;
        try {
            Load(points, c.bytes);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const KZArchiveException &e) {
            // Generic shows that the count itself was refused. Reading on until the data ran out
            // would give EndOfFile, as in the next test.
            EXPECT_EQ(e.cause(), KZArchiveException::Generic) << c.name;
        }
        EXPECT_EQ(points.GetCount(), 0) << c.name;
    }
}

TEST(KZControlPointRecords, TruncatedLinkIsEndOfFile)
{
    QByteArray bytes = SampleArrayBytes();
    // The 10 bytes are referenceSlot (4), the parameter's integer (4) and 2 bytes of its second
    // double. The count of 2 still fits the remaining data, so the failure comes in the middle of
    // the link.
    bytes.chop(8 + 10); // the scale and the end of the link
    KZControlPointArray points;
    try {
        Load(points, bytes);
        ADD_FAILURE() << "no exception";
    } catch (const KZArchiveException &e) {
        EXPECT_EQ(e.cause(), KZArchiveException::EndOfFile);
    }
}

TEST(KZControlPointArray, FreePointHasSharedFreeLink)
{
    KZControlPointArray points;
    points.SetCount(1);
    // GetLink works without a link record and then shows a free link with ids of -1.
    const KZPointLink &link = points.At(0).GetLink();
    EXPECT_EQ(link.kind, KZLL_FREE);
    EXPECT_EQ(link.firstId, -1);
    EXPECT_EQ(link.secondId, -1);
    EXPECT_EQ(link.thirdId, -1);
    EXPECT_EQ(link.ownerId, -1);
    EXPECT_TRUE(points.At(0).IsVisible());
    EXPECT_FALSE(points.At(0).IsDirty());
}

TEST(KZControlPointArray, SetLinkMakesRecordsOnlyForLinks)
{
    KZControlPointArray points;
    points.SetCount(3);
    // Setting a free link on a point without a record must not allocate one.
    points.SetLink(0, KZPointLink());
    EXPECT_FALSE(points.At(0).HasLinkRecord());

    points.SetLink(2, SampleLink());
    // The pointer is kept to check below that the record stays at the same address.
    KZPointLink *record = points.At(2).GetLinkRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ownerPoint, 2);
    EXPECT_EQ(record->firstId, 7);

    // A free link frees the record in place: dependents lists keep a valid reference.
    points.SetLink(2, KZPointLink());
    EXPECT_EQ(points.At(2).GetLinkRecord(), record);
    EXPECT_EQ(record->kind, KZLL_FREE);
    EXPECT_EQ(record->ownerPoint, 2);

    // Growing the array moves points, not their link records.
    points.SetCount(50);
    // Code that holds a pointer to a record relies on this when the array grows.
    EXPECT_EQ(points.At(2).GetLinkRecord(), record);
}

TEST(KZControlPointArray, AssignmentCopiesPointsAndLinks)
{
    KZControlPointArray source = SampleArray();
    KZControlPointArray target;
    target.SetCount(2);
    target.SetLink(0, SampleLink()); // kept: its source point is free
    target.SetScale(2.0);
    target = source;

    ASSERT_EQ(target.GetCount(), 2);
    // Assignment leaves the target's own scale alone, whereas the copy constructor below takes
    // over the source's 1.5.
    EXPECT_EQ(target.GetScale(), 2.0);
    EXPECT_FALSE(target.At(0).IsVisible());
    EXPECT_TRUE(PointNear(target.GetPoint(1), {3000, 4000}, 0));
    EXPECT_EQ(target.At(1).GetLink().secondId, 8);
    // The link is copied into a record of the target's own, so the two arrays can change their
    // links separately.
    EXPECT_NE(target.At(1).GetLinkRecord(), source.At(1).GetLinkRecord());
    EXPECT_EQ(target.At(0).GetLink().kind, KZLL_LOCKEDTOINTERSECTION);

    const KZControlPointArray copy(source);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_TRUE(PointNear(copy.GetPoint(1), {3000, 4000}, 0));
    EXPECT_FALSE(copy.At(0).HasLinkRecord());
    EXPECT_EQ(KZControlPointArray(source).GetScale(), 1.5);
}

// The order of these checks matters. The first GetScaledPoint still uses 0.04 and gives (4, 8);
// GetScale then resets the scale to 1, and the next call gives (100, 200).
TEST(KZControlPointArray, ScaleBelowLimitResetsToOne)
{
    KZControlPointArray points;
    points.SetCount(1);
    points.GetPointRef(0) = {100, 200};
    points.SetScale(0.04);
    EXPECT_TRUE(PointNear(points.GetScaledPoint(0), {4, 8}, 1e-12));
    EXPECT_EQ(points.GetScale(), 1.0);
    EXPECT_TRUE(PointNear(points.GetScaledPoint(0), {100, 200}, 0));
    points.SetScale(std::nan(""));
    EXPECT_EQ(points.GetScale(), 1.0);
}

TEST(KZControlPointArray, DisplayPositionsFollowWritesLazily)
{
    KZControlPointArray points;
    points.SetCount(1);
    points.SetScale(2.0);
    points.GetPointRef(0) = {10, 20};
    // GetPointRef marks the point dirty when it is called; GetScaledPoint recalculates the
    // position and clears the mark.
    EXPECT_TRUE(points.At(0).IsDirty());
    EXPECT_TRUE(PointNear(points.GetScaledPoint(0), {20, 40}, 0));
    EXPECT_FALSE(points.At(0).IsDirty());

    points.Offset({5, -5});
    EXPECT_TRUE(PointNear(points.GetPoint(0), {15, 15}, 0));
    // (10, 20) moved by (5, -5) is (15, 15), doubled by the scale. Offset must mark the point
    // dirty, or the old (20, 40) would be returned.
    EXPECT_TRUE(PointNear(points.GetScaledPoint(0), {30, 30}, 0));
}

TEST(KZControlPointArray, FrameMapsStoredPositions)
{
    KZControlPointArray points;
    points.SetCount(2);
    points.GetPointRef(0) = {500, 500};
    points.GetPointRef(1) = {1000, 0};
    points.SetScale(2.0);
    // The frame is 2000 wide and 1000 high. Stored (500, 500) is half of each side, so it maps to
    // (100 + 1000, 100 + 500) = (1100, 600).
    points.SetFrame(GADRectangle({100, 100}, {2100, 100}, {2100, 1100}, {100, 1100}));

    EXPECT_TRUE(PointNear(points.GetPoint(0), {1100, 600}));
    EXPECT_TRUE(PointNear(points.GetPoint(1), {2100, 100}));
    EXPECT_TRUE(PointNear(points.GetScaledPoint(0), {2200, 1200}));
    EXPECT_TRUE(PointNear(points.ToFrameCoordinates({1100, 600}), {500, 500}));

    // A point written while framed is mapped when it is next shown.
    points.GetPointRef(0) = {0, 1000};
    // (0, 1000) is the corner (100, 1100), then doubled.
    EXPECT_TRUE(PointNear(points.GetScaledPoint(0), {200, 2200}));

    // A null frame switches the mapping off, and the stored coordinates show through unchanged.
    points.SetFrame(GADRectangle());
    EXPECT_TRUE(PointNear(points.GetPoint(0), {0, 1000}));
    EXPECT_TRUE(PointNear(points.ToFrameCoordinates({7, 8}), {7, 8}, 0));
}

TEST(KZControlPointArray, ACopyKeepsTheFrameAsItsOwn)
{
    KZControlPointArray points;
    points.SetCount(1);
    points.GetPointRef(0) = {500, 500};
    const GADRectangle frame({100, 100}, {2100, 100}, {2100, 1100}, {100, 1100});
    points.SetFrame(frame);

    KZControlPointArray copy(points);
    KZControlPointArray assigned;
    assigned = points;
    // Clearing the source's frame after copying shows that the copies do not refer back to it.
    points.SetFrame(GADRectangle());
    for (const KZControlPointArray *framed : {&copy, &assigned}) {
        EXPECT_FALSE(framed->GetFrame().IsNull());
        EXPECT_TRUE(PointNear(framed->GetPoint(0), {1100, 600}));
    }
    EXPECT_TRUE(points.GetFrame().IsNull());
    EXPECT_TRUE(PointNear(points.GetPoint(0), {500, 500}));

    // Assigning an unframed array takes the frame away.
    assigned = points;
    EXPECT_TRUE(assigned.GetFrame().IsNull());
    EXPECT_TRUE(PointNear(assigned.GetPoint(0), {500, 500}));
}

TEST(KZControlPointArray, RotateTurnsAnticlockwise)
{
    KZControlPointArray points;
    points.SetCount(2);
    points.GetPointRef(0) = {100, 0};
    points.GetPointRef(1) = {20, 10};
    // A quarter turn about the origin takes (x, y) to (-y, x), so (20, 10) becomes (-10, 20).
    points.Rotate(90, {0, 0});
    EXPECT_TRUE(PointNear(points.GetPoint(0), {0, 100}, 1e-6));
    EXPECT_TRUE(PointNear(points.GetPoint(1), {-10, 20}, 1e-6));
    EXPECT_TRUE(points.At(0).IsDirty());
    // A half turn about (20, 0) takes (0, 100) to (40 - 0, -100).
    points.Rotate(180, {20, 0});
    EXPECT_TRUE(PointNear(points.GetPoint(0), {40, -100}, 1e-6));
}

TEST(KZControlPointArray, PointCacheWritesAtMostAThousand)
{
    KZControlPointArray points;
    points.SetCount(1200);
    for (int i = 0; i < 1200; ++i)
        points.GetPointRef(i) = {i + 0.9, -i - 0.9};
    std::vector<QPoint> cache;
    EXPECT_TRUE(points.UpdatePointCache(cache));
    ASSERT_EQ(cache.size(), 1000u);
    // The point is (999.9, -999.9). Rounding down would give -1000 for y, and rounding to nearest
    // 1000 and -1000.
    EXPECT_EQ(cache[999], QPoint(999, -999));     // truncated towards zero
    EXPECT_FALSE(points.UpdatePointCache(cache)); // nothing moved since

    points.GetPointRef(5) = {1, 2};
    // The return value tells whether the cache changed, so one moved point is enough for true.
    EXPECT_TRUE(points.UpdatePointCache(cache));
    EXPECT_EQ(cache[5], QPoint(1, 2));
}

TEST(KZControlPointArray, IndexPastStorageThrows)
{
    KZControlPointArray points;
    points.SetCount(2);
    // The index equals the count. The spare point that At reaches after a read is not open to
    // GetPointRef.
    EXPECT_THROW(points.GetPointRef(2), std::out_of_range);
    EXPECT_THROW(points.SetLink(-1, SampleLink()), std::out_of_range);
}
