#pragma once

// Ours beside its floor in one run: each iteration times ours and then the floor, so that both
// see the same load of the machine, and the run reports the minimum and median of each and
// their ratios (above 1: ours is slower). The benchmark's own time is ours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace BenchSupport {

namespace Detail {

template <typename Work> double TimeOnce(Work &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> samples)
{
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

} // namespace Detail

// Register with ->UseManualTime(). between runs untimed after each pair, to undo what ours did.
template <typename Ours, typename Floor, typename Between>
void SideBySide(benchmark::State &state, Ours ours, Floor floor, Between between)
{
    std::vector<double> oursTimes;
    std::vector<double> floorTimes;
    for (auto _ : state) {
        const double mine = Detail::TimeOnce(ours);
        floorTimes.push_back(Detail::TimeOnce(floor));
        oursTimes.push_back(mine);
        state.SetIterationTime(mine);
        between();
    }
    if (oursTimes.empty())
        return;
    const double oursMin = *std::min_element(oursTimes.begin(), oursTimes.end());
    const double floorMin = *std::min_element(floorTimes.begin(), floorTimes.end());
    const double oursMedian = Detail::Median(oursTimes);
    const double floorMedian = Detail::Median(floorTimes);
    state.counters["ours_min_us"] = oursMin * 1e6;
    state.counters["floor_min_us"] = floorMin * 1e6;
    state.counters["ratio_min"] = oursMin / floorMin;
    state.counters["ratio_median"] = oursMedian / floorMedian;
}

} // namespace BenchSupport
