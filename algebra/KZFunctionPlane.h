#pragma once

#include "core/KZAngleValue.h"
#include "core/KZPoint.h"
#include "platform/KZDC.h"

#include <QPoint>

#include <vector>

// Angle systems of a plane. Stored in the axes options: never renumber.
enum : int {
    KZAS_DEGREES = 0,
    KZAS_RADIANS = 1,
    KZAS_GRADS = 2,
};

// The coordinate plane a function is sampled and drawn on, as the function engine sees it.
// The coordinate plane of the axes implements it.
class KZFunctionPlane
{
public:
    virtual ~KZFunctionPlane() = default;

    virtual double GetXMinimum() const = 0;
    virtual double GetXMaximum() const = 0;
    virtual double GetYMinimum() const = 0;
    virtual double GetYMaximum() const = 0;
    virtual KZRect GetDeviceRect() const = 0;

    // KZAS_DEGREES, KZAS_RADIANS or KZAS_GRADS, the option first forced into its range.
    virtual int GetAngleSystem() const = 0;
    // Angle units per radian: kDegreesPerRadian, 1 or kGradsPerRadian.
    virtual double GetAngleFactor() const = 0;

    // The variable's positions for sampling between the bounds, one per device step along
    // the x (or y) axis; the vector's size is the number written.
    virtual void SampleXPositions(std::vector<double> &positions, double lower,
                                  double upper) const = 0;
    virtual void SampleYPositions(std::vector<double> &positions, double lower,
                                  double upper) const = 0;
    // Both coordinates lie within the axis ranges.
    virtual bool ContainsValue(double x, double y) const = 0;

    // A world point to device coordinates: polar reads it as (r, theta), swap as (y, x), both
    // as (theta, r).
    virtual QPoint WorldToPixel(const KZPoint &point, bool polar, bool swap) const = 0;
    // A device point to the world, as (r, theta) when polar.
    virtual KZPoint PixelToWorld(int deviceX, int deviceY, bool polar) const = 0;
};
