#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "document/KZGrid.h"
#include "figures/annotation/KZFigClickRegion.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QImage>
#include <QPolygon>

#include <algorithm>
#include <cmath>

using kztest::At;

namespace {

// A page image at zoom 1, as the copy and print passes trace from, with walls drawn on it.
class KZFigClickRegionTest : public kztest::AnnotationTest
{
protected:
    KZFigClickRegionTest() : m_page(1200, 1200, QImage::Format_RGB32)
    {
        m_page.fill(Qt::white);
        m_dc = std::make_unique<KZDC>(&m_page);
        kztest::MapLikeView(*m_dc, m_page);
        m_dc->SelectObject(KZGdiPen{PS_SOLID, 60, 0});
        m_dc->SelectObject(KZGdiBrush{BS_NULL, 0, 0});
    }

    void Box(int left, int bottom, int right, int top) { m_dc->Rectangle(left, top, right, bottom); }
    void Wall(int x0, int y0, int x1, int y1)
    {
        m_dc->MoveTo(x0, y0);
        m_dc->LineTo(x1, y1);
    }

    // Owned by the test's factory.
    KZFigClickRegion *Region(double x, double y)
    {
        auto *region = CreateForTool<KZFigClickRegion>(KZFigClickRegion::kTypeId);
        region->PlaceCreationPoint(At(x, y));
        EXPECT_TRUE(region->NextCreationStep());
        return region;
    }

    static QRect Extent(const std::vector<QPolygon> &polygons)
    {
        QRect all;
        for (const QPolygon &polygon : polygons)
            all = all.united(polygon.boundingRect());
        return all;
    }

    QImage m_page;
    std::unique_ptr<KZDC> m_dc;
};

TEST_F(KZFigClickRegionTest, AClosedAreaIsTracedIntoTwoRunsThatCoverItAndOverlapAtTheClick)
{
    Box(5000, 5000, 15000, 12000);
    KZFigClickRegion *region = Region(10000, 8000);
    region->TraceRegionBoundary(*m_dc);
    const std::vector<QPolygon> &polygons = region->GetPolygons();
    // The clicked row with the rows below it, then the rows above.
    ASSERT_EQ(polygons.size(), 2u);
    const QRect extent = Extent(polygons);
    EXPECT_NEAR(extent.left(), 5000, 80);
    EXPECT_NEAR(extent.right(), 15000, 80);
    EXPECT_NEAR(extent.top(), 5000, 80);
    EXPECT_NEAR(extent.bottom(), 12000, 80);
    const QRect first = polygons[0].boundingRect();
    const QRect second = polygons[1].boundingRect();
    EXPECT_TRUE(first.intersects(second));
    EXPECT_TRUE(first.contains(10000, 8000) || second.contains(10000, 8000));
}

TEST_F(KZFigClickRegionTest, GridGreyIsShadedOverAndAnyOtherColourStopsTheTrace)
{
    EXPECT_TRUE(KZFigClickRegion::IsEmptyColour(0xFFFFFF));
    EXPECT_TRUE(KZFigClickRegion::IsEmptyColour(0x656565));
    EXPECT_FALSE(KZFigClickRegion::IsEmptyColour(0x666666));
    EXPECT_FALSE(KZFigClickRegion::IsEmptyColour(CLR_INVALID));

    Box(5000, 5000, 15000, 12000);
    // A wall of exactly the grid dots' grey is no wall.
    const QPoint top = m_dc->LPtoDP(QPoint(10000, 11500));
    const QPoint bottom = m_dc->LPtoDP(QPoint(10000, 5500));
    for (int y = top.y(); y <= bottom.y(); ++y)
        for (int x = top.x() - 2; x <= top.x() + 2; ++x)
            m_page.setPixel(x, y, 0x656565);
    KZFigClickRegion *region = Region(7000, 8000);
    region->TraceRegionBoundary(*m_dc);
    EXPECT_NEAR(Extent(region->GetPolygons()).right(), 15000, 80);

    m_dc->SelectObject(KZGdiPen{PS_SOLID, 60, 0x0000FF});
    Wall(10000, 5000, 10000, 12000);
    region->TraceRegionBoundary(*m_dc);
    EXPECT_NEAR(Extent(region->GetPolygons()).right(), 10000, 80);
    // The same colour as the grey wall, one step off, blocks too.
    m_dc->SelectObject(KZGdiPen{PS_SOLID, 60, 0x666666});
    Wall(8000, 5000, 8000, 12000);
    region->TraceRegionBoundary(*m_dc);
    EXPECT_NEAR(Extent(region->GetPolygons()).right(), 8000, 80);
}

TEST_F(KZFigClickRegionTest, ACopiedRegionShadesOverTheBigDotsOfAShownGrid)
{
    // The page as the copy pass paints it: the grid first, smoothed like everything else.
    KZGrid grid;
    ASSERT_TRUE(grid.IsShown() && grid.HasBigDots());
    grid.Draw(*m_dc, 0, 30000, 30000, 0, 1.0);
    Box(5000, 5000, 15000, 12000);
    KZFigClickRegion *region = Region(10000, 8000);
    region->GetEditData().fillColour = KZRGB(255, 0, 0);
    region->GetEditData().fillStyle = 1;
    region->Draw(*m_dc, false, kzOutputImage);

    // Inside the walls nothing is left unshaded: not round the dots, nor along the clicked
    // row, where the two runs' polygons meet.
    const QRect inside(m_dc->LPtoDP(QPoint(5200, 11800)), m_dc->LPtoDP(QPoint(14800, 5200)));
    int unshaded = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            unshaded += (m_page.pixel(x, y) & 0xFFFFFF) != 0xFF0000u;
    EXPECT_EQ(unshaded, 0);
}

TEST_F(KZFigClickRegionTest, AnAreaOpenToAPageEdgeTracesNothing)
{
    // Closed above and to the right; below the clicked row it opens to the page's left edge.
    Wall(5000, 12000, 15000, 12000);
    Wall(5000, 10000, 5000, 12000);
    Wall(15000, 5000, 15000, 12000);
    Wall(0, 5000, 15000, 5000);
    // The trace goes down first and meets the edge; the rows above, still to be scanned when
    // it does, must not come back as an area.
    KZFigClickRegion *region = Region(10000, 10500);
    region->TraceRegionBoundary(*m_dc);
    EXPECT_TRUE(region->GetPolygons().empty()) << region->GetPolygons().size();
}

TEST_F(KZFigClickRegionTest, AnAreaOfManyChainsStopsAtTheRunTable)
{
    Box(1000, 15000, 29000, 20000);
    // Short teeth from the top leave over 200 narrow pockets, each a chain of spans of its
    // own, with fewer spans in all than the span list holds.
    for (int x = 1200; x < 28800; x += 120)
        Wall(x, 20000, x, 19700);
    KZFigClickRegion *region = Region(15000, 17000);
    region->TraceRegionBoundary(*m_dc);
    EXPECT_FALSE(region->GetPolygons().empty());
    EXPECT_LE(region->GetPolygons().size(), size_t(KZFigClickRegion::kMaxRuns)) << region->GetPolygons().size();
    size_t points = 0;
    for (const QPolygon &polygon : region->GetPolygons())
        points += size_t(polygon.size());
    EXPECT_LE(points, size_t(KZFigClickRegion::kMaxPolygonPoints));
}

// The traced polygons down to the last point, as one line: polygons, points, FNV-1a hash.
std::string Fingerprint(const std::vector<QPolygon> &polygons)
{
    quint64 hash = 14695981039346656037ull;
    const auto mix = [&](int value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= quint64((unsigned(value) >> shift) & 0xFF);
            hash *= 1099511628211ull;
        }
    };
    qsizetype points = 0;
    for (const QPolygon &polygon : polygons) {
        points += polygon.size();
        mix(int(polygon.size()));
        for (const QPoint &p : polygon) {
            mix(p.x());
            mix(p.y());
        }
    }
    return QStringLiteral("%1 %2 %3")
        .arg(polygons.size())
        .arg(points)
        .arg(hash, 0, 16)
        .toStdString();
}

TEST_F(KZFigClickRegionTest, TracesKeepTheirPolygonsPointForPoint)
{
    struct Case
    {
        const char *name;
        void (*draw)(KZDC &);
        QPoint click;
        const char *fingerprint;
    };
    const Case cases[] = {
        {"box", [](KZDC &dc) { dc.Rectangle(5000, 12000, 15000, 5000); }, {10000, 8000},
         "2 1376 68b778c704e3dad2"},
        {"large box", [](KZDC &dc) { dc.Rectangle(5000, 25000, 25000, 10000); }, {15000, 17000},
         "2 2980 48f284ac117f2240"},
        {"ring and diagonal",
         [](KZDC &dc) {
             dc.Ellipse(3000, 27000, 27000, 3000);
             dc.Ellipse(11000, 19000, 19000, 11000);
             dc.MoveTo(3000, 3000);
             dc.LineTo(27000, 27000);
         },
         {8000, 15000}, "40 4378 6fbda856d01bbe30"},
        {"comb",
         [](KZDC &dc) {
             dc.Rectangle(1000, 20000, 29000, 15000);
             for (int x = 1200; x < 28800; x += 120) {
                 dc.MoveTo(x, 20000);
                 dc.LineTo(x, 19700);
             }
         },
         {15000, 17000}, "100 7252 7fb89d096d2bf485"},
        {"star",
         [](KZDC &dc) {
             QPolygon star;
             for (int k = 0; k < 10; ++k) {
                 const double r = k % 2 ? 4000 : 12000;
                 const double a = k * 3.14159265358979 / 5 + 0.3;
                 star << QPoint(15000 + int(r * std::cos(a)), 15000 + int(r * std::sin(a)));
             }
             dc.Polygon(star);
         },
         {15000, 15000}, "60 5686 e15720394d90a707"},
        {"outside the page", [](KZDC &dc) { dc.Rectangle(5000, 12000, 15000, 5000); },
         {-4000, 31000}, "0 0 cbf29ce484222325"},
    };
    for (const Case &c : cases) {
        m_page.fill(Qt::white);
        c.draw(*m_dc);
        KZFigClickRegion *region = Region(c.click.x(), c.click.y());
        region->TraceRegionBoundary(*m_dc);
        EXPECT_EQ(Fingerprint(region->GetPolygons()), c.fingerprint) << c.name;
        region->TraceRegionBoundary(*m_dc, m_page);
        EXPECT_EQ(Fingerprint(region->GetPolygons()), c.fingerprint) << c.name << " from the image";
    }
    // Pixels outside a clip stop the trace.
    m_page.fill(Qt::white);
    m_dc->Rectangle(5000, 25000, 25000, 10000);
    m_dc->IntersectClipRect(0, 22000, 20000, 0);
    KZFigClickRegion *region = Region(15000, 17000);
    region->TraceRegionBoundary(*m_dc);
    EXPECT_EQ(Fingerprint(region->GetPolygons()), "2 2388 725be6fc0aef8147") << "clipped";

    // A page of two pixels to the device unit, its origin off the image's corner.
    QImage sharp(1600, 1600, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2.0);
    sharp.fill(Qt::white);
    KZDC dc(&sharp);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetViewportOrg(-37, 700);
    dc.SelectObject(KZGdiPen{PS_SOLID, 60, 0});
    dc.SelectObject(KZGdiBrush{BS_NULL, 0, 0});
    dc.Ellipse(8000, 20000, 20000, 8000);
    region->TraceRegionBoundary(dc);
    EXPECT_EQ(Fingerprint(region->GetPolygons()), "5 2102 8f7c646520bdb216") << "sharp";
    region->TraceRegionBoundary(dc, sharp);
    EXPECT_EQ(Fingerprint(region->GetPolygons()), "5 2102 8f7c646520bdb216") << "sharp image";
}

TEST_F(KZFigClickRegionTest, TheScreenFloodsTheWhiteAndCopiesDrawTheTracedPolygons)
{
    Box(5000, 5000, 15000, 12000);
    KZFigClickRegion *region = Region(10000, 8000);
    region->GetEditData().fillColour = KZRGB(255, 0, 0);
    region->GetEditData().fillStyle = 1;
    const auto colourAt = [&](const QImage &image, int x, int y) {
        return image.pixel(m_dc->LPtoDP(QPoint(x, y))) & 0xFFFFFF;
    };

    QImage screen = m_page.copy();
    {
        KZDC dc(&screen);
        kztest::MapLikeView(dc, screen);
        region->Draw(dc, false, kzOutputScreen);
    }
    EXPECT_EQ(colourAt(screen, 10000, 8000), 0xFF0000u);
    EXPECT_EQ(colourAt(screen, 6000, 11000), 0xFF0000u);
    EXPECT_EQ(colourAt(screen, 20000, 8000), 0xFFFFFFu);

    // A printer before any trace: nothing to draw.
    QImage print = m_page.copy();
    {
        KZDC dc(&print);
        kztest::MapLikeView(dc, print);
        region->Draw(dc, false, kzOutputPrinting);
    }
    EXPECT_EQ(colourAt(print, 10000, 8000), 0xFFFFFFu);
    // The image pass traces what lies under it and draws the polygons; the print after it
    // draws the same polygons.
    QImage copy = m_page.copy();
    {
        KZDC dc(&copy);
        kztest::MapLikeView(dc, copy);
        region->Draw(dc, false, kzOutputImage);
    }
    {
        KZDC dc(&print);
        kztest::MapLikeView(dc, print);
        region->Draw(dc, false, kzOutputPrinting);
    }
    for (const QImage *image : {&copy, &print}) {
        EXPECT_EQ(colourAt(*image, 10000, 8000), 0xFF0000u);
        EXPECT_EQ(colourAt(*image, 6000, 11000), 0xFF0000u);
        EXPECT_EQ(colourAt(*image, 20000, 8000), 0xFFFFFFu);
    }
}

TEST_F(KZFigClickRegionTest, TheRegionIsOnlyItsPointAndOffersNothingToSnapTo)
{
    KZFigClickRegion *region = Region(1234, 5678);
    const KZRect bounds = region->GetBoundingRect(true);
    EXPECT_EQ(bounds.left, 1234);
    EXPECT_EQ(bounds.bottom, 5679);
    EXPECT_TRUE(SnapPoints(*region).empty());
    EXPECT_FALSE(region->HitTest(KZPoint(1234, 5678), 100));
    EXPECT_EQ(region->GetStatusText(), QStringLiteral("Region"));
    EXPECT_EQ(region->EditProperties(KZPoint(0, 0)), 0);
}

} // namespace
