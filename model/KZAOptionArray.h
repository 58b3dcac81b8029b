#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

// Attraction kinds: the rows of the option table. Candidates, guides and their hints carry
// them; never renumber.
enum KZAttractionKind : int {
    KZAK_GRID_POINT = 1,
    KZAK_END_OF_LINE = 2,
    KZAK_MID_POINT = 3,
    KZAK_QUARTER = 4,
    KZAK_THIRD = 5,
    KZAK_PARALLEL = 6,
    KZAK_PERPENDICULAR = 7,
    KZAK_POINT_ON_FIGURE = 8,
    KZAK_INTERSECTION = 9,
    KZAK_ANGLE_BISECTOR = 10,
    KZAK_GRID_POINT_ON_FIGURE = 11,
    KZAK_FIGURE_AND_GUIDE = 12,
    KZAK_GRID_POINT_ON_GUIDE = 13,
    KZAK_POINT_ON_GUIDE = 14,
    KZAK_CENTRE = 15,
    KZAK_TANGENT = 16,
    KZAK_LINE_THROUGH_CENTRE = 17,
    KZAK_COMMON_TANGENT = 18,
    KZAK_RECT_VERTEX = 19,
    KZAK_RECT_MID_POINT = 20,
    KZAK_POLYGON_VERTEX = 21,
    KZAK_POLYGON_MID_POINT = 22,
    KZAK_POINT = 23,
    KZAK_ELLIPSE_CENTRE = 24,
    KZAK_END_OF_AXIS = 25,
    KZAK_FOCUS = 26,
    KZAK_CENTRE_OF_CURVATURE = 27,
    KZAK_END_OF_ARC = 28,
    KZAK_MID_POINT_OF_ARC = 29,
    KZAK_MID_POINT_OF_CHORD = 30,
    KZAK_ANGLE_MARK = 31,
    KZAK_ANGLE = 32,
    KZAK_GRAPH_PAPER_POINT = 33,
    KZAK_EQUAL_LENGTH = 34,
    KZAK_CENTROID = 35,
    KZAK_CIRCUMCENTRE = 36,
    KZAK_INCENTRE = 37,
    KZAK_ORTHOCENTRE = 38,
};

// The figure limit of a family that is always offered.
inline constexpr int kzAlwaysOffered = 1000000;

// The equal-length guide has no row of its own: it carries this name and strength.
inline constexpr int kzEqualLengthStrength = 170;
QString EqualLengthName();

// One row of the attraction option table: how a family of candidates is named in the status
// bar, how strongly it attracts, and up to which drawing size it is offered.
class KZAttractOption
{
public:
    // kzAlwaysOffered at attraction level 3, else the row's own limit.
    int GetFigureLimit() const;
    // The family is offered while the limit is at least the drawing's figure count.
    bool IsOffered(int figureCount) const { return GetFigureLimit() >= figureCount; }

    QString name;
    int strength = 0;
    int figureLimit = 20;
};

// The attraction option table, indexed by attraction kind. Rows without defaults (0, 34 and
// 39-99) keep the values of a new row.
class KZAOptionArray
{
public:
    static constexpr int kSize = 100;

    KZAOptionArray();

    // 100 rows (existing ones keep their values), then the default name, strength and figure
    // limit of kinds 1-33 and 35-38. Names come from the string table.
    void SetDefaultAttractOptions();

    int GetSize() const { return int(m_options.size()); }
    // std::invalid_argument for a kind outside the table.
    KZAttractOption &operator[](int kind) { return m_options[Row(kind)]; }
    const KZAttractOption &operator[](int kind) const { return m_options[Row(kind)]; }

private:
    // Asked for every guide and candidate of every search: kept inline.
    size_t Row(int kind) const
    {
        if (kind < 0 || size_t(kind) >= m_options.size())
            throw std::invalid_argument("attraction kind outside the option table");
        return size_t(kind);
    }

    std::vector<KZAttractOption> m_options;
};

// The process-wide table; every new document sets its defaults.
inline KZAOptionArray &AttractOptions()
{
    static KZAOptionArray options;
    return options;
}
// A fresh table of new rows, for tests.
void ResetAttractOptions();

// Enters the names of the default table in the string table.
void RegisterAttractionStrings();
