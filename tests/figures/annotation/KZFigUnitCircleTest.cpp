/*
 * Checks the unit circle figure from its preferences and stored record to its variables, tip,
 * keys, painting and bounds. SetUp() fills two preference stores, and Circle() then draws a figure
 * whose first control point is the centre and whose second is the end of the radius; the angle
 * follows from these two. Tests change the figure's record through GetCircleData() and look for
 * the effect in a variable, in stored bytes or in an image from Painted(), which ColourNear(),
 * White() and Inked() sample at document positions.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "document/KZKeyCodes.h"
#include "figures/annotation/KZFigUnitCircle.h"
#include "model/KZWindowTip.h"
#include "platform/KZArchive.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QImage>

#include <cmath>
#include <numbers>

using kztest::At;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

const QString kDegree = QString(QChar(0xB0));
constexpr double kDegreeInRadians = std::numbers::pi / 180.0;
// The axes' tick size of the tests' "Graph Axes" section.
constexpr int kTickSize = 400;

// Circles about (5000, 4000) of radius 3000, drawn as the tool draws them.
class KZFigUnitCircleTest : public kztest::AnnotationTest
{
protected:
    void SetUp() override
    {
        AnnotationTest::SetUp();
        // The circle reads only these sections; the graphs' tick size is defined by hand.
        KZPreferenceStore &store = kztest::ResetMainStore();
        // Both stores need the same order: definitions, then CloseRegistration(), then
        // LoadPreferences(). This has to be done before a circle is drawn, since a new circle
        // takes its record from the main store.
        RegisterDiagramPreferences(store);
        store.DefineInt(QStringLiteral("Graph Axes"), QStringLiteral("AxisPipSize"), kTickSize, 0,
                        1000);
        store.CloseRegistration();
        store.LoadPreferences();
        KZPreferenceStore::ResetInternationalForTesting();
        KZPreferenceStore &templates = KZPreferenceStore::International();
        RegisterUnitCircleTemplate(templates);
        templates.CloseRegistration();
        templates.LoadPreferences();
    }

    // Positive angles turn towards larger y, so Circle(90) puts the end of the radius at (5000,
    // 7000).
    KZFigUnitCircle *Circle(double degrees)
    {
        const double a = degrees * kDegreeInRadians;
        auto *circle = Draw<KZFigUnitCircle>(
            KZFigUnitCircle::kTypeId,
            {At(5000, 4000), At(5000 + 3000 * std::cos(a), 4000 + 3000 * std::sin(a))});
        return circle;
    }

    static QString Value(const KZFigUnitCircle &circle, const char *name)
    {
        return circle.GetVariableValue(QString::fromLatin1(name), KZParameter());
    }

    static QImage Painted(KZFigUnitCircle &circle)
    {
        QImage image(480, 320, QImage::Format_RGB32);
        kztest::PaintOnWhite(image, circle, kzDrawNormal);
        return image;
    }

    // Whether a pixel within two of the position has the colour, give or take the blending
    // of antialiased edges.
    static bool ColourNear(QImage &image, double x, double y, KZColorRef colour)
    {
        // The colour has red in its low byte, so 0xFF0000 becomes QColor(0, 0, 255), a blue.
        const QColor want(int(colour & 0xFF), int((colour >> 8) & 0xFF),
                          int((colour >> 16) & 0xFF));
        const QPoint p = kztest::DevicePoint(image, x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (!image.rect().contains(q))
                    continue;
                const QColor got = image.pixelColor(q);
                if (std::abs(got.red() - want.red()) < 60 &&
                    std::abs(got.green() - want.green()) < 60 &&
                    std::abs(got.blue() - want.blue()) < 60)
                    return true;
            }
        return false;
    }
    // Whether the pixel and its eight neighbours are white, or whether any of them is not.
    static bool White(QImage &image, double x, double y)
    {
        // The comparison is exact, so even a faint antialiased edge counts as ink. The pixels are
        // read without a bounds test, so the position has to lie at least one pixel inside the
        // image.
        const QPoint p = kztest::DevicePoint(image, x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixel(p + QPoint(dx, dy)) != qRgb(255, 255, 255))
                    return false;
        return true;
    }
    static bool Inked(QImage &image, double x, double y) { return !White(image, x, y); }
};

TEST_F(KZFigUnitCircleTest, NewCircleTakesTheUnitCircleSection)
{
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetBool(QStringLiteral("UnitCircle"), QStringLiteral("ShowCot"), true);
    store.SetString(QStringLiteral("UnitCircle"), QStringLiteral("TanPenWidth"),
                    QStringLiteral("2pt"));
    const KZFigUnitCircle *circle = Circle(30);
    const KZEditDataUnitCircle &data = circle->GetCircleData();
    EXPECT_TRUE(data.showCotangent);
    EXPECT_EQ(data.arcType, KZEditDataUnitCircle::kSector);
    EXPECT_EQ(data.pens[KZEditDataUnitCircle::kAngleLinePen].colour, 0xFF0000u);
    EXPECT_EQ(data.pens[KZEditDataUnitCircle::kSinePen].colour, 0x0000FFu);
    EXPECT_NEAR(data.LogPen(KZEditDataUnitCircle::kTangentPen).width, 2 * kPenUnitsPerPoint, 1e-6);
    EXPECT_EQ(data.LogPen(KZEditDataUnitCircle::kAngleLinePen).kind, KZPK_GEOMETRIC);
    EXPECT_EQ(m_factory.GetCreationKind(KZFigUnitCircle::kTypeId), kzCreateDragTwoPoints);
    EXPECT_EQ(circle->GetTypeText(), QStringLiteral("UnitCircle"));
}

// The circle's part follows the common data: a version word, six flag bytes, the arc type, then
// the pens in index order. With only the scale switched off the flags are 0, 1, 1, 1, 1, 1. The
// pens differ in number, colour and width, so swapping two of them would change the bytes.
TEST_F(KZFigUnitCircleTest, RecordIsStoredInOrderAndVersionZeroKeepsTheDefaults)
{
    KZEditDataUnitCircle data;
    data.showScale = false;
    data.showCotangent = true;
    data.arcType = KZEditDataUnitCircle::kArc;
    const char *widths[] = {"0.25pt", "0.75pt", "1pt", "2mm", "3pt", "1.5pt"};
    for (int i = 0; i < KZEditDataUnitCircle::kPenCount; ++i)
        data.pens[size_t(i)] = {i + 1, KZColorRef(0x10 * i), QString::fromLatin1(widths[i])};
    RecordBytes expected;
    expected.EditData().Word(1).Byte(0).Byte(1).Byte(1).Byte(1).Byte(1).Byte(1).Int(1);
    for (int i = 0; i < KZEditDataUnitCircle::kPenCount; ++i)
        expected.Int(i + 1).Int(0x10 * i).Text(widths[i]);
    const QByteArray bytes = Stored([&](KZArchive &ar) { data.Serialize(ar); });
    EXPECT_EQ(bytes, expected.Data());

    KZEditDataUnitCircle read;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_FALSE(read.showScale);
    EXPECT_TRUE(read.showCotangent);
    EXPECT_EQ(read.arcType, 1);
    EXPECT_EQ(read.pens, data.pens);

    KZEditDataUnitCircle old;
    // Version 0 ends after its version word, and reading it leaves the other fields as they were.
    // The defaults must therefore be loaded before Serialize(), not after it.
    old.LoadDefaults(KZPreferenceStore::Main());
    const QByteArray versionZero = RecordBytes().EditData().Word(0);
    EXPECT_EQ(kztest::Load(versionZero, [&](KZArchive &ar) { old.Serialize(ar); }), 0);
    EXPECT_TRUE(old.showScale);
    EXPECT_EQ(old.pens[KZEditDataUnitCircle::kAxisPen].width, QStringLiteral("0.25pt"));
}

TEST_F(KZFigUnitCircleTest, CircleIsWrittenAsItsOwnClassAndReadBack)
{
    KZFigUnitCircle *circle = Circle(120);
    circle->GetCircleData().showTangent = false;
    // The record holds no angle. It is worked out again from the control points that were read,
    // while the tangent flag comes from the record.
    std::unique_ptr<KZFigure> read = kztest::ReadBack(*circle);
    auto *back = dynamic_cast<KZFigUnitCircle *>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->GetCircleData().showTangent);
    EXPECT_EQ(Value(*back, "$degrees"), QStringLiteral("120") + kDegree);
}

TEST_F(KZFigUnitCircleTest, VariablesGiveTheAngleAndItsFunctions)
{
    struct Case
    {
        double degrees;
        const char *shownDegrees;
        const char *radians;
        const char *sine;
        const char *cosine;
        const char *tangent;
        const char *cotangent;
    };
    const Case cases[] = {
        {0, "0", "0", "0", "1", "0", "***"},
        {90, "90", "pi/2", "1", "0", "***", "0"},
        {45, "45", "pi/4", "0.707107", "0.707107", "1", "1"},
        {210, "210", "7pi/6", "-0.5", "-0.866025", "0.57735", "1.732051"},
        {30.5, "30.5", "0.532325", "0.507538", "0.861629", "0.589045", "1.697663"},
        // Within 0.01 radian below the axis counts as no angle.
        {-0.5, "0", "0", "0", "1", "0", "***"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.degrees);
        const KZFigUnitCircle &circle = *Circle(c.degrees);
        EXPECT_EQ(Value(circle, "$degrees"), QString::fromLatin1(c.shownDegrees) + kDegree);
        EXPECT_EQ(Value(circle, "$radians"), QString::fromLatin1(c.radians));
        EXPECT_EQ(Value(circle, "$sin"), QString::fromLatin1(c.sine));
        EXPECT_EQ(Value(circle, "$cos"), QString::fromLatin1(c.cosine));
        EXPECT_EQ(Value(circle, "$tan"), QString::fromLatin1(c.tangent));
        EXPECT_EQ(Value(circle, "$cot"), QString::fromLatin1(c.cotangent));
    }
    // Both points coincide, so the radius has no direction; the angle is then taken as 0.
    const auto *point =
        Draw<KZFigUnitCircle>(KZFigUnitCircle::kTypeId, {At(5000, 4000), At(5000, 4000)});
    EXPECT_EQ(Value(*point, "$degrees"), QStringLiteral("0") + kDegree);
    EXPECT_EQ(Value(*point, "$sin"), QStringLiteral("0"));

    const KZFigUnitCircle &circle = *Circle(10);
    EXPECT_EQ(circle.GetVariableCount(KZParameter()), 6);
    EXPECT_EQ(circle.GetVariableName(5, KZParameter()), QStringLiteral("$cot"));
    EXPECT_EQ(circle.GetVariableName(6, KZParameter()), QString());
}

TEST_F(KZFigUnitCircleTest, TipShowsTheTemplateExpanded)
{
    KZFigUnitCircle &circle = *Circle(60);
    KZWindowTip tip;
    ASSERT_TRUE(circle.ShowTip(&tip, KZPoint(5000, 4000), 10));
    const KZTipInfo info = tip.GetTipInfo();
    ASSERT_EQ(info.GetLineCount(), 4);
    EXPECT_EQ(info.GetLine(0), QStringLiteral("x = 60") + kDegree + QStringLiteral("   (pi/3)"));
    EXPECT_EQ(info.GetLineStyle(0), 1);
    EXPECT_EQ(info.GetLine(3), QStringLiteral("tan x = 1.732051"));
}

// Up and Down turn by 1 degree, PageUp and PageDown by 5, so 60 - 5 - 1 = 54, and then 59. Sixty
// single steps can add up rounding errors, yet the angle must still be recognised as pi/3.
TEST_F(KZFigUnitCircleTest, KeysTurnTheRadiusAndKeepItsLength)
{
    KZFigUnitCircle &circle = *Circle(0);
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(circle.OnKeyDown(KZKey::Up, 1, 0, nullptr));
    EXPECT_EQ(Value(circle, "$degrees"), QStringLiteral("60") + kDegree);
    EXPECT_EQ(Value(circle, "$radians"), QStringLiteral("pi/3"));
    EXPECT_TRUE(circle.OnKeyDown(KZKey::PageDown, 1, 0, nullptr));
    EXPECT_TRUE(circle.OnKeyDown(KZKey::Down, 1, 0, nullptr));
    EXPECT_EQ(Value(circle, "$degrees"), QStringLiteral("54") + kDegree);
    EXPECT_TRUE(circle.OnKeyDown(KZKey::PageUp, 1, 0, nullptr));
    EXPECT_EQ(Value(circle, "$degrees"), QStringLiteral("59") + kDegree);
    EXPECT_TRUE(kztest::PointNear(circle.GetControlPoints().GetPoint(0), {5000, 4000}));

    EXPECT_TRUE(circle.OnKeyDown(KZKey::Home, 1, 0, nullptr));
    EXPECT_TRUE(kztest::PointNear(circle.GetControlPoints().GetPoint(1), {8000, 4000}, 1e-3));
    for (const unsigned key : {KZKey::End, KZKey::Left, KZKey::Right, KZKey::Space})
        EXPECT_FALSE(circle.OnKeyDown(key, 1, 0, nullptr)) << key;

    // A locked circle takes the keys and stays.
    circle.GetEditData().locked = true;
    // The key counts as handled although nothing moves. Unlocked, the end of the radius would turn
    // by 5 degrees to about (7989, 4261).
    EXPECT_TRUE(circle.OnKeyDown(KZKey::PageUp, 1, 0, nullptr));
    EXPECT_TRUE(kztest::PointNear(circle.GetControlPoints().GetPoint(1), {8000, 4000}, 1e-3));
}

TEST_F(KZFigUnitCircleTest, DrawingShowsEachSegmentInItsPen)
{
    KZFigUnitCircle &circle = *Circle(45);
    KZEditDataUnitCircle &data = circle.GetCircleData();
    data.showCotangent = true;
    for (KZEditDataUnitCircle::PenText &pen : data.pens)
        pen.width = QStringLiteral("3pt");
    // At 45 degrees c is about 2121, so P is near (7121, 6121). The sine pen draws the level line
    // between the vertical axis and P, the cosine pen the upright one between the horizontal axis
    // and P. Both are sampled at their middle.
    const double c = 3000 / std::sqrt(2.0);
    const KZPoint p(5000 + c, 4000 + c);
    QImage image = Painted(circle);
    EXPECT_TRUE(
        ColourNear(image, 5000 + c / 2, p.y, data.pens[KZEditDataUnitCircle::kSinePen].colour));
    EXPECT_TRUE(
        ColourNear(image, p.x, 4000 + c / 2, data.pens[KZEditDataUnitCircle::kCosinePen].colour));
    // Tangent from P to (8000, 7000), cotangent from P to (8000, 7000) along the top.
    EXPECT_TRUE(ColourNear(image, (p.x + 8000) / 2, (p.y + 7000) / 2,
                           data.pens[KZEditDataUnitCircle::kTangentPen].colour));
    // This point is 750 from the centre, outside the sector of radius 450, so the fill cannot be
    // taken for the line.
    EXPECT_TRUE(ColourNear(image, 5000 + c * 0.25, 4000 + c * 0.25,
                           data.pens[KZEditDataUnitCircle::kAngleLinePen].colour));
    // The sector of radius 450 is filled with the figure's fill between 0 and 45 degrees.
    for (KZEditDataUnitCircle::PenText &pen : data.pens)
        pen.width = QStringLiteral("0.25pt");
    data.showScale = false;
    image = Painted(circle);
    // Both samples are about 355 from the centre, within the 450. The first lies at 21.5 degrees,
    // inside the sector, the second at 68.5 degrees, outside it. Thin pens and the hidden scale
    // keep other ink off them.
    EXPECT_TRUE(ColourNear(image, 5330, 4130, data.fillColour));
    EXPECT_TRUE(White(image, 5130, 4330));

    data.arcType = KZEditDataUnitCircle::kNoMark;
    image = Painted(circle);
    EXPECT_TRUE(White(image, 5330, 4130));
}

// Ticks are 300 apart, so the fourth is at x = 6200 and the fifth at 6500. A sample 300 from the
// axis meets only the longer fifth tick, and (6650, 4000) lies halfway between two ticks, where
// only the axis leaves ink. At 100 degrees the radius points to the other side and leaves these
// positions free.
TEST_F(KZFigUnitCircleTest, ScaleTicksStayWithoutTheAxes)
{
    KZFigUnitCircle &circle = *Circle(100);
    KZEditDataUnitCircle &data = circle.GetCircleData();
    data.showAxes = false;
    data.showTangent = false;
    QImage image = Painted(circle);
    // Ticks reach 200 either side of the axis, the fifth (at x = 6500) 400.
    EXPECT_TRUE(Inked(image, 6500, 4300));
    EXPECT_TRUE(Inked(image, 6200, 4150));
    EXPECT_TRUE(White(image, 6200, 4300));
    EXPECT_TRUE(White(image, 6650, 4000));
    data.showScale = false;
    image = Painted(circle);
    EXPECT_TRUE(White(image, 6500, 4300));
    data.showAxes = true;
    image = Painted(circle);
    EXPECT_TRUE(Inked(image, 6650, 4000));
}

TEST_F(KZFigUnitCircleTest, BoundsReachTheLengthenedTangentAxis)
{
    KZFigUnitCircle &circle = *Circle(80);
    // tan 80 is about 5.671, so the tangent ends about 17014 from the centre line, and its axis, a
    // tenth longer, about 18715. With the margin of 2.5 * 200 = 500 the box runs from 1500 to 8500
    // across and from 500 to about 23215 down.
    const double tangent = 3000 * std::tan(80 * kDegreeInRadians);
    const double margin = 2.5 * (kTickSize / 2);
    const KZRect box = circle.GetBoundingRect(true);
    EXPECT_NEAR(box.bottom, 4000 + 1.1 * tangent + margin, 1.5);
    EXPECT_NEAR(box.top, 4000 - 3000 - margin, 1.5);
    EXPECT_NEAR(box.right, 8000 + margin, 1.5);
    EXPECT_NEAR(box.left, 2000 - margin, 1.5);
    EXPECT_TRUE(circle.HitTest(KZPoint(7900, 4000 + tangent), 0));
    EXPECT_FALSE(circle.HitTest(KZPoint(8600, 4000), 0));

    // At twice the size the display box doubles, and asking for the document box keeps it.
    circle.SetScale(2.0);
    // Recalculate() brings the box up to the new scale, with the right edge at 2 * 8500 = 17000.
    // The document box is asked for between two display queries to show that it does not replace
    // the display box. HitTest() still takes document positions.
    circle.Recalculate();
    EXPECT_NEAR(circle.GetBoundingRect(false).right, 2 * (8000 + margin), 1.5);
    EXPECT_NEAR(circle.GetBoundingRect(true).right, 8000 + margin, 1.5);
    EXPECT_NEAR(circle.GetBoundingRect(false).right, 2 * (8000 + margin), 1.5);
    EXPECT_TRUE(circle.HitTest(KZPoint(7900, 4000 + tangent), 0));
}

TEST_F(KZFigUnitCircleTest, UndoSnapshotHoldsTheWholeRecord)
{
    KZFigUnitCircle &circle = *Circle(30);
    KZEditDataUnitCircle &data = circle.GetCircleData();
    // The snapshot is a separate copy, so it has to be taken before the changes. CopyEditData()
    // writes it back into the circle's own record, to which data still refers. The fields checked
    // cover the common part, a flag, the arc type and a pen.
    const std::unique_ptr<KZEditData> before = circle.CreateEditData();
    data.lineColour = 0x123456;
    data.showSine = false;
    data.arcType = 0;
    data.pens[KZEditDataUnitCircle::kCosinePen].width = QStringLiteral("4pt");
    circle.CopyEditData(circle.GetEditData(), *before);
    EXPECT_EQ(data.lineColour, 0u);
    EXPECT_TRUE(data.showSine);
    EXPECT_EQ(data.arcType, 2);
    EXPECT_EQ(data.pens[KZEditDataUnitCircle::kCosinePen].width, QStringLiteral("0.75pt"));
}

} // namespace
