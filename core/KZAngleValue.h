#pragma once

#include <QString>

// Angle unit codes, as the "Measurement"/"Angle" preference stores them; never renumber.
enum KZAngleUnit : int {
    kzAngleDegrees = 0,
    kzAngleRadians = 1,
    kzAngleGrads = 2,
};

// The conversion digits angles have always used.
inline constexpr double kDegreesPerRadian = 57.29577951;
inline constexpr double kGradsPerRadian = 63.66197724;

// An angle in radians, read from text in the user's unit.
class KZAngleValue
{
public:
    // An angle text carries no unit: unit becomes defaultUnit.
    void ParseAngle(const QString &text);

    QString UnitSuffix() const;
    // An example shown beside entry fields.
    QString SampleText() const;

    double value = 0.0; // radians
    int unit = kzAngleDegrees;
    int defaultUnit = kzAngleDegrees;
};

// The angle as text in the unit: degrees with zeros cut and the degree sign; radians as a
// reduced multiple of pi when a whole number of quarter degrees, else with "^(rad)"; grads
// with "^g". Empty for an unknown unit.
QString FormatAngle(double radians, int unit, int decimals);
