#pragma once

#include "platform/KZObject.h"

class KZArchive;

// A position on a figure or shape: t runs from 0 at the start to 1 at the end; the second
// value and the part index are the kinds' own (an edge, a corner curve, an interior cell).
class KZParameter : public KZObject
{
    KZ_DECLARE_SERIAL(KZParameter)

public:
    KZParameter() = default;
    KZParameter(double t, double second, int part) : t(t), second(second), part(part) {}

    // DOUBLE t, DOUBLE second, INT part: no schema word, the record is always inline.
    void Serialize(KZArchive &ar) override;

    double t = 0.0;
    double second = 0.0;
    int part = 0;
};
