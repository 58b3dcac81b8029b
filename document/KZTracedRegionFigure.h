#pragma once

class KZDC;
class QImage;

// What the document asks of a shaded region (32791) before it is drawn on a device without
// pixels to flood (a metafile, a printer): to trace its area from a page image at zoom 1,
// so that it then draws that area as polygons. The kind implements it beside KZFigure.
class KZTracedRegionFigure
{
public:
    virtual ~KZTracedRegionFigure() = default;

    // The area round the point, from the page image the context draws on, unclipped; the
    // context maps the page as the view does at zoom 1.
    virtual void TraceRegionBoundary(KZDC &dc, const QImage &page) = 0;

protected:
    KZTracedRegionFigure() = default;
    KZTracedRegionFigure(const KZTracedRegionFigure &) = default;
    KZTracedRegionFigure &operator=(const KZTracedRegionFigure &) = default;
};
