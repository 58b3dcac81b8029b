#pragma once

#include "algebra/KZFunctionSample.h"
#include "core/KZPoint.h"

#include <functional>
#include <vector>

// Follows the zero line of a relation g(x, y) through a 150 x 150 grid of cells over a
// window, storing each traced piece as points; exists only while one relation is traced.
class KZContourTracer
{
public:
    using Relation = std::function<double(double x, double y)>;

    static constexpr int kCells = 150;
    static constexpr int kMaxPoints = 2 * kCountedFunctionSamples;

    KZContourTracer(double x1, double y1, double x2, double y2, Relation relation);

    // Border cells first, then the interior in both directions. Pieces of fewer than 4
    // points are left out; the first point of each piece and its last are broken.
    std::vector<KZFunctionSample> Trace();

private:
    enum Edge : int { kNone = 0, kBottom = 1, kTop = 2, kLeft = 3, kRight = 4 };

    struct Crossing
    {
        KZPoint point;
        int edge = kNone;
    };

    double Value(int column, int row);
    // The crossing of the cell's edges; false for a visited cell or one without a crossing.
    bool CrossCell(int column, int row, int entryEdge, Crossing &entry, Crossing &exit);
    void TraceContour(int column, int row, int entryEdge, bool reverse);
    void Store(const KZPoint &point, bool broken);
    double BisectAlongX(double x1, double x2, double y, double g1) const;
    double BisectAlongY(double y1, double y2, double x, double g1) const;
    double X(int column) const { return m_x1 + column * m_width; }
    double Y(int row) const { return m_y1 + row * m_height; }

    double m_x1, m_y1, m_width, m_height;
    Relation m_relation;
    std::vector<double> m_values; // corner values, evaluated once each
    std::vector<char> m_evaluated;
    std::vector<char> m_visited; // column * kCells + row
    std::vector<KZFunctionSample> m_points;
};
