#pragma once

#include <QString>

class KZPoint;

// Height of the drawing page in hundredths of a millimetre; measured positions count down
// from its top edge.
inline constexpr double kPageHeight = 30000.0;

// The user's length unit for measurement texts (preference "Measurement"/"Length"), read when
// the object is made.
class KZMeasurementUnit
{
public:
    KZMeasurementUnit();

    int GetUnit() const { return m_unit; }
    // Document units times this give the length in the user's unit.
    double GetScale() const { return m_scale; }

    // "(x,y)" with two decimals in the user's unit, from the page's top-left corner with y
    // growing downwards.
    QString PositionText(const KZPoint &p) const;
    // A length in document units in the user's unit (decimals -1: the unit's own), with the
    // unit's suffix when asked.
    QString LengthText(double length, bool withSuffix, int decimals) const;

private:
    int m_unit;
    double m_scale;
};
