#pragma once

#include <array>
#include <cstdint>

// Kinds of points of interest. The graph labels and stores them by number: never renumber.
enum : int16_t {
    KZPOI_YINTERCEPT = 1,
    KZPOI_ROOT = 2,
    KZPOI_STATIONARY = 3, // a turning point not yet classified
    KZPOI_FLATINFLECTION = 4,
    KZPOI_NONE = 5, // a failed refinement: never drawn, never hit
    KZPOI_MAXIMUM = 6,
    KZPOI_MINIMUM = 7,
    KZPOI_INTERSECTION = 8,
    KZPOI_XTURNING = 9,
    KZPOI_XFLATINFLECTION = 10,
    KZPOI_XINTERCEPT = 11,
    KZPOI_INFLECTION = 12,
    KZPOI_CHAINPOINT = 13,
    KZPOI_POLARTURNING = 14,
    KZPOI_DENOMINATORZERO = 15,
    KZPOI_VERTICALASYMPTOTE = 16,
    KZPOI_HORIZONTALASYMPTOTE = 17,
    KZPOI_HOLE = 18,
    KZPOI_DOMAINLOW = 21,
    KZPOI_DOMAINHIGH = 22,
};

// One point of interest of a function, or an intersection of two.
struct KZPointOfInterest
{
    double x = 0.0;
    double y = 0.0;
    bool confirmed = false; // computed exactly, or a refinement converged
    int16_t kind = KZPOI_NONE;
    int16_t functionIndex = -1; // set when copied into a hit list
    int16_t reserved = -1;
    int16_t index = -1; // its own position in the table
    bool equationFlag = false;
    double parameter = 0.0;
};

// 100 records and a count; the records at and after the count hold nothing.
struct KZPointOfInterestTable
{
    static constexpr int kCapacity = 100;
    // Points beyond this go to the spare record after them, uncounted.
    static constexpr int kKept = 98;

    std::array<KZPointOfInterest, kCapacity> points{};
    int16_t count = 0;
};
