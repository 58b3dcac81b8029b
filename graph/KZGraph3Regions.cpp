/*
 * Turns the inequalities among the functions into shaded regions and draws them. BuildRegions
 * picks one of three ways: a sampled grid per inequality, one sampled grid of the points where all
 * of them hold, or polygons traced from crossing to crossing. Each way starts with ClearRegions
 * and leaves its points in Regions, while RegionOwners, RegionCount and RegionsArePolygons tell
 * DrawRegions how to read them. Tracing reads the functions' intersection tables and curve
 * samples, so these must be current before the regions are built.
 */
#include "graph/KZGraph3.h"

#include "core/KZBrush.h"
#include "core/KZPen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double kRegionPenWidth = 17.63888775; // 0.5 pt
// Every value marker of a function lies beyond this.
constexpr double kMarkerFreeReach = 1.0e12;
static_assert(kMarkerFreeReach < kOutsideDomain && kMarkerFreeReach < kUndefinedValue &&
              kMarkerFreeReach < kNoValue);

// Fractions of the step, rows by the number of inequalities, columns by region 1-9.
const std::array<std::array<KZPoint, 9>, 9> kOffsets = [] {
    const KZPoint o(0, 0), h(0.5, 0.5), hx(0.5, 0), hy(0, 0.5), q(0.25, 0.25), t(0.75, 0.75),
        qh(0.25, 0.5), hq(0.5, 0.25), th(0.75, 0.5), ht(0.5, 0.75);
    const std::array<KZPoint, 9> full = {h, hx, hy, q, t, qh, hq, th, ht};
    std::array<std::array<KZPoint, 9>, 9> rows{};
    // Row n - 2 serves n inequalities, column k - 1 serves region k. With n = 4, regions 1 to 3
    // get h, hx and hy, and the columns from k = 4 on hold zero.
    for (int n = 2; n <= 10; ++n) {
        for (int k = 1; k < n; ++k)
            rows[size_t(n - 2)][size_t(k - 1)] = full[size_t(k - 1)];
        for (int k = n; k <= 9; ++k)
            rows[size_t(n - 2)][size_t(k - 1)] = o;
    }
    rows[1][0] = hy; // three inequalities: the second region moves up only
    rows[1][1] = h;
    return rows;
}();

KZLogPen RegionPen(KZColorRef colour)
{
    KZLogPen pen;
    pen.kind = KZPK_CODE;
    pen.style = kSolidPenStyle;
    pen.colour = colour;
    pen.width = kRegionPenWidth;
    return pen;
}

} // namespace

// A window 10 wide and 4 high with 50 divisions gives max(0.2, 0.08) = 0.2, so 50 steps across and
// 20 up. Zero divisions lead to infinity or NaN; the last line turns these into 0, on which
// SampleGrid adds nothing.
double KZGraph3::GridStep() const
{
    const double divisions = Data.Options.FRDivisions.GetValue();
    const double step = std::max((Plane.GetXMaximum() - Plane.GetXMinimum()) / divisions,
                                 (Plane.GetYMaximum() - Plane.GetYMinimum()) / divisions);
    return std::isfinite(step) && step > 0 ? step : 0.0;
}

// Region 0 is never moved, as it fails the range test. With three inequalities, region 1 gets (0,
// 0.5) and region 2 gets (0.5, 0.5).
KZPoint KZGraph3::GridOffset(int inequalities, int region)
{
    if (inequalities < 2 || inequalities > 10 || region < 1 || region > 9)
        return KZPoint(0, 0);
    return kOffsets[size_t(inequalities - 2)][size_t(region - 1)];
}

bool KZGraph3::SatisfiesAll(double x, double y)
{
    for (KZFunction3 &f : Data.Functions) {
        if (f.data.valid && f.data.relation != AS_EQUAL && !f.SatisfiesInequality(x, y))
            return false;
    }
    return true;
}

void KZGraph3::ClearRegions(bool polygons)
{
    for (std::vector<KZPoint> &region : Regions)
        region.clear();
    RegionOwners.fill(-1);
    RegionCount = 0;
    RegionsArePolygons = polygons;
}

// Appends the kept points column by column, upwards within each column. DrawRegions needs this
// order to join neighbours into strokes and to reuse row pixels.
template <class Keep>
void KZGraph3::SampleGrid(const KZPoint &origin, std::vector<KZPoint> &region, Keep &&keep,
                          bool changesOnce)
{
    const double step = GridStep();
    if (step == 0.0)
        return;
    // One more grid line than steps. With x from 0 to 10 and 5 divisions the step is 2: six
    // columns are allowed, and x = 10 ends the loop after 0, 2, 4, 6 and 8.
    const int limit = Data.Options.FRDivisions.GetValue() + 1;
    // The rows' y rise with j, as every column computes them.
    const auto rowY = [&](int j) { return origin.y + j * step; };
    // All rows lie between origin.y and the window's top. With both inside the reach no row can
    // get past a marker, so a marker cannot add a second change to a column.
    const bool searchColumns = changesOnce && std::fabs(origin.y) < kMarkerFreeReach &&
                               std::fabs(Plane.GetYMaximum()) < kMarkerFreeReach;
    int rows = 0;
    while (searchColumns && rows < limit && rowY(rows) < Plane.GetYMaximum())
        ++rows;
    for (int i = 0; i < limit; ++i) {
        const double x = origin.x + i * step;
        if (!(x < Plane.GetXMaximum()))
            break;
        if (searchColumns) {
            if (rows == 0)
                continue;
            // The answer changes at most once up the column: the rows up to the change keep
            // the first row's answer, the rest the other.
            const bool first = keep(x, rowY(0));
            // Rows below change are known to answer like the first row; rows from above on differ
            // or lie past the end. With 8 rows and a change at row 3, the search asks rows 4, 2
            // and 3 and stops with change = 3.
            int change = 1;
            for (int above = rows; change < above;) {
                const int middle = change + (above - change) / 2;
                if (keep(x, rowY(middle)) == first)
                    change = middle + 1;
                else
                    above = middle;
            }
            // If no row differs, change has reached rows, and the column is taken whole or not at
            // all.
            const int from = first ? 0 : change;
            const int to = first ? change : rows;
            for (int j = from; j < to; ++j)
                region.emplace_back(x, rowY(j));
            continue;
        }
        for (int j = 0; j < limit; ++j) {
            const double y = origin.y + j * step;
            if (!(y < Plane.GetYMaximum()))
                break;
            if (keep(x, y))
                region.emplace_back(x, y);
        }
    }
}

// Regions are numbered by inequality, not by function: if functions 0, 3 and 5 are inequalities,
// they fill regions 0, 1 and 2, and the owners 0, 3 and 5 give the colours.
void KZGraph3::BuildInequalityRegions(bool agree)
{
    ClearRegions(false);
    const int n = CountInequalities();
    const double step = GridStep();
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        KZFunction3 &f = Data.Functions[size_t(i)];
        // A function with "=" holds everywhere: it would shade the whole window.
        if (!f.data.valid || f.data.relation == AS_EQUAL)
            continue;
        const int k = RegionCount;
        const KZPoint offset = GridOffset(n, k);
        const KZPoint origin(Plane.GetXMinimum() + offset.x * step,
                             Plane.GetYMinimum() + offset.y * step);
        KZFunction3::InequalityScan scan(f);
        SampleGrid(
            origin, Regions[size_t(k)],
            [&](double x, double y) { return scan.Holds(x, y) == agree; },
            scan.ChangesOnceAsYRises());
        RegionOwners[size_t(k)] = i;
        ++RegionCount;
    }
}

// The column search stays off because several conditions together can change more than once up a
// column: y > 1 with y < 3 fails, holds and fails again.
void KZGraph3::BuildFeasibleGrid()
{
    ClearRegions(false);
    SampleGrid(
        KZPoint(Plane.GetXMinimum(), Plane.GetYMinimum()), Regions[0],
        [&](double x, double y) { return SatisfiesAll(x, y); }, false);
    RegionOwners[0] = -1;
    RegionCount = 1;
}

bool KZGraph3::CanTraceFunctions() const
{
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        const KZFunction3 &f = Data.Functions[size_t(i)];
        if (f.bits.isPolar || f.bits.kind == KZFK_RELATION || f.bits.kind == KZFK_PARAMETRIC ||
            f.hasSecondBranch || f.bits.CountOfKind(KZFB_DOMAIN) > 0)
            return false;
    }
    return true;
}

// Walks the border of the area where all inequalities hold: along the current curve to the
// neighbouring crossing, then on along the curve met there, until the starting crossing comes
// round again. In a row, functionIndex is the position among the curve's samples, reserved the
// other function, and index the crossing's number, by which its row in the other table is found.
bool KZGraph3::TraceFeasiblePolygons()
{
    constexpr int kFunctions = KZGraphData3::kAllFunctions;
    constexpr int16_t kLast = 9999;
    std::array<std::vector<bool>, kFunctions> usable;
    int rows = 0;
    for (int f = 0; f < kFunctions; ++f) {
        KZPointOfInterestTable &table = Data.Functions[size_t(f)].intersections;
        auto *begin = table.points.data();
        for (int r = 0; r < table.count; ++r) {
            if (begin[r].equationFlag)
                begin[r].functionIndex = kLast;
        }
        // Once sorted by position along the curve, rows s - 1 and s + 1 are the neighbouring
        // crossings. The sort reorders the table itself, so it must come before usable, whose
        // flags go by row number.
        std::stable_sort(begin, begin + table.count,
                         [](const KZPointOfInterest &a, const KZPointOfInterest &b) {
                             return a.functionIndex < b.functionIndex;
                         });
        usable[size_t(f)].assign(size_t(table.count), false);
        for (int r = 0; r < table.count; ++r) {
            const KZPointOfInterest &row = begin[r];
            const bool equation =
                Data.Functions[size_t(f)].data.relation == AS_EQUAL ||
                (row.reserved >= 0 && row.reserved < kFunctions &&
                 Data.Functions[size_t(row.reserved)].data.relation == AS_EQUAL);
            usable[size_t(f)][size_t(r)] = !equation && SatisfiesAll(row.x, row.y);
        }
        rows += table.count;
    }
    const auto table = [&](int f) -> const KZPointOfInterestTable & {
        return Data.Functions[size_t(f)].intersections;
    };
    // There is no early exit, so the last usable row of the last function that has one wins. With
    // none left, the outer loop ends.
    const auto lastUsable = [&](int &function, int &row) {
        function = row = -1;
        for (int f = 0; f < kFunctions; ++f) {
            for (int r = 0; r < table(f).count; ++r) {
                if (usable[size_t(f)][size_t(r)]) {
                    function = f;
                    row = r;
                }
            }
        }
        return function >= 0;
    };
    const auto samplePasses = [&](int f, int segment) {
        const std::vector<KZFunctionSample> &samples = Data.Functions[size_t(f)].CurrentSamples();
        if (segment < 0 || segment >= int(samples.size()))
            return false;
        return SatisfiesAll(samples[size_t(segment)].x, samples[size_t(segment)].y);
    };

    // A walk that gives up leaves half-built polygons in the lists. BuildRegions then calls
    // BuildFeasibleGrid, which clears them.
    ClearRegions(true);
    bool produced = false;
    int r = -1, s = -1;
    // Every step retires a row, so a walk longer than the rows has lost its way.
    int stepsLeft = rows + 1;
    while (lastUsable(r, s)) {
        // More polygons than lists: the sampled region shows them all.
        if (RegionCount >= kMaxRegions)
            return false;
        std::vector<KZPoint> &polygon = Regions[size_t(RegionCount)];
        const int c = table(r).points[size_t(s)].index;
        for (;;) {
            if (--stepsLeft < 0)
                return false;
            const KZPointOfInterest row = table(r).points[size_t(s)];
            polygon.emplace_back(row.x, row.y);
            produced = true;
            // The starting crossing c is retired in the first step, yet the walk must be able to
            // return to it; hence the second condition.
            const auto follows = [&](int next) {
                return next >= 0 && next < table(r).count &&
                       (usable[size_t(r)][size_t(next)] || table(r).points[size_t(next)].index == c);
            };
            int next = -1;
            // Forward is tried first. The sample next to the crossing on that side must satisfy
            // everything, otherwise this stretch of the curve does not border the area.
            if (follows(s + 1) && samplePasses(r, row.functionIndex + 1))
                next = s + 1;
            else if (follows(s - 1) && samplePasses(r, row.functionIndex - 1))
                next = s - 1;
            else
                return false;
            usable[size_t(r)][size_t(s)] = false;
            // The crossing has a row in the other function's table too. Both must be retired, or
            // lastUsable could start a second polygon from it.
            const int other = row.reserved;
            if (other < 0 || other >= kFunctions)
                return false;
            for (int t = 0; t < table(other).count; ++t) {
                if (table(other).points[size_t(t)].index == row.index)
                    usable[size_t(other)][size_t(t)] = false;
            }
            const KZPointOfInterest &nextRow = table(r).points[size_t(next)];
            // Between corners on a window edge the straight line is enough, so only user functions
            // add their samples.
            if (r < KZGraphData3::kUserFunctions) {
                const std::vector<KZFunctionSample> &samples =
                    Data.Functions[size_t(r)].CurrentSamples();
                const int from = row.functionIndex, to = nextRow.functionIndex;
                // Adding direction to the end includes the last sample either way: 12 to 15 visits
                // 12, 13, 14, 15, and 15 to 12 visits them backwards.
                const int direction = to >= from ? 1 : -1;
                for (int k = from; k != to + direction; k += direction) {
                    if (k >= 0 && k < int(samples.size()) && samples[size_t(k)].visible)
                        polygon.emplace_back(samples[size_t(k)].x, samples[size_t(k)].y);
                }
            }
            const int newFunction = nextRow.reserved;
            if (newFunction < 0 || newFunction >= kFunctions)
                return false;
            int newRow = -1;
            for (int t = 0; t < table(newFunction).count && newRow < 0; ++t) {
                if (table(newFunction).points[size_t(t)].index == nextRow.index)
                    newRow = t;
            }
            // The crossing is missing from the other curve's table: no way on.
            if (newRow < 0)
                return false;
            r = newFunction;
            s = newRow;
            if (table(r).points[size_t(s)].index == c) {
                RegionOwners[size_t(RegionCount)] = -1;
                ++RegionCount;
                break;
            }
        }
    }
    return produced;
}

void KZGraph3::BuildRegions()
{
    if (CountInequalities() < 1) {
        ClearRegions(false);
        return;
    }
    const KZOptionGraph3 &o = Data.Options;
    // Evaluated from left to right: tracing starts only if FRSolid asks for it and the functions
    // allow it, and a failed trace ends in the sampled grid.
    if (!o.FROnly.GetValue())
        BuildInequalityRegions(o.FRAgree.GetValue());
    else if (!o.FRSolid.GetValue() || !CanTraceFunctions() || !TraceFeasiblePolygons())
        BuildFeasibleGrid();
}

void KZGraph3::DrawRegions(KZDC &dc) const
{
    for (int k = 0; k < RegionCount; ++k) {
        const std::vector<KZPoint> &region = Regions[size_t(k)];
        if (RegionsArePolygons) {
            if (region.empty())
                continue;
            QPolygon polygon;
            polygon.reserve(qsizetype(region.size()));
            for (const KZPoint &p : region)
                polygon.append(Plane.WorldToPixel(p.x, p.y));
            const KZLogBrush logBrush = Data.Options.FRBrush.GetValue();
            KZPen pen(RegionPen(logBrush.colour));
            KZBrush brush(logBrush);
            pen.Select(dc);
            brush.Select(dc);
            dc.Polygon(polygon);
            continue;
        }
        const int owner = RegionOwners[size_t(k)];
        // The function's own pen, which its curve, its tips and its dialog use.
        const KZColorRef colour =
            owner >= 0 ? Data.Functions[size_t(owner)].data.options.Pen.GetValue().colour
                       : Data.Options.FRPixel.GetValue();
        KZPen pen(RegionPen(colour));
        KZLogBrush solid;
        solid.kind = KZBK_CODE;
        solid.style = KZFS_SOLID;
        solid.colour = colour;
        KZBrush brush(solid);
        pen.Select(dc);
        brush.Select(dc);
        QPoint previous(-1000000, 1000000);
        long long gap = 10000;
        // The grid runs column by column: each column's pixel is found once. Each stroke
        // stays a line of its own, so the ends that neighbours share blend as they always
        // have; the strokes of a region are one batch.
        double column = std::numeric_limits<double>::quiet_NaN();
        int columnPixel = 0;
        // Columns share their rows: a y that the column before met, going up as this one
        // does, keeps its pixel.
        std::vector<std::pair<double, int>> rowsBefore, rows;
        size_t before = 0;
        // If the column before had rows 0, 1, 2 and this one has 1, 2, 3, then 0 is skipped, 1 and
        // 2 are reused and 3 is converted. The exact comparison works because SampleGrid computes
        // a row's y alike in every column.
        const auto rowPixel = [&](double y) {
            while (before < rowsBefore.size() && rowsBefore[before].first < y)
                ++before;
            const int pixel = before < rowsBefore.size() && rowsBefore[before].first == y
                                  ? rowsBefore[before].second
                                  : Plane.yAxis.ValueToPixel(y);
            rows.emplace_back(y, pixel);
            return pixel;
        };
        QList<QLine> strokes;
        strokes.reserve(qsizetype(region.size()));
        for (const KZPoint &p : region) {
            // The first point always takes this path, because column starts as NaN and equals
            // nothing.
            if (!(p.x == column)) {
                column = p.x;
                columnPixel = Plane.xAxis.ValueToPixel(p.x);
                std::swap(rowsBefore, rows);
                rows.clear();
                before = 0;
            }
            const QPoint d(columnPixel, rowPixel(p.y));
            const long long rise = std::llabs(static_cast<long long>(d.y()) - previous.y());
            // Joins neighbours in a column and leaves holes open. Once gap is 8 pixels, a rise of
            // up to 16 is joined and one of 24 is not.
            if (d.x() == previous.x() && rise <= 2 * gap)
                strokes.append(QLine(previous, d));
            gap = std::min(gap, rise);
            previous = d;
        }
        dc.DrawLines(strokes);
        dc.MoveTo(previous.x(), previous.y());
    }
}
