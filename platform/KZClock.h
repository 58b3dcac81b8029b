#pragma once

#include <cstdint>
#include <optional>

// The wall clock and the random seed, behind a seam so tests can fix both.
class KZClock
{
public:
    // Seconds since 1970-01-01 UTC.
    static int64_t Now();
    // A seed for the random sequences the system starts (the time when not set).
    static uint32_t RandomSeed();

    static void SetNowForTesting(std::optional<int64_t> seconds);
    static void SetRandomSeedForTesting(std::optional<uint32_t> seed);
    static void ResetForTesting();
};
