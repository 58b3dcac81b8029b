/*
 * Keeps the built-in attraction rows as constant data and turns them into the live option table.
 * RegisterAttractionStrings gives the rows' ids and texts to the string table;
 * SetDefaultAttractOptions later loads each name back by its id, so a name comes from that table
 * and not from the text here. Figure limits are not settled at filling time: GetFigureLimit
 * consults the model settings at each call, so a new level acts without refilling.
 */
#include "model/KZAOptionArray.h"

#include "core/KZTextHelpers.h"
#include "model/KZModelSettings.h"
#include "platform/KZString.h"

#include <QSet>

#include <array>

namespace {

// The attraction level from which no family is limited.
constexpr int kUnlimitedLevel = 3;

struct DefaultRow
{
    int kind;
    int stringId; // 0: the row has no name
    const char *text;
    int strength;
    // Largest figure count at which the family is still offered below the unlimited level.
    int figureLimit;
};

// A row finds its place by its kind, not by its position here, so the order is free. Each kind
// must stay below KZAOptionArray::kSize, because the filling loop indexes without a check.
constexpr DefaultRow kDefaultRows[] = {
    {KZAK_GRID_POINT, 71, "Grid Point", 100, kzAlwaysOffered},
    {KZAK_END_OF_LINE, 72, "End of line", 300, kzAlwaysOffered},
    {KZAK_MID_POINT, 73, "Mid point", 295, kzAlwaysOffered},
    {KZAK_QUARTER, 82, "Quarter", 230, 40},
    {KZAK_THIRD, 83, "Third", 230, 40},
    {KZAK_PARALLEL, 84, "Parallel to line", 130, 20},
    {KZAK_PERPENDICULAR, 86, "Perpendicular to line", 170, 20},
    {KZAK_POINT_ON_FIGURE, 87, "Point on figure", 40, kzAlwaysOffered},
    {KZAK_INTERSECTION, 88, "Intersection", 300, 25},
    {KZAK_ANGLE_BISECTOR, 85, "Angle Bisector", 130, 10},
    {KZAK_GRID_POINT_ON_FIGURE, 89, "Grid point on figure", 260, kzAlwaysOffered},
    {KZAK_FIGURE_AND_GUIDE, 90, "Intersection of figure and", 285, 15},
    {KZAK_GRID_POINT_ON_GUIDE, 195, "Grid point on ", 260, 15},
    {KZAK_POINT_ON_GUIDE, 0, nullptr, 250, 15},
    {KZAK_CENTRE, 91, "Centre", 370, kzAlwaysOffered},
    {KZAK_TANGENT, 92, "Tangent", 290, 20},
    {KZAK_LINE_THROUGH_CENTRE, 93, "Line through centre", 210, 20},
    {KZAK_COMMON_TANGENT, 94, "Tangent to both circles", 310, 20},
    {KZAK_RECT_VERTEX, 74, "Vertex", 302, kzAlwaysOffered},
    {KZAK_RECT_MID_POINT, 75, "Mid point", 295, kzAlwaysOffered},
    {KZAK_POLYGON_VERTEX, 76, "Vertex", 302, kzAlwaysOffered},
    {KZAK_POLYGON_MID_POINT, 77, "Mid point", 295, kzAlwaysOffered},
    {KZAK_POINT, 95, "Point", 370, kzAlwaysOffered},
    {KZAK_ELLIPSE_CENTRE, 96, "Centre", 370, kzAlwaysOffered},
    {KZAK_END_OF_AXIS, 97, "End of axis", 310, kzAlwaysOffered},
    {KZAK_FOCUS, 98, "Focus", 310, kzAlwaysOffered},
    {KZAK_CENTRE_OF_CURVATURE, 99, "Centre of curvature", 370, kzAlwaysOffered},
    {KZAK_END_OF_ARC, 137, "End of arc", 300, kzAlwaysOffered},
    {KZAK_MID_POINT_OF_ARC, 138, "Mid point of arc", 300, kzAlwaysOffered},
    {KZAK_MID_POINT_OF_CHORD, 139, "Mid point of chord", 300, kzAlwaysOffered},
    {KZAK_ANGLE_MARK, 140, "Angle mark", 370, kzAlwaysOffered},
    {KZAK_ANGLE, 142, "Angle", 300, kzAlwaysOffered},
    {KZAK_GRAPH_PAPER_POINT, 141, "Point on graph paper / dot paper", 370, kzAlwaysOffered},
    {KZAK_CENTROID, 78, "Centroid", 300, kzAlwaysOffered},
    {KZAK_CIRCUMCENTRE, 79, "Circumcentre", 300, kzAlwaysOffered},
    {KZAK_INCENTRE, 80, "Incentre", 300, kzAlwaysOffered},
    {KZAK_ORTHOCENTRE, 81, "Orthocentre", 300, kzAlwaysOffered},
};

// Built at compile time with static storage, so the pointer given to KZStringTable::Add stays
// valid for the whole run. Its length follows the rows, the nameless one included.
constexpr auto kAttractionStrings = [] {
    std::array<KZStringEntry, std::size(kDefaultRows)> entries{};
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {kDefaultRows[i].stringId, kDefaultRows[i].text};
    return entries;
}();

// Every snap candidate carries its family's name, tens of thousands of copies on a rebuild: a
// name kept to the program's end is handed out as raw data, whose copies count no references.
QString KeptName(const QString &name)
{
    // Entries are never removed: the strings handed out point into their characters. Growth of the
    // set may move the QString objects, but not the character buffers they own.
    static QSet<QString> kept;
    auto found = kept.constFind(name);
    if (found == kept.cend())
        found = kept.insert(name);
    return QString::fromRawData(found->constData(), found->size());
}

} // namespace

QString EqualLengthName()
{
    return QStringLiteral("Equal length");
}

int KZAttractOption::GetFigureLimit() const
{
    // With a limit of 20, a drawing of 21 figures loses the family at level 2, since 20 >= 21
    // fails; at level 3 the limit becomes 1000000 and it is offered.
    return ModelSettings().gadLevel >= kUnlimitedLevel ? kzAlwaysOffered : figureLimit;
}

KZAOptionArray::KZAOptionArray() : m_options(kSize) {}

void KZAOptionArray::SetDefaultAttractOptions()
{
    m_options.resize(kSize);
    for (const DefaultRow &row : kDefaultRows) {
        KZAttractOption &option = m_options[size_t(row.kind)];
        // Overwrites whatever name the row had, as the next lines do for its strength and limit.
        // Kinds without a default row are not visited.
        option.name = row.stringId ? KeptName(LoadResString(row.stringId)) : QString();
        option.strength = row.strength;
        option.figureLimit = row.figureLimit;
    }
}

void ResetAttractOptions()
{
    // Replaces the contents of the one static table: references to the table stay good, references
    // to its rows do not.
    AttractOptions() = KZAOptionArray();
}

void RegisterAttractionStrings()
{
    KZStringTable::Add(kAttractionStrings.data(), kAttractionStrings.size());
}
