/*
 * Checks how an annotation, a text box with a leader to an anchor point, is placed, drawn, hit,
 * stored and kept attached to a figure. Place and Annotate go through the creation steps in a
 * fixed order: anchor, corner one, opposite corner. A painting pass refits the box to its text, so
 * sizes are read after painting, while AttachPoint looks at the box as placed. Annotate also ties
 * the annotation to a line of the document, and later checks move, renumber or reload that pair.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "figures/annotation/KZFigAnnotation.h"
#include "figures/geometry/KZFigLine.h"
#include "model/KZIdMap.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QImage>

#include <cmath>
#include <limits>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

constexpr uint32_t kLineTool = 32702;

class KZFigAnnotationTest : public kztest::AnnotationTest
{
protected:
    // An annotation whose box has its top-left corner at (left, top), w wide and h high, and
    // its anchor at the point.
    static void Place(KZFigAnnotation &annotation, const KZPoint &anchor, double left, double top,
                      double w, double h)
    {
        // The order counts: the first point becomes control point 0, the anchor, and the second
        // control point 1, the corner that stays put when the box is fitted. y grows upwards, so
        // with top 3000 and h 1000 the bottom edge is at 2000.
        annotation.PlaceCreationPoint(At(anchor.x, anchor.y));
        annotation.NextCreationStep();
        annotation.PlaceCreationPoint(At(left, top));
        annotation.NextCreationStep();
        annotation.PlaceCreationPoint(At(left + w, top - h));
        EXPECT_TRUE(annotation.NextCreationStep());
    }

    // Where the leader leaves the box as it stands, without fitting it to its text.
    static KZPoint AttachPoint(KZFigAnnotation &annotation)
    {
        // The context is mapped and passed to DrawControlPoints before FindAttachPoint, which
        // takes none of its own. A painting pass would not do here: it refits the box, and the
        // expected points rest on the size given to Place.
        QImage image(100, 100, QImage::Format_RGB32);
        KZDC dc(&image);
        kztest::MapLikeView(dc, image);
        annotation.DrawControlPoints(dc);
        return annotation.FindAttachPoint();
    }

    // An annotation of the drawing anchored at the middle of the segment from (0, 0) to
    // (3000, 0), its box from (2000, 1000) to (3000, 0), with the template as text.
    KZFigAnnotation *Annotate(KZFigure *line, const QString &text)
    {
        auto *annotation = CreateForTool<KZFigAnnotation>(KZFigAnnotation::kTypeId);
        GADAttractedPoint anchor = At(1500, 0);
        // The link says where on the line the anchor sits: parameter 0.5 is halfway, here (1500,
        // 0). The parameter lets the anchor find the new middle when the line changes.
        anchor.link.kind = KZLL_ONFIGURE;
        anchor.link.firstId = line->GetId();
        anchor.link.parameter.t = 0.5;
        annotation->PlaceCreationPoint(anchor);
        annotation->NextCreationStep();
        annotation->PlaceCreationPoint(At(2000, 1000));
        annotation->NextCreationStep();
        annotation->PlaceCreationPoint(At(3000, 0));
        annotation->NextCreationStep();
        KZTipInfo tip;
        tip.SetTemplate(text);
        annotation->TakeTip(tip, line->GetId());
        // From here the document holds the annotation; the tests use the returned pointer without
        // deleting it.
        m_document->AddFigure(annotation);
        return annotation;
    }

    static QSize BoxSize(const KZFigAnnotation &annotation)
    {
        const KZRect &box = annotation.GetBox();
        return {box.right - box.left, box.top - box.bottom};
    }
};

// The leader ends 200 outside the box. Beside an edge it goes straight across from the anchor if
// that lies within 200 of the corner, otherwise it stops at that limit: for the anchor (1500,
// 3500), x is held to 1000 + 200 and y is 3000 + 200. (500, 2500) is as far from the top as from
// the bottom, and the top corner wins.
TEST_F(KZFigAnnotationTest, TheLeaderLeavesTheBoxNearTheCornerNearestTheAnchor)
{
    struct Case
    {
        KZPoint anchor;
        KZPoint attach;
    };
    // Box from (1000, 3000) to (3000, 2000); gap and corner offset 200.
    const Case cases[] = {
        {{500, 2500}, {800, 2800}},   // left and below the corner band
        {{500, 2900}, {800, 2900}},   // left, in the band
        {{0, 4000}, {859, 3141}},     // diagonally beyond: 200 along the line to it
        {{1100, 3500}, {1100, 3200}}, // above, within the offset
        {{1500, 3500}, {1200, 3200}}, // above, past the offset
        {{3500, 1500}, {3141, 1859}}, // beyond the opposite corner, mirrored
        {{3500, 2300}, {3200, 2200}}, // right, above the bottom-right corner band
        {{3500, 2100}, {3200, 2100}}, // right, in that band
        {{2000, 2500}, {2000, 2500}}, // inside: no leader to see
    };
    for (const Case &c : cases) {
        KZFigAnnotation annotation;
        Place(annotation, c.anchor, 1000, 3000, 2000, 1000);
        // Beyond a corner the 200 is measured along the diagonal: 200 / sqrt(2) is 141.4, so (0,
        // 4000) gives (858.6, 3141.4). The table holds whole numbers, hence the tolerance of 0.5.
        EXPECT_TRUE(PointNear(AttachPoint(annotation), c.attach, 0.5))
            << c.anchor.x << "," << c.anchor.y;
    }
}

TEST_F(KZFigAnnotationTest, EachPassFitsTheBoxToItsTextWithCornerOneFixed)
{
    KZFigAnnotation annotation;
    Place(annotation, KZPoint(0, 0), 1000, 3000, 2000, 1000);
    annotation.GetAnnotationData().text.SetText(QStringLiteral("A long first line\nsecond"));
    QImage image(400, 400, QImage::Format_RGB32);
    kztest::PaintOnWhite(image, annotation, kzDrawNormal);
    // This size comes from the text, not from the 2000 by 1000 placed above. The two border gaps
    // alone make 300, so a greater height shows that the lines were counted.
    const QSize text = BoxSize(annotation);
    EXPECT_GT(text.width(), 1000);
    EXPECT_GT(text.height(), 300);
    EXPECT_TRUE(PointNear(annotation.GetControlPoints().GetPoint(1), KZPoint(1000, 3000)));

    // Outline drawing measures no text: two border gaps each way, in display units.
    kztest::PaintOnWhite(image, annotation, kzDrawOutline);
    EXPECT_EQ(BoxSize(annotation), QSize(300, 300));
    // The gaps are fixed in display units, so at scale 2 the 300 becomes 150 in the figure's own
    // units and corner three moves to (1000 + 150, 3000 - 150).
    annotation.SetScale(2.0);
    kztest::PaintOnWhite(image, annotation, kzDrawOutline);
    EXPECT_TRUE(PointNear(annotation.GetControlPoints().GetPoint(3), KZPoint(1150, 2850)));
    annotation.SetScale(1.0);
    kztest::PaintOnWhite(image, annotation, kzDrawNormal);
    EXPECT_NEAR(BoxSize(annotation).width(), text.width(), 1);
    EXPECT_NEAR(BoxSize(annotation).height(), text.height(), 1);
}

TEST_F(KZFigAnnotationTest, TheTextAndTheLeaderAreDrawnAndMathsLinesLoseTheirHash)
{
    KZFigAnnotation annotation;
    Place(annotation, KZPoint(300, 300), 1500, 3500, 100, 100);
    annotation.GetAnnotationData().text.SetText(QStringLiteral("WWWW\n#x^2"));
    EXPECT_EQ(annotation.GetAnnotationData().text.GetLine(1), QStringLiteral("x^2"));
    EXPECT_EQ(annotation.GetAnnotationData().text.GetLineStyle(1), kzTipMathLine);
    QImage image(200, 200, QImage::Format_RGB32);
    // The box is placed at 100 by 100 and grows to its text in this pass. The sampling below needs
    // that: it stays 100 clear of the edges to leave out the border, and would find nothing in so
    // small a box.
    kztest::PaintOnWhite(image, annotation, kzDrawNormal);
    const auto dark = [&](double x, double y) {
        return qGray(image.pixel(kztest::DevicePoint(image, x, y))) < 128;
    };
    // The leader runs down to the anchor at the lower left.
    EXPECT_TRUE(dark(300, 300) || dark(310, 310) || dark(320, 320));
    int text = 0;
    const KZRect &box = annotation.GetBox();
    for (int y = box.bottom + 100; y < box.top - 100; y += 20)
        for (int x = box.left + 100; x < box.right - 100; x += 20)
            text += dark(x, y);
    EXPECT_GT(text, 10);

    // No leader for anchor type 0, and its segment is no longer hit.
    EXPECT_TRUE(annotation.HitTest(KZPoint(900, 1900), 50));
    // (900, 1900) is the middle of the segment from the anchor (300, 300) to corner one (1500,
    // 3500), which is hit while there is a leader. (1600, 3400) lies 100 inside the box from that
    // corner, so it hits with either type.
    annotation.GetAnnotationData().anchorType = 0;
    EXPECT_FALSE(annotation.HitTest(KZPoint(900, 1900), 50));
    EXPECT_TRUE(annotation.HitTest(KZPoint(1600, 3400), 50));
    kztest::PaintOnWhite(image, annotation, kzDrawNormal);
    EXPECT_FALSE(dark(310, 310) || dark(320, 320));
}

TEST_F(KZFigAnnotationTest, GapsAndSizesPastAPageReadHeldToItAndDraw)
{
    KZFigAnnotation annotation;
    Place(annotation, KZPoint(300, 300), 1500, 3500, 100, 100);
    annotation.GetAnnotationData().text.SetText(QStringLiteral("W"));
    KZEditDataAnnotation &data = annotation.GetAnnotationData();
    // Twice 1612709915 does not fit a 32-bit int, so a width made from two such gaps would
    // overflow; held to 30000 they add up to 60000. The point size of 250 is within the limit and
    // must come back unchanged.
    data.borderGap = 1612709915;
    data.anchorGap = std::numeric_limits<int>::min();
    data.rectCornerOffset = std::numeric_limits<int>::max();
    data.arrowSize = -2000000000;
    data.pointSize = 250;
    const QByteArray bytes = Stored([&](KZArchive &ar) { annotation.Serialize(ar); });
    KZFigAnnotation read;
    ASSERT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    const KZEditDataAnnotation &held = read.GetAnnotationData();
    EXPECT_EQ(held.borderGap, 30000);
    EXPECT_EQ(held.anchorGap, -30000);
    EXPECT_EQ(held.rectCornerOffset, 30000);
    EXPECT_EQ(held.arrowSize, -30000);
    EXPECT_EQ(held.pointSize, 250);
    QImage image(200, 200, QImage::Format_RGB32);
    kztest::PaintOnWhite(image, read, kzDrawNormal);
    // The box fits its text and both gaps.
    EXPECT_GE(BoxSize(read).width(), 60000);
}

TEST_F(KZFigAnnotationTest, MovingTheFigureReexpandsTheTextAndMovingTheAnnotationKeepsTheAnchor)
{
    UseDocument();
    auto *line = Draw<KZFigLine>(kLineTool, {At(0, 0), At(3000, 0)});
    KZFigAnnotation *annotation = Annotate(line, QStringLiteral("Length = $length"));
    // Gives the annotation its own parameter again, so that the text is expanded for the line as
    // drawn. A length of 3000 units is shown as 30.
    annotation->AnchorMoved(annotation->GetAnchorParameter(), nullptr);
    const QString before = annotation->GetAnnotationData().text.GetLine(0);
    EXPECT_TRUE(before.startsWith(QStringLiteral("Length = 30"))) << before.toStdString();

    // No call to the annotation follows: the move of the line's end has to reach it by itself. At
    // parameter 0.5 the anchor goes from (1500, 0) to (3000, 0).
    line->SetControlPoint(1, At(6000, 0), KZPoint(3000, 0), false, false);
    const QString after = annotation->GetAnnotationData().text.GetLine(0);
    EXPECT_TRUE(after.startsWith(QStringLiteral("Length = 60"))) << after.toStdString();
    EXPECT_EQ(annotation->GetAnnotationData().text.GetLineCount(), 1);
    EXPECT_TRUE(PointNear(annotation->GetControlPoints().GetPoint(0), KZPoint(3000, 0), 1));

    annotation->Offset(KZVector(100, 200));
    EXPECT_TRUE(PointNear(annotation->GetControlPoints().GetPoint(0), KZPoint(3000, 0), 1));
    EXPECT_TRUE(PointNear(annotation->GetControlPoints().GetPoint(1), KZPoint(2100, 1200)));

    // Renumbering follows the figure; a figure the map lacks is forgotten.
    KZIdMap map;
    map.Add(line->GetId(), 42);
    annotation->RemapReferences(map);
    EXPECT_EQ(annotation->GetAnnotationData().anchoredId, 42);
    // An empty map has no entry for 42, so the id falls back to -1, the value for no figure.
    annotation->RemapReferences(KZIdMap());
    EXPECT_EQ(annotation->GetAnnotationData().anchoredId, -1);
}

TEST_F(KZFigAnnotationTest, AnAnnotationInAGroupOfNoExtentStaysFinite)
{
    KZFigAnnotation annotation;
    Place(annotation, KZPoint(0, 0), 100, 300, 200, 200);
    // The four frame corners coincide, so its width and height are 0, and a plain division by
    // either would give infinity or NaN.
    GADRectangle frame(KZPoint(500, 500), KZPoint(500, 500), KZPoint(500, 500), KZPoint(500, 500));
    annotation.GetControlPoints().SetFrame(frame);
    QImage image(100, 100, QImage::Format_RGB32);
    kztest::PaintOnWhite(image, annotation, kzDrawOutline);
    for (int i = 0; i < 5; ++i) {
        const KZPoint p = annotation.GetControlPoints().GetPointRef(i);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
    }
}

// An empty fixture gives the record tests a suite name of their own. It has no Place or Annotate,
// which is why the next test, needing Annotate, uses the other fixture.
class KZEditDataAnnotationTest : public kztest::AnnotationTest
{
};

TEST_F(KZFigAnnotationTest, AReadDrawingPointsItsAnnotationAtTheRenumberedFigure)
{
    UseDocument();
    // Keeps the annotated line from being the first figure. The lines come back as figures 0 and 1
    // and the annotation as 2, so a link that went to the first figure would fail below.
    Draw<KZFigLine>(kLineTool, {At(0, 5000), At(100, 5000)});
    auto *line = Draw<KZFigLine>(kLineTool, {At(0, 0), At(3000, 0)});
    Annotate(line, QStringLiteral("L $length"));
    const QByteArray contents = m_document->WriteContents();

    KZP3Doc again;
    ASSERT_TRUE(again.ReadContents(contents, QStringLiteral("again")));
    ASSERT_EQ(again.GetFigureCount(), 3);
    auto *read = dynamic_cast<KZFigAnnotation *>(again.GetFigureAt(2));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetAnnotationData().anchoredId, again.GetFigureAt(1)->GetId());
    EXPECT_EQ(read->GetAnnotationData().text.GetTemplate(), QStringLiteral("L $length"));
}

TEST_F(KZEditDataAnnotationTest, TheRecordKeepsItsOrderAndOlderVersionsReadTheirPart)
{
    KZEditDataAnnotation data;
    data.anchoredId = 7;
    data.flag = 1;
    data.text.SetTemplate(QStringLiteral("$length"));
    data.text.SetText(QStringLiteral("5"));
    data.kept = {1, 2, 3, 4, 5};
    data.tipSource = QStringLiteral("src");
    data.anchorPenColour = KZRGB(1, 2, 3);
    data.anchorPenStyle = 2;
    data.anchorPenWidth = QStringLiteral("1pt");
    data.anchorType = 3;
    data.justify = 2;
    const QByteArray written = Stored([&](KZArchive &ar) { data.Serialize(ar); });
    const QByteArray tip = Stored([&](KZArchive &ar) { data.text.Serialize(ar); });
    const QByteArray font = Stored([&](KZArchive &ar) { data.font.Serialize(ar); });
    const QByteArray options = Stored([&](KZArchive &ar) { data.options.Serialize(ar); });
    RecordBytes expected;
    // The word 2 is the record's version, which decides how much a reader expects. Tip, font and
    // options are stored separately and spliced in, so the test fixes their place here and not
    // their contents.
    expected.EditData().Word(2).Int(7).Byte(1).Append(tip);
    expected.Int(1).Int(2).Int(3).Int(4).Int(5).Append(font);
    expected.Int(int(KZRGB(1, 2, 3))).Int(2).Text("1pt").Int(3).Int(2).Int(200).Int(200);
    expected.Int(150).Int(200).Int(20).Append(options).Text("src");
    EXPECT_EQ(HexDump(written).toStdString(), HexDump(expected).toStdString());

    KZEditDataAnnotation read;
    EXPECT_EQ(kztest::Load(written, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { read.Serialize(ar); })), HexDump(expected));
    EXPECT_EQ(read.text.GetLine(0), QStringLiteral("5"));

    // Version 1 ends with the options; version 0 with its version.
    QByteArray version1 = expected.Data();
    version1.chop(4); // the CString "src"
    // The version follows the edit data header, so its offset is that header's size. Setting its
    // low byte turns the stored 2 into 1.
    version1[int(RecordBytes().EditData().Data().size())] = 1;
    KZEditDataAnnotation old;
    EXPECT_EQ(kztest::Load(version1, [&](KZArchive &ar) { old.Serialize(ar); }), 0);
    EXPECT_EQ(old.anchorType, 3);
    EXPECT_TRUE(old.tipSource.isEmpty());
    RecordBytes version0;
    // Nothing follows the version, so the object keeps the values it was constructed with: no
    // figure (-1) and anchor type 1.
    version0.EditData().Word(0);
    KZEditDataAnnotation oldest;
    EXPECT_EQ(kztest::Load(version0, [&](KZArchive &ar) { oldest.Serialize(ar); }), 0);
    EXPECT_EQ(oldest.anchoredId, -1);
    EXPECT_EQ(oldest.anchorType, 1);

    // Snapshots copy all but the five kept ints.
    KZEditDataAnnotation copy;
    copy.CopyFrom(data);
    EXPECT_EQ(copy.tipSource, QStringLiteral("src"));
    EXPECT_EQ(copy.justify, 2);
    EXPECT_EQ(copy.kept[0], -1);
}

TEST_F(KZEditDataAnnotationTest, TheBoxTakesItsStyleFromTheAnnotationPreferences)
{
    KZFigAnnotation annotation;
    const KZEditDataAnnotation &data = annotation.GetAnnotationData();
    EXPECT_EQ(data.lineThickness, QStringLiteral("0.25pt"));
    EXPECT_EQ(data.lineStyle, 13);
    EXPECT_EQ(data.fillStyle, 1);
    EXPECT_EQ(data.fillColour, KZRGB(255, 255, 200));
    EXPECT_EQ(data.anchorType, 1);
    EXPECT_EQ(annotation.GetStatusText(), QStringLiteral("Annotation"));
    EXPECT_EQ(annotation.GetPointCount(), 5);
}

} // namespace
