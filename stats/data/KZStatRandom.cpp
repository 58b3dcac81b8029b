/*
 * Draws pseudo-random numbers from one shared state, so the order of calls decides which value
 * each caller receives.
 */
#include "stats/data/KZStatRandom.h"

#include "platform/KZClock.h"

KZStatRandom &KZStatRandom::Global()
{
    static KZStatRandom random;
    return random;
}

void KZStatRandom::SeedFromClock()
{
    Seed(KZClock::RandomSeed());
}

int KZStatRandom::Draw()
{
    m_state = m_state * 214013u + 2531011u;
    return int((m_state >> 16) & 0x7fff);
}

double KZStatRandom::Uniform()
{
    return Draw() / double(kMaxDraw);
}
