/*
 * Checks a figure that carries a statistics data set: its stored record, its defaults, its
 * snapshots and what it hands to a graph kind when drawn. SetUp registers the classes and
 * preferences and then empties the table of drawing kinds, so a test that needs one registers a
 * probe itself. The probe notes its calls in a global record, which the test reads after
 * DrawFigure. Storage tests go through Store and Load, which run the same Serialize in both
 * directions.
 */
#include "tests/stats/graphs/StatGraphTestSupport.h"

#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/GADAttractedPointArray.h"
#include "model/KZModelSettings.h"
#include "model/KZPropertyEditors.h"
#include "model/ModelRegistration.h"
#include "platform/KZArchive.h"
#include "platform/KZMessageBox.h"
#include "stats/data/StatDataRegistration.h"
#include "stats/graphs/KZFigStat.h"
#include "stats/graphs/KZStatGraphBase.h"
#include "stats/graphs/StatGraphRegistration.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cmath>
#include <limits>

using statgraphtest::RecordingCanvas;

namespace {

// The bytes are taken while the archive still exists, so Serialize must have passed everything on
// to the buffer by the time it returns.
template <class Object> QByteArray Store(Object &object)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    object.Serialize(ar);
    return buffer.data();
}

// The object is not reset first, so whatever the record leaves out keeps its earlier value; the
// version test depends on this. Archive exceptions pass through to the caller.
template <class Object> void Load(Object &object, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    object.Serialize(ar);
}

// Gives the two bytes in the machine's own memory order, to be spliced into a hand-built record.
// QByteArray copies them, so the result outlives the parameter.
QByteArray Word(int16_t value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), 2);
}

// A kind that notes the rectangle and scale it was asked to draw with.
struct SeenDraw
{
    int calls = 0;
    KZRect rect;
    double axesScale = 0;
};
// Global because the registered factory makes the probe, and the test never holds that object.
// SetUp clears it once per test, so calls add up over the passes of a loop.
SeenDraw g_seen;

class ProbeGraph : public KZStatGraphBase
{
public:
    void Draw(KZDC &, const KZRect &rect) override
    {
        ++g_seen.calls;
        g_seen.rect = rect;
        // Read during the call, so this is the axis size in force while the kind draws.
        g_seen.axesScale = Options().AxesOptions.SizeFactor;
    }
};

// A picture that tells when it is deleted.
int g_picturesDeleted = 0;
class CountedPicture : public KZFigure
{
public:
    ~CountedPicture() override { ++g_picturesDeleted; }
};

class KZFigStatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterCoreClasses();
        RegisterModelClasses();
        RegisterGeometryClasses();
        RegisterStatDataClasses();
        RegisterStatGraphClasses();
        // SetUp runs before each test in the same process, so process-wide tables are reset before
        // they are filled again.
        GADFigureKindTable::ResetGlobalForTesting();
        RegisterStatGraphKinds();
        RegisterStatGraphStrings();
        // Has to follow RegisterStatGraphKinds, which fills this table; otherwise the real kinds
        // would draw where tests expect a probe or the notice.
        KZStatGraph::ClearKindsForTesting();
        ResetModelSettings();
        KZPreferenceStore::ResetMainForTesting();
        RegisterCurrentPreferences(KZPreferenceStore::Main());
        RegisterStatDataPreferences(KZPreferenceStore::Main());
        // Ends registration, so the preference groups above must be registered before it.
        KZPreferenceStore::Main().CloseRegistration();
        g_seen = SeenDraw();
    }
    // Drops the probes, so that later tests in the process do not draw with them.
    void TearDown() override { KZStatGraph::ClearKindsForTesting(); }

    // Takes two opposite corners and goes round the box: (1000, 5000) and (4000, 2000) give (1000,
    // 5000), (4000, 5000), (4000, 2000), (1000, 2000). Either corner may be the upper or the left
    // one.
    static void SetCorners(KZFigStat &figure, QPoint a, QPoint b)
    {
        KZControlPointArray &points = figure.GetControlPoints();
        points.GetPointRef(0) = KZPoint(a.x(), a.y());
        points.GetPointRef(1) = KZPoint(b.x(), a.y());
        points.GetPointRef(2) = KZPoint(b.x(), b.y());
        points.GetPointRef(3) = KZPoint(a.x(), b.y());
        // The points were written through references, so the array is recomputed first and the
        // figure after it.
        points.RecomputeAll();
        figure.Recalculate();
    }
};

TEST_F(KZFigStatTest, RecordIsTheCommonPartThenVersionOneThenTheDataSet)
{
    KZEditDataStat data;
    data.lineColour = 0x123456;
    data.Data().Column(0).SetCell(3, 2.5, 4);
    data.Data().Options().Title = QStringLiteral("Heights");

    // A plain base object with the same common part yields the expected start of the record. The
    // version word 1 and the data set's own record follow it directly.
    KZEditData common;
    common.CopyCommon(data);
    const QByteArray expected = Store(common) + Word(1) + Store(data.Data());
    const QByteArray bytes = Store(data);
    EXPECT_EQ(bytes, expected);

    KZEditDataStat read;
    Load(read, bytes);
    EXPECT_EQ(read.lineColour, 0x123456u);
    EXPECT_EQ(read.Data().Options().Title, QStringLiteral("Heights"));
    EXPECT_EQ(read.Data().Column(0).Cell(3).value, 2.5);
    EXPECT_EQ(read.Data().Column(0).Cell(3).frequency, 4);
    // Storing the loaded object again also covers fields that are not compared one by one.
    EXPECT_EQ(Store(read), bytes);
}

TEST_F(KZFigStatTest, VersionBelowOneKeepsTheConstructedDataSet)
{
    for (int16_t version : {int16_t(0), int16_t(-1)}) {
        KZEditData common;
        KZEditDataStat read;
        read.Data().Options().Title = QStringLiteral("kept");
        // The record ends right after the version word, so an attempt to read a data set would run
        // out of bytes and throw.
        Load(read, Store(common) + Word(version));
        EXPECT_EQ(read.Data().Options().Title, QStringLiteral("kept")) << version;
    }
}

TEST_F(KZFigStatTest, TruncatedRecordIsRefused)
{
    KZEditDataStat data;
    data.Data().Column(1).SetCell(0, 7, 1);
    const QByteArray bytes = Store(data);
    // Cuts near the start, halfway and one byte before the end; the last catches a reader that
    // overlooks a short final field.
    for (int length : {2, int(bytes.size()) / 2, int(bytes.size()) - 1}) {
        KZEditDataStat read;
        EXPECT_THROW(Load(read, bytes.left(length)), KZArchiveException) << length;
    }
}

TEST_F(KZFigStatTest, FigureSavesAndReadsBackWithItsBoxAndData)
{
    KZFigStat figure;
    SetCorners(figure, QPoint(1000, 5000), QPoint(4000, 2000));
    figure.Data().Column(2).SetCell(0, 9.5, 2);
    figure.Data().Options().GraphType = kzGraphHistogram;
    const QByteArray bytes = Store(figure);

    KZFigStat read;
    Load(read, bytes);
    EXPECT_EQ(read.GetTypeId(), KZFigStat::kTypeId);
    EXPECT_EQ(read.GetControlPoints().GetPoint(2).x, 4000);
    EXPECT_EQ(read.GetControlPoints().GetPoint(2).y, 2000);
    EXPECT_EQ(read.Data().Column(2).Cell(0).value, 9.5);
    EXPECT_EQ(read.Data().Options().GraphType, kzGraphHistogram);
    EXPECT_EQ(Store(read), bytes);
}

TEST_F(KZFigStatTest, NewFigureTakesTheStoredStatisticsDefaults)
{
    // The switch and both stored values are set before the figure is constructed, as the checks
    // follow construction with no call in between.
    ModelSettings().newFigureDefaults = true;
    KZPreferenceStore::Main().SetInt(QStringLiteral("StatGeneral"), QStringLiteral("GraphType"),
                                     kzGraphPie);
    KZPreferenceStore::Main().SetColour(QStringLiteral("Current"), QStringLiteral("LineColor"),
                                        0x00ABCDEF);
    KZFigStat figure;
    EXPECT_EQ(figure.Data().Options().GraphType, kzGraphPie);
    EXPECT_EQ(figure.GetEditData().lineColour, 0x00ABCDEFu);
}

TEST_F(KZFigStatTest, FactoryMakesTheFigureForItsToolWithTheDragCreation)
{
    GADFactory factory;
    KZFigure *figure = factory.CreateFigure(KZFigStat::kTypeId);
    // Stops the test here on a wrong type or null, because the pointer is used below.
    ASSERT_NE(dynamic_cast<KZFigStat *>(figure), nullptr);
    EXPECT_EQ(factory.GetCreationKind(KZFigStat::kTypeId), kzCreateDragTwoPoints);
    EXPECT_EQ(figure->GetStatusText(), QStringLiteral("Graph"));
}

TEST_F(KZFigStatTest, OutlineModeAndPixelMappingDrawTheFrameOnly)
{
    // With a probe registered for this type, zero calls show that the frame bypasses the kind, not
    // that the kind was lacking.
    KZStatGraph::RegisterKind(kzGraphBar, [] { return std::make_unique<ProbeGraph>(); });
    for (bool outline : {true, false}) {
        KZFigStat figure;
        figure.Data().Options().GraphType = kzGraphBar;
        SetCorners(figure, QPoint(1000, 3000), QPoint(2000, 1000));
        RecordingCanvas canvas;
        if (outline)
            figure.SetDrawMode(kzDrawOutline);
        else
            canvas.dc.SetMapMode(MM_TEXT);
        figure.DrawFigure(canvas.dc, kzOutputScreen);
        ASSERT_EQ(canvas.Result().shapes.size(), 1u) << outline;
        const QPolygonF &frame = canvas.Result().shapes[0];
        // Four corners and the first one again to close the frame.
        ASSERT_EQ(frame.size(), 5);
        EXPECT_EQ(frame.first(), frame.last());
        EXPECT_TRUE(canvas.Result().texts.empty());
        EXPECT_EQ(g_seen.calls, 0);
    }
}

TEST_F(KZFigStatTest, SingleColourModeDrawsNothing)
{
    KZFigStat figure;
    // A type without a kind would normally write the notice, so an empty canvas shows that this
    // mode stops before that too.
    figure.Data().Options().GraphType = 13;
    SetCorners(figure, QPoint(1000, 3000), QPoint(2000, 1000));
    figure.SetDrawMode(kzDrawSingleColour);
    RecordingCanvas canvas;
    figure.DrawFigure(canvas.dc, kzOutputScreen);
    EXPECT_TRUE(canvas.Result().Empty());
}

TEST_F(KZFigStatTest, FigureWithTooFewPointsDrawsNothing)
{
    KZFigStat figure;
    figure.Data().Options().GraphType = 13;
    // A box needs four points. Type 13 would otherwise give the notice, so the point count has to
    // be checked before it.
    figure.GetControlPoints().SetCount(2);
    RecordingCanvas canvas;
    EXPECT_NO_THROW(figure.DrawFigure(canvas.dc, kzOutputScreen));
    EXPECT_TRUE(canvas.Result().Empty());
}

TEST_F(KZFigStatTest, TypesWithoutAKindDrawOnlyTheNotice)
{
    KZStatGraph::RegisterKind(kzGraphBar, [] { return std::make_unique<ProbeGraph>(); });
    // Covers zero, a negative number, numbers without a kind and kzGraphLine, a real type whose
    // kind SetUp has cleared.
    for (int type : {0, 13, -4, 16, 99, int(kzGraphLine)}) {
        KZFigStat figure;
        figure.Data().Options().GraphType = type;
        SetCorners(figure, QPoint(1000, 3000), QPoint(2000, 1000));
        RecordingCanvas canvas;
        figure.DrawFigure(canvas.dc, kzOutputScreen);
        EXPECT_EQ(canvas.Result().texts, std::vector<QString>{"Graph Type Not Implemented"})
            << type;
        EXPECT_TRUE(canvas.Result().shapes.empty()) << type;
    }
    // The bar probe is registered but must not serve as a fallback for other types.
    EXPECT_EQ(g_seen.calls, 0);
}

TEST_F(KZFigStatTest, KindGetsTheNormalisedBoxWhateverTheCornerOrder)
{
    KZStatGraph::RegisterKind(kzGraphBar, [] { return std::make_unique<ProbeGraph>(); });
    // The same box, described from each of its four corners.
    const QPoint corners[][2] = {{{1000, 3000}, {2000, 1000}},
                                 {{2000, 1000}, {1000, 3000}},
                                 {{1000, 1000}, {2000, 3000}},
                                 {{2000, 3000}, {1000, 1000}}};
    for (const auto &pair : corners) {
        KZFigStat figure;
        figure.Data().Options().GraphType = kzGraphBar;
        SetCorners(figure, pair[0], pair[1]);
        RecordingCanvas canvas;
        figure.DrawFigure(canvas.dc, kzOutputScreen);
        // The larger y is the top: left 1000, top 3000, right 2000, bottom 1000.
        EXPECT_EQ(g_seen.rect, (KZRect{1000, 3000, 2000, 1000}));
    }
    // The record is not cleared between passes, so this count rules out a rectangle left over from
    // an earlier one.
    EXPECT_EQ(g_seen.calls, 4);
}

// Corners set past the int range (a group's frame can take them there) reach the kind held
// to what a page can hold.
TEST_F(KZFigStatTest, CornersPastTheIntRangeReachTheKindHeldToThePage)
{
    KZStatGraph::RegisterKind(kzGraphBar, [] { return std::make_unique<ProbeGraph>(); });
    constexpr int kLow = -int(KZControlPoint::kMaxStoredCoordinate);
    // In each case one edge is out of range and the other three must arrive unchanged. Too low a
    // value is held at kLow, while NaN becomes 0.
    const struct
    {
        double left, bottom;
        KZRect drawn;
    } cases[] = {
        {-4.05e178, 1000, {kLow, 3000, 2000, 1000}},
        {1000, -1e300, {1000, 3000, 2000, kLow}},
        {std::nan(""), 1000, {0, 3000, 2000, 1000}},
    };
    for (const auto &c : cases) {
        KZFigStat figure;
        figure.Data().Options().GraphType = kzGraphBar;
        SetCorners(figure, QPoint(0, 3000), QPoint(2000, 0));
        KZControlPointArray &points = figure.GetControlPoints();
        // Points 0 and 3 share the left edge, points 3 and 2 the bottom. Point 1 touches neither
        // and stays at (2000, 3000).
        points.GetPointRef(0) = KZPoint(c.left, 3000);
        points.GetPointRef(3) = KZPoint(c.left, c.bottom);
        points.GetPointRef(2) = KZPoint(2000, c.bottom);
        points.RecomputeAll();
        RecordingCanvas canvas;
        figure.DrawFigure(canvas.dc, kzOutputScreen);
        EXPECT_EQ(g_seen.rect, c.drawn) << c.left << " " << c.bottom;
    }
    // The outline's frame, too.
    KZFigStat figure;
    SetCorners(figure, QPoint(0, 3000), QPoint(2000, 0));
    // Moves a single corner, so the frame is no longer a rectangle when it is drawn.
    figure.GetControlPoints().GetPointRef(1) = KZPoint(1e300, 3000);
    figure.GetControlPoints().RecomputeAll();
    figure.SetDrawMode(kzDrawOutline);
    RecordingCanvas canvas;
    figure.DrawFigure(canvas.dc, kzOutputScreen);
    ASSERT_EQ(canvas.Result().shapes.size(), 1u);
    for (const QPointF &p : canvas.Result().shapes[0])
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    // Three calls from the loop; the outline adds none.
    EXPECT_EQ(g_seen.calls, 3);
}

TEST_F(KZFigStatTest, ScaleBelowTheMinimumDrawsAsOne)
{
    KZStatGraph::RegisterKind(kzGraphBar, [] { return std::make_unique<ProbeGraph>(); });
    const struct
    {
        double scale;
        double drawn;
    } cases[] = {{0.0, 1.0}, {0.04, 1.0}, {0.05, 0.05}, {2.0, 2.0}};
    // The limit itself is allowed: 0.05 is kept, while 0.04 and 0 are replaced by 1 instead of
    // being raised to the limit.
    for (const auto &c : cases) {
        KZFigStat figure;
        figure.Data().Options().GraphType = kzGraphBar;
        SetCorners(figure, QPoint(1000, 3000), QPoint(2000, 1000));
        figure.GetControlPoints().SetScale(c.scale);
        RecordingCanvas canvas;
        figure.DrawFigure(canvas.dc, kzOutputScreen);
        EXPECT_DOUBLE_EQ(figure.Data().Options().DrawScale, c.drawn) << c.scale;
        EXPECT_DOUBLE_EQ(g_seen.axesScale, c.drawn) << c.scale;
        // The box is scaled along with the axes: a right edge of 2000 becomes 100 at 0.05 and 4000
        // at 2.
        const int right = int(2000 * c.drawn);
        EXPECT_EQ(g_seen.rect.right, right) << c.scale;
    }
}

// Pictures read with a drawing belong to the figure factory, as every figure read does; the
// figure and its snapshots only refer to them, so a failed read never frees one twice.
TEST_F(KZFigStatTest, SnapshotCopiesTheDataSetButNoPictures)
{
    g_picturesDeleted = 0;
    // Declared outside the block, so it outlives the figure and the snapshot, and a deletion by
    // either would be counted.
    CountedPicture picture;
    {
        KZFigStat figure;
        figure.Data().Column(4).SetCell(1, 3.0, 1);
        figure.Data().Options().Title = QStringLiteral("before");
        figure.Data().Options().PictogramPictures[1] = &picture;
        std::unique_ptr<KZEditData> snapshot = figure.CreateEditData();

        figure.Data().Column(4).SetCell(1, 8.0, 1);
        figure.Data().Options().Title = QStringLiteral("after");
        figure.CopyEditData(figure.GetEditData(), *snapshot);
        EXPECT_EQ(figure.Data().Column(4).Cell(1).value, 3.0);
        EXPECT_EQ(figure.Data().Options().Title, QStringLiteral("before"));
        // Restoring from a snapshot that holds no picture must leave the figure's own reference in
        // place.
        EXPECT_NE(figure.Data().Options().PictogramPictures[1], nullptr);

        const auto &copy = static_cast<const KZEditDataStat &>(*snapshot);
        EXPECT_EQ(copy.Data().Options().PictogramPictures[1], nullptr);
        // Destroys the snapshot while the figure still exists; the figure follows at the end of
        // the block.
        snapshot.reset();
    }
    // Checked before the picture itself goes out of scope, which would raise the count to 1.
    EXPECT_EQ(g_picturesDeleted, 0);
}

TEST_F(KZFigStatTest, TheKindsRegisterThePropertyDialog)
{
    // The editor is found although SetUp has cleared the drawing kinds, so the two registrations
    // are independent.
    EXPECT_NE(KZPropertyEditors::Instance().Find(KZ_RUNTIME_CLASS(KZFigStat)), nullptr);
}

TEST_F(KZFigStatTest, OffersNoPointOnFigure)
{
    KZFigStat figure;
    SetCorners(figure, QPoint(1000, 3000), QPoint(2000, 1000));
    GADAttractedPointArray points;
    // The point asked about is the middle of the box, so the empty result is not due to distance
    // from the figure.
    figure.AddPointOnFigure(points, KZPoint(1500, 2000), 1);
    EXPECT_EQ(points.GetCount(), 0);
}

} // namespace
