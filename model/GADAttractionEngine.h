#pragma once

#include "model/GADAttractedPointArray.h"
#include "model/GADCandidateSpots.h"
#include "model/GADRelationshipArray.h"
#include "model/GADShapeIndex.h"

class GADAttractionDocument;
class KZFigure;

// Turns a mouse position into the point it snaps to, over the figures of one drawing. The
// candidates that do not depend on the mouse (snap points, common-tangent touching points,
// shape records and crossings) are rebuilt after every change of the drawing; each search adds
// the grid point, points on figures and the guides through the reference point of the figure
// being drawn or dragged, switches off candidates that would make a figure depend on itself,
// and returns the strongest. Every family is offered only while its option's figure limit
// allows. The chosen candidate's name becomes the snap status text.
class GADAttractionEngine
{
public:
    explicit GADAttractionEngine(GADAttractionDocument &document);

    void RebuildGad();
    // level: the highest attraction level the caller allows (0 the mouse point, 1 the grid,
    // 2 and 3 figures too); moving: the figure being drawn or dragged, or null, whose end
    // endIndex is the reference point of the guides; angleMark: the angle-mark tool's search.
    GADAttractedPoint FindAttractedPoint(int x, int y, int level, KZFigure *moving, bool angleMark,
                                         int endIndex);
    // Crossings of lines only, with the angle at the crossing that holds the mouse.
    GADAttractedPoint FindAttractedPointOnFigure(int x, int y, int level, KZFigure *moving);
    // The sum of the figures' counts for attraction, minus 1: what option limits admit.
    int CountGadFigures() const;

    const GADAttractedPointArray &GetSnapPoints() const { return m_snapPoints; }
    const GADRelationshipArray &GetShapeRecords() const { return m_shapeRecords; }
    const GADAttractedPointArray &GetIntersections() const { return m_intersections; }
    const GADRelationshipArray &GetGuides() const { return m_guides; }

private:
    // Context of one search.
    struct Search;

    // The lists that do not depend on the mouse.
    void FillRebuiltLists();
    // Crossings of every pair of shape records, each pair asked once, the earlier the receiver.
    void AddIntersectionPoints(int figureCount);
    // The touching points on the figure's circle of its common tangents with every other circle.
    void AddCommonTangentPoints(KZFigure *figure);
    void AttractionPhase(Search &search);
    void SwitchOffMovingFigure(const Search &search);
    // The crossings of the moving figure and its dependents go off, and those at the reference
    // point are noted for the bisectors.
    void ScanCrossings(Search &search);
    void AddBisectorGuides(const Search &search);
    void AddPointsOnFigures(const Search &search);
    // The shape records whose figure may be hit at the mouse or be on the grid point, in order.
    std::vector<int> RecordsNearSearch(const Search &search, bool gridOnFigure);
    void AddPointsOnGuides(const Search &search);
    void AddGuideCrossings(const Search &search);
    void SearchRebuiltLists(Search &search);

    GADAttractionDocument &m_document;

    // Rebuilt after every change of the drawing.
    GADAttractedPointArray m_snapPoints;
    GADRelationshipArray m_shapeRecords;
    GADAttractedPointArray m_intersections;
    GADShapeIndex m_shapeIndex;    // over the boxes of m_shapeRecords
    GADShapeIndex m_hitIndex;      // over the hit boxes of the records' figures, record by record
    GADCandidateSpots m_snapSpots; // beside m_snapPoints
    GADCandidateSpots m_crossingSpots; // beside m_intersections
    // CountGadFigures at the rebuild: figures change only through edits, which rebuild.
    int m_figureCount = -1;
    // Filled by every search.
    GADRelationshipArray m_guides;
    GADAttractedPointArray m_sideList;           // points from the reference point, crossings
                                                 // of figures and guides
    GADAttractedPointArray m_localList;          // mouse, grid and points on figures or guides
    GADAttractedPointArray m_guideIntersections; // scratch
    GADAttractedPointArray m_figurePoints;       // scratch
};

// Enters the names of the mouse point and the grid point in the string table.
void RegisterAttractionEngineStrings();
