#pragma once

#include "axes/KZPlane2.h"
#include "core/KZLogPen.h"
#include "stats/graphs/KZStatGraphBase.h"

#include <functional>
#include <optional>

// The x and y ranges a kind passes to its plane.
struct KZStatRanges
{
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
};

// The frame of the kinds that plot on a coordinate plane: series pens, brushes and mark
// sizes, the fall-back ranges of a graph without data, and the plane laid out in what the
// title and legend leave.
class KZStatPlaneGraph : public KZStatGraphBase
{
public:
    // Off: every line and shape goes out as it comes, for tests that compare the pictures
    // drawn both ways.
    static void SetTakingShortcuts(bool on) { TakesShortcuts() = on; }

protected:
    // Without data, each end whose automatic switch is off is read from its shown text. An
    // end that is not a finite number counts as unset: minimum 0, maximum 1.
    void ApplyFallbackRanges(bool hasData, KZStatRanges &ranges) const;
    void LayOutPlane(KZPlane2 &plane, KZDC &dc, const KZRect &rect,
                     const KZStatRanges &ranges) const;
    // The world points through the plane; a point without a position on either axis is
    // dropped.
    static QPolygon DevicePoints(const KZPlane2 &plane, const std::vector<KZPoint> &world);
    // The smallest difference between consecutive numbers of a value table; the empty value
    // when it holds fewer than two.
    static double SeriesGap(const KZStatCellTable &table);
    // A class's upper bound written in an entry's text; the empty value when it is no number.
    static double ReadBound(const QString &text);
    // What a frequency is divided by for "ShowFreq" 0 (counts), 1 (percentages) and 2
    // (relative frequencies) of a series of n values; never 0.
    static double FrequencyDivisor(int showFreq, double n);
    // Row by row points of a series, joined into runs: a row without a value (nullopt) ends
    // the run unless fillGaps, a point without a position (kNoPosition) is passed over.
    // Every run of one point or more goes to finish.
    static void ForEachRun(const std::vector<std::optional<QPoint>> &rows, bool fillGaps,
                           const std::function<void(const QPolygon &run)> &finish);
    // A run of points joined by lines. A wide pen strokes a polyline as one outline, which
    // takes seconds when a zigzag of hundreds of points crosses itself: the run goes out
    // segment by segment, whose round ends look as the polyline's round joins would. On an
    // image, segments that pass the clip box by farther than the pen reaches are left out,
    // and a solid pen one pixel wide, which Qt draws line by line, takes the run in one call.
    static void DrawRunLine(KZDC &dc, const QPolygon &run);
    // A polyline in the selected pen, and a polygon filled with the selected brush and
    // outlined with the pen. On an image, each run of points farther beyond one side of the
    // clip box than a solid pen reaches goes round one corner beyond it: Qt walks every
    // scanline of an outline, seen or not, and what is left draws the same pixels.
    static void DrawPolylineInView(KZDC &dc, const QPolygon &points);
    static void DrawPolygonInView(KZDC &dc, const QPolygon &points);
    // Selects the stock black pen and brush after the last series.
    static void ReleaseSeriesTools(KZDC &dc);

    // The image's clip box grown by what a drawing can reach beyond its points, in logical
    // units.
    struct ReachedView
    {
        qint64 left, top, right, bottom;

        // 0 inside; else the first side the point lies beyond: 1 left, 2 right, 3 top,
        // 4 bottom.
        int SideBeyond(const QPoint &p) const
        {
            return p.x() < left ? 1 : p.x() > right ? 2 : p.y() < top ? 3 : p.y() > bottom ? 4 : 0;
        }
        // Whether the segment from a to b meets the box.
        bool Meets(const QPoint &a, const QPoint &b) const;
        // The corner of an upright L from a to b, both beyond the side, on the nearer one's
        // line along the side.
        static QPoint CornerBeyond(int side, const QPoint &a, const QPoint &b);
    };
    // Where a point mark of the size drawn with the pen can reach the image: a mark whose
    // point lies outside leaves every pixel as it is. nullopt where every mark is to be drawn.
    static std::optional<ReachedView> MarkView(KZDC &dc, const KZLogPen &markPen, int size);
    // Where a line in the selected pen, dashed or not, can reach the image; nullopt where
    // every line is to be drawn.
    static std::optional<ReachedView> LineView(const KZDC &dc) { return ViewOfImage(dc, true); }

private:
    static bool &TakesShortcuts();
    // The image's clip box grown by the selected pen's reach; nullopt where every point is to
    // be drawn as it comes (a device that records, a raster operation, a dashed pen unless
    // anyDashes: only whole shapes are then left out).
    static std::optional<ReachedView> ViewOfImage(const KZDC &dc, bool anyDashes = false);
    // Whether the selected pen is solid and at most one device pixel wide, as the device
    // context works its width out, and smoothed.
    static bool DrawsSmoothHairline(const KZDC &dc);
    // The points with each run beyond one side of the view taken round one corner.
    static QPolygon PointsInView(const ReachedView &view, const QPolygon &points);
};
