#pragma once

#include <cstdint>

// The process-wide pseudo-random source of the column formulas and the data generators: a
// linear congruential generator, state := state * 214013 + 2531011 (mod 2^32), each draw the
// bits 16 to 30 of the new state. The application seeds it at start-up from the clock, so
// that a fixed seed repeats every random column exactly.
class KZStatRandom
{
public:
    static KZStatRandom &Global();

    void Seed(uint32_t seed) { m_state = seed; }
    // Seeds the generator with KZClock::RandomSeed().
    void SeedFromClock();

    // 0 to kMaxDraw.
    int Draw();
    // Draw() / kMaxDraw, 0 to 1 inclusive.
    double Uniform();

    static constexpr int kMaxDraw = 32767;

private:
    uint32_t m_state = 1;
};
