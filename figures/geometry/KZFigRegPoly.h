#pragma once

#include "figures/geometry/KZFigRegPolyCR.h"

// The regular polygon dragged along its first side, from point 0 to point 1; the polygon lies
// on the left of that side.
class KZFigRegPoly : public KZFigRegPolyCR
{
    KZ_DECLARE_SERIAL(KZFigRegPoly)

public:
    static constexpr int kTypeId = 32995;

    KZFigRegPoly();

protected:
    std::vector<KZPoint> BuildVertices(const KZPoint &p0, const KZPoint &p1,
                                       int count) const override;
};
