/*
 * Tests the pictogram, which shows a value as a stack of pictures, each worth one unit, with the
 * part past the value painted over in white. Pictures are figures made by the global factory and
 * referred to by pointers in the options, so the fixture has to set up and clear global state
 * around each test. The tests recognise pictures in the recording by fill colour, and compute
 * expected boxes from a label plane set up like the one the graph uses. Other tests cover the
 * choice of unit, the built-in stars, the key and values far beyond the axis.
 */
#include "tests/stats/graphs/KindTestFixture.h"

#include "core/CoreRegistration.h"
#include "document/DocumentRegistration.h"
#include "document/KZFigGallery.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/KZEditData.h"
#include "model/ModelRegistration.h"
#include "stats/graphs/KZLabelPlaneH3.h"
#include "stats/graphs/KZLabelPlaneV3.h"
#include "stats/graphs/KZPictogram.h"

#include <cmath>
#include <limits>

using namespace statgraphtest;

namespace {

constexpr uint32_t kRectangleTool = 32705;
// The tests find a picture's shapes by this fill alone, so it must differ from white and from the
// other fills they look for.
constexpr KZColorRef kPictureFill = 0x123456;

class PictogramTest : public KindTest
{
protected:
    PictogramTest()
    {
        RegisterCoreClasses();
        RegisterModelClasses();
        RegisterDocumentClasses();
        RegisterGeometryClasses();
        // The kind table is emptied before the kinds are registered; the other way round, the
        // reset would throw them away again.
        GADFigureKindTable::ResetGlobalForTesting();
        RegisterDocumentKinds();
        RegisterGeometryKinds();
        // A fresh factory starts its ids anew, which the star test relies on when it expects the
        // last id to be 0.
        GADFactory::ResetGlobalForTesting();
        Options().PictogramLegend = 0;
        Options().PictogramOrientate = 1;
        Options().SeriesColumns[0] = 0;
    }
    ~PictogramTest() override
    {
        // The options hold plain pointers to factory figures. They are cleared before the factory
        // is reset, so that the data never points to figures of the old one.
        Options().PictogramPictures.fill(nullptr);
        GADFactory::ResetGlobalForTesting();
    }
    // A gallery image of one filled square over its whole frame.
    KZFigGallery *Picture(double ratio = 1)
    {
        GADFactory &factory = GADFactory::Global();
        // The cast holds because the factory is asked for exactly this type id.
        auto *picture = static_cast<KZFigGallery *>(factory.CreateFigure(KZFigGallery::kTypeId));
        KZFigure *square = factory.CreateFigure(kRectangleTool);
        const KZPoint corners[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
        for (int i = 0; i < 4; ++i)
            square->GetControlPoints().GetPointRef(i) = corners[i];
        square->GetEditData().fillColour = kPictureFill;
        square->GetEditData().fillStyle = KZFS_SOLID;
        picture->AddMember(square);
        square->SetGroupCount(1);
        picture->SetAspectRatio(ratio);
        return picture;
    }
    // The boxes of the shapes filled in the colour.
    static std::vector<QRectF> Filled(RecordingCanvas &canvas, const QColor &colour)
    {
        // Shape i goes with brush i, and the boxes keep the drawing order. Colours must match
        // exactly.
        std::vector<QRectF> boxes;
        const Recording &r = canvas.Result();
        for (size_t i = 0; i < r.shapes.size(); ++i)
            if (r.brushes[i].style() != Qt::NoBrush && r.brushes[i].color() == colour)
                boxes.push_back(r.shapes[i].boundingRect());
        return boxes;
    }
    // A logical box as the recorder holds it.
    static QRectF Device(double left, double top, double right, double bottom)
    {
        // Turns a logical y into kSize - y, so the upper edge gets the smaller device value.
        // Taking minimum and maximum lets callers name opposite corners in either order, as the
        // horizontal case below does.
        const double h = RecordingDevice::kSize;
        return QRectF(QPointF(std::min(left, right), h - std::max(top, bottom)),
                      QPointF(std::max(left, right), h - std::min(top, bottom)));
    }
    static bool Near(const QRectF &a, const QRectF &b, double tolerance = 2.5)
    {
        // All four edges are compared, so a box of the right size in the wrong place does not
        // pass. The tolerance absorbs rounding to whole positions.
        return std::abs(a.left() - b.left()) <= tolerance &&
               std::abs(a.right() - b.right()) <= tolerance &&
               std::abs(a.top() - b.top()) <= tolerance &&
               std::abs(a.bottom() - b.bottom()) <= tolerance;
    }
    static bool HasBox(const std::vector<QRectF> &boxes, const QRectF &box)
    {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const QRectF &b) { return Near(b, box); });
    }
};

// The unit is the smallest step of 1, 2, 5, 10 and so on that needs at most seven pictures. For
// 12, a unit of 1 would take twelve, so it is 2; for 36, a unit of 5 gives 7.2, so it is 10; for
// 1e9, 2e8 gives 5. Zero, negative and infinite maxima fall back to 1.
TEST(PictogramUnit, SevenPicturesAtMostFillTheAxis)
{
    struct Case
    {
        double maximum, unit;
    };
    // Past 10,000,000 the 1-2-5 sequence goes on, so a bar never needs thousands of pictures.
    const Case cases[] = {
        {7, 1},   {12, 2},    {0, 1},     {-5, 1},
        {36, 10}, {7e7, 1e7}, {1e9, 2e8}, {std::numeric_limits<double>::infinity(), 1}};
    for (const Case &c : cases)
        EXPECT_EQ(KZPictogram::PictureUnit(c.maximum), c.unit) << c.maximum;
}

TEST_F(PictogramTest, PicturesStackUpToTheValueAndTheLastIsCutBack)
{
    KZFigGallery *picture = Picture();
    // The only picture sits in slot 2, so the empty slots before it have to be skipped.
    Options().PictogramPictures[2] = picture;
    Values(0, {7, 3});
    for (int orientate : {1, 0}) {
        Options().PictogramOrientate = orientate;
        RecordingCanvas canvas;
        DrawKind<KZPictogram>(canvas);
        const std::vector<QRectF> drawn = Filled(canvas, FromColourRef(kPictureFill));
        const std::vector<QRectF> white = Filled(canvas, Qt::white);

        // The geometry of the plane the kind draws on, raised as the kind raises it.
        const bool vertical = orientate != 0;
        // Both planes exist, but only the one matching the orientation is set up; the base
        // reference lets the value axis be handled alike for both.
        KZLabelPlaneH3 h3;
        KZLabelPlaneV3 v3;
        KZLabelPlaneBase &plane = vertical ? static_cast<KZLabelPlaneBase &>(h3) : v3;
        if (vertical)
            h3.Setup(kKindBox.left, kKindBox.top, kKindBox.right, kKindBox.bottom, 0, Data(),
                     canvas.dc);
        else
            v3.Setup(kKindBox.left, kKindBox.top, kKindBox.right, kKindBox.bottom, Data(),
                     canvas.dc);
        // The unit comes from the maximum before it is raised. With a maximum of 12 the unit is 2;
        // the axis then ends at 12 + 2 = 14 when vertical, and at the next multiple of 2, still
        // 12, when horizontal.
        const double k = KZPictogram::PictureUnit(plane.ValueMaximum());
        plane.SetValueMaximum(vertical ? plane.ValueMaximum() + k
                                       : std::ceil(plane.ValueMaximum() / k) * k);
        const int slot = vertical ? h3.SlotSize() : v3.SlotSize();
        // A picture takes the slot less a quarter, rounded up: a slot of 1000 gives u = 750, and o
        // = -375 centres it in the slot.
        const int u = int(slot - std::ceil(slot * 0.25));
        const int o = -u / 2;
        size_t expected = 0;
        QRectF last;
        for (int c = 1; c <= 2; ++c) {
            const double v = c == 1 ? 7 : 3;
            const int centre = vertical ? h3.SlotCentre(c) : v3.SlotCentre(c);
            int g = 0;
            // Pictures are added while their lower end is below the value. With a unit of 2 a
            // value of 7 takes four, the last reaching to 8. Each leaves 3 percent of its unit
            // free at both ends.
            for (; g * k < v; ++g, ++expected) {
                const double low = plane.ValueToPixel((g + 0.03) * k);
                const double high = plane.ValueToPixel((g + 0.97) * k);
                last = vertical ? Device(centre + o, high, centre + o + u, low)
                                : Device(low, centre - o, high, centre - o - u);
                EXPECT_TRUE(HasBox(drawn, last))
                    << orientate << " category " << c << " picture " << g;
            }
            // After the loop g * k is the end of the last picture's unit. The white box runs from
            // the value to there, plus 50 beyond it and 50 at each side, so no edge of the picture
            // shows. For a value that is a multiple of the unit only the margin of 50 is left.
            const double end = plane.ValueToPixel(g * k);
            const double at = plane.ValueToPixel(v);
            const QRectF cut = vertical
                                   ? Device(centre + o - 50, at, centre + o + u + 50, end + 50)
                                   : Device(at, centre - o + 50, end + 50, centre - o - u - 50);
            EXPECT_TRUE(std::any_of(white.begin(), white.end(),
                                    [&](const QRectF &b) { return Near(b, cut, 3); }))
                << orientate << " category " << c;
        }
        // Together with the box checks, the exact count rules out pictures drawn beyond the value.
        EXPECT_EQ(drawn.size(), expected) << orientate;
        // The picture stays where it was drawn last.
        const KZPoint corner = picture->GetControlPoints().GetPoint(0);
        EXPECT_NEAR(corner.x, last.left(), 2.5);
        EXPECT_NEAR(RecordingDevice::kSize - corner.y, last.top(), 2.5);
    }
}

TEST_F(PictogramTest, CategoriesTakeTheSetPicturesInTurn)
{
    // A figure of another kind, or a gallery image without its corners, counts as unset.
    KZFigure *rectangle = GADFactory::Global().CreateFigure(kRectangleTool);
    // Has the right type but only two control points, so no frame to place it by.
    KZFigGallery *broken = Picture();
    broken->GetControlPoints().SetCount(2);
    KZFigGallery *first = Picture();
    KZFigGallery *second = Picture();
    // A second colour tells the two usable pictures apart in the recording.
    second->GetMembers()[0]->GetEditData().fillColour = 0x654321;
    Options().PictogramPictures = {rectangle, first, broken, second, nullptr};
    // The unit is at least 1, so a value of 1 needs exactly one picture per category, and the
    // counts below show how often each picture was chosen.
    Values(0, {1, 1, 1});
    RecordingCanvas canvas;
    DrawKind<KZPictogram>(canvas);
    const std::vector<QRectF> a = Filled(canvas, FromColourRef(kPictureFill));
    const std::vector<QRectF> b = Filled(canvas, FromColourRef(0x654321));
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 1u);
    // Categories 1 and 3 use the first picture, 2 the second: left to right.
    EXPECT_LT(a[0].left(), b[0].left());
    EXPECT_GT(a[1].left(), b[0].left());
}

TEST_F(PictogramTest, WithoutPicturesFiveStarsInTheFirstFills)
{
    // Six categories for five stars, so the first one has to come round again. No picture is
    // created here, which lets the factory's last id show whether the stars were left behind.
    Values(0, {1, 1, 1, 1, 1, 1});
    RecordingCanvas canvas;
    DrawKind<KZPictogram>(canvas);
    for (int j = 0; j < 5; ++j) {
        const QColor colour = FromColourRef(Options().BrushSets[3][size_t(j)].colour);
        // Square and diamond; the sixth category takes the first star again.
        EXPECT_EQ(Filled(canvas, colour).size(), j == 0 ? 4u : 2u) << j;
    }
    // The stars lived for the paint only.
    EXPECT_EQ(GADFactory::Global().GetLastId(), 0);
}

TEST_F(PictogramTest, KeyListsEveryPictureWithItsUnit)
{
    struct Case
    {
        double ratio;
        double width, height;
    };
    // The ratio is height over width, and the longer side is 1000: 0.5 gives 1000 by 500 and 2
    // gives 500 by 1000. A ratio that is not a number gives a square.
    const Case cases[] = {
        {0.5, 1000, 500}, {2, 500, 1000}, {std::numeric_limits<double>::quiet_NaN(), 1000, 1000}};
    Options().PictogramLegend = 1;
    Values(0, {5, 12});
    for (const Case &c : cases) {
        Options().PictogramPictures = {Picture(c.ratio), nullptr, nullptr, nullptr, nullptr};
        RecordingCanvas canvas;
        DrawKind<KZPictogram>(canvas);
        KZLabelPlaneH3 plane;
        plane.Setup(kKindBox.left, kKindBox.top, kKindBox.right, kKindBox.bottom, 0, Data(),
                    canvas.dc);
        // The key shows the unit for the plane's own maximum, before room for the pictures is
        // added.
        const QString text =
            QStringLiteral(" = ") + QString::number(KZPictogram::PictureUnit(plane.ValueMaximum()));
        const QPointF at = canvas.TextPosition(text);
        // A negative x means that the text was not recorded; going on would only measure against a
        // meaningless position.
        ASSERT_GE(at.x(), 0) << qPrintable(text);
        // The picture's box stands 1200 left of its text, at the text's top.
        const double left = at.x() - 1200;
        const std::vector<QRectF> drawn = Filled(canvas, FromColourRef(kPictureFill));
        // The stacked pictures have the same colour as the one in the key, so it is enough that
        // one box matches in place and size.
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const QRectF &b) {
            return std::abs(b.left() - left) <= 2.5 && std::abs(b.width() - c.width) <= 2.5 &&
                   std::abs(b.height() - c.height) <= 2.5;
        })) << c.ratio;
    }
}

TEST_F(PictogramTest, NoSeriesDrawsTheTitleAndTheKeyAlone)
{
    Options().SeriesColumns.fill(-1);
    Options().PictogramLegend = 1;
    Options().Title = QStringLiteral("Pets");
    RecordingCanvas canvas;
    DrawKind<KZPictogram>(canvas);
    EXPECT_GE(canvas.TextPosition(QStringLiteral("Pets")).x(), 0);
    // Without values the unit falls back to 1, and the key says so.
    EXPECT_GE(canvas.TextPosition(QStringLiteral(" = 1")).x(), 0);
    // White boxes only cut back pictures of values, so none may appear without a series.
    EXPECT_TRUE(Filled(canvas, Qt::white).empty());
    // The last star stands for all five here: a square and a diamond in the key and nothing
    // elsewhere.
    EXPECT_EQ(Filled(canvas, FromColourRef(Options().BrushSets[3][4].colour)).size(), 2u);
}

TEST_F(PictogramTest, ValuesPastTheAxisDrawAHandfulOfPictures)
{
    Options().PictogramPictures[0] = Picture();
    Values(0, {1e9, 3});
    for (bool automatic : {true, false}) {
        // Which axis carries the values depends on the orientation, so both are switched together.
        // With the automatic maximum the unit grows with 1e9; with a maximum of 10 the unit is 2,
        // and an unlimited stack would need 500 million pictures.
        Options().AxesOptions.AutoMaxy.SetValue(automatic);
        Options().AxesOptions.AutoMaxx.SetValue(automatic);
        Options().AxesOptions.yMaxShowS.SetValue(QStringLiteral("10"));
        Options().AxesOptions.xMaxShowS.SetValue(QStringLiteral("10"));
        for (int orientate : {0, 1}) {
            Options().PictogramOrientate = orientate;
            RecordingCanvas canvas;
            DrawKind<KZPictogram>(canvas);
            // The limit of 30 covers both categories together and leaves room for however the
            // stack is ended at the axis.
            EXPECT_LE(Filled(canvas, FromColourRef(kPictureFill)).size(), 30u) << automatic;
        }
    }
}

} // namespace
