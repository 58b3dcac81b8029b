/*
 * Draws full and half protractors with their creation tools, records what they paint, and compares
 * numbers, ticks, fills and measurements with positions worked out from a centre and a radius. A
 * drag supplies both: the press is the centre and the release lies on the circle, which gives most
 * of the figures here a radius of 5000. Document y grows upwards, so angles count anticlockwise
 * from the positive x axis. Several tests change edit data, a preference or the zoom between two
 * recordings or queries, so the order of their steps matters.
 */
#include "tests/figures/geometry/InstrumentTestSupport.h"

#include "figures/geometry/KZFigProtractor.h"
#include "figures/geometry/KZFigProtractor360.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <cmath>

using kztest::At;
using kztest::HexDump;
using kztest::PaintRecord;
using kztest::RecordBytes;
using kztest::RecordDrawing;
using kztest::Stored;

namespace {

constexpr uint32_t kProtractorTool = 32931;
constexpr uint32_t kProtractor360Tool = 32932;
constexpr QChar kDegree(0xB0);

class KZFigProtractorTest : public kztest::InstrumentTest
{
protected:
    // The texts anchored in the direction at degrees from the centre, at the radius fraction.
    static QStringList TextsAt(const PaintRecord &record, const QPointF &centre, double radius,
                               double degrees, double fraction)
    {
        // Turns the polar position into an expected anchor: 90 degrees at 0.82 of a radius of 5000
        // about (10000, 10000) is (10000, 14100).
        const double a = degrees * M_PI / 180.0;
        const QPointF at = centre + QPointF(std::cos(a), std::sin(a)) * radius * fraction;
        QStringList texts;
        // Collects each text within 3 units instead of stopping at the first, so a comparison with
        // a one-entry list also fails when a number is painted twice or another text sits on it.
        for (const PaintRecord::Text &text : record.texts)
            if (QLineF(text.anchor, at).length() < 3)
                texts << text.text;
        return texts;
    }
    // How many ticks start on the circle and reach in to the fraction.
    static int TicksTo(const PaintRecord &record, const QPointF &centre, double radius,
                       double fraction)
    {
        // The start must be the outer end: a line drawn outwards from the fraction is not counted.
        // With a tolerance of 2 units, 0.94 and 0.96 of a radius of 5000 stay apart as 4700 and
        // 4800.
        int count = 0;
        for (const QLineF &line : record.StrokedLines())
            count += std::abs(QLineF(centre, line.p1()).length() - radius) < 2 &&
                     std::abs(QLineF(centre, line.p2()).length() - fraction * radius) < 2;
        return count;
    }
};

TEST_F(KZFigProtractorTest, TheFullProtractorNumbersBothRingsInItsDirection)
{
    auto *protractor =
        Draw<KZFigProtractor360>(kProtractor360Tool, {At(10000, 10000), At(15000, 10000)});
    EXPECT_EQ(m_factory.GetCreationKind(kProtractor360Tool), kzCreateDragTwoPoints);
    EXPECT_EQ(protractor->GetEditData().fillStyle, 0);
    const QPointF c(10000, 10000);
    const PaintRecord anticlockwise = RecordDrawing(*protractor, kzDrawNormal);
    EXPECT_EQ(TextsAt(anticlockwise, c, 5000, 90, 0.82), QStringList{QStringLiteral("90")});
    EXPECT_EQ(TextsAt(anticlockwise, c, 5000, 0, 0.82), QStringList{QStringLiteral("0")});
    // The inner ring counts from the nearer end of the base diameter, from 90 on.
    const struct
    {
        // Up to 180 the inner number falls, 180 - 100 = 80; then it rises again to 270 - 180 = 90
        // and falls once more, 360 - 280 = 80 and 360 - 350 = 10.
        double degrees;
        const char *inner;
    } inner[] = {{100, "80"}, {180, "0"}, {270, "90"}, {280, "80"}, {350, "10"}};
    for (const auto &i : inner)
        EXPECT_EQ(TextsAt(anticlockwise, c, 5000, i.degrees, 0.72),
                  QStringList{QString::fromLatin1(i.inner)})
            << i.degrees;
    EXPECT_TRUE(TextsAt(anticlockwise, c, 5000, 50, 0.72).isEmpty());
    // The three tick lengths together make one tick for each degree: 36 + 36 + 288 = 360.
    EXPECT_EQ(TicksTo(anticlockwise, c, 5000, 0.91), 36);
    EXPECT_EQ(TicksTo(anticlockwise, c, 5000, 0.94), 36);
    EXPECT_EQ(TicksTo(anticlockwise, c, 5000, 0.96), 288);
    // Numbers 0.06 of the radius high; the one at the top upright.
    const PaintRecord::Text *ninety = anticlockwise.FindText(QStringLiteral("90"));
    ASSERT_NE(ninety, nullptr);
    EXPECT_NEAR(ninety->size, 300, 1e-6);
    EXPECT_NEAR(ninety->angle, 0, 0.2);

    // Written straight into the edit data with no further call, so the next recording has to pick
    // it up. The outer 90 then moves from (10000, 14100) to (10000, 5900).
    protractor->GetProtractorData().direction = KZEditDataProtractor360::Clockwise;
    const PaintRecord clockwise = RecordDrawing(*protractor, kzDrawNormal);
    EXPECT_EQ(TextsAt(clockwise, c, 5000, 270, 0.82), QStringList{QStringLiteral("90")});
}

TEST_F(KZFigProtractorTest, TheFullProtractorsDiscLeavesItsWindowsOpenAndOutlinesNoFill)
{
    auto *protractor =
        Draw<KZFigProtractor360>(kProtractor360Tool, {At(10000, 10000), At(15000, 10000)});
    protractor->GetEditData().fillStyle = 1;
    // Counts only shapes that are filled and not stroked, so pen work does not disturb the number.
    const auto fills = [](const PaintRecord &record) {
        int count = 0;
        for (const PaintRecord::Shape &shape : record.shapes)
            count += shape.filled && !shape.stroked;
        return count;
    };
    const PaintRecord normal = RecordDrawing(*protractor, kzDrawNormal);
    // The disc has to arrive as a single filled shape, and outline mode must leave it out although
    // fillStyle is still set.
    ASSERT_EQ(fills(normal), 1);
    EXPECT_EQ(fills(RecordDrawing(*protractor, kzDrawOutline)), 0);
    // The centre mark runs from the centre a tenth of the radius down.
    EXPECT_EQ(normal.CountSegments({10000, 10000}, {10000, 9500}), 1);
}

TEST_F(KZFigProtractorTest, MeasurementsBoundsAndHitsInDocumentUnits)
{
    auto *protractor =
        Draw<KZFigProtractor360>(kProtractor360Tool, {At(10000, 10000), At(10000, 15000)});
    // $stop is the release, $mid the press, and $start the release mirrored through the centre,
    // (10000, 5000). The values fit x / 100 and 300 - y / 100, so 5000 reads 250.00 and 15000
    // reads 150.00. The length is the diameter, not the radius.
    EXPECT_EQ(Value(*protractor, "$start"), QStringLiteral("(100.00,250.00)"));
    EXPECT_EQ(Value(*protractor, "$stop"), QStringLiteral("(100.00,150.00)"));
    EXPECT_EQ(Value(*protractor, "$mid"), QStringLiteral("(100.00,200.00)"));
    EXPECT_EQ(Value(*protractor, "$length"), QStringLiteral("100"));
    EXPECT_EQ(Value(*protractor, "$angle"), QStringLiteral("90.00") + kDegree);
    EXPECT_TRUE(SnapPoints(*protractor).empty());

    // The square round the circle before any drawing too.
    const KZRect box = protractor->GetBoundingRect(true);
    EXPECT_EQ(box.left, 5000);
    // The right side lies one unit past the circle: 10000 + 5000 + 1.
    EXPECT_EQ(box.right, 15001);
    // Passing false asks for scaled units, so the left side 5000 becomes 10000. The recording
    // below then runs at this zoom, before the hits are tried.
    protractor->SetScale(2.0);
    EXPECT_EQ(protractor->GetBoundingRect(false).left, 10000);
    RecordDrawing(*protractor, kzDrawNormal);
    // Hits compare document positions with document shapes whatever the zoom.
    EXPECT_TRUE(protractor->HitTest(KZPoint(15000, 10010), 50));
    EXPECT_TRUE(protractor->HitTest(KZPoint(10010, 7000), 50));
    EXPECT_TRUE(protractor->HitTest(KZPoint(7000, 10010), 50));
    // This point is about 2828 from the centre, inside the circle but away from its lines. The
    // next one is (12500, 10000) doubled: it must miss, because the zoom does not apply to hit
    // positions.
    EXPECT_FALSE(protractor->HitTest(KZPoint(12000, 12000), 50));
    EXPECT_FALSE(protractor->HitTest(KZPoint(25000, 20000), 50));
}

TEST_F(KZFigProtractorTest, DirectionRecordAndUndoSnapshots)
{
    KZEditDataProtractor360 data;
    data.direction = KZEditDataProtractor360::Clockwise;
    RecordBytes expected;
    // The record is the common edit data, then the version word 3, then the direction word, 1 for
    // Clockwise.
    expected.EditData().Word(3).Word(1);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { data.Serialize(ar); })), HexDump(expected));
    const struct
    {
        uint16_t version;
        uint16_t word;
        // The direction word counts from version 3 on; an older record gives 0 even when the word
        // is 1, and so does an unknown value such as 7.
        int direction;
    } cases[] = {{3, 1, 1}, {4, 1, 1}, {3, 7, 0}, {2, 1, 0}, {0, 1, 0}};
    for (const auto &c : cases) {
        RecordBytes stored;
        stored.EditData().Word(c.version).Word(c.word);
        KZEditDataProtractor360 read;
        // Starts at 1 so that the cases expecting 0 pass only if reading really resets the
        // direction.
        read.direction = 1;
        EXPECT_EQ(kztest::Load(stored, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
        EXPECT_EQ(read.direction, c.direction) << c.version << " " << c.word;
    }

    // A new protractor numbers as the preference says.
    KZPreferenceStore::Main().SetInt(QStringLiteral("Protractor360"),
                                     QStringLiteral("AntiClockWise"), 1);
    auto *protractor = Draw<KZFigProtractor360>(kProtractor360Tool, {At(0, 0), At(1000, 0)});
    EXPECT_EQ(protractor->GetProtractorData().direction, 1);
    // Undoing a style change brings the style back, not the direction alone.
    const std::unique_ptr<KZEditData> before = protractor->CreateEditData();
    protractor->SetLineColour(KZRGB(255, 0, 0));
    protractor->GetProtractorData().direction = 0;
    protractor->CopyEditData(protractor->GetEditData(), *before);
    EXPECT_EQ(protractor->GetEditData().lineColour, KZRGB(0, 0, 0));
    EXPECT_EQ(protractor->GetProtractorData().direction, 1);
}

TEST_F(KZFigProtractorTest, TheHalfProtractorCountsFromBothEndsOnTheMidpointLine)
{
    auto *protractor = Draw<KZFigProtractor>(kProtractorTool, {At(10000, 10000), At(15000, 10000)});
    EXPECT_EQ(m_factory.GetCreationKind(kProtractorTool), kzCreateDragTwoPoints);
    EXPECT_EQ(protractor->GetTypeId(), 32931);
    EXPECT_EQ(protractor->GetEditData().fillStyle, 0);
    // The press is the middle of the base line, so p1 is the release mirrored through it: 2 *
    // 10000 - 15000 = 5000.
    EXPECT_TRUE(kztest::PointNear(protractor->GetLine().p1, KZPoint(5000, 10000)));
    EXPECT_TRUE(kztest::PointNear(protractor->GetLine().p2, KZPoint(15000, 10000)));

    const QPointF c(10000, 10000);
    const PaintRecord record = RecordDrawing(*protractor, kzDrawNormal);
    const struct
    {
        double degrees;
        double fraction;
        // The two rings add up to 180 in each direction, as 30 and 150 do at 30 degrees. 90 would
        // read the same in both, and is looked for once, between them at 0.72.
        const char *text;
    } numbers[] = {{0, 0.66, "0"},   {0, 0.8, "180"},    {30, 0.66, "30"}, {30, 0.8, "150"},
                   {90, 0.72, "90"}, {180, 0.66, "180"}, {180, 0.8, "0"}};
    for (const auto &n : numbers)
        EXPECT_EQ(TextsAt(record, c, 5000, n.degrees, n.fraction),
                  QStringList{QString::fromLatin1(n.text)})
            << n.degrees << " " << n.fraction;
    // One tick for each degree from 0 to 180 with both ends, 144 + 1 + 36 = 181. The 37 multiples
    // of five are the 36 ticks to 0.91 and the single longer one to 0.84.
    EXPECT_EQ(TicksTo(record, c, 5000, 0.95), 144);
    EXPECT_EQ(TicksTo(record, c, 5000, 0.84), 1);
    EXPECT_EQ(TicksTo(record, c, 5000, 0.91), 36);
    const PaintRecord::Text *ninety = record.FindText(QStringLiteral("90"));
    ASSERT_NE(ninety, nullptr);
    EXPECT_NEAR(ninety->size, 500, 1e-6);
    EXPECT_NEAR(record.FindText(QStringLiteral("30"))->size, 300, 1e-6);
    EXPECT_TRUE(SnapPoints(*protractor).empty());

    // A protractor of no size still draws.
    auto *point = Draw<KZFigProtractor>(kProtractorTool, {At(100, 100), At(100, 100)});
    EXPECT_NO_THROW(RecordDrawing(*point, kzDrawNormal));
}

TEST_F(KZFigProtractorTest, TheHalfProtractorsBoxAndHitsHoldAtAnyZoom)
{
    auto *protractor = Draw<KZFigProtractor>(kProtractorTool, {At(10000, 10000), At(15000, 10000)});
    const KZRect box = protractor->GetBoundingRect(true);
    EXPECT_EQ(box.left, 5000);
    // Top is the smaller y, so the box reaches 300 below the base line, 0.06 of the radius.
    EXPECT_EQ(box.top, 9700);
    EXPECT_GE(box.bottom, 15000);
    protractor->SetScale(2.0);
    EXPECT_EQ(protractor->GetBoundingRect(false).left, 10000);
    RecordDrawing(*protractor, kzDrawNormal);
    // These three lie by the base line, by the upright through the centre and just inside the top
    // of the arc; the miss below is inside the half disc but near none of them.
    EXPECT_TRUE(protractor->HitTest(KZPoint(6000, 10010), 50));
    EXPECT_TRUE(protractor->HitTest(KZPoint(10010, 12000), 50));
    EXPECT_TRUE(protractor->HitTest(KZPoint(10000, 14990), 50));
    EXPECT_FALSE(protractor->HitTest(KZPoint(12000, 12000), 50));
}

} // namespace
