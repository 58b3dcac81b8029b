/*
 * Checks the two- and three-circle diagrams, mostly by changing their data and drawing them again.
 * Drawing is what carries shades, texts and font into the member figures, so a change is followed
 * by a draw before members or pixels are looked at. Members are addressed by their place in the
 * list; the first test pins that order down and later ones build on it. Storing, duplicating,
 * bounds and text sizes are checked on diagrams dragged out the same way.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "figures/annotation/KZFigText.h"
#include "figures/annotation/KZFigVenn.h"
#include "figures/geometry/KZFigEllipse4C.h"
#include "figures/geometry/KZFigPolygon.h"
#include "platform/KZDC.h"

#include <QColor>
#include <QImage>

using kztest::At;
using Part = KZFigVenn::Part;

namespace {

// Opaque light grey as QImage::pixel gives it for Format_RGB32, alpha 0xFF included, so colours
// can be compared exactly.
constexpr QRgb kShade = 0xFFC0C0C0;

class KZFigVennTest : public kztest::AnnotationTest
{
protected:
    // A diagram dragged over (1000, 1000)-(9000, 9000): frame x and y run with the page's.
    template <typename Kind> Kind *Diagram()
    {
        return Draw<Kind>(uint32_t(Kind::kTypeId), {At(1000, 1000), At(9000, 9000)});
    }

    // The colour at a frame point of that diagram, drawn at 100 % on a white page.
    static QRgb PixelAt(KZFigure &diagram, double fx, double fy)
    {
        // The page's y runs up in MM_HIMETRIC, so the window origin below puts y = 10000 on the
        // top row. At 96 dots an inch 10000 units (100 mm) take about 378 pixels, which fits in
        // 400.
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        KZDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, 10000);
        // Smoothed edges would blend colours, and the tests compare exact ones.
        dc.SetAntialiasing(false);
        diagram.Draw(dc, false, kzOutputScreen);
        // A frame unit is 8000 / 1000 = 8 page units: frame (200, 500) is page (2600, 5000).
        const QPoint p = dc.LPtoDP(QPoint(int(1000 + fx * 8), int(1000 + fy * 8)));
        return image.pixel(p);
    }

    // Draws only for what drawing does to the members: the pixels are not read, so a tiny unfilled
    // image will do. The name hides the base class's Draw, which Diagram needs, hence the using
    // declaration below.
    static void Draw(KZFigure &diagram)
    {
        QImage image(10, 10, QImage::Format_RGB32);
        KZDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        diagram.Draw(dc, false, kzOutputScreen);
    }
    using AnnotationTest::Draw;
};

TEST_F(KZFigVennTest, MembersComeFromTheFactoryInTableOrderEachCountedInTheGroup)
{
    KZFigVenn2 *two = Diagram<KZFigVenn2>();
    ASSERT_NE(two, nullptr);
    const std::vector<KZFigure *> &members = two->GetMembers();
    ASSERT_EQ(members.size(), 18u);
    // Five regions, two circles, the universal rectangle, two label arcs, the label box, then
    // seven texts: 5 + 2 + 1 + 2 + 1 + 7 = 18. Later tests use these places as indices.
    const std::vector<int> types = {32901, 32901, 32901, 32901, 32901, 32799, 32799, 32705, 32806,
                                    32806, 32705, 32808, 32808, 32808, 32808, 32808, 32808, 32808};
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i]->GetTypeId(), uint32_t(types[i])) << i;
        EXPECT_EQ(members[i]->GetGroupCount(), 1) << i;
        EXPECT_EQ(members[i]->GetTable(), two->GetTable()) << i;
    }
    // The A-and-B region walks its outline from (500, 700), in frame coordinates.
    const KZControlPointArray &region = members[1]->GetControlPoints();
    EXPECT_EQ(region.At(0).GetStoredPoint(), KZPoint(500, 700));
    EXPECT_GE(members[1]->GetPointCount(), 84);
    EXPECT_EQ(members[1]->GetEditData().fillColour, KZColorRef(0xC0C0C0));
    // Circle A's corners, and the label box of the universal set.
    EXPECT_EQ(members[5]->GetControlPoints().At(2).GetStoredPoint(), KZPoint(600, 750));
    EXPECT_EQ(members[10]->GetControlPoints().At(0).GetStoredPoint(), KZPoint(850, 150));
    EXPECT_EQ(static_cast<KZFigText *>(members[12])->GetTextData().justify, 2);
    EXPECT_TRUE(static_cast<KZFigText *>(members[12])->GetTextData().text.isEmpty());

    KZFigVenn3 *three = Diagram<KZFigVenn3>();
    ASSERT_EQ(three->GetMemberCount(), 35);
    // Frame coordinates end at 1000, so this is the frame's far corner.
    EXPECT_EQ(three->GetMembers()[12]->GetControlPoints().At(2).GetStoredPoint(),
              KZPoint(1000, 1000));
    EXPECT_EQ(three->GetMembers()[15]->GetControlPoints().At(6).GetStoredPoint(),
              KZPoint(396, 853));
    EXPECT_EQ(three->GetStatusText(), QStringLiteral("Three Circle Venn Diagram"));
}

TEST_F(KZFigVennTest, OnlyTheShadedAreasAreFilled)
{
    KZFigVenn2 *venn = Diagram<KZFigVenn2>();
    // A reference: each change below shows in the next PixelAt, which draws the whole diagram into
    // a fresh image.
    KZEditDataVenn2 &data = venn->GetVennData();
    // A new diagram: circles and rectangle only.
    EXPECT_EQ(PixelAt(*venn, 200, 500), QColor(Qt::white).rgb());
    EXPECT_EQ(PixelAt(*venn, 500, 500), QColor(Qt::white).rgb());
    // Frame (200, 500) lies in A alone and (500, 500) where A and B overlap, so only the first may
    // turn grey.
    data.shade[KZEditDataVenn2::kShadeAOnly] = true;
    EXPECT_EQ(PixelAt(*venn, 200, 500), kShade);
    EXPECT_EQ(PixelAt(*venn, 500, 500), QColor(Qt::white).rgb());
    data.shade[KZEditDataVenn2::kShadeAOnly] = false;
    data.shade[KZEditDataVenn2::kShadeOutside] = true;
    EXPECT_EQ(PixelAt(*venn, 50, 200), kShade);
    EXPECT_EQ(PixelAt(*venn, 50, 800), kShade);
    EXPECT_EQ(PixelAt(*venn, 200, 500), QColor(Qt::white).rgb());
    // The circles stay outlined and unfilled.
    EXPECT_EQ(venn->GetMembers()[5]->GetEditData().fillStyle, 0);
}

TEST_F(KZFigVennTest, TextsAndTheFontReachTheMembersAtEveryDrawing)
{
    KZFigVenn2 *venn = Diagram<KZFigVenn2>();
    KZEditDataVenn2 &data = venn->GetVennData();
    data.texts[KZEditDataVenn2::kLabelA] = QStringLiteral("Even");
    data.font.size = 600;
    Draw(*venn);
    auto *label = static_cast<KZFigText *>(venn->GetMembers()[11]);
    EXPECT_EQ(label->GetTextData().text, QStringLiteral("Even"));
    EXPECT_EQ(label->GetTextData().font.size, 600);
    data.font.size = 700;
    data.texts[KZEditDataVenn2::kLabelA].clear();
    Draw(*venn);
    // Every text box takes the font; an emptied text is not drawn and the box keeps its own.
    EXPECT_EQ(label->GetTextData().font.size, 700);
    EXPECT_EQ(static_cast<KZFigText *>(venn->GetMembers()[17])->GetTextData().font.size, 700);
    EXPECT_EQ(label->GetTextData().text, QStringLiteral("Even"));
}

TEST_F(KZFigVennTest, MembersOfOtherKindsWhereTheTableWantsOthersAreSkipped)
{
    KZFigVenn2 *venn = Diagram<KZFigVenn2>();
    KZEditDataVenn2 &data = venn->GetVennData();
    // Everything is switched on, so that a member taken for the wrong part would show it: a text
    // box would hold "t", a circle treated as a region would lose its line.
    data.shade.fill(true);
    data.texts.fill(QStringLiteral("t"));
    // A damaged list: a text box where the first region belongs, a circle for the second and
    // a text box in the place of a label arc; the list ends after the universal rectangle.
    auto *text = CreateForTool<KZFigText>(KZFigText::kTypeId);
    auto *circle = CreateForTool<KZFigEllipse4C>(KZFigEllipse4C::kTypeId);
    auto *wrongArc = CreateForTool<KZFigText>(KZFigText::kTypeId);
    // A copy of the list, since RemoveAllMembers empties the diagram's own; the figures go on
    // being used after it.
    const std::vector<KZFigure *> built = venn->GetMembers();
    venn->RemoveAllMembers();
    for (KZFigure *member :
         {static_cast<KZFigure *>(text), static_cast<KZFigure *>(circle), built[2], built[3],
          built[4], built[5], built[6], built[7], static_cast<KZFigure *>(wrongArc)})
        venn->AddMember(member);
    // Drawing takes the line off a region, as built[2] shows below, so an unchanged style means
    // the circle was passed over.
    const int circleLine = circle->GetEditData().lineStyle;
    Draw(*venn);
    EXPECT_TRUE(text->GetTextData().text.isEmpty());
    EXPECT_TRUE(wrongArc->GetTextData().text.isEmpty());
    EXPECT_EQ(circle->GetEditData().lineStyle, circleLine);
    // What fits its place is still drawn as the diagram says.
    EXPECT_EQ(built[2]->GetEditData().lineStyle, KZLS_NOLINE);
    EXPECT_FALSE(KZFigVenn::IsPartOf(*text, Part::Region));
    EXPECT_TRUE(KZFigVenn::IsPartOf(*built[5], Part::Circle));
    EXPECT_FALSE(KZFigVenn::IsPartOf(*built[5], Part::Universe));
}

TEST_F(KZFigVennTest, ADiagramIsStoredWithItsMembersAndReadBackAsItsKind)
{
    // The document comes before the diagram, so that the diagram lands in it and is written with
    // it.
    KZP3Doc &doc = UseDocument();
    KZFigVenn3 *venn = Diagram<KZFigVenn3>();
    venn->GetVennData().texts[KZEditDataVenn3::kLabelC] = QStringLiteral("C");
    venn->GetVennData().shade[KZEditDataVenn3::kShadeAAndBAndC] = true;
    const QByteArray contents = doc.WriteContents();

    KZP3Doc read;
    ASSERT_TRUE(read.ReadContents(contents, QStringLiteral("venn")));
    ASSERT_EQ(read.GetFigureCount(), 1);
    // The cast gives null if the diagram comes back as another kind.
    auto *back = dynamic_cast<KZFigVenn3 *>(read.GetFigureAt(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetMemberCount(), 35);
    EXPECT_EQ(back->GetVennData().texts[KZEditDataVenn3::kLabelC], QStringLiteral("C"));
    EXPECT_TRUE(back->GetVennData().shade[KZEditDataVenn3::kShadeAAndBAndC]);
    // The last of the 35 members is still a text, so the order held to the end of the list.
    EXPECT_TRUE(KZFigVenn::IsPartOf(*back->GetMembers()[34], Part::Text));

    Diagram<KZFigVenn2>()->GetVennData().shade[KZEditDataVenn2::kShadeOutside] = true;
    kztest::ExpectDrawingSeedsOpen({{"contents-venn", doc.WriteContents(), 2}});
}

TEST_F(KZFigVennTest, ACopyTakesTheOthersMembersInsteadOfNewOnes)
{
    KZP3Doc &doc = UseDocument();
    KZFigVenn2 *venn = Diagram<KZFigVenn2>();
    venn->GetVennData().texts[KZEditDataVenn2::kLabelB] = QStringLiteral("B");
    doc.AddToSelection(venn);
    doc.DuplicateSelection();
    ASSERT_EQ(doc.GetFigureCount(), 2);
    auto *copy = dynamic_cast<KZFigVenn2 *>(doc.GetFigureAt(1));
    ASSERT_NE(copy, nullptr);
    // A copy that built its own members as well as taking the other's would have 36.
    EXPECT_EQ(copy->GetMemberCount(), 18);
    EXPECT_NE(copy->GetMembers()[0], venn->GetMembers()[0]);
    EXPECT_EQ(copy->GetVennData().texts[KZEditDataVenn2::kLabelB], QStringLiteral("B"));
}

TEST_F(KZFigVennTest, TheBoundsHoldTheLabelArcsOutsideTheFrame)
{
    KZFigVenn2 *venn = Diagram<KZFigVenn2>();
    // The margin of 100 page units below is 12.5 frame units, too much to come from rounding.
    const KZRect bounds = venn->GetBoundingRect(true);
    // The label arcs bulge beyond the frame's left and right sides (x = 1000 and 9000).
    EXPECT_LT(bounds.left, 1000 - 100);
    EXPECT_GT(bounds.right, 9000 + 100);
}

TEST_F(KZFigVennTest, OldTextSizesAreFourFifths)
{
    KZFigVenn2 *venn = Diagram<KZFigVenn2>();
    // 501 * 4 / 5 is 400.8: the odd size shows that the fraction is dropped, where 500 would give
    // 400 either way.
    venn->GetVennData().font.size = 501;
    venn->FixOldTextSize();
    EXPECT_EQ(venn->GetVennData().font.size, 400);
}

} // namespace
