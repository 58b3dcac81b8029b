/*
 * Adds a one-click creation to the centre-and-point circle: m_radiusByClick decides whether point
 * 1 sets m_fixedRadius or is held to it.
 */
#include "figures/geometry/KZFigCircleCompass.h"

#include "core/KZNumeric.h"

KZ_IMPLEMENT_SERIAL(KZFigCircleCompass, KZFigCircleCR, 1)

KZFigCircleCompass::KZFigCircleCompass()
{
    // The base constructor has already made the two points; only its type id is replaced.
    SetTypeId(kTypeId);
}

void KZFigCircleCompass::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    if (!PlaceCreationLink(attracted))
        return;
    KZControlPointArray &points = GetControlPoints();
    const int step = GetCreationStep();
    points.GetPointRef(step) = attracted.position;
    if (step == 0) {
        // One unit to the right until the second point gives the radius.
        KZVector d(1.0, 0.0);
        if (!m_radiusByClick)
            d.SetLength(m_fixedRadius);
        points.GetPointRef(1) = points.GetPoint(0) + d;
    } else if (step == 1) {
        KZVector v = points.GetPoint(1) - points.GetPoint(0);
        if (m_radiusByClick) {
            // The remembered radius is an int while point 1 keeps its exact place, so the two may
            // differ slightly.
            m_fixedRadius = SaturateToInt(v.Length());
        } else {
            // The second point only turns the radius.
            v.SetLength(m_fixedRadius);
            points.GetPointRef(1) = points.GetPoint(0) + v;
        }
    }
    Recalculate();
}

bool KZFigCircleCompass::NextCreationStep()
{
    const int step = GetCreationStep() + 1;
    SetCreationStep(step);
    // With a fixed radius the first step ends the creation; otherwise the second does.
    const bool complete = (step == 1 && !m_radiusByClick) || step == 2;
    if (complete)
        Recalculate();
    return complete;
}
