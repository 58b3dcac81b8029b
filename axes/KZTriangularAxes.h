#pragma once

#include "axes/KZOptionAxes2.h"
#include "platform/KZDC.h"

#include <QPoint>
#include <QString>

#include <array>

// Grid kind, grid colour and the three corner titles of a triangular graph.
struct KZTriangularAxesTitles
{
    // Grid kinds. Stored in the statistics options: never renumber.
    static constexpr int kNoGrid = 0;
    static constexpr int kDottedGrid = 1;
    static constexpr int kSolidGrid = 2;

    int GridStyle = kSolidGrid;
    KZColorRef GridColour = 0xC0C0C0;
    QString TitleA;
    QString TitleB;
    QString TitleC;
};

// The frame of a three-component graph: an equilateral triangle with its apex up, grid lines
// every 10 % of each component, the percentages along the sides, a title per component and an
// arrow along each side in the direction its component grows. Component a grows towards the
// apex, b towards the lower right and c towards the lower left corner.
class KZTriangularAxes
{
public:
    virtual ~KZTriangularAxes() = default;

    // Margins for the percentages and titles come off the rectangle; the triangle is the
    // largest that fits and is centred in it. Without a context the layout measures at screen
    // resolution. Returns 0.
    int Layout(int left, int top, int right, int bottom, const KZOptionAxes2 &axesOptions,
               const KZTriangularAxesTitles &axesTitles, KZDC *dc);
    // The device point of the proportions a : b : c; kNoPosition in both coordinates when they
    // have no sum.
    QPoint TernaryToPixel(double a, double b, double c) const;
    void Draw(KZDC &dc);
    // Grid, percentages, titles and arrows.
    void DrawGrid(KZDC &dc);

    const KZOptionAxes2 *options = nullptr; // the caller's, set by the layout
    KZTriangularAxesTitles titles;
    std::array<QString, 3> cornerTexts;
    int side = 0;
    QPoint origin; // the lower-left corner
    KZRect frameRect;

private:
    void DrawPercentages(KZDC &dc, int h);
    void DrawTitles(KZDC &dc, int h);
    void DrawArrows(KZDC &dc, int h);
};
