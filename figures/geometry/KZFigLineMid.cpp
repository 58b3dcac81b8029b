/*
 * Turns a stored midpoint and end into the drawn line, keeping half its length in the shape and
 * doubling that for the shown length.
 */
#include "figures/geometry/KZFigLineMid.h"

KZ_IMPLEMENT_SERIAL(KZFigLineMid, KZFigLine, 1)

int KZFigLineMid::RefreshGeometry(int depth)
{
    const int refreshed = KZFigLine::RefreshGeometry(depth);
    SetLineLength(GetLine().length / 2.0);
    return refreshed;
}

double KZFigLineMid::GetShownLength() const
{
    return 2.0 * GetLine().length;
}

void KZFigLineMid::Reflect(const GADLine &mirror)
{
    KZFigLineBase::Reflect(mirror);
    Recalculate();
}

KZFigLine::Ends KZFigLineMid::DrawnEnds(const LinePoints &points) const
{
    const KZPoint &middle = points.at(0);
    const KZPoint &end = points.at(1);
    // Midpoint (5, 5) and end (8, 6) give start (2, 4).
    return {middle + (middle - end), end};
}
