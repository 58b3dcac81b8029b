#pragma once

#include "figures/geometry/KZGRTriangle.h"
#include "model/KZEditData.h"

// The triangle's record: its common attributes and its solver, which is not stored.
class KZEditDataTriangle : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataTriangle)

public:
    // Common attributes and solver values from another triangle record.
    void CopyFrom(const KZEditData &source) override;
    // The common part only; a previous-generation record's solver is read and dropped.
    void Serialize(KZArchive &ar) override;

    KZGRTriangle solver;
    // Set: the next recalculation takes the three sides from the vertices and solves.
    bool solveFromVertices = true;
};
