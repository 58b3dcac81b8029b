/*
 * Exercises the behaviour that box-shaped figures share: creation by dragging, moving corners,
 * turning, bounds, hits, snapping and storage. Corner order ties the tests together: corner 0 is
 * the press, corner 2 the release, and corners 1 and 3 follow from them, so expected corners are
 * compared by index and not as a set. Plain boxes come from the selection tool, while the square
 * and axis-aligned bases are built directly through a small template that opens up their corners.
 * The later tests compare changed boxes with fresh copies, write and read the bases by class name,
 * and use a band to select figures in a document.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigNoRotateRectBase.h"
#include "figures/geometry/KZFigSelect.h"
#include "figures/geometry/KZFigSquareBase.h"
#include "model/GADFilledRect.h"
#include "model/GADRelationshipArray.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QBuffer>
#include <QImage>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kztest::At;
using kztest::PointNear;

namespace {

constexpr uint32_t kRectangleTool = 32705;
constexpr uint32_t kSelectTool = 32706;
constexpr uint32_t kWebSelectTool = 32903;
constexpr uint32_t kFreehandSelectTool = 33004;

using Corners = std::array<KZPoint, 4>;

::testing::AssertionResult HasCorners(const KZFigure &figure, const Corners &expected)
{
    // Compares index by index, so the right rectangle starting at another corner or running the
    // other way round fails. The first corner that differs ends the check and is named in the
    // message.
    for (int i = 0; i < 4; ++i) {
        ::testing::AssertionResult near =
            PointNear(figure.GetControlPoints().GetPoint(i), expected[size_t(i)], 1e-6);
        if (!near)
            return near << " at corner " << i;
    }
    return ::testing::AssertionSuccess();
}

// A plain four-cornered kind on each base, as the kinds of other layers are.
template <typename Base> class TestBox : public Base
{
public:
    // Both counts are needed: one sizes the control point array that SetCorners indexes, the other
    // tells the figure how many points it has. The this-> makes the compiler look the names up in
    // the template's base.
    TestBox()
    {
        this->GetControlPoints().SetCount(4);
        this->SetPointCount(4);
    }
    // Writes the points without going through creation or SetControlPoint, so their square and
    // ratio rules do not apply. Recalculate must follow to bring the figure in line with the new
    // corners.
    void SetCorners(const Corners &corners)
    {
        for (int i = 0; i < 4; ++i)
            this->GetControlPoints().GetPointRef(i) = corners[size_t(i)];
        this->Recalculate();
    }
};

class KZFigRectBaseTest : public kztest::GeometryTest
{
protected:
    // Gives a plain box with press as corner 0 and release as corner 2. The press may lie on any
    // side of the release, or on the same point.
    KZFigSelect *Band(const KZPoint &press, const KZPoint &release)
    {
        return Draw<KZFigSelect>(kSelectTool, {At(press.x, press.y), At(release.x, release.y)});
    }
};

TEST_F(KZFigRectBaseTest, DragMakesTheBoxFromThePressToTheRelease)
{
    auto *band = CreateForTool<KZFigSelect>(kSelectTool);
    // The first placement puts all four corners on the press, so the figure is a valid, collapsed
    // box before the mouse has moved.
    band->PlaceCreationPoint(At(1000, 1000));
    EXPECT_TRUE(HasCorners(*band, {{{1000, 1000}, {1000, 1000}, {1000, 1000}, {1000, 1000}}}));
    // False means creation goes on; the second call below returns true and ends it.
    EXPECT_FALSE(band->NextCreationStep());
    EXPECT_EQ(band->GetCreationStep(), 2);
    // A passing mouse position: the next placement replaces it, and nothing of it may remain in
    // the finished box.
    band->PlaceCreationPoint(At(300, 2500));
    band->PlaceCreationPoint(At(-500, 400));
    EXPECT_TRUE(band->NextCreationStep());
    EXPECT_EQ(band->GetCreationStep(), 3);
    // Up and to the left: corner 0 stays the press, corner 2 is the release.
    EXPECT_TRUE(HasCorners(*band, {{{1000, 1000}, {-500, 1000}, {-500, 400}, {1000, 400}}}));
    EXPECT_TRUE(PointNear(band->GetRectangle().corners[2], KZPoint(-500, 400)));
}

TEST_F(KZFigRectBaseTest, ShiftMakesTheSquareTowardsTheMouseAndKeepsTheLinkOnCorner2)
{
    // Drawn before Shift goes down, so that Shift acts on the band alone.
    auto *line = Draw<KZFigLine>(32702, {At(-300, 500), At(-300, 900)});
    const GADAttractedPoint end = SnapPoints(*line).at(0);
    SetShiftHeldForTesting(true);
    auto *band = Draw<KZFigSelect>(kSelectTool, {At(0, 0), end});
    // The offset to the line's end is (-300, 500). The shorter part gives the side, 300, and each
    // axis keeps its sign, so corner 2 lands on (-300, 300). It keeps its link to the line
    // although it no longer lies on the point it was attracted to.
    EXPECT_TRUE(HasCorners(*band, {{{0, 0}, {-300, 0}, {-300, 300}, {0, 300}}}));
    const KZPointLink &link = band->GetControlPoints().At(2).GetLink();
    EXPECT_EQ(link.kind, KZLL_LOCKEDTOPOINT);
    EXPECT_EQ(link.firstId, line->GetId());
}

TEST_F(KZFigRectBaseTest, CornerDragKeepsTheSideDirectionsAndWithShiftTheRatio)
{
    auto *box = Band({0, 0}, {1000, 500});
    // Corner 0, opposite the dragged one, stays put, and corners 1 and 3 slide along the existing
    // sides to (2000, 0) and (0, 800).
    box->SetControlPoint(2, At(2000, 800), KZPoint(), true, false);
    EXPECT_TRUE(HasCorners(*box, {{{0, 0}, {2000, 0}, {2000, 800}, {0, 800}}}));

    SetShiftHeldForTesting(true);
    box->SetControlPoint(0, At(-1000, 100), KZPoint(), true, false);
    // A reference to the live array, so the checks further down see later moves; the point saved
    // before the refused moves is a copy.
    const KZControlPointArray &points = box->GetControlPoints();
    EXPECT_TRUE(PointNear(points.GetPoint(2), KZPoint(2000, 800)));
    const double width = PointDistance(points.GetPoint(0), points.GetPoint(1));
    const double height = PointDistance(points.GetPoint(0), points.GetPoint(3));
    // The sides were 2000 and 800 when Shift went down, so the ratio to keep is 2.5. The mouse
    // position itself does not have that ratio, which is why only the ratio and the fixed corner
    // are checked.
    EXPECT_NEAR(width / height, 2000.0 / 800.0, 1e-9);

    // A corner outside 0-3 changes nothing, nor does a refused move.
    const KZPoint before = points.GetPoint(0);
    box->SetControlPoint(4, At(9, 9), KZPoint(), true, false);
    box->GetEditData().locked = true;
    box->SetControlPoint(0, At(9, 9), KZPoint(), true, false);
    EXPECT_TRUE(PointNear(points.GetPoint(0), before));
}

TEST_F(KZFigRectBaseTest, ARotatedBoxKeepsItsCornerOrderAndBoundsEncloseIt)
{
    auto *box = Band({0, 0}, {1000, 500});
    // A quarter turn about the origin takes (x, y) to (-y, x), so corner 2 goes from (1000, 500)
    // to (-500, 1000) and the indices stay with their corners.
    box->Rotate(90, KZPoint(0, 0));
    EXPECT_TRUE(HasCorners(*box, {{{0, 0}, {0, 1000}, {-500, 1000}, {-500, 0}}}));
    // Dragging corner 2 keeps the turned sides.
    box->SetControlPoint(2, At(-800, 1500), KZPoint(), true, false);
    EXPECT_TRUE(HasCorners(*box, {{{0, 0}, {0, 1500}, {-800, 1500}, {-800, 0}}}));
    // An empty thickness reads as one point: 17 either side.
    EXPECT_EQ(box->GetBoundingRect(true), (KZRect{-817, -17, 18, 1518}));
}

TEST_F(KZFigRectBaseTest, BoundsOfACollapsedBoxAreThePenMarginAroundThePoint)
{
    auto *box = Band({300, 400}, {300, 400});
    box->GetEditData().lineThickness = QStringLiteral("2pt");
    // The margin for 2pt is 35: 300 - 35 = 265 on the left and 300 + 35 + 1 = 336 on the right.
    EXPECT_EQ(box->GetBoundingRect(true), (KZRect{265, 365, 336, 436}));
    box->SetScale(2.0);
    // Only the point is scaled here, not the margin: 300 * 2 - 35 = 565 and 300 * 2 + 35 + 1 =
    // 636.
    EXPECT_EQ(box->GetBoundingRect(false), (KZRect{565, 765, 636, 836}));
}

TEST_F(KZFigRectBaseTest, EdgesAreHitAndOfferedAsNumberedShapes)
{
    auto *box = Band({0, 0}, {1000, 500});
    // 20 units from the edge at y = 500, within the reach of 50. The middle of the box is 250 from
    // the nearest edge and misses, since the inside of a band does not count.
    EXPECT_TRUE(box->HitTest(KZPoint(500, 520), 50));
    EXPECT_FALSE(box->HitTest(KZPoint(500, 250), 50));
    EXPECT_EQ(box->CountParts(), 4);

    GADRelationshipArray all;
    // -1 asks for all the edges; a positive number, as further down, asks for that one alone.
    box->AddGeometryTo(all, -1);
    ASSERT_EQ(all.GetCount(), 4);
    // The first corner is repeated at the end so that edge i always runs from entry i to entry i +
    // 1, including the closing one from corner 3 back to corner 0.
    const std::array<KZPoint, 5> ring = {{{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 0}}};
    for (int edge = 0; edge < 4; ++edge) {
        const auto *line = dynamic_cast<const GADLine *>(all[edge].shape.get());
        ASSERT_NE(line, nullptr);
        // Part numbers start at 1 while the array index starts at 0.
        EXPECT_EQ(all[edge].partIndex, edge + 1);
        EXPECT_EQ(all[edge].firstFigure, box);
        EXPECT_EQ(all[edge].firstId, box->GetId());
        EXPECT_TRUE(PointNear(line->p1, ring[size_t(edge)]));
        EXPECT_TRUE(PointNear(line->p2, ring[size_t(edge) + 1]));
    }
    GADRelationshipArray second;
    box->AddGeometryTo(second, 2);
    ASSERT_EQ(second.GetCount(), 1);
    EXPECT_EQ(second[0].partIndex, 2);

    box->SetNoAttraction(true);
    GADRelationshipArray none;
    box->AddGeometryTo(none, -1);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(KZFigRectBaseTest, SnapPointsAreTheCornersAndEdgeMiddles)
{
    auto *box = Band({0, 0}, {1000, 500});
    const std::vector<GADAttractedPoint> snaps = SnapPoints(*box);
    // The corners come first and the middles after them, so index 5 = 4 + 1 is the middle of the
    // edge from corner 1 to corner 2, (1000, 250).
    ASSERT_EQ(snaps.size(), 8u);
    EXPECT_TRUE(PointNear(snaps[2].position, KZPoint(1000, 500)));
    EXPECT_EQ(snaps[2].name, QStringLiteral("Vertex"));
    EXPECT_TRUE(PointNear(snaps[5].position, KZPoint(1000, 250)));
    EXPECT_EQ(snaps[5].name, QStringLiteral("Mid point"));
}

TEST_F(KZFigRectBaseTest, AxisAlignedBoxTurnsOnlyItsPlace)
{
    TestBox<KZFigNoRotateRectBase> box;
    box.SetCorners({{{1000, 0}, {3000, 0}, {3000, 1000}, {1000, 1000}}});
    box.Rotate(90, KZPoint(0, 0));
    // The middle (2000, 500) turns to (-500, 2000).
    EXPECT_TRUE(HasCorners(box, {{{-1500, 1500}, {500, 1500}, {500, 2500}, {-1500, 2500}}}));
    // The two end points are corners 3 and 2, the side with the larger y, from left to right.
    EXPECT_TRUE(PointNear(box.GetEndPoint(0), KZPoint(-1500, 2500)));
    EXPECT_TRUE(PointNear(box.GetEndPoint(1), KZPoint(500, 2500)));

    // The whole interior counts; the shape is the filled one.
    EXPECT_TRUE(box.HitTest(KZPoint(0, 2000), 1));
    // Compares addresses: the general shape must be the very object the filled rectangle accessor
    // returns, not an equal copy.
    EXPECT_EQ(&box.GetShape(), &box.GetFilledRectangle());
    EXPECT_NE(dynamic_cast<GADFilledRect *>(box.CreateGeometry().get()), nullptr);
    EXPECT_FALSE(box.AreLinksAllowed());
    EXPECT_EQ(box.GetAttractionLevelCap(), 1);
    // Grown along its sides by 35 in floating point, then truncated.
    box.GetEditData().lineThickness = QStringLiteral("2pt");
    const KZRect bounds = box.GetBoundingRect(true);
    EXPECT_NEAR(bounds.left, -1535, 1);
    EXPECT_NEAR(bounds.top, 1465, 1);
    EXPECT_NEAR(bounds.right, 536, 1);
    EXPECT_NEAR(bounds.bottom, 2536, 1);
}

TEST_F(KZFigRectBaseTest, AxisAlignedBoxKeepsNoLinksFromItsCreation)
{
    auto *line = Draw<KZFigLine>(32702, {At(0, 0), At(100, 0)});
    TestBox<KZFigNoRotateRectBase> box;
    // The box has no tool, so the steps a drag would make are called by hand: place, advance,
    // place, advance. The snapped position is still used for the corner; only the link is dropped.
    box.PlaceCreationPoint(SnapPoints(*line).at(0));
    box.NextCreationStep();
    box.PlaceCreationPoint(At(500, 500));
    EXPECT_TRUE(box.NextCreationStep());
    EXPECT_EQ(box.GetControlPoints().At(0).GetLink().kind, KZLL_FREE);
    EXPECT_TRUE(HasCorners(box, {{{0, 0}, {500, 0}, {500, 500}, {0, 500}}}));
}

TEST_F(KZFigRectBaseTest, SquareBaseDragsSquaresUntilAFreeDragClearsItsFlag)
{
    TestBox<KZFigSquareBase> square;
    square.PlaceCreationPoint(At(0, 0));
    square.NextCreationStep();
    square.PlaceCreationPoint(At(400, -900));
    // Without Shift the shorter offset, 400, sets both sides and the signs are kept, so the
    // release at (400, -900) becomes (400, -400).
    EXPECT_TRUE(HasCorners(square, {{{0, 0}, {400, 0}, {400, -400}, {0, -400}}}));
    SetShiftHeldForTesting(true);
    square.PlaceCreationPoint(At(400, -900));
    // Shift works the other way round here: it frees the drag and clears the flag. The flag stays
    // cleared once Shift is up, which is why the last drag gives 600 by 200.
    EXPECT_FALSE(square.IsSquare());
    SetShiftHeldForTesting(false);
    square.PlaceCreationPoint(At(600, 200));
    EXPECT_TRUE(HasCorners(square, {{{0, 0}, {600, 0}, {600, 200}, {0, 200}}}));
}

TEST_F(KZFigRectBaseTest, SquareBaseCornerDragKeepsASquareAboutTheOppositeCorner)
{
    TestBox<KZFigSquareBase> square;
    square.SetCorners({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}});
    square.SetControlPoint(2, At(3000, 2000), KZPoint(), true, false);
    // The mouse is (3000, 2000) away from corner 0, and the smaller distance gives the side.
    EXPECT_TRUE(HasCorners(square, {{{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}}));
    square.SetControlPoint(1, At(-500, 1000), KZPoint(), true, false);
    const KZControlPointArray &points = square.GetControlPoints();
    // Corner 3 is opposite corner 1 and must hold still. From it the mouse is at (-500, -1000), so
    // the side becomes 500, even though the drag crosses over to the other side of the box.
    EXPECT_TRUE(PointNear(points.GetPoint(3), KZPoint(0, 2000)));
    EXPECT_NEAR(PointDistance(points.GetPoint(0), points.GetPoint(1)),
                PointDistance(points.GetPoint(1), points.GetPoint(2)), 1e-9);
    EXPECT_NEAR(PointDistance(points.GetPoint(0), points.GetPoint(1)), 500, 1e-9);
}

// A box keeps its corners' bounds between repaints: after each way they can change, it
// bounds and draws as a copy made afresh.
TEST_F(KZFigRectBaseTest, BoundsAndPictureFollowEveryChangeOfTheCorners)
{
    for (const uint32_t tool : {kRectangleTool, kSelectTool}) {
        SCOPED_TRACE(tool);
        auto *box = Draw<KZFigRectBase>(tool, {At(2000, 2500), At(7000, 6000)});
        auto *other = Draw<KZFigRectBase>(tool, {At(1000, 1500), At(5000, 8000)});
        box->GetEditData().lineThickness = QStringLiteral("2pt");
        // The bytes of the other box are taken before any change, so that the last step reads
        // corners unlike those the box then has.
        QByteArray stored;
        {
            KZArchive ar;
            other->Serialize(ar);
            stored = ar.TakeBytes();
        }
        // Builds the reference figure, which has no earlier bounds to hold on to. The scale is set
        // explicitly so that both figures are compared at the same zoom.
        const auto copyOf = [&](KZFigRectBase &original) {
            auto *copy = CreateForTool<KZFigRectBase>(tool);
            copy->CopyFrom(original);
            copy->SetScale(original.GetControlPoints().GetScale());
            return copy;
        };
        // Most of the changes below go through this reference and write the corners directly,
        // without a call on the box that could tell it they moved.
        KZControlPointArray &points = box->GetControlPoints();
        std::vector<std::pair<std::string, std::function<void()>>> changes;
        // i is captured by value because the changes run after this loop has ended. They are
        // applied in list order and build on each other, so "unframed" undoes the frame set just
        // before it.
        for (int i = 0; i < 4; ++i)
            changes.emplace_back("corner " + std::to_string(i) + " moved",
                                 [&, i] { points.GetPointRef(i) += KZVector(370.4, -215.1); });
        changes.insert(
            changes.end(),
            {
                {"a corner dragged",
                 [&] { box->SetControlPoint(2, At(8000, 1200), {}, false, true); }},
                {"offset",
                 [&] {
                     box->Offset({-310.7, 520.2});
                 }},
                {"turned", [&] { box->Rotate(30, KZPoint(4000, 4000)); }},
                {"zoomed", [&] { box->SetScale(1.3); }},
                {"thicker pen", [&] { box->GetEditData().lineThickness = QStringLiteral("9pt"); }},
                {"framed",
                 [&] {
                     points.SetFrame(
                         GADRectangle({500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}));
                 }},
                {"unframed", [&] { points.SetFrame(GADRectangle()); }},
                {"written through its point",
                 [&] { points.At(1).GetStoredPointRef() += KZVector(-450.5, 300); }},
                {"storage cut and grown back",
                 [&] {
                     // Cutting drops corners 2 and 3, so they are filled in again from the other
                     // box instead of relying on what growing back leaves there.
                     points.SetCount(2);
                     points.SetCount(4);
                     for (int i = 2; i < 4; ++i)
                         points.GetPointRef(i) = other->GetControlPoints().GetPoint(i);
                 }},
                {"copied over", [&] { box->CopyFrom(*other); }},
                {"read",
                 [&] {
                     KZArchive ar{QByteArrayView(stored)};
                     box->Serialize(ar);
                 }},
            });
        QImage image(400, 400, QImage::Format_RGB32);
        QImage fresh(image.size(), QImage::Format_RGB32);
        for (const auto &[name, change] : changes) {
            // Asks for both kinds of bounds before the change so that the box has something to
            // keep. Without this, stale bounds could go unnoticed.
            for (const bool documentUnits : {false, true})
                box->GetBoundingRect(documentUnits);
            change();
            // Must be made after the change, as it stands for the state the box should now show.
            KZFigRectBase *copy = copyOf(*box);
            for (const bool documentUnits : {false, true})
                EXPECT_EQ(box->GetBoundingRect(documentUnits), copy->GetBoundingRect(documentUnits))
                    << name << ", document units " << documentUnits;
            kztest::PaintOnWhite(image, *box, kzDrawNormal);
            kztest::PaintOnWhite(fresh, *copy, kzDrawNormal);
            EXPECT_EQ(image, fresh) << name;
        }
    }
}

TEST_F(KZFigRectBaseTest, BasesNamedInAFileAreBuiltAndReadBack)
{
    const Corners corners = {{{0, 0}, {3000, 0}, {3000, 1000}, {0, 1000}}};
    for (const char *name : {"KZFigRectBase", "KZFigSquareBase", "KZFigNoRotateRectBase"}) {
        const KZRuntimeClass *runtimeClass = KZRuntimeClass::FromName(QString::fromLatin1(name));
        ASSERT_NE(runtimeClass, nullptr) << name;
        std::unique_ptr<KZObject> written(runtimeClass->CreateObject());
        auto *box = dynamic_cast<KZFigRectBase *>(written.get());
        ASSERT_NE(box, nullptr) << name;
        // An object created by class name has not been through a tool, so its counts are set here
        // before the corners can be indexed.
        box->GetControlPoints().SetCount(4);
        box->SetPointCount(4);
        for (int i = 0; i < 4; ++i)
            box->GetControlPoints().GetPointRef(i) = corners[size_t(i)];

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner scope ends the storing archive before the buffer is closed, so its output
            // is complete when the buffer is opened again for reading.
            KZArchive ar(&buffer, KZArchive::Store);
            ar.WriteObject(box);
        }
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        KZArchive ar(&buffer, KZArchive::Load);
        // Only the general figure class is asked for; which base gets built has to come from the
        // stream, and the runtime class check below confirms it.
        std::unique_ptr<KZObject> object(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
        auto *read = dynamic_cast<KZFigRectBase *>(object.get());
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->GetRuntimeClass(), runtimeClass);
        read->Recalculate();
        EXPECT_TRUE(HasCorners(*read, corners)) << name;
        // The point lies on the edge at y = 1000, so it hits both the bases that count only their
        // edges and the filled one.
        EXPECT_TRUE(read->HitTest(KZPoint(1500, 1000), 1)) << name;
    }
}

TEST_F(KZFigRectBaseTest, SelectToolsMakeDottedUnfilledBands)
{
    // Set before the tools create their bands, because a new band takes its line colour from this
    // preference while its dotted style and missing fill are its own.
    KZPreferenceStore::Main().SetColour(QStringLiteral("Current"), QStringLiteral("LineColor"),
                                        KZRGB(255, 0, 0));
    for (const auto &[tool, kind] : {std::pair{kSelectTool, KZFigSelect::kAnyKind},
                                     std::pair{kWebSelectTool, KZFigSelect::kAnyKind},
                                     std::pair{kFreehandSelectTool, KZFigSelect::kFreehandKind}}) {
        auto *band = CreateForTool<KZFigSelect>(tool);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(m_factory.GetCreationKind(tool), kzCreateSelectionRect);
        EXPECT_EQ(band->GetTypeId(), int(tool));
        EXPECT_EQ(band->GetSelectedKind(), kind);
        EXPECT_EQ(band->GetEditData().lineStyle, KZLS_DOTTED);
        EXPECT_EQ(band->GetEditData().fillStyle, KZFS_NONE);
        EXPECT_EQ(band->GetEditData().lineColour, KZRGB(255, 0, 0));
        // Never stored: it answers the rectangle base's class.
        EXPECT_EQ(band->GetRuntimeClass(), KZ_RUNTIME_CLASS(KZFigRectBase));
    }

    auto *band = Band({1000, 1000}, {9000, 9000});
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        KZDC dc(&image);
        // Units of 0.01 mm with y upwards; moving the origin to row 400 puts document (0, 0) at
        // the bottom left of the image.
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetViewportOrg(0, 400);
        band->Draw(dc, false, kzOutputScreen);
    }
    // Along the bottom edge (device row 362) the dots are red with gaps between them; inside
    // nothing is drawn.
    const auto reddish = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 150; };
    int red = 0;
    int gaps = 0;
    // The columns stay clear of the left and right edges, so only the bottom edge can add red.
    // Three rows are searched because rounding may shift the line by a pixel.
    for (int x = 50; x < 330; ++x) {
        const bool dot = reddish(image.pixel(x, 361)) || reddish(image.pixel(x, 362)) ||
                         reddish(image.pixel(x, 363));
        red += dot;
        gaps += !dot;
    }
    // Both counts are needed: a solid line would leave no gaps, and a missing one no red.
    EXPECT_GT(red, 50);
    EXPECT_GT(gaps, 50);
    for (int x = 50; x < 330; ++x)
        EXPECT_EQ(image.pixel(x, 200), qRgb(255, 255, 255)) << x;
}

TEST_F(KZFigRectBaseTest, BandSelectsTheSameFiguresDraggedEitherWay)
{
    KZP3Doc &document = UseDocument();
    const std::vector<KZFigure *> figures = {
        Draw(32702, {At(1500, 1500), At(4500, 3500)}),
        // Just inside the 40 margin: its points' box ends one unit past the point.
        Draw(32702, {At(970, 2000), At(5038, 2000)}),
        // One unit further, and it is out.
        Draw(32702, {At(2000, 2000), At(5039, 2000)}),
        Draw(32733, {At(3000, 2500), At(3200, 2500)}),
        Draw(32702, {At(0, 0), At(8000, 8000)}),
    };
    // The last line runs through the band and far beyond it, so it shows that a figure must be
    // enclosed and not just touched.
    ASSERT_EQ(document.GetFigureCount(), 5);
    // Each diagonal is dragged both ways, so left and right as well as top and bottom come in
    // either order.
    const std::pair<KZPoint, KZPoint> drags[] = {
        {{1000, 1000}, {5000, 4000}},
        {{5000, 4000}, {1000, 1000}},
        {{1000, 4000}, {5000, 1000}},
        {{5000, 1000}, {1000, 4000}},
    };
    for (const auto &[press, release] : drags) {
        auto *band = Band(press, release);
        // The view hands the press (corner 0) and the release (corner 2) to the document.
        const KZPoint from = band->GetControlPoints().GetPoint(0);
        const KZPoint to = band->GetControlPoints().GetPoint(2);
        // The corners are passed on unsorted: for a drag from (5000, 4000) left is greater than
        // right, and SelectInRect has to cope with that.
        document.SelectInRect(KZRect{int(from.x), int(from.y), int(to.x), int(to.y)});
        std::vector<KZFigure *> selected;
        for (int i = 0; i < document.GetSelectedCount(); ++i)
            selected.push_back(document.GetSelectedAt(i));
        // The comparison includes the order, which follows the order in which the figures were
        // drawn.
        EXPECT_EQ(selected, (std::vector<KZFigure *>{figures[0], figures[1], figures[3]}))
            << press.x << "," << press.y;
    }
}

} // namespace
