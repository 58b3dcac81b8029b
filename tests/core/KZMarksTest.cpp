#include "core/KZArrowMark1.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"
#include "platform/KZDC.h"

#include <QImage>
#include <QPolygon>

#include <gtest/gtest.h>

#include <vector>

namespace {

// 96 dots per inch: one pixel is 26 hundredths of a millimetre, as the context rounds it.
class KZMarksTest : public ::testing::Test
{
protected:
    void SetUp() override { m_image.fill(Qt::white); }

    // The points of what one arrow mark draws, in logical units, with its rectangle.
    std::vector<QPoint> ArrowPath(int mapMode, const KZPoint &end, const KZPoint &from, int kind,
                                  int size, bool beyond, KZRect *rect = nullptr)
    {
        KZDC dc(&m_image);
        dc.SetMapMode(mapMode);
        dc.BeginPath();
        const KZRect drawn = m_arrow.DrawArrowMark(dc, end, from, kind, size, beyond);
        dc.EndPath();
        if (rect)
            *rect = drawn;
        const QPolygon path = dc.GetPath();
        return {path.begin(), path.end()};
    }
    std::vector<QPoint> PointPath(int mapMode, const KZPoint &at, int kind, int size)
    {
        KZDC dc(&m_image);
        dc.SetMapMode(mapMode);
        if (mapMode == MM_HIMETRIC)
            dc.SetViewportOrg(0, m_image.height());
        dc.BeginPath();
        m_point.DrawPointMark(dc, at, kind, size);
        dc.EndPath();
        const QPolygon path = dc.GetPath();
        return {path.begin(), path.end()};
    }
    void DrawArrow(const KZPoint &end, const KZPoint &from, int kind, int size)
    {
        KZDC dc(&m_image);
        m_arrow.DrawArrowMark(dc, end, from, kind, size, false);
    }

    QImage m_image{200, 200, QImage::Format_RGB32};
    KZArrowMark1 m_arrow;
    KZPointMark1 m_point;
};

using Path = std::vector<QPoint>;

TEST_F(KZMarksTest, PixelContextsTakeTheSizeInPixels)
{
    KZRect rect;
    // 250 hundredths are 9 pixels; the half-size step v is 4.
    ArrowPath(MM_TEXT, {100, 100}, {0, 100}, KZEM_LINES, 250, false, &rect);
    EXPECT_EQ(rect, (KZRect{91, 91, 109, 109}));
    ArrowPath(MM_TEXT, {100, 100}, {0, 100}, KZEM_LINES, 250, true, &rect);
    EXPECT_EQ(rect, (KZRect{95, 91, 113, 109}));
    // Metric contexts take it as it stands.
    ArrowPath(MM_HIMETRIC, {1000, 1000}, {0, 1000}, KZEM_BAR, 250, false, &rect);
    EXPECT_EQ(rect, (KZRect{750, 750, 1250, 1250}));
    // At the end of the coordinate range the box stops there.
    ArrowPath(MM_HIMETRIC, {2147483600.0, -2147483600.0}, {0, 0}, KZEM_LINES, 300, false, &rect);
    EXPECT_EQ(rect.right, 2147483647);
    EXPECT_EQ(rect.top, -2147483647 - 1);
}

TEST_F(KZMarksTest, HeadsAndBarsOfSizeTwenty)
{
    // 520 hundredths are 20 pixels: a = (20, 0), b = (0, 10), v = (10, 0).
    const KZPoint end(100, 100);
    const KZPoint from(0, 100);
    struct Case
    {
        int kind;
        Path path;
    };
    const Case cases[] = {
        {KZEM_LINES, {{80, 110}, {100, 100}, {80, 90}, {100, 100}}},
        {KZEM_TRIANGLE, {{80, 110}, {100, 100}, {80, 90}, {80, 110}}},
        {KZEM_CHEVRON, {{80, 110}, {100, 100}, {80, 90}, {90, 100}, {80, 110}}},
        {KZEM_BAR, {{100, 120}, {100, 80}}},
        {KZEM_DOUBLE_LINES,
         {{70, 110}, {90, 100}, {70, 90}, {90, 100}, {80, 110}, {100, 100}, {80, 90}, {100, 100}}},
        // Back and forth: the heads point away from each other with a gap of v.
        {KZEM_EACH_WAY_LINES,
         {{90, 110},
          {70, 100},
          {90, 90},
          {70, 100},
          {100, 110},
          {120, 100},
          {100, 90},
          {120, 100}}},
        {KZEM_ARROW_AND_BAR, {{80, 110}, {100, 100}, {80, 90}, {100, 100}, {100, 120}, {100, 80}}},
        {KZEM_SLASH, {{90, 120}, {110, 80}}},
        {KZEM_TRIPLE_SLASH, {{80, 120}, {100, 80}, {90, 120}, {110, 80}, {70, 120}, {90, 80}}},
        {KZEM_NONE, {}},
        {19, {}},
        {-10, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ArrowPath(MM_TEXT, end, from, c.kind, 520, false), c.path) << c.kind;
}

TEST_F(KZMarksTest, BeyondMovesHeadsAndBarsButNotCirclesOrSlashes)
{
    const KZPoint end(100, 100);
    const KZPoint from(0, 100);
    for (const int kind : {KZEM_LINES, KZEM_TRIANGLE, KZEM_BAR, KZEM_DOUBLE_CHEVRON}) {
        Path moved = ArrowPath(MM_TEXT, end, from, kind, 520, false);
        for (QPoint &p : moved)
            p += QPoint(10, 0);
        EXPECT_EQ(ArrowPath(MM_TEXT, end, from, kind, 520, true), moved) << kind;
    }
    for (const int kind : {KZEM_FILLED_CIRCLE, KZEM_OPEN_CIRCLE, KZEM_SLASH, KZEM_DOUBLE_SLASH})
        EXPECT_EQ(ArrowPath(MM_TEXT, end, from, kind, 520, true),
                  ArrowPath(MM_TEXT, end, from, kind, 520, false))
            << kind;
}

TEST_F(KZMarksTest, MarksOfALineWithoutDirectionCollapseAndTheSectorGoes)
{
    const KZPoint p(50, 60);
    EXPECT_TRUE(ArrowPath(MM_TEXT, p, p, KZEM_SECTOR, 520, false).empty());
    for (const QPoint &q : ArrowPath(MM_TEXT, p, p, KZEM_LINES, 520, true))
        EXPECT_EQ(q, QPoint(50, 60));
}

TEST_F(KZMarksTest, HeadsAreFilledInThePenColourAndCirclesAsTheirKindSays)
{
    KZLogPen pen;
    pen.colour = KZRGB(0, 0, 255);
    pen.style = PS_DOT; // drawn solid all the same
    m_arrow.SetPen(pen);
    KZLogBrush brush;
    brush.style = KZFS_NONE;
    brush.colour = KZRGB(0, 255, 0);
    m_arrow.SetBrush(brush);
    m_image.fill(QColor(128, 128, 128));

    DrawArrow({60, 40}, {0, 40}, KZEM_TRIANGLE, 1040);
    EXPECT_EQ(m_image.pixel(52, 40), qRgb(0, 0, 255));
    DrawArrow({60, 100}, {0, 100}, KZEM_FILLED_CIRCLE, 520);
    EXPECT_EQ(m_image.pixel(60, 100), qRgb(0, 0, 255));
    DrawArrow({60, 160}, {0, 160}, KZEM_WHITE_CIRCLE, 520);
    EXPECT_EQ(m_image.pixel(60, 160), qRgb(255, 255, 255));
    DrawArrow({140, 100}, {0, 100}, KZEM_OPEN_CIRCLE, 520);
    EXPECT_EQ(m_image.pixel(140, 100), qRgb(128, 128, 128));
    const QRgb ring = m_image.pixel(140, 100 - 19);
    EXPECT_GT(qBlue(ring), qRed(ring) + 60);
}

TEST_F(KZMarksTest, SectorOpensBackAlongTheLineWhicheverWayYRuns)
{
    DrawArrow({100, 100}, {0, 100}, KZEM_SECTOR, 520);
    EXPECT_LT(qGray(m_image.pixel(88, 100)), 64);
    EXPECT_EQ(m_image.pixel(112, 100), qRgb(255, 255, 255));
    EXPECT_EQ(m_image.pixel(100, 88), qRgb(255, 255, 255));

    m_image.fill(Qt::white);
    KZDC dc(&m_image);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetViewportOrg(0, 200);
    // Pointing up the page: the sector lies below the end, which is further down the image.
    m_arrow.DrawArrowMark(dc, KZPoint(2600, 2600), KZPoint(2600, 0), KZEM_SECTOR, 520, false);
    EXPECT_LT(qGray(m_image.pixel(100, 108)), 64);
    EXPECT_EQ(m_image.pixel(100, 92), qRgb(255, 255, 255));
}

TEST_F(KZMarksTest, PointMarkSizesSnapToThirdsOfAPixelOnMetricContexts)
{
    // A third of a pixel is 26 / 3; 100 holds eleven of them: u = 95.
    EXPECT_EQ(PointPath(MM_HIMETRIC, {1000, 1000}, KZPT_PLUS, 100),
              (Path{{667, 1000}, {1332, 1000}, {1000, 667}, {1000, 1332}}));
    EXPECT_EQ(PointPath(MM_HIMETRIC, {1000, 1000}, KZPT_CROSS, 100),
              (Path{{810, 810}, {1190, 1190}, {1190, 810}, {810, 1190}}));
    // Never less than one third: u = 8, so the square runs from 984 to 1017 (one unit larger
    // to the right and the top); its device box then drops its right and bottom pixel.
    const Path square = PointPath(MM_HIMETRIC, {1000, 1000}, KZPT_SQUARE, 5);
    ASSERT_FALSE(square.empty());
    EXPECT_EQ(square.front(), QPoint(984, 1017));
    // Pixel contexts convert the size to pixels instead: 265 is 10 of them.
    EXPECT_EQ(PointPath(MM_TEXT, {100, 100}, KZPT_PLUS, 265),
              (Path{{65, 100}, {135, 100}, {100, 65}, {100, 135}}));
    EXPECT_EQ(PointPath(MM_TEXT, {100, 100}, KZPT_DIAMOND, 265),
              (Path{{70, 100}, {100, 70}, {130, 100}, {100, 130}, {70, 100}}));
}

TEST_F(KZMarksTest, AsteriskIsPlusAndCrossAndUnnamedKindsAreDots)
{
    Path both = PointPath(MM_TEXT, {100, 100}, KZPT_PLUS, 265);
    const Path cross = PointPath(MM_TEXT, {100, 100}, KZPT_CROSS, 265);
    both.insert(both.end(), cross.begin(), cross.end());
    EXPECT_EQ(PointPath(MM_TEXT, {100, 100}, KZPT_ASTERISK, 265), both);

    const Path dot = PointPath(MM_TEXT, {100, 100}, KZPT_DOT, 265);
    EXPECT_FALSE(dot.empty());
    EXPECT_EQ(PointPath(MM_TEXT, {100, 100}, 7, 265), dot);
    EXPECT_EQ(PointPath(MM_TEXT, {100, 100}, 42, 265), dot);
    EXPECT_TRUE(PointPath(MM_TEXT, {100, 100}, KZPT_NONE, 265).empty());
}

TEST_F(KZMarksTest, PointMarksAreFilledWithTheirBrushAndDrawnSolid)
{
    KZLogPen pen;
    pen.style = PS_DASH;
    pen.colour = KZRGB(0, 0, 0);
    m_point.SetPen(pen);
    KZLogBrush brush;
    brush.style = KZFS_NONE;
    brush.colour = KZRGB(255, 0, 0);
    m_point.SetBrush(brush);
    KZDC dc(&m_image);
    m_point.DrawPointMark(dc, KZPoint(100, 100), KZPT_CIRCLE, 265);
    EXPECT_EQ(m_image.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_LT(qGray(m_image.pixel(100, 70)), 64);
    // The context keeps its own pen and brush.
    EXPECT_EQ(dc.GetCurrentPen(), (KZGdiPen{PS_SOLID, 0, 0}));
}

TEST_F(KZMarksTest, ThePixelUnitIsMeasuredOnceForThePainter)
{
    const Path first = PointPath(MM_HIMETRIC, {1000, 1000}, KZPT_PLUS, 100);
    // A finer device later: the painter keeps the thirds it measured first.
    m_image = QImage(200, 200, QImage::Format_RGB32);
    m_image.setDotsPerMeterX(7559);
    m_image.setDotsPerMeterY(7559);
    EXPECT_EQ(PointPath(MM_HIMETRIC, {1000, 1000}, KZPT_PLUS, 100), first);
    KZPointMark1 fresh;
    std::swap(fresh, m_point);
    EXPECT_NE(PointPath(MM_HIMETRIC, {1000, 1000}, KZPT_PLUS, 100), first);
}

} // namespace
