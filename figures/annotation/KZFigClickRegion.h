#pragma once

#include "document/KZTracedRegionFigure.h"
#include "model/GADPoint.h"
#include "model/KZFigure.h"

#include <QPoint>

#include <cstdint>
#include <vector>

class KZRegionPixels;

// A paint-bucket shading: the empty area round a clicked point, enclosed by the figures drawn
// before it. Only the point is kept; the area is found again from the picture on every paint:
// flooded on screen, and traced into polygons from a page image at zoom 1 for devices that
// have no pixels to flood (copies, prints, the embedding host).
class KZFigClickRegion : public KZFigure, public KZTracedRegionFigure
{
    KZ_DECLARE_SERIAL(KZFigClickRegion)

public:
    static constexpr int kTypeId = 32791;
    // The trace walks the page in steps of this many units, one visited cell each.
    static constexpr int kStep = 10;
    static constexpr int kMaxSpans = 9999;
    static constexpr int kMaxPolygonPoints = 10000;
    static constexpr int kMaxRuns = 100;

    // Its style from section "Current".
    KZFigClickRegion();

    // Whether the colour lets the shading through: white, or the grid dots' grey.
    static bool IsEmptyColour(KZColorRef colour);
    // Traces the area round the point from the context's pixels into one polygon per chain
    // of spans; an area open to the page's left or right edge gives none.
    void TraceRegionBoundary(KZDC &dc);
    // The same trace read straight from the image the context draws on, unclipped.
    void TraceRegionBoundary(KZDC &dc, const QImage &page) override;
    // The polygons of the last trace.
    const std::vector<QPolygon> &GetPolygons() const { return m_polygons; }

    // Kind 0: a flood of the white round the point. Kinds 1 and 2: the traced polygons,
    // traced again first by kind 2 on a page-mapped context.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // No dialog.
    int EditProperties(const KZPoint &pagePoint) override;
    // No snap points, guides or crossings.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) override;
    void AddRelationshipsWith(KZFigure *other, GADRelationshipArray &guides,
                              int figureCount) override;
    void AddPointsFromExternalPoint(const KZPoint &source, GADAttractedPointArray &points,
                                    KZFigure *other, int figureCount) override;
    void AddPairPointsWith(KZFigure *other, GADAttractedPointArray &points, int count) override;
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // The point itself.
    KZRect GetBoundingRect(bool documentUnits) override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // One click completes it.
    bool NextCreationStep() override;
    void Recalculate() override;
    KZPoint GetEndPoint(int index) override;
    int OtherEnd(int index) const override;
    // "Region".
    QString GetStatusText() const override;

private:
    struct Span
    {
        int left;
        int right;
        int y;
    };

    bool IsVisited(int x, int y) const;
    // The span through (x, y), from the left and right scans; false at a page edge.
    bool ScanSpan(KZRegionPixels &pixels, int x, int y, Span &span);
    // The spans round the point, each chain of spans found one from the other a run.
    void FillSpans(KZRegionPixels &pixels, int x, int y);
    // The first of the steps from x to last, kStep apart, whose cell in the row above or
    // below (where they are looked at) is not yet visited; past last when none is.
    int NextOpenStep(int x, int last, int y, bool up, bool down) const;
    void Trace(KZRegionPixels &pixels);
    void BuildPolygons(std::vector<Span> &spans);

    GADPoint m_point;
    std::vector<uint64_t> m_visited; // a bit per cell, row by row
    std::vector<Span> m_spans;
    std::vector<int> m_runEnds; // the span count at the end of each run
    std::vector<QPolygon> m_polygons;
};
