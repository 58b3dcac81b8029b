#pragma once

#include "model/GADBase.h"

#include <vector>

// A uniform grid over the boxes of a list of shapes, so that the attraction engine asks only
// the shapes near a box, a guide line or a guide circle for their crossings. An empty or
// unbounded box stands for a shape whose reach is unknown: every question returns it.
// Answers are indices into the list, ascending, and stay valid until the next question. The
// grid is laid at the first question: many rebuilds of the boxes are never asked.
class GADShapeIndex
{
public:
    void Build(std::vector<GADBounds> boxes);
    int GetCount() const { return int(m_boxes.size()); }
    const GADBounds &GetBox(int i) const { return m_boxes[size_t(i)]; }
    // Whether a box stands for a shape of known reach.
    static bool IsBounded(const GADBounds &box);
    // Whether the segment comes within margin of the box.
    static bool SegmentMeets(const KZPoint &a, const KZPoint &b, const GADBounds &box,
                             double margin);
    // Whether the circle's ring comes within margin of the box.
    static bool CircleMeets(const KZPoint &centre, double radius, const GADBounds &box,
                            double margin);

    // The boxes that meet the box once each is grown by margin; all of them for an empty box.
    const std::vector<int> &NearBox(const GADBounds &box, double margin);
    // The boxes that come within margin of the segment.
    const std::vector<int> &NearSegment(const KZPoint &a, const KZPoint &b, double margin);
    // The boxes that come within margin of the circle's ring.
    const std::vector<int> &NearCircle(const KZPoint &centre, double radius, double margin);
    // Every box.
    const std::vector<int> &All();

private:
    // Cell columns and rows a range covers, limited to the grid.
    int Column(double x) const;
    int Row(double y) const;
    void BuildGrid();
    void Begin();
    void AddCells(int column0, int column1, int row0, int row1);
    // Sorts the cell hits, keeping those the test accepts, then adds the boxes of unknown
    // reach.
    template <typename Test> const std::vector<int> &Finish(Test accepts);

    std::vector<GADBounds> m_boxes;
    bool m_gridded = false;       // the fields below are laid out for m_boxes
    std::vector<int> m_unbounded; // indices of empty, unbounded or very large boxes
    // Cells in rows of m_columns; the indices of cell c are m_cellEntries[m_cellStart[c] ..
    // m_cellStart[c + 1]).
    std::vector<int> m_cellStart;
    std::vector<int> m_cellEntries;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_cellSize = 1.0;
    int m_columns = 0;
    int m_rows = 0;
    // Per box, the last question that met it, so each is answered once.
    std::vector<unsigned> m_seen;
    unsigned m_question = 0;
    std::vector<int> m_found;
};
