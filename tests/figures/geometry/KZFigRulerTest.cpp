/*
 * Draws rulers into a PaintRecord and checks what was painted: where the body, the ticks and the
 * number texts lie, and how they follow the ruler's data and the preferences. The fixture makes a
 * ruler from two points, and its static helpers pick the ticks, the body and the texts out of a
 * record. Tests change GetRulerData() in place and draw again, because a record shows the state at
 * its own drawing. Bounds, hits and style copies are asked of the figure itself.
 */
#include "tests/figures/geometry/InstrumentTestSupport.h"

#include "figures/geometry/KZFigRuler.h"
#include "tests/model/GADShapeTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

using kztest::At;
using kztest::PaintRecord;
using kztest::RecordDrawing;

namespace {

constexpr uint32_t kRulerTool = 32927;

class KZFigRulerTest : public kztest::InstrumentTest
{
protected:
    // Sets the unit to millimetres after creation, because a new ruler takes it from the length
    // unit or the "ScaleType" preference. A millimetre is 100 document units, so a ruler 10000
    // long measures 100 mm.
    KZFigRuler *Ruler(double x0, double y0, double x1, double y1)
    {
        auto *ruler = Draw<KZFigRuler>(kRulerTool, {At(x0, y0), At(x1, y1)});
        ruler->GetRulerData().scaleUnit = 1;
        return ruler;
    }
    // The tick lines: drawn from the scale edge at y into the body.
    static std::vector<QLineF> Ticks(const PaintRecord &record, double y)
    {
        std::vector<QLineF> ticks;
        for (const QLineF &line : record.StrokedLines())
            if (std::abs(line.p1().y() - y) < 1 && std::abs(line.p1().x() - line.p2().x()) < 1)
                ticks.push_back(line);
        // Sorting by x makes an index mean a place whatever the drawing order: ticks[5] is the
        // sixth tick from the left.
        std::sort(ticks.begin(), ticks.end(),
                  [](const QLineF &a, const QLineF &b) { return a.p1().x() < b.p1().x(); });
        return ticks;
    }
    // The body: the first outline of four corners or more.
    static QPolygonF Body(const PaintRecord &record)
    {
        for (const PaintRecord::Shape &shape : record.shapes)
            if (shape.points.size() >= 4)
                return shape.points;
        return {};
    }
    static bool HasCorner(const QPolygonF &body, const QPointF &corner)
    {
        // Looks at all points, so neither the corner the outline starts from nor the way round it
        // runs matters.
        return std::any_of(body.begin(), body.end(),
                           [&](const QPointF &p) { return QLineF(p, corner).length() < 1.5; });
    }
    static std::vector<QString> Texts(const PaintRecord &record)
    {
        // Keeps the drawing order, so texts[i] and record.texts[i] are the same piece.
        std::vector<QString> texts;
        for (const PaintRecord::Text &text : record.texts)
            texts.push_back(text.text);
        return texts;
    }
};

TEST_F(KZFigRulerTest, AMillimetreRulerHasItsBodyBelowTicksEveryMillimetreAndSplitNumbers)
{
    auto *ruler = Ruler(0, 0, 10000, 0);
    const PaintRecord record = RecordDrawing(*ruler, kzDrawNormal);
    // The body reaches 200 past both ends of the segment and runs from 100 to 1600 beside it, on
    // the negative y side.
    const QPolygonF body = Body(record);
    for (const QPointF &corner :
         {QPointF(-200, -100), QPointF(-200, -1600), QPointF(10200, -1600), QPointF(10200, -100)})
        EXPECT_TRUE(HasCorner(body, corner)) << corner.x() << ", " << corner.y();

    const std::vector<QLineF> ticks = Ticks(record, -100);
    // 100 mm make 100 steps, plus one tick to close the far end. The assertion also guards the
    // indexing below.
    ASSERT_EQ(ticks.size(), 101u);
    EXPECT_NEAR(ticks.front().p1().x(), 0, 1);
    EXPECT_NEAR(ticks.back().p1().x(), 10000, 1);
    // Long at the numbers, medium every 5 mm, short between, all into the body.
    const double unit = -(ticks[1].p2().y() - ticks[1].p1().y());
    EXPECT_GT(unit, 0);
    EXPECT_NEAR(-(ticks[5].p2().y() + 100), 2 * unit, 3);
    EXPECT_NEAR(-(ticks[10].p2().y() + 100), 4 * unit, 3);

    // "0" starts at its tick; 10 to 90 split round theirs; 100 as "10" and "0".
    const std::vector<QString> texts = Texts(record);
    // One piece for 0, two for each of the nine numbers 10 to 90, and two for 100: 1 + 18 + 2 =
    // 21.
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(texts[0], QStringLiteral("0"));
    EXPECT_EQ(record.texts[0].shift, 0);
    EXPECT_NEAR(record.texts[0].anchor.x(), 0, 1);
    EXPECT_EQ(texts[1], QStringLiteral("1"));
    // The shift is added to the anchor along the ruler: a negative one puts the piece before its
    // tick, and 0 lets it start there.
    EXPECT_LT(record.texts[1].shift, 0);
    EXPECT_EQ(texts[2], QStringLiteral("0"));
    EXPECT_EQ(record.texts[2].shift, 0);
    EXPECT_NEAR(record.texts[2].anchor.x(), 1000, 1);
    EXPECT_EQ(texts[19], QStringLiteral("10"));
    EXPECT_EQ(texts[20], QStringLiteral("0"));
    EXPECT_NEAR(record.texts[20].anchor.x(), 10000, 1);
}

TEST_F(KZFigRulerTest, ScaleSideDirectionAndStartValueMoveTheScale)
{
    auto *ruler = Ruler(0, 0, 10000, 0);
    ruler->GetRulerData().scaleAtTop = false;
    const PaintRecord above = RecordDrawing(*ruler, kzDrawNormal);
    EXPECT_TRUE(HasCorner(Body(above), QPointF(-200, 1600)));
    EXPECT_TRUE(HasCorner(Body(above), QPointF(10200, 100)));
    EXPECT_EQ(Ticks(above, 100).size(), 101u);

    // Reversed, the scale starts at point 1 with its first number ending at its tick, and the
    // number nearest point 0 is split like the others.
    ruler->GetRulerData().scaleAtTop = true;
    ruler->GetRulerData().reversed = true;
    // The numbers run 3, 13 and so on to 103, from x = 10000 down to 0, so the last two pieces are
    // the "10" and "3" of 103.
    ruler->GetRulerData().startValue = 3;
    const PaintRecord reversed = RecordDrawing(*ruler, kzDrawNormal);
    ASSERT_GE(reversed.texts.size(), 2u);
    EXPECT_EQ(reversed.texts[0].text, QStringLiteral("3"));
    EXPECT_NEAR(reversed.texts[0].anchor.x(), 10000, 1);
    EXPECT_LT(reversed.texts[0].shift, 0);
    const PaintRecord::Text &tens = reversed.texts[reversed.texts.size() - 2];
    const PaintRecord::Text &units = reversed.texts.back();
    EXPECT_EQ(tens.text, QStringLiteral("10"));
    EXPECT_EQ(units.text, QStringLiteral("3"));
    EXPECT_NEAR(tens.anchor.x(), 0, 1);
    EXPECT_NEAR(units.anchor.x(), 0, 1);
    EXPECT_LT(tens.shift, 0);
    EXPECT_EQ(units.shift, 0);

    // From 995 the first number shows in full and none from 1005 on.
    ruler->GetRulerData().reversed = false;
    // Numbers step by 10, so the one after 995 is already 1005 and a single text is left.
    ruler->GetRulerData().startValue = 995;
    const PaintRecord high = RecordDrawing(*ruler, kzDrawNormal);
    ASSERT_EQ(high.texts.size(), 1u);
    EXPECT_EQ(high.texts[0].text, QStringLiteral("995"));
}

TEST_F(KZFigRulerTest, NeighbouringNumbersNeverOverlapEitherWayRound)
{
    struct Case
    {
        bool reversed;
        int start;
    };
    // From 30 the reversed ruler ends in 130 beside 120, the widest pair at its end.
    const Case cases[] = {{false, 0}, {false, 30}, {true, 0}, {true, 30}, {true, 890}};
    for (const Case &c : cases) {
        auto *ruler = Ruler(0, 0, 10000, 0);
        ruler->GetRulerData().reversed = c.reversed;
        ruler->GetRulerData().startValue = c.start;
        const PaintRecord record = RecordDrawing(*ruler, kzDrawNormal);
        ASSERT_GT(record.texts.size(), 10u);
        std::vector<std::pair<double, double>> spans; // along the ruler
        for (const PaintRecord::Text &text : record.texts) {
            // A text covers its width from the shifted anchor: anchored at 1000 with shift -180
            // and width 180, it spans 820 to 1000.
            const double from = text.anchor.x() + text.shift;
            spans.emplace_back(from, from + text.width);
        }
        // Once sorted by start, no two texts overlap if each ends before the next begins, so
        // comparing neighbours is enough.
        std::sort(spans.begin(), spans.end());
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans[i - 1].second, spans[i].first + 0.5)
                << (c.reversed ? "reversed" : "plain") << " from " << c.start << ": text at "
                << spans[i - 1].first << " runs into the one at " << spans[i].first;
        // The pieces of one number meet at its tick: every text starts or ends on one.
        for (const auto &[from, to] : spans) {
            // std::remainder gives the signed distance to the nearest multiple of 1000, the
            // spacing of the numbers: 999.5 yields -0.5 and counts as on the tick, where fmod
            // would yield 999.5.
            const auto onTick = [](double x) { return std::fabs(std::remainder(x, 1000.0)) < 1; };
            EXPECT_TRUE(onTick(from) || onTick(to)) << from;
        }
    }
}

TEST_F(KZFigRulerTest, ScaleTypesSetTheSpacingAndTheCustomScaleComesFromThePreferences)
{
    auto *ruler = Ruler(0, 0, 2540, 0);
    ruler->GetRulerData().margin = 0;
    ruler->GetRulerData().scaleUnit = 4;
    const PaintRecord inch = RecordDrawing(*ruler, kzDrawNormal);
    const std::vector<QLineF> ticks = Ticks(inch, -100);
    // 2540 units are one inch, divided into 32 parts of about 79.4, which takes 33 ticks.
    ASSERT_EQ(ticks.size(), 33u);
    EXPECT_NEAR(ticks[1].p1().x(), 79, 1);
    // Four depths are expected: tick 1 is a thirty-second, 2 a sixteenth, 16 the half inch and 32
    // the full inch.
    const auto depth = [&](int i) { return -(ticks[size_t(i)].p2().y() + 100); };
    EXPECT_NEAR(depth(16), 3 * depth(1), 2);
    EXPECT_NEAR(depth(2), 2 * depth(1), 2);
    EXPECT_NEAR(depth(32), 4 * depth(1), 2);
    EXPECT_EQ(Texts(inch), (std::vector<QString>{QStringLiteral("0"), QStringLiteral("1")}));

    KZPreferenceStore &store = KZPreferenceStore::Main();
    // 2540 / 500 leaves 5 whole steps and so 6 ticks, from 0 to 2500. The ruler is older than this
    // value, so the step cannot have been fixed at its creation.
    store.SetDouble(QStringLiteral("Ruler"), QStringLiteral("BaseScale"), 500);
    ruler->GetRulerData().scaleUnit = 5;
    EXPECT_EQ(Ticks(RecordDrawing(*ruler, kzDrawNormal), -100).size(), 6u);

    // A new ruler takes the length unit while "ScaleType" is 0.
    SetUnit(4);
    EXPECT_EQ(CreateForTool<KZFigRuler>(kRulerTool)->GetRulerData().scaleUnit, 4);
    // Any length unit loses to this setting: the unit is still 4 here, yet the new ruler gets 5.
    store.SetInt(QStringLiteral("Ruler"), QStringLiteral("ScaleType"), 5);
    EXPECT_EQ(CreateForTool<KZFigRuler>(kRulerTool)->GetRulerData().scaleUnit, 5);
}

TEST_F(KZFigRulerTest, ScalesThatWouldNeverEndDrawNoOrBoundedTicks)
{
    auto *ruler = Ruler(0, 0, 10000, 0);
    // A zero, negative, NaN or infinite factor gives no usable step, so no tick may come out. 1e-9
    // is usable but so fine that the count has to stop at kMaxTicks.
    const struct
    {
        double factor;
        size_t ticks;
    } cases[] = {
        {0.0, 0},
        {-1.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {1e-9, size_t(KZFigRuler::kMaxTicks)},
    };
    for (const auto &c : cases) {
        ruler->GetRulerData().scaleFactor = c.factor;
        EXPECT_EQ(Ticks(RecordDrawing(*ruler, kzDrawNormal), -100).size(), c.ticks) << c.factor;
    }
    // A divide base of 0 counts as 1.
    KZPreferenceStore::Main().SetInt(QStringLiteral("Ruler"), QStringLiteral("DivideBase"), 0);
    // The last factor of the loop is still set on this ruler, so it goes back to 1 before the
    // custom scale is drawn.
    ruler->GetRulerData().scaleFactor = 1.0;
    ruler->GetRulerData().scaleUnit = 5;
    const PaintRecord custom = RecordDrawing(*ruler, kzDrawNormal);
    ASSERT_GE(custom.texts.size(), 2u);
    EXPECT_EQ(custom.texts[0].text, QStringLiteral("0"));
    EXPECT_EQ(custom.texts[1].text, QStringLiteral("1"));
    // Shorter than twice its margin, a ruler is its body only.
    auto *shortRuler = Ruler(0, 0, 300, 0);
    const PaintRecord body = RecordDrawing(*shortRuler, kzDrawNormal);
    EXPECT_TRUE(Ticks(body, -100).empty());
    EXPECT_FALSE(Body(body).isEmpty());
}

TEST_F(KZFigRulerTest, HitsAndBoundsCoverTheExtendedBodyFromTheStart)
{
    auto *ruler = Ruler(0, 0, 10000, 0);
    // Before any drawing the box already holds the body beside the segment.
    const KZRect before = ruler->GetBoundingRect(false);
    EXPECT_LE(before.left, -200);
    EXPECT_LE(before.top, -1600);
    EXPECT_GE(before.right, 10200);
    EXPECT_TRUE(ruler->HitTest(KZPoint(5000, -800), 0));
    RecordDrawing(*ruler, kzDrawNormal);
    EXPECT_TRUE(ruler->HitTest(KZPoint(5000, -800), 0));
    EXPECT_TRUE(ruler->HitTest(KZPoint(-150, -1500), 0));
    // The segment itself lies at the offset, outside the body.
    EXPECT_FALSE(ruler->HitTest(KZPoint(5000, 0), 1000));
    EXPECT_FALSE(ruler->HitTest(KZPoint(5000, -1700), 0));
    EXPECT_TRUE(SnapPoints(*ruler).empty());

    // At zoom 2 the view box doubles; hits stay in document units.
    ruler->SetScale(2.0);
    RecordDrawing(*ruler, kzDrawNormal);
    const KZRect zoomed = ruler->GetBoundingRect(false);
    EXPECT_NEAR(zoomed.left, -400, 2);
    EXPECT_NEAR(zoomed.right, 20400, 2);
    EXPECT_TRUE(ruler->HitTest(KZPoint(5000, -800), 0));
    const KZRect document = ruler->GetBoundingRect(true);
    EXPECT_NEAR(document.right, 10200, 2);
}

TEST_F(KZFigRulerTest, TheViewBoxFollowsAZoomAndAMoveBeforeTheNextDrawing)
{
    // The view culls figures with this box before drawing them, so a box left from the last
    // drawing would keep a zoomed or moved ruler from ever being drawn again.
    auto *ruler = Ruler(0, 0, 10000, 0);
    RecordDrawing(*ruler, kzDrawNormal);
    const KZRect drawn = ruler->GetBoundingRect(false);

    // Nothing is drawn between the change of scale and the query, so the box has to come from the
    // current state.
    ruler->SetScale(1.5);
    const KZRect zoomed = ruler->GetBoundingRect(false);
    EXPECT_NEAR(zoomed.left, 1.5 * drawn.left, 2);
    EXPECT_NEAR(zoomed.right, 1.5 * drawn.right, 2);
    EXPECT_NEAR(zoomed.top, 1.5 * drawn.top, 2);

    ruler->SetScale(1.0);
    // The point is written directly, and Recalculate() then updates the figure. The end moves by
    // 10000 and the margin stays, so the right side moves by 10000 too.
    ruler->GetControlPoints().GetPointRef(1) = KZPoint(20000, 0);
    ruler->Recalculate();
    EXPECT_NEAR(ruler->GetBoundingRect(false).right, drawn.right + 10000, 2);
    EXPECT_TRUE(ruler->HitTest(KZPoint(15000, -800), 0));
}

TEST_F(KZFigRulerTest, TheNumbersTurnWithTheRulerAndTheStyleSnapshotsCarryTheWholeRecord)
{
    // Escapements turn from +x towards -y.
    auto *ruler = Ruler(0, 0, 0, 10000);
    ruler->SetLabelAngle();
    // The unit is a tenth of a degree. In this sense +y lies at 270 degrees, -y at 90, and equal
    // parts of +x and -y at 45.
    EXPECT_EQ(ruler->GetRulerData().font.logFont.escapement, 2700);
    auto *down = Ruler(0, 0, 0, -10000);
    down->SetLabelAngle();
    EXPECT_EQ(down->GetRulerData().font.logFont.escapement, 900);
    auto *slanted = Ruler(0, 0, 1000, -1000);
    slanted->SetLabelAngle();
    EXPECT_EQ(slanted->GetRulerData().font.logFont.escapement, 450);

    // CopyEditData takes the target first and the source second. The offset has to come back along
    // with the colour, which shows that a snapshot holds the ruler's own fields besides the common
    // ones.
    const std::unique_ptr<KZEditData> before = ruler->CreateEditData();
    ruler->SetLineColour(KZRGB(255, 0, 0));
    ruler->GetRulerData().offset = 900;
    ruler->CopyEditData(ruler->GetEditData(), *before);
    EXPECT_EQ(ruler->GetEditData().lineColour, KZRGB(0, 0, 0));
    EXPECT_EQ(ruler->GetRulerData().offset, 100);

    // The format painter takes the font from rulers only.
    slanted->GetRulerData().font.size = 999;
    ruler->CopyStyleFrom(*slanted);
    EXPECT_EQ(ruler->GetRulerData().font.size, 999);
}

} // namespace
