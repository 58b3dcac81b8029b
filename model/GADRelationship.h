#pragma once

#include "model/GADBase.h"
#include "model/KZPointLink.h"

#include <QString>

#include <memory>

class KZFigure;

// A guide line or circle that points may snap along, or, in a shapes collection, the
// geometry of one part of a figure. It owns its shape; copies clone it.
class GADRelationship
{
public:
    GADRelationship() = default;
    GADRelationship(const GADRelationship &other);
    GADRelationship &operator=(const GADRelationship &other);
    GADRelationship(GADRelationship &&) noexcept = default;
    GADRelationship &operator=(GADRelationship &&) noexcept = default;
    ~GADRelationship() = default;

    std::unique_ptr<GADBase> shape;  // the guide, or the figure part's geometry
    int partIndex = 0;               // which part of the figure the shape stands for
    bool active = true;              // false takes a shape record out of the search
    double strength = 0.0;           // of points on the guide
    QString name;                    // the guide's option name
    KZFigure *firstFigure = nullptr; // the figures the guide depends on; a shape record's own
    KZFigure *secondFigure = nullptr;
    int firstId = -1;
    int secondId = -1;
    int thirdId = -1;
    int attractionKind = 0;
    KZPointLink link; // what a point on the guide takes over
};
