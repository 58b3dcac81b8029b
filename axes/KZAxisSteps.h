#pragma once

#include <QString>

#include <vector>

// The device coordinate of a value that has no position on an axis.
inline constexpr int kNoPosition = -2147483648;

// A table of step texts with their increasing thresholds: threshold i is the value of text
// i + 1; the last threshold is kClosingThreshold and the last text kClosingText.
struct KZStepTable
{
    std::vector<QString> texts;
    std::vector<double> thresholds;

    // The major index for a target step: 2 below threshold 1, else the first text from 3 on
    // whose value exceeds the target.
    int MajorIndex(double target) const;
};

inline constexpr double kClosingThreshold = 1e19;
inline constexpr char kClosingText[] = "100000000000000000000000000000000000000000";

// The 1-2-5 steps from 1e-10 to 1e10.
const KZStepTable &DecimalSteps();
// 10, 15, 30, 45, 60, 90, 180, 360, 720 degrees.
const KZStepTable &DegreeSteps();
// pi/18 to 4pi.
const KZStepTable &PiSteps();

// The labelled powers of a log axis, 0.001 to 1e7; kLogPowerValues has 1e19 after them.
inline constexpr int kLogPowerCount = 11;
extern const char *const kLogPowerTexts[kLogPowerCount];
extern const double kLogPowerValues[kLogPowerCount + 1];

// Shown maxima that choose the degree steps, each written " n,".
inline constexpr char kDegreeMaxima[] = " 90, 135, 180, 270, 360, 450, 540, 720, 1080,";
