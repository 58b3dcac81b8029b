#pragma once

#include "core/KZFont.h"
#include "core/KZPen.h"
#include "core/KZPoint.h"

class KZDC;

// The degree scale of the protractors, drawn in proportions of the radius: the scale pen, the
// numbers' font and the direction that turns one degree at a time from the base direction.
// Points are named by their fraction f of the radius along the current direction.
class KZProtractorScale
{
public:
    // v turned anticlockwise by the degrees.
    static KZVector Turned(const KZVector &v, double degrees);
    // The numbers' height as a fraction of the radius.
    static constexpr double kNumberHeight = 0.06;

    // The scale from the centre with the base direction v (its length the radius), numbered
    // clockwise or anticlockwise; selects the scale pen.
    KZProtractorScale(KZDC &dc, const KZPoint &centre, const KZVector &v, bool clockwise);
    // Puts the previous pen, alignment and background back.
    ~KZProtractorScale();
    KZProtractorScale(const KZProtractorScale &) = delete;
    KZProtractorScale &operator=(const KZProtractorScale &) = delete;

    // The centre plus f times the current direction.
    KZPoint At(double f) const;
    // A line between the points at the two fractions.
    void Line(double from, double to);
    // The number with its bottom centre at the point at f, turned with the direction, in a
    // font of the given fraction of the radius.
    void Number(double f, const QString &text, double height = kNumberHeight);
    // The direction turns one degree in the numbering sense.
    void NextDegree();

private:
    KZDC &m_dc;
    KZPoint m_centre;
    KZVector m_direction;
    double m_radius;
    double m_sine;
    KZPen m_pen;
    unsigned m_previousAlign;
    int m_previousMode;
};
