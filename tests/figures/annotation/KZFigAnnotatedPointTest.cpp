/*
 * Tests the annotated point, a point with an optional text label that has its own control point.
 * The helper Labelled goes through creation in order: point, label position, a label asked from
 * the drawing, last step, then AddFigure. Control point 0 is the point itself and 1 is the label,
 * and their number depends on whether there is a label, so tests that clear or type the text call
 * LabelEdited afterwards. The rest covers dragging, painting, style copying and the stored record
 * alone, inside an object and inside a whole drawing.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "figures/annotation/KZFigAnnotatedPoint.h"
#include "model/KZEditDataCircle.h"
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

constexpr uint32_t kTool = KZFigAnnotatedPoint::kTypeId;

class KZFigAnnotatedPointTest : public kztest::AnnotationTest
{
protected:
    // A point at (1000, 1000) with its label dragged to (1600, 1400), labelled by the drawing.
    KZFigAnnotatedPoint *Labelled()
    {
        // The label is asked for before the last creation step and before the figure is in the
        // document, while the point is still being drawn.
        auto *point = CreateForTool<KZFigAnnotatedPoint>(kTool);
        point->PlaceCreationPoint(At(1000, 1000));
        EXPECT_FALSE(point->NextCreationStep());
        point->PlaceCreationPoint(At(1600, 1400));
        m_document->AutoLabelPoint(point);
        EXPECT_TRUE(point->NextCreationStep());
        m_document->AddFigure(point);
        return point;
    }

    static int DarkPixelsNear(const QImage &image, const QPoint &centre, int reach)
    {
        int dark = 0;
        for (int y = centre.y() - reach; y <= centre.y() + reach; ++y)
            for (int x = centre.x() - reach; x <= centre.x() + reach; ++x)
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128)
                    ++dark;
        return dark;
    }
};

TEST_F(KZFigAnnotatedPointTest, TheDrawingLabelsEachNewPointOnceAfterTheLastLabel)
{
    UseDocument();
    KZFigAnnotatedPoint *first = Labelled();
    EXPECT_EQ(first->GetLabel(), QStringLiteral("A"));
    EXPECT_TRUE(first->IsLabelled());
    // A second request while the same point is still drawn changes nothing.
    m_document->AutoLabelPoint(first);
    EXPECT_EQ(first->GetLabel(), QStringLiteral("A"));
    EXPECT_EQ(Labelled()->GetLabel(), QStringLiteral("B"));

    struct Case
    {
        const char *last;
        const char *next;
    };
    // Letters and digits count up from the end: "a99" overflows its two digits, which become 00
    // with their width kept, and carries into the letter to give "b00". "Z" starts again at "A",
    // brackets are passed over, and "--" has nothing to count and stays as it is.
    for (const Case &c : {Case{"Z", "A"}, Case{"a10", "a11"}, Case{"a99", "b00"},
                          Case{"(A)", "(B)"}, Case{"--", "--"}}) {
        m_document->SetLastAutoLabel(QString::fromLatin1(c.last));
        KZFigAnnotatedPoint *point = Labelled();
        EXPECT_EQ(point->GetLabel(), QString::fromLatin1(c.next)) << c.last;
        EXPECT_EQ(m_document->GetLastAutoLabel(), QString::fromLatin1(c.next)) << c.last;
    }
}

TEST_F(KZFigAnnotatedPointTest, ThePreferredFirstLabelAndStyleComeOnlyToPointsMadeForTheTool)
{
    // The preferences are stored before the document and the points are made. "P1" is used as it
    // stands for the first point, and the second counts on from it to "P2".
    KZPreferenceStore &store = KZPreferenceStore::Main();
    const QString s = QStringLiteral("AnnotatedPoint");
    store.SetString(s, QStringLiteral("Text"), QStringLiteral("P1"));
    store.SetInt(s, QStringLiteral("Centre"), 4);
    store.SetInt(s, QStringLiteral("Size"), 60);
    UseDocument();
    KZFigAnnotatedPoint *point = Labelled();
    EXPECT_EQ(point->GetLabel(), QStringLiteral("P1"));
    EXPECT_EQ(point->GetPointData().centreMark, 4);
    EXPECT_EQ(point->GetPointData().size, 60);
    EXPECT_EQ(Labelled()->GetLabel(), QStringLiteral("P2"));

    // As the archive, a paste or a gallery makes it: nothing from the preferences.
    KZFigAnnotatedPoint bare;
    EXPECT_TRUE(bare.GetLabel().isEmpty());
    EXPECT_EQ(bare.GetPointData().lineStyle, 0);
    EXPECT_TRUE(bare.GetPointData().lineThickness.isEmpty());
    EXPECT_EQ(bare.GetTypeId(), 33023);
    EXPECT_EQ(bare.GetPointCount(), 2);
}

TEST_F(KZFigAnnotatedPointTest, DraggingThePointCarriesTheLabelAndTheLabelMovesAlone)
{
    UseDocument();
    KZFigAnnotatedPoint *point = Labelled();
    // The point moves from (1000, 1000) by (1000, 2000), and the label is carried by the same
    // amount: (1600, 1400) becomes (2600, 3400). Moving control point 1 afterwards leaves point 0
    // where it is.
    point->SetControlPoint(0, At(2000, 3000), KZPoint(1000, 1000), false, false);
    const KZControlPointArray &points = point->GetControlPoints();
    EXPECT_TRUE(PointNear(points.GetPoint(0), KZPoint(2000, 3000)));
    EXPECT_TRUE(PointNear(points.GetPoint(1), KZPoint(2600, 3400)));
    EXPECT_TRUE(PointNear(point->GetPoint().position, KZPoint(2000, 3000)));

    point->SetControlPoint(1, At(500, 500), KZPoint(2600, 3400), false, false);
    EXPECT_TRUE(PointNear(points.GetPoint(0), KZPoint(2000, 3000)));
    EXPECT_TRUE(PointNear(points.GetPoint(1), KZPoint(500, 500)));
    // Snapping finds the point only, never the line to the label.
    const auto shape = point->CreateGeometry();
    EXPECT_NE(dynamic_cast<const GADPoint *>(shape.get()), nullptr);
    EXPECT_TRUE(point->GetEndPoint(0).x > 1e12);
}

TEST_F(KZFigAnnotatedPointTest, ClearingTheLabelHidesItAndTypingOnePlacesItAboveRight)
{
    UseDocument();
    KZFigAnnotatedPoint *point = Labelled();
    // Changing the text in the data does not touch the control points. LabelEdited brings their
    // number into line, down to 1 without a label and back to 2 with one.
    point->GetPointData().label.clear();
    point->LabelEdited(true);
    EXPECT_EQ(point->GetPointCount(), 1);
    // Without label it is still hit at the point, and bounded by a small square there.
    EXPECT_TRUE(point->HitTest(KZPoint(1010, 1000), 50));
    EXPECT_FALSE(point->HitTest(KZPoint(1600, 1400), 50));
    const KZRect bare = point->GetBoundingRect(true);
    EXPECT_EQ(bare.left, 995);
    EXPECT_EQ(bare.bottom, 1005);

    point->GetPointData().label = QStringLiteral("Q");
    point->LabelEdited(false);
    EXPECT_EQ(point->GetPointCount(), 2);
    // The new label goes 300 units from the point in x and in y and does not return to its old
    // place at (1600, 1400).
    EXPECT_TRUE(PointNear(point->GetControlPoints().GetPoint(1), KZPoint(1300, 1300)));
}

TEST_F(KZFigAnnotatedPointTest, TheMarkAndTheLabelAreDrawnAndTheBoundsHoldTheLabel)
{
    UseDocument();
    KZFigAnnotatedPoint *point = Labelled();
    point->GetPointData().label = QStringLiteral("WWW");
    point->GetPointData().centreMark = 5;
    point->GetPointData().lineColour = 0;
    QImage image(200, 200, QImage::Format_RGB32);
    kztest::PaintOnWhite(image, *point, kzDrawNormal);
    EXPECT_GT(DarkPixelsNear(image, kztest::DevicePoint(image, 1000, 1000), 4), 4);
    EXPECT_GT(DarkPixelsNear(image, kztest::DevicePoint(image, 1600, 1400), 8), 8);
    // Nothing far from both.
    EXPECT_EQ(DarkPixelsNear(image, kztest::DevicePoint(image, 200, 4000), 8), 0);

    // The label as drawn reaches well past the handle at its centre.
    const KZRect bounds = point->GetBoundingRect(true);
    // The handle is at x = 1600, so a right edge past 1900 shows that the bounds take in the drawn
    // text and not just the control points.
    EXPECT_GT(bounds.right, 1900);
    EXPECT_LE(bounds.left, 1000);

    // Without a label only the mark.
    point->GetPointData().label.clear();
    point->LabelEdited(true);
    kztest::PaintOnWhite(image, *point, kzDrawNormal);
    EXPECT_EQ(DarkPixelsNear(image, kztest::DevicePoint(image, 1600, 1400), 8), 0);
}

TEST_F(KZFigAnnotatedPointTest, CircleMarksAreTakenWithTheStyle)
{
    UseDocument();
    KZFigAnnotatedPoint *point = Labelled();
    // The circle keeps its centre mark in another kind of edit data, so CopyStyleFrom has to carry
    // it across kinds along with the colour. The circle never joins the document and is deleted by
    // the test.
    KZFigure *circle = CreateForTool(32703);
    dynamic_cast<KZEditDataCircle &>(circle->GetEditData()).centreMark = 6;
    circle->GetEditData().lineColour = KZRGB(0, 0, 255);
    point->CopyStyleFrom(*circle);
    EXPECT_EQ(point->GetPointData().centreMark, 6);
    EXPECT_EQ(point->GetPointData().lineColour, KZRGB(0, 0, 255));
    delete circle;
}

class KZEditDataAnnotatedPointTest : public kztest::AnnotationTest
{
protected:
    static RecordBytes &Font(RecordBytes &bytes, const char *faceName, int size)
    {
        // Twelve bytes, a face name of 32 and two integers make a block of 52 bytes, without width
        // or escapement. Italic is always 1 and the colour always red here, so the record under
        // test has to be set to match.
        bytes.Int(-14).Int(400).Byte(1).Byte(0).Byte(0).Byte(KZLogFont().logFont.charSet);
        QByteArray face(32, '\0');
        face.replace(0, int(qstrlen(faceName)), faceName);
        return bytes.Append(face).Int(int(KZRGB(255, 0, 0))).Int(size);
    }
};

TEST_F(KZEditDataAnnotatedPointTest, TheRecordIsWrittenInItsOrderAndVersionZeroEndsAtItsVersion)
{
    KZEditDataAnnotatedPoint data;
    data.centreMark = 3;
    data.size = 40;
    data.label = QStringLiteral("P7");
    data.font.logFont.faceName = QStringLiteral("Serif");
    data.font.logFont.italic = 1;
    data.font.colour = KZRGB(255, 0, 0);
    data.font.size = 500;
    RecordBytes expected;
    expected.EditData().Word(1).Int(3).Int(40).Text("P7");
    Font(expected, "Serif", 500);
    const QByteArray written = Stored([&](KZArchive &ar) { data.Serialize(ar); });
    EXPECT_EQ(HexDump(written).toStdString(), HexDump(expected).toStdString());

    KZEditDataAnnotatedPoint read;
    EXPECT_EQ(kztest::Load(written, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { read.Serialize(ar); })), HexDump(expected));

    // Nothing follows version 0, so the record keeps an empty label and the default font size.
    RecordBytes version0;
    version0.EditData().Word(0);
    KZEditDataAnnotatedPoint old;
    EXPECT_EQ(kztest::Load(version0, [&](KZArchive &ar) { old.Serialize(ar); }), 0);
    EXPECT_TRUE(old.label.isEmpty());
    EXPECT_EQ(old.font.size, KZLogFont().size);
}

TEST_F(KZEditDataAnnotatedPointTest, AStoredPointComesBackWithItsLabelAndSnapshotsCopyIt)
{
    UseDocument();
    auto *point = CreateForTool<KZFigAnnotatedPoint>(kTool);
    point->GiveLabel(QStringLiteral("K"));
    point->GetControlPoints().GetPointRef(0) = KZPoint(100, 200);
    point->GetControlPoints().GetPointRef(1) = KZPoint(400, 500);
    const QByteArray bytes = Stored([&](KZArchive &ar) { ar.WriteObject(point); });
    delete point;

    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    // ReadObject is asked for the base class KZFigure and still has to create the annotated point,
    // so the class must be known from the stored bytes. The unique_ptr takes over the object.
    std::unique_ptr<KZObject> object(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
    auto *read = dynamic_cast<KZFigAnnotatedPoint *>(object.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLabel(), QStringLiteral("K"));
    // The text alone does not make a point count as labelled: after reading, the label is "K" and
    // IsLabelled is false.
    EXPECT_FALSE(read->IsLabelled());
    EXPECT_TRUE(PointNear(read->GetControlPoints().GetPoint(1), KZPoint(400, 500)));

    const std::unique_ptr<KZEditData> snapshot = read->CreateEditData();
    auto *data = dynamic_cast<KZEditDataAnnotatedPoint *>(snapshot.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->label, QStringLiteral("K"));
}

TEST_F(KZEditDataAnnotatedPointTest, ADrawingKeepsItsPointsWithAndWithoutLabel)
{
    UseDocument();
    // GiveLabel leaves this figure with two control points, and SetPointCount(1) leaves the other
    // without a label point. The number has to be stored for each, as the second drawing must show
    // 2 and 1.
    auto *labelled = CreateForTool<KZFigAnnotatedPoint>(kTool);
    labelled->GiveLabel(QStringLiteral("B2"));
    auto *bare = CreateForTool<KZFigAnnotatedPoint>(kTool);
    bare->SetPointCount(1);
    m_document->AddFigure(labelled);
    m_document->AddFigure(bare);
    const QByteArray contents = m_document->WriteContents();

    KZP3Doc again;
    ASSERT_TRUE(again.ReadContents(contents, QStringLiteral("again")));
    // Figures 0 and 1 are fetched below, so a wrong count ends the test here. They come back in
    // the order in which they were added.
    ASSERT_EQ(again.GetFigureCount(), 2);
    auto *first = dynamic_cast<KZFigAnnotatedPoint *>(again.GetFigureAt(0));
    auto *second = dynamic_cast<KZFigAnnotatedPoint *>(again.GetFigureAt(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetLabel(), QStringLiteral("B2"));
    EXPECT_EQ(first->GetPointCount(), 2);
    EXPECT_EQ(second->GetPointCount(), 1);
    EXPECT_EQ(second->GetTypeId(), 33023);
}

} // namespace
