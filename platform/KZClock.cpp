/*
 * Answers the time and the random seed from two optional test values, falling back to the system
 * clock. An unset seed is taken from Now(), so fixing the time alone fixes the seed too.
 */
#include "platform/KZClock.h"

#include <QDateTime>

namespace {

std::optional<int64_t> &TestNow()
{
    static std::optional<int64_t> now;
    return now;
}

std::optional<uint32_t> &TestSeed()
{
    static std::optional<uint32_t> seed;
    return seed;
}

} // namespace

int64_t KZClock::Now()
{
    // Tests whether a value is set, so 0 is a usable time.
    if (const std::optional<int64_t> &now = TestNow())
        return *now;
    return QDateTime::currentSecsSinceEpoch();
}

uint32_t KZClock::RandomSeed()
{
    if (const std::optional<uint32_t> &seed = TestSeed())
        return *seed;
    // The generator is seeded with the time in seconds, kept to its 32 bits.
    return static_cast<uint32_t>(Now());
}

void KZClock::SetNowForTesting(std::optional<int64_t> seconds)
{
    TestNow() = seconds;
}

void KZClock::SetRandomSeedForTesting(std::optional<uint32_t> seed)
{
    TestSeed() = seed;
}

void KZClock::ResetForTesting()
{
    TestNow().reset();
    TestSeed().reset();
}
