// Shortcuts in drawing (leaving out what cannot reach the image, runs of hairlines in one
// call) must leave every pixel as drawing everything as it comes does, and devices that record
// their calls must get every call: lines that wander off a small image, and the graphs of the
// fullest data set drawn as the benchmarks draw them.
#include "bench/FullStatDataSet.h"
#include "platform/KZDC.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZStatGraph.h"
#include "stats/graphs/KZStatPlaneGraph.h"
#include "stats/graphs/StatGraphRegistration.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <QPicture>
#include <QRegion>

#include <memory>

namespace {

struct Case
{
    int graphType;
    double scale;
};

// Ten series in a box of the drawing scale, drawn on a device of a 1600 by 1000 pixel 100 %
// view: at 400 % most of the graph lies outside it.
// The device's top left shows the view's pixel at origin.
void Draw(QPaintDevice &device, KZStatData &data, const Case &c, const QRegion &clip = {},
          QPoint origin = {})
{
    KZOptionStat2 &o = data.Options();
    o.SeriesColumns.fill(-1);
    for (int i = 0; i < 10; ++i)
        o.SeriesColumns[size_t(i)] = i;
    o.GraphType = c.graphType;
    o.ScatterLineOfReg = true;
    o.ScatterResiduals = true;
    o.DrawScale = c.scale;
    KZDC dc(&device);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 25000);
    dc.SetWindowExt(40000, -25000);
    dc.SetViewportExt(1600, 1000);
    dc.SetViewportOrg(-origin.x(), -origin.y());
    if (!clip.isEmpty())
        dc.SelectClipRgn(clip);
    for (int column = 0; column < kzStatDataColumns; ++column)
        data.Column(column).SetChanged();
    const int size = int(20000 * c.scale);
    KZStatGraph().DrawStatGraph(dc, KZRect{1000, 1000 + size, 1000 + size * 3 / 2, 1000}, data);
}

QImage Picture(KZStatData &data, const Case &c, QSize size = {1600, 1000}, const QRegion &clip = {},
               QPoint origin = {})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    Draw(image, data, c, clip, origin);
    return image;
}

QByteArray Recorded(KZStatData &data, const Case &c)
{
    QPicture picture;
    Draw(picture, data, c);
    return QByteArray(picture.data(), picture.size());
}

qint64 ChangedPixels(const QImage &a, const QImage &b)
{
    qint64 changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

class GraphPicture : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterStatGraphKinds(); }
    void TearDown() override { KZStatPlaneGraph::SetTakingShortcuts(true); }

    std::unique_ptr<KZStatData> m_data = FullStatDataSet();
    static constexpr Case kCases[] = {{kzGraphCumulative, 1},
                                      {kzGraphCumulative, 4},
                                      {kzGraphFrequencyPolygon, 1},
                                      {kzGraphFrequencyPolygon, 4},
                                      {kzGraphScatter, 1},
                                      {kzGraphScatter, 4},
                                      {kzGraphResiduals, 1},
                                      {kzGraphResiduals, 4},
                                      {kzGraphLine, 1},
                                      {kzGraphLine, 4}};
};

TEST_F(GraphPicture, ShortcutsKeepEveryPixel)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "graph " << c.graphType << " scale " << c.scale);
        KZStatPlaneGraph::SetTakingShortcuts(false);
        const QImage everything = Picture(*m_data, c);
        KZStatPlaneGraph::SetTakingShortcuts(true);
        const QImage seen = Picture(*m_data, c);
        QImage blank(everything.size(), everything.format());
        blank.fill(Qt::white);
        EXPECT_NE(everything, blank) << "the graph draws nothing";
        EXPECT_EQ(ChangedPixels(everything, seen), 0);
    }
}

TEST_F(GraphPicture, RecordingDevicesGetEveryCall)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "graph " << c.graphType << " scale " << c.scale);
        KZStatPlaneGraph::SetTakingShortcuts(false);
        const QByteArray everything = Recorded(*m_data, c);
        KZStatPlaneGraph::SetTakingShortcuts(true);
        EXPECT_TRUE(Recorded(*m_data, c) == everything);
    }
}

// Marks and residuals are left out where they cannot reach the image: a small image over the
// middle of the scatter cuts through marks and residual dots along all four edges, and the
// clip's box holds parts it leaves out. Large scales make large marks and wide pens.
TEST_F(GraphPicture, ScatterMarksAtTheImageEdgesKeepEveryPixel)
{
    struct View
    {
        double scale;
        QSize size;
        QPoint origin;
    };
    const View views[] = {{0.5, {300, 200}, {500, 600}},
                          {1, {300, 200}, {500, 600}},
                          {4, {300, 200}, {500, 600}},
                          {10, {600, 500}, {1150, 300}}};
    for (const View &view : views) {
        const QRegion corner =
            QRegion(0, 0, view.size.width(), 40) + QRegion(0, 0, 60, view.size.height());
        QImage blank(view.size, QImage::Format_RGB32);
        blank.fill(Qt::white);
        for (const QRegion &clip : {QRegion(), corner}) {
            SCOPED_TRACE(testing::Message()
                         << "scale " << view.scale << (clip.isEmpty() ? "" : ", clipped"));
            const Case c{kzGraphScatter, view.scale};
            KZStatPlaneGraph::SetTakingShortcuts(false);
            const QImage everything = Picture(*m_data, c, view.size, clip, view.origin);
            KZStatPlaneGraph::SetTakingShortcuts(true);
            EXPECT_NE(everything, blank) << "no mark in view";
            EXPECT_EQ(ChangedPixels(everything, Picture(*m_data, c, view.size, clip, view.origin)),
                      0);
        }
    }
}

// Every kind on the fullest data set keeps the pixels it had when each stroke and fill went
// through the painter's span clipper: how drawing reaches the pixels may change, the pixels
// may not.
TEST_F(GraphPicture, EveryKindKeepsItsPixels)
{
    const struct
    {
        Case graph;
        const char *fingerprint;
    } cases[] = {
        {{kzGraphBar, 1}, "cd423f57ba9080a6"},          {{kzGraphBar, 4}, "3b81170a4c2c6827"},
        {{kzGraphColumn, 1}, "1e4606b30fb431c2"},       {{kzGraphColumn, 4}, "774cec424f55e81a"},
        {{kzGraphPie, 1}, "ec28e262baba6d82"},          {{kzGraphPie, 4}, "7f6b221bbfbeef55"},
        {{kzGraphDot, 1}, "cc094b945eaf9692"},          {{kzGraphDot, 4}, "abfa79b40da322b4"},
        {{kzGraphPictogram, 1}, "2d99a5c3162badd1"},    {{kzGraphPictogram, 4}, "d8fb12cb4689baa1"},
        {{kzGraphBox, 1}, "2eb9d17d292a8f9f"},          {{kzGraphHistogram, 1}, "0808ebdadcd7b73c"},
        {{kzGraphLine, 1}, "f7c0aafcb4fffca0"},         {{kzGraphLine, 4}, "1e9023cfc19f03be"},
        {{kzGraphResiduals, 1}, "463f6d84aa42e0b5"},    {{kzGraphResiduals, 4}, "27163f1599e86079"},
        {{kzGraphScatter, 1}, "38dc90675f6c9e53"},      {{kzGraphScatter, 4}, "7c7da1b9579f08d7"},
        {{kzGraphCumulative, 4}, "73ab546a2064d24d"},   {{kzGraphFrequencyPolygon, 4}, "aae63d9b564daa00"},
    };
    for (const auto &c : cases) {
        const QImage image = Picture(*m_data, c.graph);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constBits()),
                                    image.sizeInBytes()));
        EXPECT_EQ(hash.result().toHex().left(16).toStdString(), c.fingerprint)
            << "graph " << c.graph.graphType << " scale " << c.graph.scale;
    }
}

// A graph drawn again after its data changed shows what a graph of the changed data drawn
// for the first time shows: nothing of the earlier paint's statistics is kept.
TEST_F(GraphPicture, ARepaintAfterAChangeShowsTheChangedData)
{
    const Case cases[] = {{kzGraphCumulative, 1},
                          {kzGraphFrequencyPolygon, 1},
                          {kzGraphScatter, 1},
                          {kzGraphBox, 1},
                          {kzGraphHistogram, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "graph " << c.graphType);
        const auto data = FullStatDataSet();
        const QImage before = Picture(*data, c);
        // A new extreme, a heavier value and a value that turns into a label.
        data->Column(0).SetCell(7, 1500, 200);
        data->Column(1).SetCell(3, data->Column(1).Cell(3).value, 30000);
        data->Column(2).SetCell(9, kEmptyValue, 0, QStringLiteral("cat"));
        const QImage after = Picture(*data, c);
        const auto fresh = std::make_unique<KZStatData>();
        fresh->CopyFrom(*data);
        EXPECT_NE(after, before) << "the change does not show";
        EXPECT_TRUE(after == Picture(*fresh, c));
    }
}

// The pieces drawn in view, reached from a test.
class PlaneGraph : public KZStatPlaneGraph
{
public:
    using KZStatPlaneGraph::DrawPolygonInView;
    using KZStatPlaneGraph::DrawPolylineInView;
    using KZStatPlaneGraph::DrawRunLine;
};

TEST_F(GraphPicture, LinesThatWanderOffTheImageKeepEveryPixel)
{
    enum Shape { Polyline, Polygon, Segments };
    struct Line
    {
        const char *what;
        int penStyle;
        Shape shape;
        QPolygon points;
        int penWidth = 12;
    };
    const Line lines[] = {
        {"out and back", PS_SOLID, Polyline,
         QPolygon({{20, 50}, {150, 50}, {150, -300}, {400, -300}, {180, 80}})},
        // Points just outside the image, but the pen's half width reaches in.
        {"along an edge just outside", PS_SOLID, Polyline,
         QPolygon({{20, 50}, {10, -4}, {100, -30}, {190, -4}, {150, 80}})},
        {"crossing itself", PS_SOLID, Polyline,
         QPolygon({{20, 50}, {150, 50}, {150, -300}, {100, -400}, {50, -300}, {60, 90}})},
        // Dashes would start again past a gap.
        {"dashed", PS_DASH, Polyline,
         QPolygon({{20, 50}, {150, 50}, {150, -300}, {100, -400}, {50, -300}, {60, 90}})},
        // Runs of corners beyond the top, the left and the right, the last two beside
        // scanlines in view, and corners where one run meets the next.
        {"filled", PS_SOLID, Polygon,
         QPolygon({{100, 50},
                   {60, -500},
                   {120, -800},
                   {180, -500},
                   {150, -60},
                   {-60, -60},
                   {-60, 150},
                   {-300, 120},
                   {-400, 50},
                   {-300, -50},
                   {-100, 40},
                   {800, 60},
                   {900, 20},
                   {800, -20},
                   {190, 30}})},
        // Segments whose boxes meet the image: the first passes it by, the second passes
        // its corner closer than the pen's half width.
        {"segments", PS_SOLID, Segments,
         QPolygon({{150, -300}, {500, 150}, {154, -50}, {264, 60}, {100, 50}})},
        // One pixel wide: the run goes out in one call.
        {"hairline segments", PS_SOLID, Segments,
         QPolygon({{20, 50}, {20, 50}, {150, 50}, {150, -300}, {151, 40}, {-60, 90}, {30, 30}}), 0},
    };
    // Repaints clip to what changed; the middle of this clip's box lies outside it.
    const QRegion corner = QRegion(0, 0, 200, 30) + QRegion(0, 0, 40, 100);
    const auto draw = [](const Line &line, const QRegion &clip) {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        KZDC dc(&image);
        if (!clip.isEmpty())
            dc.SelectClipRgn(clip);
        dc.SelectObject(KZGdiPen{PS_GEOMETRIC | line.penStyle, line.penWidth, KZRGB(200, 0, 0)});
        dc.SelectObject(KZGdiBrush{BS_SOLID, KZRGB(0, 0, 200), 0});
        dc.SetBkMode(TRANSPARENT);
        if (line.shape == Polygon)
            PlaneGraph::DrawPolygonInView(dc, line.points);
        else if (line.shape == Polyline)
            PlaneGraph::DrawPolylineInView(dc, line.points);
        else
            PlaneGraph::DrawRunLine(dc, line.points);
        return image;
    };
    for (const Line &line : lines) {
        for (const QRegion &clip : {QRegion(), corner}) {
            SCOPED_TRACE(testing::Message() << line.what << (clip.isEmpty() ? "" : ", clipped"));
            KZStatPlaneGraph::SetTakingShortcuts(false);
            const QImage everything = draw(line, clip);
            KZStatPlaneGraph::SetTakingShortcuts(true);
            EXPECT_EQ(ChangedPixels(everything, draw(line, clip)), 0);
        }
    }
}

} // namespace
