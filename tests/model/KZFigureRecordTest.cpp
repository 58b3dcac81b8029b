/*
 * Checks how a figure is written to and read from an archive, and how ids are renumbered after a
 * load. Writing tests compare the bytes with a record built by hand; reading tests feed built or
 * shortened bytes to Serialize or ReadObject and inspect the result. The model setting
 * fileGeneration selects the layout that is read, so the settings are reset around each test.
 * Renumbering takes two passes: registering the figures fills a KZIdMap from old to new ids, and
 * only then can their links be remapped through it.
 */
#include "tests/model/KZFigureTestBytes.h"
#include "tests/model/KZFigureTestKinds.h"

#include "model/GADFactory.h"
#include "model/KZIdMap.h"
#include "model/KZModelSettings.h"
#include "model/ModelRegistration.h"
#include "tests/common/TestSupport.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using kztest::HexDump;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::TestSegment;

namespace {

class KZFigureRecordTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // An archive names the class of a stored object, and ReadObject has to find that class to
        // create it. TestSegment exists only for tests and is therefore registered separately from
        // the model's classes.
        RegisterModelClasses();
        KZRuntimeClass::Register(KZ_RUNTIME_CLASS(TestSegment));
    }
    void SetUp() override
    {
        ResetModelSettings();
        m_live = TestSegment::live;
    }
    void TearDown() override
    {
        ResetModelSettings();
        // The factory's figures have to go before the count is compared. A TestSegment that leaked
        // anywhere in the test leaves the count above the baseline taken in SetUp, and one deleted
        // twice would push it below.
        m_factory.DeleteAll();
        EXPECT_EQ(TestSegment::live, m_live);
    }

    // A plain figure registered as figure 1, with three free points.
    KZFigure *ThreePointFigure()
    {
        auto *figure = new KZFigure;
        m_factory.RegisterFigure(figure);
        // The figure's point count and the size of its point array are separate numbers, and the
        // record stores both, the first as a byte and the second as an int. Both have to be set
        // here.
        figure->SetPointCount(3);
        figure->GetControlPoints().SetCount(3);
        figure->GetControlPoints().GetPointRef(0) = KZPoint(1, 2);
        figure->GetControlPoints().GetPointRef(1) = KZPoint(3, 4);
        figure->GetControlPoints().GetPointRef(2) = KZPoint(5, 6);
        figure->SetTypeId(32702);
        return figure;
    }

    static QByteArray FigurePart(KZFigure &figure)
    {
        // Serialize is called directly, so the bytes start with the figure's own schema word.
        // WriteObject would put the class information in front and shift the sizes the tests
        // count.
        return kztest::Stored([&](KZArchive &ar) { figure.Serialize(ar); });
    }

    GADFactory m_factory;
    int m_live = 0;
};

TEST_F(KZFigureRecordTest, ThreeFreePointsWrite82BytesBeforeTheEditData)
{
    KZFigure *figure = ThreePointFigure();
    figure->SetSecondaryPointCount(1);
    figure->SetGroupCount(2);

    RecordBytes expected;
    // The head is the schema word, the point count and the array size: 2 + 1 + 4 = 7 bytes. Three
    // points of 18 bytes make 54, and the tail of scale, secondary count, type id, group count and
    // figure id makes 8 + 4 + 4 + 1 + 4 = 21. Together that is 82.
    expected.Word(1).Byte(3).Int(3);
    // Each free point is two doubles and two flag bytes. The first flag is 1 for a visible point,
    // the second is 1 when no link fields follow. The coordinates come out as (1, 2), (3, 4) and
    // (5, 6).
    for (int i = 0; i < 3; ++i)
        expected.Double(1 + 2 * i).Double(2 + 2 * i).Byte(1).Byte(1);
    expected.Double(1.0).Int(1).Int(32702).Byte(2).Int(1);
    ASSERT_EQ(expected.Data().size(), 82);
    expected.EditData();

    const QByteArray written = FigurePart(*figure);
    EXPECT_EQ(HexDump(written), HexDump(expected));
    // The default edit data adds 18 bytes to the 82 counted above.
    EXPECT_EQ(written.size(), 100);
    EXPECT_EQ(figure->GetSourceFigure(), figure);
}

TEST_F(KZFigureRecordTest, ALinkedPointWrites86Bytes)
{
    KZFigure *figure = ThreePointFigure();
    KZPointLink link;
    link.kind = KZLL_ONFIGURE;
    link.firstId = 4;
    link.secondId = 5;
    link.thirdId = 6;
    link.firstPart = 7;
    link.secondPart = 8;
    link.thirdPart = 9;
    link.ownerId = 1;
    link.choice = 2;
    link.extra = -3;
    link.parameter = KZParameter(0.25, 0.5, 11);
    link.referenceSlot = 2;
    figure->GetControlPoints().SetLink(1, link);
    figure->GetControlPoints().At(2).SetVisible(false);

    RecordBytes linked;
    // The second flag is 0 here, which announces the link fields. They add eleven ints, two
    // doubles and two ints, 44 + 16 + 8 = 68 bytes, to the 18 of a free point, which gives 86.
    linked.Double(3).Double(4).Byte(1).Byte(0);
    // The ints follow a fixed order: kind, three figure ids, three parts, owner id, owner point,
    // choice and extra. The test sets no owner point; the second 1 after the 9 matches the index
    // passed to SetLink.
    linked.Int(KZLL_ONFIGURE)
        .Int(4)
        .Int(5)
        .Int(6)
        .Int(7)
        .Int(8)
        .Int(9)
        .Int(1)
        .Int(1)
        .Int(2)
        .Int(-3);
    linked.Double(0.25).Double(0.5).Int(11).Int(2);
    ASSERT_EQ(linked.Data().size(), 86);

    RecordBytes expected;
    expected.Word(1).Byte(3).Int(3);
    expected.Double(1).Double(2).Byte(1).Byte(1);
    expected.Append(linked);
    expected.Double(5).Double(6).Byte(0).Byte(1);
    expected.Double(1.0).Int(0).Int(32702).Byte(0).Int(1).EditData();
    EXPECT_EQ(HexDump(FigurePart(*figure)), HexDump(expected));
}

TEST_F(KZFigureRecordTest, AFreedLinkStillWritesItsFields)
{
    KZFigure *figure = ThreePointFigure();
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOPOINT;
    link.firstId = 3;
    figure->GetControlPoints().SetLink(0, link);
    // Assigning a default link frees the point but keeps its link record, and the writer goes by
    // the record and not by the kind. One 18-byte point therefore becomes 86 bytes, and the total
    // is 168.
    figure->GetControlPoints().SetLink(0, KZPointLink());
    EXPECT_EQ(FigurePart(*figure).size(), 100 - 18 + 86);
}

TEST_F(KZFigureRecordTest, RoundTripThroughTheArchiveKeepsEveryField)
{
    auto *written = new TestSegment;
    m_factory.RegisterFigure(written);
    written->SetEnds({10, 20}, {30, 40});
    written->SetSecondaryPointCount(1);
    written->SetGroupCount(3);
    written->SetTypeId(32876);
    written->SetScale(2.0);
    written->Record().centreMark = 6;
    written->Record().markSize = 40;
    written->GetEditData().lineThickness = QStringLiteral("1.5pt");
    written->GetEditData().locked = true;
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOINTERSECTION;
    link.firstId = 8;
    link.secondId = 9;
    link.ownerId = written->GetId();
    written->GetControlPoints().SetLink(1, link);

    // WriteObject stores the class as well, so the reader below can ask for a KZFigure and still
    // get a TestSegment with its own record.
    const QByteArray bytes = kztest::Stored([&](KZArchive &ar) { ar.WriteObject(written); });
    // The figure read back is never registered, so no factory will delete it. Without this owner
    // the live count checked in TearDown would be one too high.
    std::unique_ptr<KZObject> read;
    EXPECT_EQ(
        kztest::Load(bytes,
                     [&](KZArchive &ar) { read.reset(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure))); }),
        0);
    auto *figure = dynamic_cast<TestSegment *>(read.get());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetPointCount(), 2);
    EXPECT_EQ(figure->GetControlPoints().GetCount(), 2);
    EXPECT_TRUE(PointNear(figure->GetControlPoints().GetPoint(1), {30, 40}));
    EXPECT_EQ(figure->GetControlPoints().GetScale(), 2.0);
    EXPECT_EQ(figure->GetSecondaryPointCount(), 1);
    EXPECT_EQ(figure->GetGroupCount(), 3);
    // The stored id is the key for renumbering; the stored type id is not taken.
    EXPECT_EQ(figure->GetId(), written->GetId());
    EXPECT_EQ(figure->GetTable(), nullptr);
    EXPECT_EQ(figure->GetTypeId(), TestSegment::kTypeId);
    const KZPointLink &readLink = figure->GetControlPoints().At(1).GetLink();
    EXPECT_EQ(readLink.kind, KZLL_LOCKEDTOINTERSECTION);
    EXPECT_EQ(readLink.secondId, 9);
    EXPECT_EQ(figure->Record().centreMark, 6);
    EXPECT_EQ(figure->Record().markSize, 40);
    EXPECT_EQ(figure->GetEditData().lineThickness, QStringLiteral("1.5pt"));
    EXPECT_TRUE(figure->IsLocked());
}

TEST_F(KZFigureRecordTest, ASchemaOfZeroLeavesTheFigurePartUnread)
{
    // After a schema of 0 no figure fields follow, and the edit data starts right behind the word.
    // The figure keeps its defaults, such as the id -1, while colour, thickness and lock are still
    // read.
    const QByteArray bytes = RecordBytes().Word(0).EditData(0x0000FF, 0, 2, 1, "2pt", 1);
    KZFigure figure;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { figure.Serialize(ar); }), 0);
    EXPECT_EQ(figure.GetPointCount(), 0);
    EXPECT_EQ(figure.GetId(), -1);
    EXPECT_EQ(figure.GetEditData().lineColour, 0x0000FFu);
    EXPECT_EQ(figure.GetEditData().lineThickness, QStringLiteral("2pt"));
    EXPECT_TRUE(figure.IsLocked());
}

TEST_F(KZFigureRecordTest, APointCountPastThePointsReadIsClampedToThem)
{
    RecordBytes bytes;
    // The count byte claims 200 points but the array holds two. The array decides, since later
    // code walks the points by the figure's count.
    bytes.Word(1).Byte(200).Int(2);
    for (int i = 0; i < 2; ++i)
        bytes.Double(i).Double(i).Byte(1).Byte(1);
    bytes.Double(1.0).Int(0).Int(0).Byte(0).Int(4).EditData();
    KZFigure figure;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { figure.Serialize(ar); }), 0);
    EXPECT_EQ(figure.GetPointCount(), 2);
    // Each point covers a unit square: (0, 0) to (1, 1) and (1, 1) to (2, 2), which join to a
    // rectangle from 0 to 2 both ways.
    EXPECT_EQ(figure.GetControlPointsRect(), (KZRect{0, 0, 2, 2}));
}

TEST_F(KZFigureRecordTest, AControlPointCountPastTheDataIsAnArchiveError)
{
    // A point takes at least 18 bytes, so 100000 of them need 1.8 million, and only the edit data
    // follows. Reading has to end in the archive's exception.
    const QByteArray bytes = RecordBytes().Word(1).Byte(3).Int(100000).EditData();
    KZFigure figure;
    EXPECT_THROW(kztest::Load(bytes, [&](KZArchive &ar) { figure.Serialize(ar); }),
                 KZArchiveException);
}

TEST_F(KZFigureRecordTest, ATruncatedRecordLeavesNoFigureBehind)
{
    auto *written = new TestSegment;
    m_factory.RegisterFigure(written);
    written->SetEnds({1, 1}, {2, 2});
    KZPointLink link;
    link.kind = KZLL_ONFIGURE;
    // The link makes the first point write its long form, so the cuts below also fall inside link
    // fields.
    written->GetControlPoints().SetLink(0, link);
    const QByteArray bytes = kztest::Stored([&](KZArchive &ar) { ar.WriteObject(written); });

    // Taken after the written figure has its id, so the last check shows that the failed reads
    // used up no ids.
    const int lastId = m_factory.GetLastId();
    // Tries each shortened length from one byte to one byte less than the whole; the full record
    // is left out because it would load.
    for (qsizetype size = 1; size < bytes.size(); ++size) {
        KZObject *read = nullptr;
        EXPECT_THROW(
            kztest::Load(bytes.left(size),
                         [&](KZArchive &ar) { read = ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)); }),
            KZArchiveException)
            << "truncated to " << size << " bytes";
        EXPECT_EQ(read, nullptr);
        // The one figure above the baseline is the written one. A figure half read when the
        // exception came must have been deleted on the way out, since the caller never received a
        // pointer to it.
        EXPECT_EQ(TestSegment::live, m_live + 1);
    }
    EXPECT_EQ(m_factory.GetLastId(), lastId);
}

TEST_F(KZFigureRecordTest, PreviousGenerationRecordWithoutPoints)
{
    // This layout has no schema word: it starts with the point count, and its points are bare
    // coordinates without flags or links.
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    // No points, a null source reference, the three trailing fields, the old edit data.
    const QByteArray bytes = RecordBytes()
                                 .Byte(0)
                                 .Word(0)
                                 .Int(1)
                                 .Int(99)
                                 .Byte(2)
                                 .Int(0xFF)
                                 .Int(0x1000000)
                                 .Int(32807)
                                 .Int(32815);
    KZFigure figure;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { figure.Serialize(ar); }), 0);
    EXPECT_EQ(figure.GetPointCount(), 0);
    EXPECT_EQ(figure.GetSecondaryPointCount(), 1);
    EXPECT_EQ(figure.GetGroupCount(), 2);
    EXPECT_EQ(figure.GetSourceFigure(), nullptr);
    const KZEditData &record = figure.GetEditData();
    EXPECT_EQ(record.lineColour, 0xFFu);
    // The stored 0x1000000 does not fit into 24 bits of colour and is read as this grey, whereas
    // the line colour 0xFF passes unchanged.
    EXPECT_EQ(record.fillColour, 0x464646u);
    EXPECT_EQ(record.lineStyle, KZLS_SOLID);
    // The old edit data is four ints with no text for the thickness, so 1pt has to be supplied
    // while reading.
    EXPECT_EQ(record.lineThickness, QStringLiteral("1pt"));
    EXPECT_EQ(record.fillStyle, KZFS_SOLID);
}

TEST_F(KZFigureRecordTest, PreviousGenerationPointsPastThePageReadHeldToIt)
{
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    const double limit = KZControlPoint::kMaxStoredCoordinate;
    const QByteArray bytes = RecordBytes()
                                 .Byte(3)
                                 .Double(1000)
                                 .Double(1.6937245081179256e+190)
                                 .Double(-std::numeric_limits<double>::infinity())
                                 .Double(std::nan(""))
                                 .Double(-limit)
                                 .Double(limit)
                                 .Word(0)
                                 .Int(0)
                                 .Int(0)
                                 .Byte(0)
                                 .Int(0)
                                 .Int(0)
                                 .Int(0)
                                 .Int(0);
    KZFigure figure;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { figure.Serialize(ar); }), 0);
    const KZControlPointArray &points = figure.GetControlPoints();
    ASSERT_EQ(figure.GetPointCount(), 3);
    // Values past the limit are held to it: 1.69e190 becomes the limit and minus infinity its
    // negative. The NaN becomes 0 and needs a rule of its own, because it compares false with both
    // ends of a range. Values exactly at the limit stay as they are.
    EXPECT_TRUE(PointNear(points.GetPoint(0), {1000, limit}));
    EXPECT_TRUE(PointNear(points.GetPoint(1), {-limit, 0}));
    EXPECT_TRUE(PointNear(points.GetPoint(2), {-limit, limit}));
}

TEST_F(KZFigureRecordTest, PreviousGenerationFigureRefersToItselfAndIsFoundByThatReference)
{
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    RecordBytes bytes;
    // ReadObject expects the class first: the mark for a new class, the schema, the length of the
    // name, 8, and the name itself.
    bytes.Word(0xFFFF).Word(1).Word(8).Append("KZFigure");
    bytes.Byte(2).Double(100).Double(200).Double(300).Double(400);
    // The reference is met while the figure is still being read, so the archive must already list
    // the object before its fields are loaded.
    bytes.Word(2); // the object being read: class 1, object 2
    bytes.Int(0).Int(0).Byte(0).Int(0).Int(0).Int(0).Int(0);

    KZFigure *figure = nullptr;
    EXPECT_EQ(kztest::Load(bytes,
                           [&](KZArchive &ar) {
                               figure = static_cast<KZFigure *>(
                                   ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
                           }),
              0);
    ASSERT_NE(figure, nullptr);
    // Registering hands the figure to the factory, which deletes it in TearDown, and lets the
    // search by old reference below find it.
    m_factory.RegisterFigure(figure);
    EXPECT_EQ(figure->GetPointCount(), 2);
    EXPECT_TRUE(PointNear(figure->GetControlPoints().GetPoint(1), {300, 400}));
    // Points of this layout store no flags, so they are taken as visible and get no link record.
    EXPECT_TRUE(figure->GetControlPoints().At(1).IsVisible());
    EXPECT_FALSE(figure->GetControlPoints().At(1).HasLinkRecord());
    EXPECT_EQ(figure->GetPreviousReference(), figure);
    EXPECT_EQ(m_factory.FindFigureByOldReference(figure), figure);
}

TEST_F(KZFigureRecordTest, AnyOtherGenerationReadsOnlyTheEditData)
{
    ModelSettings().fileGeneration = 0;
    // No figure part is expected here: the four ints are the old edit data from the first byte on,
    // and the fourth is the fill style.
    const QByteArray bytes = RecordBytes().Int(1).Int(2).Int(3).Int(4);
    KZFigure figure;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { figure.Serialize(ar); }), 0);
    EXPECT_EQ(figure.GetEditData().fillStyle, 4);
}

// Figures taken in after a read: old ids as they were stored, links naming them.
class KZFigureRenumberTest : public KZFigureRecordTest
{
protected:
    // The owner comes before the second id because the second is optional; -1 stands for no
    // figure.
    static KZPointLink LinkTo(int firstId, int ownerId, int secondId = -1)
    {
        KZPointLink link;
        link.kind = KZLL_LOCKEDTOINTERSECTION;
        link.firstId = firstId;
        link.secondId = secondId;
        link.ownerId = ownerId;
        return link;
    }
};

TEST_F(KZFigureRenumberTest, RegisteringRecordsOldAndNewIds)
{
    m_factory.RegisterFigure(new KZFigure); // ids of this load start at 2
    KZIdMap map;
    auto *a = new TestSegment;
    auto *b = new TestSegment;
    // New ids follow the order of registration and not the stored ids: the figure stored as 7 gets
    // 2, and the one stored as 3 gets 3.
    EXPECT_EQ(a->RegisterWithTable(m_factory, map, 7), 2);
    EXPECT_EQ(b->RegisterWithTable(m_factory, map, 3), 3);
    EXPECT_EQ(map.Find(7), 2);
    EXPECT_EQ(map.Find(3), 3);
    // The map is searched by old ids, and 2 is only a new one.
    EXPECT_EQ(map.Find(2), std::nullopt);
    EXPECT_EQ(m_factory.GetFigure(2), a);
    EXPECT_EQ(a->GetTable(), &m_factory);
}

TEST(KZIdMapTest, ARepeatedOldIdKeepsItsFirstPairAndCounts)
{
    KZIdMap map;
    map.Add(5, 1);
    map.Add(5, 2);
    map.Add(6, 3);
    EXPECT_EQ(map.Find(5), 1);
    EXPECT_EQ(map.Find(6), 3);
    EXPECT_TRUE(map.Contains(6));
    EXPECT_FALSE(map.Contains(7));
    // The count is of pairs added, so the repeated 5 is included although only two old ids can be
    // found.
    EXPECT_EQ(map.GetCount(), 3);
    map.Clear();
    EXPECT_EQ(map.Find(5), std::nullopt);
    EXPECT_EQ(map.GetCount(), 0);
}

TEST_F(KZFigureRenumberTest, LinksFollowTheNewIdsAndLoseIdsOutsideTheMap)
{
    KZIdMap map;
    map.Add(7, 20);
    map.Add(8, 21);
    TestSegment figure;
    figure.GetControlPoints().SetLink(0, LinkTo(8, 7));
    // 99 is not in the map. One unknown id costs the link all its ids, even 8 and 7, which the map
    // could translate; a link with only some of its figures would be meaningless. The kind is left
    // alone.
    figure.GetControlPoints().SetLink(1, LinkTo(8, 7, 99));
    figure.RemapReferences(map);

    const KZPointLink &kept = figure.GetControlPoints().At(0).GetLink();
    EXPECT_EQ(kept.firstId, 21);
    // An id of -1 means none and does not count as unknown, so this link survives.
    EXPECT_EQ(kept.secondId, -1);
    EXPECT_EQ(kept.ownerId, 20);
    const KZPointLink &lost = figure.GetControlPoints().At(1).GetLink();
    EXPECT_EQ(lost.firstId, -1);
    EXPECT_EQ(lost.secondId, -1);
    EXPECT_EQ(lost.thirdId, -1);
    EXPECT_EQ(lost.ownerId, -1);
    EXPECT_EQ(lost.kind, KZLL_LOCKEDTOINTERSECTION);
}

TEST_F(KZFigureRenumberTest, LinksOfDrawingsPastTenThousandFiguresStillRemap)
{
    constexpr int kFigures = 10001;
    // This figure takes id 1, so old id n becomes n + 1, and a link that was left unmapped cannot
    // pass by chance.
    m_factory.RegisterFigure(new KZFigure);
    std::vector<TestSegment *> figures;
    for (int oldId = 1; oldId <= kFigures; ++oldId)
        figures.push_back(new TestSegment);
    // The first figure hangs on the last one, the last one on the first.
    figures.front()->GetControlPoints().SetLink(0, LinkTo(kFigures, 1));
    figures.back()->GetControlPoints().SetLink(1, LinkTo(1, kFigures));

    KZIdMap map;
    for (int oldId = 1; oldId <= kFigures; ++oldId)
        figures[size_t(oldId - 1)]->RegisterWithTable(m_factory, map, oldId);
    EXPECT_EQ(map.GetCount(), kFigures);
    // Remapping waits until all figures are registered: the first figure's link names the last
    // one, whose new id, 10002, enters the map at the very end.
    for (TestSegment *figure : figures)
        figure->RemapReferences(map);

    const KZPointLink &first = figures.front()->GetControlPoints().At(0).GetLink();
    EXPECT_EQ(first.firstId, figures.back()->GetId());
    EXPECT_EQ(first.ownerId, figures.front()->GetId());
    const KZPointLink &last = figures.back()->GetControlPoints().At(1).GetLink();
    EXPECT_EQ(last.firstId, figures.front()->GetId());
    EXPECT_EQ(last.ownerId, figures.back()->GetId());
    EXPECT_EQ(figures.back()->GetId(), kFigures + 1);
}

} // namespace
