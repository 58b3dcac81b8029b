/*
 * Copies guide records, cloning the shape while the figure pointers stay shared.
 */
#include "model/GADRelationship.h"

GADRelationship::GADRelationship(const GADRelationship &other)
    : shape(other.shape ? other.shape->Clone() : nullptr), partIndex(other.partIndex),
      active(other.active), strength(other.strength), name(other.name),
      firstFigure(other.firstFigure), secondFigure(other.secondFigure), firstId(other.firstId),
      secondId(other.secondId), thirdId(other.thirdId), attractionKind(other.attractionKind),
      link(other.link)
{
}

GADRelationship &GADRelationship::operator=(const GADRelationship &other)
{
    // The temporary selects the move assignment, so there is no recursion, and a Clone that throws
    // leaves the target unchanged.
    if (this != &other)
        *this = GADRelationship(other);
    return *this;
}
