#pragma once

// End marks of a domain. Stored drawings are redefined from their text, but the graph and
// the number line compare these values: never renumber.
enum : int {
    KZDE_NATURAL = 0, // the natural end of a polar or parametric range; also "<" and ">"
    KZDE_DEFAULT = 1, // a default end, no mark
    KZDE_CLOSED = 6,  // the end belongs to the domain
    KZDE_OPEN = 7,    // the end is excluded
};

// Bounds of a function's domain as read from a domain text.
struct KZDomainBounds
{
    bool valid = true;
    double lower = -100000000.0;
    double upper = 10000000.0;
    int lowerKind = KZDE_DEFAULT;
    int upperKind = KZDE_DEFAULT;
    // Token code of the domain's variable; 0 for none, -1 for more than one.
    int variable = 0;
};
