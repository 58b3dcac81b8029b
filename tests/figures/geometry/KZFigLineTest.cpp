/*
 * Takes a line segment from drawing it with the mouse through moving, measuring, mirroring,
 * snapping and painting to storing it. The first fixture draws segments through their tool and
 * asks for variables by name. The painting fixture adds a white image and a recording typesetter,
 * so a label can be checked as the text, place and size handed over, or as pixels. The last
 * fixture compares the bytes an edit data record writes with ones put together by hand, and reads
 * hand-made records back. Positions are in hundredths of a millimetre with y upwards.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "core/KZArrowMark1.h"
#include "core/KZMathLineTypesetter.h"
#include "figures/geometry/KZFigCircleCR.h"
#include "figures/geometry/KZFigLine.h"
#include "model/KZParameter.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QBuffer>
#include <QImage>

#include <limits>
#include <memory>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

constexpr uint32_t kLineTool = 32702;
constexpr uint32_t kArrowLineTool = 32876;
constexpr uint32_t kCentreRadiusTool = 32733;
const QString kDegree = QString(QChar(0xB0));

class KZFigLineTest : public kztest::GeometryTest
{
protected:
    // The order of the two points matters: going from the first to the second also decides
    // drawnDirection, so a segment from 6000 to 1000 is not the same as one from 1000 to 6000.
    KZFigLine *Segment(double x0, double y0, double x1, double y1)
    {
        return Draw<KZFigLine>(kLineTool, {At(x0, y0), At(x1, y1)});
    }
    static QString Value(const KZFigure &figure, const char *name)
    {
        return figure.GetVariableValue(QString::fromLatin1(name), KZParameter());
    }
};

TEST_F(KZFigLineTest, DragPlacesBothEndsThenFollowsTheMouseAndCompletesOnRelease)
{
    auto *line = CreateForTool<KZFigLine>(kLineTool);
    line->PlaceCreationPoint(At(1000, 2000));
    // A line being drawn never has a stale second end.
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(1), KZPoint(1000, 2000)));
    EXPECT_FALSE(line->NextCreationStep());
    // After the first step, placing again moves the second end alone and the last position wins:
    // (3000, 4000) gives way to (6000, 2000). The step that completes the line returns true.
    line->PlaceCreationPoint(At(3000, 4000));
    line->PlaceCreationPoint(At(6000, 2000));
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(0), KZPoint(1000, 2000)));
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(1), KZPoint(6000, 2000)));
    EXPECT_TRUE(line->NextCreationStep());

    EXPECT_EQ(line->GetTypeId(), 32702);
    EXPECT_EQ(line->GetPointCount(), 2);
    EXPECT_TRUE(PointNear(line->GetLine().p2, KZPoint(6000, 2000)));
    const KZEditDataLine &data = line->GetLineData();
    // The factory takes the fill away; the rest is the "Current" style.
    EXPECT_EQ(data.fillStyle, 0);
    EXPECT_EQ(data.lineStyle, 13);
    EXPECT_EQ(data.fillColour, KZRGB(120, 120, 120));
    EXPECT_EQ(data.lineThickness, QStringLiteral("0.5pt"));
    // The plain tool never takes the "Line" marks, although the stop mark's default is 2.
    EXPECT_EQ(data.stopMark, 0);
    EXPECT_EQ(data.drawnDirection, 1);
}

TEST_F(KZFigLineTest, ArrowLineTakesTheLineDefaultsAndKeepsItsTypeId)
{
    // The preferences are set before drawing, because the tool copies them into the new line. The
    // start size is taken over even though the start mark is 0.
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetString(QStringLiteral("Line"), QStringLiteral("Info"), QStringLiteral("AB"));
    store.SetBool(QStringLiteral("Line"), QStringLiteral("ShowMeasurement"), true);
    store.SetInt(QStringLiteral("Line"), QStringLiteral("Start_Size"), 7);
    auto *line = Draw<KZFigLine>(kArrowLineTool, {At(0, 0), At(100, 0)});
    EXPECT_EQ(line->GetTypeId(), 32876);
    const KZEditDataLine &data = line->GetLineData();
    EXPECT_EQ(data.startMark, 0);
    EXPECT_EQ(data.stopMark, 2);
    EXPECT_EQ(data.infoText, QStringLiteral("AB"));
    EXPECT_TRUE(data.showMeasurement);
    EXPECT_EQ(data.startSize, 7);
}

TEST_F(KZFigLineTest, AFigureMadeOutsideAToolKeepsTheRecordDefaults)
{
    // Without a tool there is no "Current" style: a line from the plain tool has line style 13 and
    // a thickness of 0.5pt, this one 0 and an empty text.
    KZFigLine line;
    const KZEditDataLine &data = line.GetLineData();
    EXPECT_EQ(data.lineStyle, 0);
    EXPECT_TRUE(data.lineThickness.isEmpty());
    EXPECT_EQ(data.startSize, 12);
    EXPECT_DOUBLE_EQ(data.textVertical, -0.5);
    EXPECT_EQ(data.decimalPlaces, 2);
    EXPECT_EQ(line.GetTypeId(), 32702);
    EXPECT_EQ(line.GetTypeText(), QStringLiteral("Line"));
}

TEST_F(KZFigLineTest, DrawnDirectionIsFixedOnCompletion)
{
    // Going from 6000 to 1000 gives -1. The drag below puts the second end to the right of the
    // first, and the value still holds. OrientLabel reads it to decide whether plain text turns
    // over.
    auto *line = Segment(6000, 0, 1000, 0);
    EXPECT_EQ(line->GetLineData().drawnDirection, -1);
    // Dragging the ends to the other side later does not change it.
    line->SetControlPoint(1, At(9000, 0), KZPoint(), true, false);
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(1), KZPoint(9000, 0)));
    EXPECT_EQ(line->GetLineData().drawnDirection, -1);
}

TEST_F(KZFigLineTest, CreationPointsKeepTheLinksOfWhatTheySnappedToOnlyWithDependencies)
{
    auto *other = Segment(0, 0, 1000, 0);
    // Index 1 of a segment's snap points is its second end, here (1000, 0).
    const GADAttractedPoint end = SnapPoints(*other).at(1);
    ASSERT_EQ(end.link.kind, KZLL_LOCKEDTOPOINT);

    auto *linked = Draw<KZFigLine>(kLineTool, {end, At(5000, 5000)});
    const KZPointLink &link = linked->GetControlPoints().At(0).GetLink();
    EXPECT_EQ(link.kind, KZLL_LOCKEDTOPOINT);
    EXPECT_EQ(link.firstId, other->GetId());
    EXPECT_EQ(link.ownerId, linked->GetId());

    // The setting is looked at when a line is drawn. The second line still takes its position from
    // the snapped end, but without a link it is not tied to the other figure.
    ModelSettings().useDependencies = false;
    auto *free = Draw<KZFigLine>(kLineTool, {end, At(5000, 5000)});
    EXPECT_TRUE(PointNear(free->GetControlPoints().GetPoint(0), KZPoint(1000, 0)));
    EXPECT_EQ(free->GetControlPoints().At(0).GetLink().kind, KZLL_FREE);
}

TEST_F(KZFigLineTest, VariableNamesAndValues)
{
    auto *line = Segment(1000, 29000, 6000, 29000);
    EXPECT_EQ(line->GetVariableCount(KZParameter()), 5);
    const char *names[] = {"$start", "$stop", "$length", "$angle", "$mid"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(line->GetVariableName(i, KZParameter()), QString::fromLatin1(names[i]));
    // An index outside 0 to 4 gives an empty name instead of failing.
    EXPECT_TRUE(line->GetVariableName(5, KZParameter()).isEmpty());
    EXPECT_TRUE(line->GetVariableName(-1, KZParameter()).isEmpty());

    EXPECT_EQ(Value(*line, "$start"), QStringLiteral("(10.00,10.00)"));
    EXPECT_EQ(Value(*line, "$stop"), QStringLiteral("(60.00,10.00)"));
    EXPECT_EQ(Value(*line, "$mid"), QStringLiteral("(35.00,10.00)"));
    // Lengths are number texts: trailing zeros go.
    EXPECT_EQ(Value(*line, "$length"), QStringLiteral("50"));
    EXPECT_EQ(Value(*line, "$angle"), QStringLiteral("0.00") + kDegree);
    EXPECT_EQ(Value(*line, "$u"), QStringLiteral("mm"));

    // Unit 2 divides by 1000, so 1234.5678 becomes 1.2345678, and the record's three decimal
    // places round it to 1.235.
    SetUnit(2);
    line->GetLineData().decimalPlaces = 3;
    line->SetControlPoint(1, At(1000 + 1234.5678, 29000), KZPoint(), true, false);
    EXPECT_EQ(Value(*line, "$length"), QStringLiteral("1.235"));
}

TEST_F(KZFigLineTest, PositionsCountFromThePageTopLeftInEveryUnit)
{
    // Unit 4 is the inch, 2540 to one. The stop is 2540 to the right of the page corner and 2540
    // below it, so both parts read 1.00.
    auto *line = Segment(0, 30000, 2540, 30000 - 2540);
    for (int unit = 1; unit <= 4; ++unit) {
        SetUnit(unit);
        EXPECT_EQ(Value(*line, "$start"), QStringLiteral("(0.00,0.00)")) << unit;
    }
    SetUnit(4);
    EXPECT_EQ(Value(*line, "$stop"), QStringLiteral("(1.00,1.00)"));
}

TEST_F(KZFigLineTest, AnglesRunFromZeroToOneEighty)
{
    struct Case
    {
        KZPoint stop;
        const char *angle;
    };
    // The angle carries no sign: straight up and straight down both give 90.00, and down to the
    // right gives 45.00. A line of no length has no direction and gets 90.00.
    const Case cases[] = {
        {{1000, 0}, "0.00"},   {{-1000, 0}, "180.00"},   {{0, 1000}, "90.00"},
        {{0, -1000}, "90.00"}, {{1000, -1000}, "45.00"}, {{0, 0}, "90.00"},
    };
    for (const Case &c : cases) {
        auto *line = Segment(0, 0, c.stop.x, c.stop.y);
        EXPECT_EQ(Value(*line, "$angle"), QString::fromLatin1(c.angle) + kDegree)
            << c.stop.x << "," << c.stop.y;
    }
}

TEST_F(KZFigLineTest, StatusTextGivesMillimetresWhateverTheUnit)
{
    // Unit 4 would turn the variables into inches, yet 5000 is still reported as 5000 / 100 =
    // 50.00.
    SetUnit(4);
    EXPECT_EQ(Segment(1000, 0, 6000, 0)->GetStatusText(),
              QStringLiteral("Line - Length = 50.00 Angle = 0.00"));
    EXPECT_EQ(Segment(6000, 0, 1000, 0)->GetStatusText(),
              QStringLiteral("Line - Length = 50.00 Angle = 180.00"));
    EXPECT_EQ(Segment(0, 0, 0, 0)->GetStatusText(),
              QStringLiteral("Line - Length = 0.00 Angle = 90.00"));
}

TEST_F(KZFigLineTest, TipTemplateExpandsToTheMeasurements)
{
    auto *line = Segment(1000, 29000, 1000, 26000);
    // The template is looked up under the line's type text, and ExpandVariables replaces the names
    // in place. The stop at y 26000 reads (30000 - 26000) / 100 = 40.00, while the length of 3000
    // is a number text and reads 30.
    QString text =
        KZPreferenceStore::International().GetString(QStringLiteral("Figure"), line->GetTypeText());
    line->ExpandVariables(text, KZParameter());
    EXPECT_EQ(text, QStringLiteral("(10.00,10.00) - (10.00,40.00)\nLength = 30   Angle = 90.00") +
                        kDegree);
}

TEST_F(KZFigLineTest, BaseBoundsAreThePointsBoxInEitherUnits)
{
    auto *line = Segment(1500.7, 200.2, 100.4, 900.9);
    const KZRect expected{100, 200, 1501, 901};
    // The qualified call goes past KZFigLine's own bounds, which add margins, to the bare box.
    // Left and top lose their fraction, right and bottom end one past the whole part: 1500.7 gives
    // 1501 and exactly 10 gives 11, so even a dot has a box of some size. True asks for unscaled
    // units, false for zoomed ones.
    EXPECT_EQ(line->KZFigLineBase::GetBoundingRect(true), expected);
    line->SetScale(2.0);
    EXPECT_EQ(line->KZFigLineBase::GetBoundingRect(true), expected);
    EXPECT_DOUBLE_EQ(line->GetControlPoints().GetScale(), 2.0);
    EXPECT_EQ(line->KZFigLineBase::GetBoundingRect(false), (KZRect{200, 400, 3002, 1802}));

    auto *dot = Segment(10, 20, 10, 20);
    EXPECT_EQ(dot->KZFigLineBase::GetBoundingRect(true), (KZRect{10, 20, 11, 21}));
}

TEST_F(KZFigLineTest, BoundsGrowForMarksPenAndLabel)
{
    auto *line = Segment(1000, 1000, 2000, 1000);
    KZEditDataLine &data = line->GetLineData();
    // With the mark sizes at 0 their margin is gone and 19 is left around the bare box: 1000 - 19
    // = 981 and 2001 + 19 = 2020.
    data.startSize = data.stopSize = data.midSize = 0;
    // The label font's height and 5, shown or not.
    EXPECT_EQ(line->GetBoundingRect(true), (KZRect{981, 981, 2020, 1020}));
    // The largest margin counts, not the sum. A middle size of 12 asks for 12 x 20 = 240 and
    // replaces the 19, and half the wide pen, 705, then replaces the 240. The size counts although
    // no middle mark has been set.
    data.midSize = 12;
    EXPECT_EQ(line->GetBoundingRect(true), (KZRect{760, 760, 2241, 1241}));
    // Half a 40 pt pen is more.
    data.lineThickness = QStringLiteral("40");
    EXPECT_EQ(line->GetBoundingRect(true).left, 1000 - 705);
    data.lineThickness = QStringLiteral("0.5pt");
    // A label above the line: twice its size across, and its size again.
    data.infoText = QStringLiteral("x");
    EXPECT_EQ(line->GetBoundingRect(true).left, 1000 - 3 * 388);
    data.textVertical = 0.5;
    EXPECT_EQ(line->GetBoundingRect(true).left, 1000 - 2 * 388);
    // At zoom 2 the label's part grows with it.
    line->SetScale(2.0);
    EXPECT_EQ(line->GetBoundingRect(false).left, 2000 - 4 * 388);
}

TEST_F(KZFigLineTest, HitTestNeedsASegmentOfSomeLength)
{
    auto *line = Segment(0, 0, 1000, 0);
    // The tolerance of 50 is measured across the line: 40 away hits and 60 does not. A point 100
    // past the end misses, and a line of no length is not hit even at its own position.
    EXPECT_TRUE(line->HitTest(KZPoint(500, 40), 50));
    EXPECT_FALSE(line->HitTest(KZPoint(500, 60), 50));
    EXPECT_FALSE(line->HitTest(KZPoint(1100, 0), 50));
    EXPECT_FALSE(Segment(10, 10, 10, 10)->HitTest(KZPoint(10, 10), 50));
}

TEST_F(KZFigLineTest, OutlinePointIsTheOneAtTheStartParameter)
{
    auto *line = Segment(0, 0, 1000, 500);
    std::vector<QPoint> points;
    // One point is added, at the first parameter: 0.25 x (1000, 500) = (250, 125). The 0.75 leaves
    // no trace in the result.
    line->AppendOutlinePoints(points, 0.25, 0.75, 1);
    EXPECT_EQ(points, (std::vector<QPoint>{QPoint(250, 125)}));
    // A full buffer keeps its size; the last point is overwritten.
    points.assign(KZFigure::kMaxOutlinePoints, QPoint());
    line->AppendOutlinePoints(points, 1.0, 0.0, 1);
    EXPECT_EQ(points.size(), size_t(KZFigure::kMaxOutlinePoints));
    EXPECT_EQ(points.back(), QPoint(1000, 500));
}

TEST_F(KZFigLineTest, SnapPointsAreTheLineFamiliesAndLinkedEndsAttractHalfAsMuch)
{
    auto *target = Segment(0, 0, 4000, 0);
    const std::vector<GADAttractedPoint> free = SnapPoints(*target);
    ASSERT_EQ(free.size(), 7u);
    // The order is fixed: the ends, the middle, the thirds at 4000 / 3 and 8000 / 3, then the
    // quarters. Tests here pick an end by its index, so a change of order would make them link to
    // another point.
    const KZPoint expected[] = {{0, 0},          {4000, 0}, {2000, 0}, {4000.0 / 3, 0},
                                {8000.0 / 3, 0}, {1000, 0}, {3000, 0}};
    for (size_t i = 0; i < free.size(); ++i) {
        EXPECT_TRUE(PointNear(free[i].position, expected[i])) << i;
        EXPECT_EQ(free[i].firstFigure, target) << i;
        EXPECT_EQ(free[i].link.firstId, target->GetId()) << i;
    }
    EXPECT_EQ(free[0].strength, 300);

    // The new line starts on the target's second end and is linked there. That end's strength
    // halves from 300 to 150, while its free end and its middle keep theirs.
    auto *hanging = Draw<KZFigLine>(kLineTool, {free[1], At(4000, 3000)});
    const std::vector<GADAttractedPoint> own = SnapPoints(*hanging);
    EXPECT_EQ(own[0].strength, 150);
    EXPECT_EQ(own[1].strength, 300);
    EXPECT_EQ(own[2].strength, free[2].strength);

    // Appended after another figure's candidates, the halved one is still the linked end.
    GADAttractedPointArray list;
    target->AddSnapPoints(list, 1);
    // The second line's candidates begin at this index. Halving counted from the start of the list
    // would weaken the target's end at 0 instead of the linked end.
    const int first = list.GetCount();
    hanging->AddSnapPoints(list, 1);
    ASSERT_EQ(list.GetCount(), first + int(own.size()));
    EXPECT_EQ(list[0].strength, 300);
    EXPECT_EQ(list[first].strength, 150);
    EXPECT_EQ(list[first + 1].strength, 300);
    EXPECT_EQ(hanging->GetOwnPoints()[0].strength, 150);
}

TEST_F(KZFigLineTest, AFigureReadWithFewerPointsRepeatsItsLast)
{
    const struct
    {
        int count;
        KZPoint start;
        KZPoint stop;
    } cases[] = {
        {0, {0, 0}, {0, 0}},
        {1, {100, 200}, {100, 200}},
        {2, {100, 200}, {300, 400}},
        {3, {100, 200}, {300, 400}},
    };
    for (const auto &c : cases) {
        KZFigLine line;
        KZControlPointArray &points = line.GetControlPoints();
        // Three points are filled in first and the count is then cut down. With one left, (100,
        // 200) serves as both ends; with none, both ends are the origin; with three, the last is
        // not used.
        points.SetCount(3);
        points.GetPointRef(0) = KZPoint(100, 200);
        points.GetPointRef(1) = KZPoint(300, 400);
        points.GetPointRef(2) = KZPoint(500, 600);
        points.SetCount(c.count);
        line.Recalculate();
        EXPECT_TRUE(PointNear(line.GetLine().p1, c.start)) << c.count;
        EXPECT_TRUE(PointNear(line.GetLine().p2, c.stop)) << c.count;
    }
}

TEST_F(KZFigLineTest, ReflectionSwapsTheEndsUnlessTheMirrorIsHorizontal)
{
    auto *line = Segment(1000, 2000, 3000, 5000);
    // Mirrored at x = 0 the ends become (-1000, 2000) and (-3000, 5000). The swap makes -3000 the
    // start, so the line still runs from left to right. A horizontal mirror does not change the
    // order in x, so the ends stay in place.
    line->Reflect(GADLine(KZPoint(0, -100), KZPoint(0, 100)));
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(0), KZPoint(-3000, 5000)));
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(1), KZPoint(-1000, 2000)));
    EXPECT_TRUE(PointNear(line->GetLine().p1, KZPoint(-3000, 5000)));

    auto *kept = Segment(1000, 2000, 3000, 5000);
    kept->Reflect(GADLine(KZPoint(-100, 0), KZPoint(100, 0)));
    EXPECT_TRUE(PointNear(kept->GetControlPoints().GetPoint(0), KZPoint(1000, -2000)));
    EXPECT_TRUE(PointNear(kept->GetControlPoints().GetPoint(1), KZPoint(3000, -5000)));
}

TEST_F(KZFigLineTest, FormatPainterTakesMarksOnlyFromSegments)
{
    // Set before the arrow is drawn, so that the arrow has a label text the line could wrongly
    // take over. The plain tool does not pick this preference up.
    KZPreferenceStore::Main().SetString(QStringLiteral("Line"), QStringLiteral("Info"),
                                        QStringLiteral("label"));
    auto *arrow = Draw<KZFigLine>(kArrowLineTool, {At(0, 0), At(100, 0)});
    arrow->GetEditData().lineColour = KZRGB(1, 2, 3);
    arrow->GetLineData().midPosition = 0.25;
    arrow->GetLineData().decimalPlaces = 5;
    auto *circle = Draw(kCentreRadiusTool, {At(0, 0), At(100, 0)});
    circle->GetEditData().lineColour = KZRGB(9, 9, 9);

    auto *line = Segment(0, 0, 100, 0);
    // A circle has no marks to give, so its line colour comes over and the segment's stop mark
    // stays 0.
    line->CopyStyleFrom(*circle);
    EXPECT_EQ(line->GetEditData().lineColour, KZRGB(9, 9, 9));
    EXPECT_EQ(line->GetLineData().stopMark, 0);

    line->CopyStyleFrom(*arrow);
    const KZEditDataLine &data = line->GetLineData();
    EXPECT_EQ(data.lineColour, KZRGB(1, 2, 3));
    EXPECT_EQ(data.stopMark, 2);
    EXPECT_DOUBLE_EQ(data.midPosition, 0.25);
    // The label's content and measurement stay the line's own.
    EXPECT_TRUE(data.infoText.isEmpty());
    EXPECT_EQ(data.decimalPlaces, 2);
}

TEST_F(KZFigLineTest, EditDataSnapshotsCopyTheWholeRecord)
{
    auto *line = Segment(0, 0, 100, 0);
    KZEditDataLine &data = line->GetLineData();
    data.stopMark = 5;
    data.infoText = QStringLiteral("m");
    data.font.size = 500;
    // The snapshot is a separate record of the line's own type, owned by the caller. Setting
    // stopMark to 0 in the live record leaves the snapshot at 5, and CopyEditData then writes into
    // its first argument from its second. The reference in data stays good, as the line keeps the
    // same record.
    const std::unique_ptr<KZEditData> snapshot = line->CreateEditData();
    auto *copy = dynamic_cast<KZEditDataLine *>(snapshot.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->stopMark, 5);
    EXPECT_EQ(copy->infoText, QStringLiteral("m"));
    data.stopMark = 0;
    line->CopyEditData(line->GetEditData(), *snapshot);
    EXPECT_EQ(data.stopMark, 5);
    EXPECT_EQ(data.font.size, 500);
}

TEST_F(KZFigLineTest, EndPointsAreTheOppositeEnds)
{
    // The index names the end to look from, so 0 gives (3, 4) and 1 gives (1, 2).
    auto *line = Segment(1, 2, 3, 4);
    EXPECT_TRUE(PointNear(line->GetEndPoint(0), KZPoint(3, 4)));
    EXPECT_TRUE(PointNear(line->GetEndPoint(1), KZPoint(1, 2)));
}

// The label's angle and unit offset as the direction and the drawn direction give them.
TEST_F(KZFigLineTest, LabelOrientation)
{
    struct Case
    {
        KZPoint to;
        int direction;
        int infoType;
        int angle;
        KZVector offset;
    };
    // Angles are in tenths of a degree, as in a logical font. The offset is 2 long and square to
    // the line, so at 45 degrees each part is 2 x 0.7071 = 1.4142. A line of no length has no side
    // to move the label to and gets a zero offset.
    const Case cases[] = {
        {{1000, 0}, 1, KZLI_TEXT, 0, {0, -2}},
        {{0, 1000}, 1, KZLI_TEXT, 2700, {2, 0}},
        {{0, -1000}, 1, KZLI_TEXT, 900, {-2, 0}},
        // Drawn from right to left, plain text turns over to stay upright.
        {{-1000, 0}, -1, KZLI_TEXT, 0, {0, -2}},
        {{-1000, 0}, -1, KZLI_MATHS, -1800, {0, -2}},
        {{1000, -1000}, 1, KZLI_TEXT, 450, {-1.41421356, -1.41421356}},
        {{0, 0}, 1, KZLI_TEXT, 2700, {0, 0}},
    };
    KZFigLine line;
    for (const Case &c : cases) {
        line.GetLineData().drawnDirection = c.direction;
        line.GetLineData().infoType = c.infoType;
        // OrientLabel has two results: it returns the offset and leaves the angle in the line's
        // own font, in escapement and orientation alike.
        const KZVector offset = line.OrientLabel(KZPoint(0, 0), c.to);
        EXPECT_EQ(line.GetLineData().font.logFont.escapement, c.angle) << c.to.x << "," << c.to.y;
        EXPECT_EQ(line.GetLineData().font.logFont.orientation, c.angle);
        EXPECT_NEAR(offset.dx, c.offset.dx, 1e-6);
        EXPECT_NEAR(offset.dy, c.offset.dy, 1e-6);
    }
}

using kztest::RecordingTypesetter;

// The typesetter is a member, so it outlives the test body, and TearDown takes it out of the
// shared instance before the fixture is destroyed. The image is made white once for each test;
// Paint does not clear it, so several calls draw over one another.
class KZFigLineDrawTest : public KZFigLineTest
{
protected:
    void SetUp() override
    {
        KZFigLineTest::SetUp();
        KZMathLineTypesetter::SetInstance(&m_typesetter);
        m_image.fill(Qt::white);
    }
    void TearDown() override
    {
        KZMathLineTypesetter::ResetForTesting();
        KZFigLineTest::TearDown();
    }
    void Paint(KZFigure &figure, int mode)
    {
        KZDC dc(&m_image);
        // MM_HIMETRIC counts hundredths of a millimetre with y upwards, the drawing's own units.
        // The origin at the image's height puts y = 0 on the bottom edge; left at the top,
        // positive y would fall outside the image.
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetViewportOrg(0, m_image.height());
        figure.SetDrawMode(mode);
        figure.Draw(dc, false, kzOutputScreen);
    }
    // The pixel rectangle of half-size h around a drawing position.
    QRect Around(double x, double y, int h)
    {
        const QPoint p = kztest::DevicePoint(m_image, x, y);
        // The centre pixel is counted once, so h = 1 gives 3 x 3 = 9 pixels and h = 6 gives 13 x
        // 13.
        return QRect(p.x() - h, p.y() - h, 2 * h + 1, 2 * h + 1);
    }
    int DarkPixels(const QRect &area) const
    {
        int dark = 0;
        // The bottom and right of a QRect are its last pixels inside, hence the <=. Light grey
        // does not count as dark, which leaves out the faint edges of smoothed text.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(m_image.pixel(x, y)) < 128;
        return dark;
    }

    RecordingTypesetter m_typesetter;
    QImage m_image{400, 400, QImage::Format_RGB32};
};

TEST_F(KZFigLineDrawTest, MathsLabelIsTypesetUprightAtTheAnchorInTheFiguresScale)
{
    auto *line = Segment(1000, 1000, 1000, 5000);
    KZEditDataLine &data = line->GetLineData();
    data.infoType = KZLI_MATHS;
    data.infoText = QStringLiteral("x^2");
    data.textHorizontal = 0.25;
    line->SetScale(2.0);
    Paint(*line, kzDrawNormal);
    ASSERT_EQ(m_typesetter.calls.size(), 1u);
    const RecordingTypesetter::Call &call = m_typesetter.calls[0];
    EXPECT_EQ(call.text, QStringLiteral("x^2"));
    // The line goes straight up, yet maths is set level, with an angle of 0. Its size grows with
    // the zoom, 2 x 388 = 776.
    EXPECT_EQ(call.escapement, 0);
    EXPECT_EQ(call.size, 776);
    EXPECT_EQ(call.align, TA_BOTTOM | TA_CENTER);
    // Upwards at zoom 2: the anchor a quarter along, 1.5 x 2 x 388 x 2 x (-0.5 + 0.3) across.
    EXPECT_EQ(call.x, 1534);
    // The height is the anchor's own, 2 x (1000 + 0.25 x 4000) = 4000, as the offset goes across
    // the line. In x it takes 465.6 from 2 x 1000, which gives the 1534 above.
    EXPECT_EQ(call.y, 4000);
}

TEST_F(KZFigLineDrawTest, LabelsShowOnlyInNormalDrawingAndNeedAText)
{
    auto *line = Segment(1000, 1000, 9000, 1000);
    KZEditDataLine &data = line->GetLineData();
    // A maths label with neither text nor measurement has nothing to set, so the typesetter is not
    // called.
    data.infoType = KZLI_MATHS;
    Paint(*line, kzDrawNormal);
    EXPECT_TRUE(m_typesetter.calls.empty());

    // The measurement stands in for the missing text: 8000 / 100 with its unit gives 80mm.
    // Painting in the other two modes first shows that the mode, not the content, holds the label
    // back.
    data.showMeasurement = true;
    data.withUnits = true;
    Paint(*line, kzDrawOutline);
    Paint(*line, kzDrawSingleColour);
    EXPECT_TRUE(m_typesetter.calls.empty());
    Paint(*line, kzDrawNormal);
    ASSERT_EQ(m_typesetter.calls.size(), 1u);
    EXPECT_EQ(m_typesetter.calls[0].text, QStringLiteral("80mm"));
}

// Every decimal place is a character of the label: a damaged record asking for billions of
// them made drawing the label take gigabytes. Read back, it asks for what the properties offer.
TEST_F(KZFigLineDrawTest, StoredDecimalPlacesReadHeldToWhatThePropertiesOffer)
{
    // The length is 1000 times the root of 2, or 14.142136 mm. The number of places is held
    // between 0 and 6 on reading: the largest int gives six, while -1 and the smallest int give
    // none.
    const struct
    {
        int stored;
        const char *label;
    } cases[] = {{3, "14.142mm"},
                 {std::numeric_limits<int>::max(), "14.142136mm"},
                 {std::numeric_limits<int>::min(), "14mm"},
                 {-1, "14mm"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        auto *line = Segment(1000, 1000, 2000, 2000);
        KZEditDataLine &data = line->GetLineData();
        data.infoType = KZLI_MATHS;
        data.showMeasurement = true;
        data.withUnits = true;
        data.decimalPlaces = c.stored;
        std::unique_ptr<KZFigure> read = kztest::ReadBack(*line);
        ASSERT_TRUE(read);
        // One typesetter serves the four rows, so its calls are emptied to leave just the one this
        // row makes.
        m_typesetter.calls.clear();
        Paint(*read, kzDrawNormal);
        ASSERT_EQ(m_typesetter.calls.size(), 1u);
        EXPECT_EQ(m_typesetter.calls[0].text, QString::fromLatin1(c.label));
    }
}

TEST_F(KZFigLineDrawTest, PlainLabelIsDrawnAboveTheLine)
{
    auto *line = Segment(1000, 3000, 9000, 3000);
    line->GetLineData().infoText = QStringLiteral("MMMM");
    // Outline drawing comes first because the image is not cleared in between: the area has to be
    // found empty before normal drawing puts the label there.
    Paint(*line, kzDrawOutline);
    // The text's cell ends 0.4 font sizes above the line, centred on the middle.
    const QRect above = Around(5000, 3000 + 155 + 194, 6);
    // 155 is 0.4 x 388 and 194 is half of 388, so the square lies at the middle height of the
    // letters.
    EXPECT_EQ(DarkPixels(above), 0);
    Paint(*line, kzDrawNormal);
    EXPECT_GT(DarkPixels(above), 10);
    EXPECT_EQ(DarkPixels(Around(5000, 3000 - 300, 6)), 0);
}

TEST_F(KZFigLineDrawTest, StopMarkIsDrawnAtTheStop)
{
    auto *line = Segment(1000, 3000, 9000, 3000);
    line->GetLineData().stopMark = KZEM_TRIANGLE;
    // A size of 20 makes the head 20 x 20 = 400 long. At 8800 it covers 100 above the line, so the
    // block 65 above lies inside it and all its 9 pixels are dark. The line alone does not reach
    // that high, as the same block near the start shows.
    line->GetLineData().stopSize = 20;
    Paint(*line, kzDrawNormal);
    // The head reaches 400 back from the stop and 200 either side: halfway back it is 200
    // high. The start has no mark.
    EXPECT_EQ(DarkPixels(Around(8800, 3065, 1)), 9);
    EXPECT_EQ(DarkPixels(Around(1200, 3065, 1)), 0);
}

TEST_F(KZFigLineTest, LinkedEndFollowsACircleItHangsOn)
{
    // The drawing enters each link under the figure it names.
    UseDocument();
    auto *circle = Draw<KZFigCircleCR>(kCentreRadiusTool, {At(5000, 5000), At(6000, 5000)});
    GADAttractedPoint centre;
    // The centre is found by its kind of attraction, not by its index. Drawing from this candidate
    // is what links the line's start to the circle.
    for (const GADAttractedPoint &point : SnapPoints(*circle)) {
        if (point.attractionKind == KZAK_CENTRE)
            centre = point;
    }
    ASSERT_EQ(centre.firstFigure, circle);
    auto *line = Draw<KZFigLine>(kLineTool, {centre, At(9000, 9000)});
    ASSERT_EQ(circle->GetDependentCount(), 1);

    // SetControlPoint takes the dependents along by itself: the linked start is already at the new
    // centre on the next line, and the free end stays where it was.
    circle->SetControlPoint(0, At(2000, 3000), KZPoint(5000, 5000), true, false);
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(0), KZPoint(2000, 3000)));
    EXPECT_TRUE(PointNear(line->GetLine().p1, KZPoint(2000, 3000)));
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(1), KZPoint(9000, 9000)));

    // A move of the whole circle, then the rebuild of its snap points.
    circle->Offset(KZVector(1000, 0));
    circle->RebuildOwnSnapPoints();
    // The update comes after the rebuild, so the line's start is placed at the centre's new x,
    // 2000 + 1000 = 3000.
    circle->UpdateDependents(0);
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(0), KZPoint(3000, 3000)));
}

// Serialisation.

class KZEditDataLineTest : public kztest::GeometryTest
{
protected:
    // Gives the bytes a font takes up in a record, so that an expected record can hold them as one
    // block. Serialize runs on a copy, which leaves the caller's font untouched.
    static QByteArray FontBytes(const KZLogFont &font)
    {
        KZLogFont copy;
        copy.Copy(font);
        return Stored([&](KZArchive &ar) { copy.Serialize(ar); });
    }
    static void Read(const QByteArray &bytes, KZEditDataLine &data)
    {
        // Nothing left over means the reader took exactly the record; one that took too little
        // would put whatever follows out of step. An exception from a short record passes through
        // to the caller.
        const qint64 left = kztest::Load(bytes, [&](KZArchive &ar) { data.Serialize(ar); });
        EXPECT_EQ(left, 0);
    }
};

TEST_F(KZEditDataLineTest, RecordWithoutMarksOrLabelIsTheVersionAndNoFlags)
{
    KZEditDataLine data;
    RecordBytes expected;
    expected.EditData().Word(2).Word(0);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { data.Serialize(ar); })), HexDump(expected));
}

TEST_F(KZEditDataLineTest, EveryGroupIsWrittenInOrder)
{
    KZEditDataLine data;
    data.lineColour = 0x10203;
    data.lineThickness = QStringLiteral("1pt");
    data.startMark = 3;
    data.startSize = 9;
    data.stopMark = -4;
    data.midMark = 18;
    data.midSize = 2;
    data.midPosition = 0.75;
    // Measurement shown with an empty text still writes the label group.
    data.showMeasurement = true;
    data.textHorizontal = 0.125;
    data.textVertical = 0.5;
    data.infoType = 1;
    data.clearBackground = true;
    data.decimalPlaces = 4;
    data.drawnDirection = -1;

    RecordBytes expected;
    // The second word adds up the groups present: 1 for the start mark, 2 for the stop mark, 4 for
    // the middle mark and 8 for the label, together 15. The groups follow in that order. The stop
    // size was not set above, so its default of 12 is written.
    expected.EditData(0x10203, 0, 0, 0, "1pt").Word(2).Word(15);
    expected.Int(3).Byte(9).Int(-4).Byte(12).Int(18).Byte(2).Double(0.75);
    expected.Double(0.125).Text("").Append(FontBytes(data.font)).Double(0.5).Int(1);
    // Three yes-or-no bytes, the decimal places and the drawn direction close the label group. The
    // direction is therefore stored with the label, not with the marks.
    expected.Byte(1).Byte(1).Byte(0).Int(4).Int(-1);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { data.Serialize(ar); })), HexDump(expected));
}

TEST_F(KZEditDataLineTest, ReadingKeepsTheFieldsOfAbsentGroups)
{
    KZEditDataLine data;
    // Given values before reading, so that a reader which cleared absent groups would be noticed.
    data.midPosition = 0.1;
    data.infoText = QStringLiteral("kept");
    RecordBytes stored;
    // Flag 2 announces the stop mark group and no other: mark 7, then size 3.
    stored.EditData().Word(2).Word(2).Int(7).Byte(3);
    Read(stored, data);
    EXPECT_EQ(data.stopMark, 7);
    EXPECT_EQ(data.stopSize, 3);
    EXPECT_DOUBLE_EQ(data.midPosition, 0.1);
    EXPECT_EQ(data.infoText, QStringLiteral("kept"));

    // A version of 0 or less ends the record.
    RecordBytes empty;
    // As a signed 16-bit number 0xFFFF is -1. The record stops right after it, without even a word
    // of flags, and the stop mark keeps the 7 from the first read.
    empty.EditData().Word(0xFFFF);
    Read(empty, data);
    EXPECT_EQ(data.stopMark, 7);
}

TEST_F(KZEditDataLineTest, VersionOneRecordsAreConverted)
{
    // Version 1 stores the label's side as a whole number, which is turned into a fraction: 8
    // becomes -0.5 and 3 becomes 0.5.
    for (const auto &[position, vertical] : {std::pair{8, -0.5}, std::pair{3, 0.5}}) {
        KZEditDataLine data;
        KZLogFont font;
        font.size = 444;
        RecordBytes stored;
        // Marks lose 10 in the conversion, so 11 becomes 1. The same is done to marks whose group
        // is missing, 0 - 10 = -10, while sizes are taken as stored.
        stored.EditData().Word(1).Word(1 | 8).Int(11).Byte(7);
        stored.Double(0.25).Text("ab").Append(FontBytes(font)).Int(position).Int(1);
        Read(stored, data);
        EXPECT_EQ(data.startMark, 1);
        EXPECT_EQ(data.startSize, 7);
        // Absent groups are converted too.
        EXPECT_EQ(data.stopMark, -10);
        EXPECT_EQ(data.midMark, -10);
        EXPECT_DOUBLE_EQ(data.textHorizontal, 0.25);
        EXPECT_EQ(data.infoText, QStringLiteral("ab"));
        EXPECT_EQ(data.font.size, 444);
        EXPECT_DOUBLE_EQ(data.textVertical, vertical);
        EXPECT_EQ(data.infoType, 1);
        // The version 1 record ends after the label's type, so the decimal places keep their
        // default of 2.
        EXPECT_EQ(data.decimalPlaces, 2);
    }
}

TEST_F(KZEditDataLineTest, ATruncatedRecordFailsWithAnArchiveError)
{
    RecordBytes stored;
    // Flag 8 announces a label group, but the record ends after its first number, the place along
    // the line. Reading the text that should follow meets the end of the data.
    stored.EditData().Word(2).Word(8).Double(0.5);
    KZEditDataLine data;
    EXPECT_THROW(Read(stored, data), KZArchiveException);
}

TEST_F(KZEditDataLineTest, SegmentReadsBackThroughTheArchive)
{
    auto *line = Draw<KZFigLine>(kArrowLineTool, {At(7000, 1000), At(1500, 2500)});
    KZEditDataLine &data = line->GetLineData();
    data.startMark = 9;
    data.infoText = QString::fromUtf8("\xce\xb1 = 1");
    data.font.size = 600;
    data.textHorizontal = 0.3;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // This archive lives just for the inner block, so storing is finished before the buffer is
        // closed and opened again for reading.
        KZArchive ar(&buffer, KZArchive::Store);
        ar.WriteObject(line);
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    // ReadObject returns a raw pointer, which goes straight into a unique_ptr so that a failing
    // ASSERT below does not leak it. The class is chosen by what was stored, hence the checked
    // cast to KZFigLine.
    std::unique_ptr<KZObject> object(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
    auto *read = dynamic_cast<KZFigLine *>(object.get());
    ASSERT_NE(read, nullptr);
    // The stored type id is not used: a read segment is a plain one.
    EXPECT_EQ(read->GetTypeId(), 32702);
    EXPECT_EQ(read->GetId(), line->GetId());
    EXPECT_TRUE(PointNear(read->GetControlPoints().GetPoint(0), KZPoint(7000, 1000)));
    EXPECT_TRUE(PointNear(read->GetControlPoints().GetPoint(1), KZPoint(1500, 2500)));
    const KZEditDataLine &back = read->GetLineData();
    EXPECT_EQ(back.startMark, 9);
    EXPECT_EQ(back.stopMark, 2);
    EXPECT_EQ(back.infoText, data.infoText);
    EXPECT_EQ(back.font.size, 600);
    EXPECT_DOUBLE_EQ(back.textHorizontal, 0.3);
    // The line was drawn from 7000 to 1500, hence -1. The value is part of the label group, which
    // is written here because the line has a text.
    EXPECT_EQ(back.drawnDirection, -1);
    EXPECT_EQ(back.lineThickness, QStringLiteral("0.5pt"));
    // The shape is worked out from the points read before the status text measures it, so that
    // both lines are compared in the same state.
    read->Recalculate();
    EXPECT_EQ(read->GetStatusText(), line->GetStatusText());
}

} // namespace
