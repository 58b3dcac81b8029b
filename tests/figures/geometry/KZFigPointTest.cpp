/*
 * Exercises the single-click point figure from creation to storage: preferences, bounds, hit test,
 * snapping, links, drawing and the saved record. The fixture sets up the main preference store
 * again before each test and makes figures through the drawing tool, so a new mark starts from the
 * stored defaults. Tests then change the figure's own record and look at the outcome through its
 * methods, the pixels of one shared image or the serialized bytes. Painting replaces that image,
 * so a picture needed later has to be copied first.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigPoint.h"
#include "model/GADAttractionDocument.h"
#include "model/GADAttractionEngine.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QBuffer>
#include <QImage>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

constexpr uint32_t kPointTool = 32790;

class KZFigPointTest : public kztest::GeometryTest
{
protected:
    void SetUp() override
    {
        GeometryTest::SetUp();
        // The defaults are registered between the reset and CloseRegistration, and values are
        // loaded only after that. The point tool reads them, so all of this has to be done before
        // a test draws its first figure.
        KZPreferenceStore &store = kztest::ResetMainStore();
        RegisterLinePreferences(store);
        RegisterPointToEllipsePreferences(store);
        store.CloseRegistration();
        store.LoadPreferences();
        RegisterAttractionEngineStrings();
    }

    KZFigPoint *Mark(double x, double y) { return Draw<KZFigPoint>(kPointTool, {At(x, y)}); }

    void Paint(KZFigure &figure, int mode = kzDrawNormal)
    {
        kztest::PaintOnWhite(m_image, figure, mode);
    }
    // Takes document coordinates at zoom 1; a figure at zoom 2 has to be looked up at twice its
    // own position.
    QRgb PixelAt(double x, double y)
    {
        return m_image.pixel(kztest::DevicePoint(m_image, x, y));
    }

    QImage m_image{300, 300, QImage::Format_RGB32};
};

TEST_F(KZFigPointTest, TheToolMarksAPointWithThePointPreferencesInOneClick)
{
    // Set before the click, because a new point takes the preferences as they are at that moment;
    // the 60 comes back as markSize below.
    KZPreferenceStore::Main().SetInt(QStringLiteral("Point"), QStringLiteral("Size"), 60);
    EXPECT_EQ(m_factory.GetCreationKind(kPointTool), kzCreateClickPoint);
    bool complete = false;
    auto *point = Draw<KZFigPoint>(kPointTool, {At(1200, 3400)}, {}, &complete);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(complete);
    EXPECT_EQ(point->GetTypeId(), 32790);
    EXPECT_EQ(point->GetPointCount(), 1);
    EXPECT_EQ(point->GetPointData().centreMark, KZPT_CIRCLE);
    EXPECT_EQ(point->GetPointData().markSize, 60);
    // The fill is kept: the circle mark is filled with it.
    EXPECT_EQ(point->GetEditData().fillStyle, 1);
    EXPECT_TRUE(PointNear(point->GetPoint().position, KZPoint(1200, 3400)));
    EXPECT_EQ(point->GetStatusText(), QStringLiteral("Point"));
    EXPECT_EQ(point->GetVariableCount(KZParameter()), 0);

    // Built to be read, it keeps the fresh record for the stored one to replace.
    KZFigPoint read;
    EXPECT_EQ(read.GetPointData().centreMark, 0);
    EXPECT_EQ(read.GetPointData().markSize, 0);
    EXPECT_EQ(read.GetEditData().lineStyle, 0);
}

TEST_F(KZFigPointTest, BoundsAreTheSameSquareWhateverTheMarkAndScaleWithTheZoom)
{
    auto *point = Mark(2000, 3000);
    for (const int size : {0, 35, 500}) {
        point->GetPointData().markSize = size;
        // The mark size changes but the rectangle does not: x runs from 2000 - 505 = 1495 to 2000
        // + 506 = 2506, one unit further on the right than on the left, which makes 1011.
        const KZRect rect = point->GetBoundingRect(true);
        EXPECT_EQ(rect.right - rect.left, 1011) << size;
        EXPECT_EQ(rect.bottom - rect.top, 1011) << size;
        EXPECT_EQ(rect.left, 2000 - 505) << size;
        EXPECT_EQ(rect.top, 3000 - 505) << size;
    }
    // Zoom multiplies the finished edges, 1495 to 2990 and 2506 to 5012, so the extra unit on the
    // right is doubled too.
    point->SetScale(2.0);
    const KZRect scaled = point->GetBoundingRect(false);
    EXPECT_EQ(scaled.left, 2 * (2000 - 505));
    EXPECT_EQ(scaled.right, 2 * (2000 + 506));
}

TEST_F(KZFigPointTest, NoLineCanEndAtAPointAndOnlyItsPositionIsHit)
{
    auto *point = Mark(1000, 1000);
    for (int end : {0, 1}) {
        EXPECT_EQ(point->GetEndPoint(end).x, 1000000000001.2) << end;
        EXPECT_EQ(point->OtherEnd(end), 0) << end;
    }
    // A point without a visible mark must still be hit. With a tolerance of 50, a click 30 units
    // away counts and one 100 units away does not.
    point->GetPointData().centreMark = KZPT_NONE;
    EXPECT_TRUE(point->HitTest(KZPoint(1030, 1000), 50));
    EXPECT_FALSE(point->HitTest(KZPoint(1100, 1000), 50));
}

TEST_F(KZFigPointTest, LinesSnapToThePointAndStayLockedToIt)
{
    auto *point = Mark(3000, 2000);
    kztest::FigureListDocument list;
    list.figures = {point};
    GADAttractionEngine engine{list};
    engine.RebuildGad();
    // The mouse is off by 40 and 30, so 50 units from the mark; the result must be the mark's own
    // position, not the mouse's.
    const GADAttractedPoint found =
        engine.FindAttractedPoint(3040, 1970, KZFigure::kMaxAttractionLevel, nullptr, false, 0);
    EXPECT_TRUE(PointNear(found.position, KZPoint(3000, 2000)));
    EXPECT_EQ(found.name, QStringLiteral("Point"));
    EXPECT_EQ(found.firstFigure, point);
    EXPECT_EQ(found.link.kind, KZLL_LOCKEDTOPOINT);
}

TEST_F(KZFigPointTest, ACreationLinkIsKeptOnlyWhilePointLinksAreOn)
{
    GADAttractedPoint snapped = At(500, 500);
    snapped.link.kind = KZLL_LOCKEDTOPOINT;
    snapped.link.firstId = 7;
    auto *linked = Draw<KZFigPoint>(kPointTool, {snapped});
    EXPECT_EQ(linked->GetControlPoints().At(0).GetLink().kind, KZLL_LOCKEDTOPOINT);

    // The same snapped click with dependencies off: the link is dropped, but the snapped position
    // is still used.
    ModelSettings().useDependencies = false;
    auto *free = Draw<KZFigPoint>(kPointTool, {snapped});
    EXPECT_NE(free->GetControlPoints().At(0).GetLink().kind, KZLL_LOCKEDTOPOINT);
    EXPECT_TRUE(PointNear(free->GetPoint().position, KZPoint(500, 500)));
}

TEST_F(KZFigPointTest, TheMarkIsDrawnAtTheZoomedSizeInEveryDrawMode)
{
    auto *zoomed = Mark(1500, 1500);
    zoomed->GetPointData().centreMark = KZPT_PLUS;
    zoomed->GetPointData().markSize = 100;
    // Size 100 at (1500, 1500) and zoom 2 comes to size 200 at (3000, 3000), the same as the
    // second mark at zoom 1, so the two pictures can be compared pixel by pixel.
    zoomed->SetScale(2.0);
    auto *unzoomed = Mark(3000, 3000);
    unzoomed->GetPointData().centreMark = KZPT_PLUS;
    unzoomed->GetPointData().markSize = 200;
    Paint(*unzoomed);
    // Kept as a separate image, since the loop paints into m_image again.
    const QImage expected = m_image;
    for (const int mode : {kzDrawNormal, kzDrawOutline, kzDrawSingleColour}) {
        Paint(*zoomed, mode);
        // A point 150 units along an arm of the plus is inked, while 150 on both axes falls
        // between the arms. Only normal mode is held to the reference picture, which was painted
        // in that mode.
        EXPECT_NE(PixelAt(3000 + 150, 3000), qRgb(255, 255, 255)) << mode;
        EXPECT_NE(PixelAt(3000, 3000 - 150), qRgb(255, 255, 255)) << mode;
        EXPECT_EQ(PixelAt(3000 + 150, 3000 + 150), qRgb(255, 255, 255)) << mode;
        if (mode == kzDrawNormal) {
            EXPECT_EQ(m_image, expected);
        }
    }

    zoomed->GetPointData().centreMark = KZPT_NONE;
    Paint(*zoomed);
    QImage white(m_image.size(), m_image.format());
    white.fill(Qt::white);
    EXPECT_EQ(m_image, white);
}

TEST_F(KZFigPointTest, TheRecordIsTheFigureRecordWithTheCircleRecordAndReadsBack)
{
    auto *point = Mark(1500, 2500);
    point->GetPointData().centreMark = KZPT_DIAMOND;
    point->GetPointData().markSize = 44;
    const QByteArray bytes = Stored([&](KZArchive &ar) { point->Serialize(ar); });
    RecordBytes tail;
    tail.EditData(0, 0x787878, 13, 1, "0.5pt").Word(2).Int(KZPT_DIAMOND).Int(44);
    // Only the last bytes are compared, as many as the expected tail has, so whatever the record
    // holds ahead of its edit data is not checked here.
    EXPECT_EQ(HexDump(bytes.right(tail.Data().size())), HexDump(tail));

    KZFigPoint read;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    read.Recalculate();
    EXPECT_TRUE(PointNear(read.GetPoint().position, KZPoint(1500, 2500)));
    EXPECT_EQ(read.GetPointData().centreMark, KZPT_DIAMOND);
    EXPECT_EQ(read.GetPointData().markSize, 44);
    EXPECT_EQ(read.GetTypeId(), 32790);

    const std::unique_ptr<KZEditData> snapshot = point->CreateEditData();
    // The cast succeeds only if the snapshot is a circle record with mark fields, not a plain
    // KZEditData. The assertion ends the test before a null copy is read.
    const auto *copy = dynamic_cast<const KZEditDataCircle *>(snapshot.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->centreMark, KZPT_DIAMOND);
    EXPECT_EQ(copy->markSize, 44);
}

} // namespace
