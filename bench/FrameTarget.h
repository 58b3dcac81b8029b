#pragma once

// The time a row of the speed table must stay within, printed as a counter beside the row's
// own time: one frame of a 120 Hz screen, or four for the largest grids.

#include <benchmark/benchmark.h>

namespace BenchSupport {

inline constexpr double kOneFrameMs = 8.3;
inline constexpr double kFourFramesMs = 33.0;

inline void ReportTarget(benchmark::State &state, double milliseconds)
{
    state.counters["target_ms"] = milliseconds;
}

} // namespace BenchSupport
