#pragma once

#include "algebra/KZFunctionPlane.h"
#include "axes/KZAxis2.h"
#include "axes/KZGridLayer.h"
#include "axes/KZGridPicture.h"
#include "axes/KZOptionAxes2.h"
#include "core/KZPoint.h"

#include <QPoint>
#include <QPolygon>

#include <vector>

class KZDC;

// One position of the coarse samples along the horizontal axis: the world point (y empty) and
// its device point.
struct KZCoarseSample
{
    KZPoint world;
    QPoint device;
};

// A Cartesian or polar coordinate plane in a device rectangle: two axes laid out together so
// that each stands at zero of the other, with room for the other's numbers. It maps world
// points to device points and back, supplies sampling positions, snaps to its grid and draws
// grid and axes.
class KZPlane2 : public KZFunctionPlane
{
public:
    // xmin ... ymax are the data bounds. Without a context the layout measures on a memory
    // context at screen resolution. True when a label space differs from the last layout.
    bool Layout(int left, int top, int right, int bottom, double xmin, double xmax, double ymin,
                double ymax, const KZOptionAxes2 &options, KZDC *dc);

    QPoint WorldToPixel(double x, double y, bool polar = false, bool swapped = false) const;
    // A world polyline cut where it leaves the plot, in device points; a point with no
    // position (NaN, say) breaks it.
    std::vector<QPolygon> ClipToPlot(const std::vector<KZPoint> &world) const;
    // Coarse positions every kCoarseStep device units along the horizontal axis.
    void BuildCoarseXSamples(std::vector<KZCoarseSample> &samples) const;
    // To the minor steps of the axes or, on a polar grid unless rectangular, to the minor
    // radius and the rays.
    KZPoint SnapToGrid(const KZPoint &point, bool rectangular) const;
    // To n subdivisions of the minor steps; n <= 0 leaves the point.
    KZPoint SnapToSubdivision(double x, double y, int n) const;

    // The function plane.
    double GetXMinimum() const override { return xAxis.rangeMin; }
    double GetXMaximum() const override { return xAxis.rangeMax; }
    double GetYMinimum() const override { return yAxis.rangeMin; }
    double GetYMaximum() const override { return yAxis.rangeMax; }
    KZRect GetDeviceRect() const override { return plotRect; }
    int GetAngleSystem() const override { return options.AngleSystem.GetValue(); }
    double GetAngleFactor() const override;
    void SampleXPositions(std::vector<double> &positions, double lo, double hi) const override;
    void SampleYPositions(std::vector<double> &positions, double lo, double hi) const override;
    bool ContainsValue(double x, double y) const override;
    QPoint WorldToPixel(const KZPoint &point, bool polar, bool swap) const override;
    KZPoint PixelToWorld(int px, int py, bool polar) const override;

    // Drawing (KZPlane2Draw.cpp): grid, both axes, then the origin circle.
    void Draw(KZDC &dc);
    void DrawGrid(KZDC &dc);
    // The grid's lines, circles and dots as the options and the layout have them.
    KZGridPicture GridPicture() const;
    void DrawAxes(KZDC &dc);

    static constexpr int kCoarseStep = 70;
    static constexpr int kMaxCoarseSamples = 5000;
    // Dot families beyond this are left out rather than drawn for ever.
    static constexpr double kMaxGridDots = 250000;

    KZOptionAxes2 options;
    KZAxis2 xAxis;
    KZAxis2 yAxis;
    KZRect plotRect;
    int yLabelSpace = 0;
    int xLabelSpace = 0;

private:
    void ApplyEqualAspect(KZDC &dc);
    void AddPolarLines(KZGridPicture &picture) const;
    void AddRectangularDots(KZGridPicture &picture) const;
    void AddPolarDots(KZGridPicture &picture) const;
    // The largest radius that fits on all four sides.
    double PolarRadius() const;

    KZGridLayer m_gridLayer; // the grid as last drawn on an image
};
