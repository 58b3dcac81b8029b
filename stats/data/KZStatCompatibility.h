#pragma once

#include <QString>

#include <cstdint>

class KZPreferenceStore;

// Stored in preferences: never renumber.
enum KZQuartileConvention : int32_t {
    kzQuartileExcludeMedian = 0,
    kzQuartileIncludeMedian = 1, // also every value that is not 0 or 2
    kzQuartileUsePercentiles = 2,
};
enum KZPercentileConvention : int32_t {
    kzPercentileInterpolated = 0,
    kzPercentileDiscrete = 1, // also every value that is not 0
};

// The prefix of every statistics preference section.
inline constexpr char kzStatPreferencePrefix[] = "Stat";
// Suffix of the conventions' preference section, after the statistics prefix.
inline constexpr char kzStatCompatibilitySuffix[] = "Compatibility";

// How quartiles and percentiles are found, whether the summaries show the sample standard
// deviation, and the seasonalising method that is kept for the user. One process-wide record
// is read by every calculation; dialogs edit copies.
class KZStatCompatibility
{
public:
    static KZStatCompatibility &Global();
    static void ResetGlobalForTesting();

    void CopyFrom(const KZStatCompatibility &other) { *this = other; }

    // Keys "CalcQuartile", "CalcPercentile", "CalcSeasonalised", "ShowSampleSD" in the
    // section prefix + "Compatibility".
    static void DefinePreferences(KZPreferenceStore &store, const QString &prefix);
    void ReadFromPreferences(const KZPreferenceStore &store, const QString &prefix);
    void WriteToPreferences(KZPreferenceStore &store, const QString &prefix) const;

    int32_t CalcQuartile = kzQuartileExcludeMedian;
    bool ShowSampleSD = false;
    int32_t CalcPercentile = kzPercentileInterpolated;
    int32_t CalcSeasonalised = 0; // 0 "Method One", 1 "Method Two"
};
