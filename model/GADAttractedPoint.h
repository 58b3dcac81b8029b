#pragma once

#include "core/KZPoint.h"
#include "model/KZPointLink.h"

#include <QString>

class GADBase;
class KZDC;
class KZFigure;

// A snap candidate: the point a position may snap to, what it is called, how strongly it
// attracts and the link a control point placed on it takes over. Figures and shapes are
// referred to, never owned.
class GADAttractedPoint
{
public:
    // strength² / (squared distance + 0.05): near the candidate the score tends to
    // strength² / 0.05; a candidate of strength 0 scores 0 everywhere.
    double AttractionStrength(double x, double y) const { return Score(position, strength, x, y); }
    // Keeps a candidate exactly at the mouse finite and lets strength decide near it.
    static constexpr double kNearScoreOffset = 0.05;
    // The score of a candidate of that strength at that place.
    static double Score(const KZPoint &at, int strength, double x, double y)
    {
        const double dx = x - at.x;
        const double dy = y - at.y;
        const double s = strength;
        return s * s / (dx * dx + dy * dy + kNearScoreOffset);
    }
    // The round snap marker at zoom x p.
    void DrawAttractMarker(KZDC &dc, double zoom, const KZPoint &p) const;
    void DrawOwnMarker(KZDC &dc, double zoom) const;
    // What the point is attracted to (guides, highlighted figures, right-angle marks), then
    // the marker. Always true.
    bool DrawRelationHint(KZDC &dc, double zoom) const;

    KZPoint position;                    // document units
    QString name;                        // what the status bar shows
    int strength = 0;                    // 0 switches the candidate off
    double value = 0.0;                  // carried from the producer
    KZFigure *firstFigure = nullptr;     // the figure it belongs to, or the first of two
    KZFigure *secondFigure = nullptr;    // the second of an intersection or relation
    KZFigure *thirdFigure = nullptr;     // in a search result: the figure being moved or drawn
    const GADBase *firstShape = nullptr; // the shapes that produced it
    const GADBase *secondShape = nullptr;
    int tag = 0;            // carried from the producer
    int attractionKind = 0; // the row of the attraction option table; 0 mouse or grid point
    KZPointLink link;
};
