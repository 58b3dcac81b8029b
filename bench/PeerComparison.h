#pragma once

// Ours beside a peer library or a floor, timed in turns in one run so that both see the same
// machine load; a row gives the minimum and the median of each side and their ratios (above 1:
// we are slower).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace PeerComparison {

struct Spread
{
    double min = 0.0;
    double median = 0.0;
};

inline Spread SpreadOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// Seconds one call of work takes.
template <typename Work> double Seconds(Work &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void PrintHeader(const char *what, const char *unit, const char *peer)
{
    std::printf("\n%-40s %22s %22s %16s\n", what, ("ours " + std::string(unit)).c_str(),
                (std::string(peer) + " " + unit).c_str(), "ratio min/med");
}

// scale turns seconds of one call into the unit printed.
inline void PrintRow(const std::string &label, Spread ours, Spread peer, double scale)
{
    std::printf("%-40s %10.3f / %9.3f %10.3f / %9.3f %7.2f / %6.2f\n", label.c_str(),
                ours.min * scale, ours.median * scale, peer.min * scale, peer.median * scale,
                ours.min / peer.min, ours.median / peer.median);
}

// Times ours and the peer in turn, runs times each, and prints their row.
template <typename Ours, typename Peer>
void CompareInTurns(const std::string &label, int runs, double scale, Ours &&ours, Peer &&peer)
{
    std::vector<double> oursTimes;
    std::vector<double> peerTimes;
    for (int i = 0; i < runs; ++i) {
        oursTimes.push_back(Seconds(ours));
        peerTimes.push_back(Seconds(peer));
    }
    PrintRow(label, SpreadOf(oursTimes), SpreadOf(peerTimes), scale);
}

} // namespace PeerComparison
