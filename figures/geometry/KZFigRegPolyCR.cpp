/*
 * Derives a whole regular polygon from two control points and a number of sides. BuildVertices is
 * virtual and does the construction for all uses: Recalculate calls it with document points to
 * fill m_polygon, while drawing and bounds call it with scaled points. The measures, the created
 * geometry and the variables based on them read m_polygon, so they are as current as the last
 * Recalculate. A derived kind changes the construction by overriding BuildVertices and calls
 * SetUpKind with its own id.
 */
#include "figures/geometry/KZFigRegPolyCR.h"

#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigRegPolyCR, KZFigure, 1)

namespace {

constexpr double kTwoPi = 6.283185307;
constexpr double kPi = 3.141592654;
constexpr double kQuarterTurn = 1.570796327;
constexpr int kDefaultMarkSize = 12;
constexpr const char *kVariableNames[] = {"$sides", "$sidelen", "$perimeter", "$area",
                                          "$anglesum"};
// Must equal the number of names above, because GetVariableName checks its index against this
// alone.
constexpr int kVariables = 5;

} // namespace

KZFigRegPolyCR::KZFigRegPolyCR() : KZFigPolygon(std::make_unique<KZEditDataRegPoly>())
{
    // The cast holds because the record handed to the base constructor just above is of this type.
    m_regPolyData = static_cast<KZEditDataRegPoly *>(&GetEditData());
    SetTypeText(QStringLiteral("Regular Polygon"));
    SetUpKind(kTypeId);
}

// A derived kind runs this twice, first through the base constructor and then with its own id, so
// each step must overwrite and not add.
void KZFigRegPolyCR::SetUpKind(int typeId)
{
    GetControlPoints().SetCount(2);
    SetPointCount(2);
    SetTypeId(typeId);
    ReadCurrentStyle(*m_regPolyData);
    // A stored number outside the limits is brought to the nearer one.
    m_regPolyData->sides = std::clamp(
        KZPreferenceStore::Main().GetInt(QStringLiteral("RegPoly"), QStringLiteral("Sides")),
        int(KZEditDataRegPoly::kMinSides), int(KZEditDataRegPoly::kSides));
    // Covers the whole array, not just the present sides, so marks that come into use with a
    // higher number of sides are already set.
    for (KZEditDataSideMark &mark : m_regPolyData->marks)
        mark = {0, kDefaultMarkSize, false};
}

void KZFigRegPolyCR::Serialize(KZArchive &ar)
{
    KZFigure::Serialize(ar);
    // The vertices are not read here; they follow from the loaded points and record and have to be
    // built before anything uses the polygon.
    if (ar.IsLoading())
        Recalculate();
}

double KZFigRegPolyCR::TurningAngle() const
{
    // Six sides give about 1.0472, or 60 degrees. The division relies on kMinSides being above
    // zero.
    return kTwoPi / DrawnSides();
}

// The record can be changed through GetRegPolyData, so the number is limited at each use and not
// only in SetUpKind. A record with 40 sides is drawn with 30.
int KZFigRegPolyCR::DrawnSides() const
{
    return std::clamp(m_regPolyData->sides, int(KZEditDataRegPoly::kMinSides),
                      int(KZEditDataRegPoly::kSides));
}

// Turns the spoke from the centre to point 1 step by step. With centre (0,0), point 1 at (10,0)
// and four sides, the vertices are (10,0), (0,10), (-10,0) and (0,-10). If both points coincide,
// so do all the vertices.
std::vector<KZPoint> KZFigRegPolyCR::BuildVertices(const KZPoint &p0, const KZPoint &p1,
                                                   int count) const
{
    std::vector<KZPoint> vertices;
    const double a = TurningAngle();
    const double c = std::cos(a);
    const double s = std::sin(a);
    KZVector v = p1 - p0;
    for (int k = 0; k < count; ++k) {
        // The first pass leaves the spoke unturned, so the first vertex is exactly point 1, under
        // the user's handle.
        if (k > 0)
            v = KZVector(v.dx * c - v.dy * s, v.dx * s + v.dy * c);
        vertices.push_back(p0 + v);
    }
    return vertices;
}

void KZFigRegPolyCR::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    // AddVertex would otherwise add to the vertices of the last run.
    m_polygon.RemoveAllVertices();
    for (const KZPoint &v : BuildVertices(points.GetPoint(0), points.GetPoint(1), DrawnSides()))
        m_polygon.AddVertex(v);
    // Comes after the last vertex, since the perimeter and the angle sum depend on all of them.
    m_polygon.ComputeMeasures();
}

void KZFigRegPolyCR::DrawFigure(KZDC &dc, int)
{
    // Picks up a number of sides changed in the record since the last run, so that m_polygon
    // matches what is drawn.
    Recalculate();
    KZControlPointArray &points = GetControlPoints();
    const std::vector<KZPoint> drawn =
        BuildVertices(points.GetScaledPoint(0), points.GetScaledPoint(1), DrawnSides());
    dc.Polygon(DevicePoints(drawn));
    DrawEdgeMarks(dc, drawn, m_regPolyData->marks.data(), KZEditDataRegPoly::kSides);
}

int KZFigRegPolyCR::GetVariableCount(const KZParameter &) const
{
    return kVariables;
}

QString KZFigRegPolyCR::GetVariableName(int index, const KZParameter &) const
{
    if (index < 0 || index >= kVariables)
        return QString();
    return QString::fromLatin1(kVariableNames[index]);
}

QString KZFigRegPolyCR::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const KZMeasurementUnit unit;
    const int n = m_regPolyData->sides;
    const double side = m_polygon.GetSideLength(0);
    if (name == QLatin1String("$sides"))
        return QString::number(n);
    if (name == QLatin1String("$sidelen"))
        return unit.LengthText(side, false, -1);
    if (name == QLatin1String("$perimeter"))
        return unit.LengthText(m_polygon.perimeter, false, -1);
    if (name == QLatin1String("$anglesum"))
        return QString::number(int(m_polygon.angleSum)) + QChar(0xB0);
    if (name == QLatin1String("$area")) {
        // The side is converted before it is squared, which gives square units. The tangent of a
        // quarter turn less pi / n is the cotangent of pi / n, so the formula is n * s * s / 4 *
        // cot(pi / n): a square of side 2 gives 4 * 4 * 0.25 * 1 = 4.
        const double s = side * unit.GetScale();
        return FormatNumber(KZNumberFormat(), s * s * n * 0.25 * std::tan(kQuarterTurn - kPi / n),
                            2);
    }
    return KZFigure::GetVariableValue(name, parameter);
}

void KZFigRegPolyCR::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditDataRegPoly> KZFigRegPolyCR::CreateRegPolyEditData() const
{
    auto copy = std::make_unique<KZEditDataRegPoly>();
    copy->CopyFrom(*m_regPolyData);
    return copy;
}

std::unique_ptr<KZEditData> KZFigRegPolyCR::CreateEditData() const
{
    return CreateRegPolyEditData();
}

std::unique_ptr<GADBase> KZFigRegPolyCR::CreateGeometry() const
{
    return std::make_unique<GADPolygon>(m_polygon);
}

void KZFigRegPolyCR::AddGeometryTo(GADRelationshipArray &shapes, int partIndex)
{
    // Figures of 18 sides still add their edges, those of 19 add none.
    if (m_regPolyData->sides > kMaxIntersectingSides || IsNoAttraction())
        return;
    AddEdgeLines(shapes, partIndex);
}

KZRect KZFigRegPolyCR::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = documentUnits ? 1.0 : points.GetScale();
    const KZPoint p0 = points.GetPoint(0);
    const KZPoint p1 = points.GetPoint(1);
    // Scaling the two points first gives the same figure as scaling all the vertices, because
    // turning and even scaling can change places.
    return BoundsOf(BuildVertices(KZPoint(p0.x * scale, p0.y * scale),
                                  KZPoint(p1.x * scale, p1.y * scale), DrawnSides()));
}

void KZFigRegPolyCR::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    const int step = GetCreationStep();
    // The step is also the index of the point to write, and there are only points 0 and 1.
    if (step > 1)
        return;
    KZFigure::PlaceCreationPoint(attracted);
    KZControlPointArray &points = GetControlPoints();
    points.GetPointRef(step) = attracted.position;
    // The second point follows the press, so the polygon starts as a single spot and not stretched
    // to an old position.
    if (step == 0)
        points.GetPointRef(1) = attracted.position;
    Recalculate();
}

bool KZFigRegPolyCR::NextCreationStep()
{
    const int step = GetCreationStep();
    SetCreationStep(step + 1);
    // Tests the step before it was raised: leaving step 0 goes on to the drag, leaving step 1
    // completes the figure.
    if (step != 1)
        return false;
    Recalculate();
    return true;
}

KZPoint KZFigRegPolyCR::GetEndPoint(int end)
{
    return GetControlPoints().GetPoint(end == 0 ? 1 : 0);
}

int KZFigRegPolyCR::CountParts() const
{
    return GetPointCount();
}

QString KZFigRegPolyCR::GetStatusText() const
{
    return QString();
}
