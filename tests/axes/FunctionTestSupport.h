#pragma once

#include "algebra/KZFunction3.h"
#include "axes/KZPlane2.h"
#include "tests/axes/AxesTestSupport.h"

#include <QString>

#include <memory>

namespace axestest {

// A real plane in a 150 x 100 mm rectangle of a canvas, with functions defined and
// recalculated on it in the graph's order.
class FunctionPlane
{
public:
    FunctionPlane();
    ~FunctionPlane();
    FunctionPlane(const FunctionPlane &) = delete;
    FunctionPlane &operator=(const FunctionPlane &) = delete;

    void Layout(const char *x0, const char *x1, const char *y0, const char *y1,
                int angleSystem = KZAS_RADIANS);
    // Defined, clipped, resampled and transformed, every branch.
    KZFunction3 &Function(const QString &definition);

    kztest::ScopedFixedTextMeasure measure;
    Canvas canvas;
    KZOptionAxes2 options;
    KZPlane2 plane;

private:
    std::vector<std::unique_ptr<KZFunction3>> m_functions;
};

} // namespace axestest
