#pragma once

#include <QString>

// Length unit codes, as the "Measurement"/"Length" preference stores them; never renumber.
enum KZLengthUnit : int {
    kzLengthMillimetre = 1,
    kzLengthCentimetre = 2,
    kzLengthPoint = 3,
    kzLengthInch = 4,
};

// Hundredths of a millimetre per point; the digits are the ones lengths have always used.
inline constexpr double kHundredthsPerPoint = 35.2777777777;

// Hundredths of a millimetre per unit; 0 for a code that is none of the four.
double LengthUnitFactor(int unit);

// A length in hundredths of a millimetre, read from and written as text in the user's unit.
class KZLengthValue
{
public:
    double GetValue() const { return value; }
    // 0 when the unit is none of the four.
    double ValueInUnit() const;
    double ValueInPoints() const { return value / kHundredthsPerPoint; }

    // Sets unit (from a suffix, else defaultUnit) and value.
    void ParseLength(const QString &text);
    // ParseLength, with unit back at defaultUnit; returns the value.
    double LengthFromText(const QString &text);

    // decimals -1: 1 for mm and pt, 2 for cm, 3 for inches.
    QString FormatLength(bool appendSuffix, int decimals) const;
    QString FormatValue(double newValue, bool appendSuffix, int decimals);

    QString UnitSuffix() const;
    // An example shown beside entry fields.
    QString SampleText() const;

    double value = 0.0;                   // hundredths of a millimetre
    int unit = kzLengthMillimetre;        // of the last text read or written
    int defaultUnit = kzLengthMillimetre; // for a text without a suffix
};

// Turns hundredths of a millimetre into the default unit; a default unit that is none of the
// four counts as millimetres.
double LengthUnitScale(const KZLengthValue &length);
