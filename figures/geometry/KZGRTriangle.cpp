/*
 * Turns three given measurements into a full triangle and answers geometry queries on it.
 * SolveTriangle writes which values are given as a text of ones and zeros, copies them into
 * computed, and picks the formulas by comparing that text with its cases. PlaceVertices then needs
 * the computed A, b and c, and ComputeCentres needs the vertices it leaves; the solver calls
 * neither, so keeping that order is the caller's duty. Edge queries build their lines from the
 * current vertices, not from the measurements.
 */
#include "figures/geometry/KZGRTriangle.h"

#include "model/GADAttractedPointArray.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees per radian, as the solver has always used it.
constexpr double kDegrees = 57.29577951;
// In degrees. At 90 an angle and its supplement coincide, so a value this close means one
// triangle, not two.
constexpr double kRightAngleSlack = 1e-8;
constexpr double kAngleSumSlack = 0.0001;
// How near a boundary (a sine of 1, angles adding up to 180, one side as long as the other two)
// a value must come to count as on it: the conversion factor and the unit texts leave such
// values a few parts in 1e11 to either side.
constexpr double kBoundarySlack = 1e-9;

const QString kCannotSolve =
    QStringLiteral("I am not able to solve that selection of three measurements");
const QString kTooLittle =
    QStringLiteral("Not enough information to define a triangle.  You require 3 pieces of "
                   "information to define a triangle");
const QString kTooMuch = QStringLiteral("Too much information.  Only three pieces needed.");
const QString kAmbiguous = QStringLiteral("Ambigous case.  Two triangles fit your data");
const QString kNotATriangle = QStringLiteral("Not a triangle.");
const QString kSidesNotATriangle =
    QStringLiteral("Not a triangle.  The three sides you have given cannot be formed into a "
                   "triangle.");

double Sin(double degrees)
{
    return std::sin(degrees / kDegrees);
}

double Cos(double degrees)
{
    return std::cos(degrees / kDegrees);
}

double Acos(double x)
{
    // Rounding can push a cosine just past 1 or -1, where acos gives not-a-number. Clamped, sides
    // that cannot meet end as 0 and 180 degrees, which IsTriangle rejects.
    return std::acos(std::clamp(x, -1.0, 1.0)) * kDegrees;
}

// The angle opposite t, from the angle alpha opposite s; -1 when two triangles fit, -2 when
// none does (alpha leaves no room, or the sine is past 1).
double SineRuleAngle(double alpha, double s, double t)
{
    if (!(alpha < 180.0 - kBoundarySlack))
        return -2.0;
    double sine = Sin(alpha) * t / s;
    if (std::fabs(sine - 1.0) <= kBoundarySlack)
        sine = 1.0; // one right-angled triangle
    if (!(sine <= 1.0))
        return -2.0;
    const double x = std::asin(sine) * kDegrees;
    if (std::fabs(x - 90.0) <= kRightAngleSlack)
        return x;
    // asin gives only the acute angle, but 180 - x has the same sine. Alpha 30, s 5 and t 8 give x
    // = 53.13, and 30 + 126.87 leaves room for a third angle, so both fit. With s 8 and t 5, x is
    // 18.21 and 30 + 161.79 is too much, so x is the one answer. With an obtuse alpha x itself may
    // be too large; the third angle then turns negative and IsTriangle refuses it.
    if (alpha + (180.0 - x) > 180.0)
        return x;
    return -1.0;
}

// Finite positive sides that form a triangle, and finite positive angles that add up to 180
// (values too large for the formulas end up here as infinities or not-a-numbers).
bool IsTriangle(const KZTriangleMeasures &m)
{
    for (const double value : {m.a, m.b, m.c, m.A, m.B, m.C}) {
        if (!std::isfinite(value) || !(value > 0.0))
            return false;
    }
    return KZGRTriangle::SidesFormTriangle(m.a, m.b, m.c) &&
           std::fabs(m.A + m.B + m.C - 180.0) <= kAngleSumSlack;
}

KZVector Turned(const KZVector &v, double degrees)
{
    const double c = Cos(degrees);
    const double s = Sin(degrees);
    return {v.dx * c - v.dy * s, v.dx * s + v.dy * c};
}

double CosineBetween(const KZVector &u, const KZVector &v)
{
    const double lengths = u.Length() * v.Length();
    // A zero vector has no direction; 0 makes it favour neither side in PlaceVertices.
    return lengths == 0.0 ? 0.0 : (u.dx * v.dx + u.dy * v.dy) / lengths;
}

KZVector Unit(const KZVector &v)
{
    const double length = v.Length();
    return length > 0.0 ? v * (1.0 / length) : v;
}

} // namespace

KZGRTriangle::KZGRTriangle() : GADBase(GADSHAPE_LINE) {}

// The order of the calls is the order of the digits, and the case texts in SolveTriangle depend on
// it. A = 60, b = 5, c = 8 yields "100-011-000-00" and a count of 3.
void KZGRTriangle::BuildPattern()
{
    givenCount = 0;
    pattern.clear();
    // Zero, a negative value or not-a-number counts as not given; its computed counterpart keeps
    // what it held before.
    const auto take = [this](double given, double &computed) {
        if (given > 0.0) {
            pattern += QLatin1Char('1');
            ++givenCount;
            computed = given;
        } else {
            pattern += QLatin1Char('0');
        }
    };
    take(given.A, computed.A);
    take(given.B, computed.B);
    take(given.C, computed.C);
    pattern += QLatin1Char('-');
    take(given.a, computed.a);
    take(given.b, computed.b);
    take(given.c, computed.c);
    pattern += QLatin1Char('-');
    take(given.ha, computed.ha);
    take(given.hb, computed.hb);
    take(given.hc, computed.hc);
    pattern += QLatin1Char('-');
    take(given.area, computed.area);
    take(given.perimeter, computed.perimeter);
}

bool KZGRTriangle::SidesFormTriangle(double p, double q, double r)
{
    // The margin grows with the longest side: 3, 4 and 7 fail because 7 is not less than 7 - 7e-9,
    // while 3, 4 and 6.999 pass.
    const auto shorter = [](double longest, double sum) {
        return longest < sum - kBoundarySlack * longest;
    };
    if (p >= q && p >= r)
        return shorter(p, q + r);
    if (q >= r)
        return shorter(q, p + r);
    return shorter(r, p + q);
}

void KZGRTriangle::SolveFromSides()
{
    KZTriangleMeasures &m = computed;
    // Law of cosines, each angle from the side opposite it: sides 3, 4, 5 give C = acos(0 / 24) =
    // 90. All three sides must be final here, and a given angle is computed again too.
    m.A = Acos((m.b * m.b + m.c * m.c - m.a * m.a) / (2 * m.b * m.c));
    m.B = Acos((m.a * m.a + m.c * m.c - m.b * m.b) / (2 * m.a * m.c));
    m.C = Acos((m.a * m.a + m.b * m.b - m.c * m.c) / (2 * m.a * m.b));
    DeriveFromAngles();
}

void KZGRTriangle::DeriveFromAngles()
{
    KZTriangleMeasures &m = computed;
    // Needs the sides, A and C; B is not read. With sides 3, 4, 5 and C = 90 the area is 6 and the
    // altitudes are 4, 3 and 2.4.
    m.area = 0.5 * m.a * m.b * Sin(m.C);
    m.ha = m.b * Sin(m.C);
    m.hb = m.a * Sin(m.C);
    m.hc = m.b * Sin(m.A);
    m.perimeter = m.a + m.b + m.c;
}

void KZGRTriangle::ComputeThirdAngle()
{
    // Two given angles yield the third: 50 and 60 leave 70. The callers have already refused pairs
    // that leave no room, and their patterns hold exactly two angles, so one branch applies.
    if (given.A > 0 && given.B > 0) {
        computed.A = given.A;
        computed.B = given.B;
        computed.C = 180.0 - given.A - given.B;
    }
    if (given.A > 0 && given.C > 0)
        computed.B = 180.0 - given.A - given.C;
    if (given.C > 0 && given.B > 0)
        computed.A = 180.0 - given.B - given.C;
}

void KZGRTriangle::SolveFromAnglesAndArea()
{
    ComputeThirdAngle();
    KZTriangleMeasures &m = computed;
    const double k = given.area;
    m.area = k;
    const double sa = Sin(m.A), sb = Sin(m.B), sc = Sin(m.C);
    // The area equals a * a * sin B * sin C / (2 * sin A), solved here for a and likewise for b
    // and c. Angles 90, 45, 45 with area 8 give a = 5.66 and b = c = 4.
    m.a = std::sqrt(2 * k * sa / (sb * sc));
    m.b = std::sqrt(2 * k * sb / (sa * sc));
    m.c = std::sqrt(2 * k * sc / (sa * sb));
    m.ha = m.b * sc;
    m.hb = m.a * sc;
    m.hc = m.b * sa;
    m.perimeter = m.a + m.b + m.c;
}

QString KZGRTriangle::SolveTriangle()
{
    solved = false;
    ambiguous = false;
    // Stays the answer for three values that match no case below, such as any set with an
    // altitude.
    QString message = kCannotSolve;
    BuildPattern();
    if (givenCount < 3)
        return kTooLittle;
    if (givenCount > 3)
        return kTooMuch;

    KZTriangleMeasures &m = computed;
    const auto is = [this](std::initializer_list<const char *> cases) {
        return std::any_of(cases.begin(), cases.end(),
                           [this](const char *c) { return pattern == QLatin1String(c); });
    };
    // The given angles must leave room for the rest of a triangle.
    const bool anglesFit = given.A + given.B + given.C < 180.0 - kBoundarySlack;
    // The shared last check after the formulas: solved turns true only if the finished sides and
    // angles agree, which also stops values that overflowed on the way.
    const auto unique = [&](const char *text) {
        if (!IsTriangle(m))
            return kNotATriangle;
        solved = true;
        return QString::fromLatin1(text);
    };

    if (is({"111-000-000-00"})) {
        // Angles fix the shape but not the size, so solved stays false even when they add up.
        message = QStringLiteral("Three angles do not define a triangle.");
        if (std::fabs(given.A + given.B + given.C - 180.0) > kAngleSumSlack)
            message += QStringLiteral(" The angles also do not add to 180 degrees.");
    } else if (is({"000-111-000-00"})) {
        SolveFromSides();
        if (IsTriangle(m)) {
            solved = true;
            message = QStringLiteral("Unique triangle found (Three sides)");
        } else {
            message = kSidesNotATriangle;
        }
    } else if (is({"100-011-000-00", "010-101-000-00", "001-110-000-00"})) {
        if (!anglesFit) {
            message = kNotATriangle;
        } else {
            // The law of cosines gives the side opposite the given angle, then SolveFromSides does
            // the rest. A = 60, b = 5, c = 8: 25 + 64 - 40 = 49, so a = 7.
            if (given.A > 0)
                m.a = std::sqrt(m.b * m.b + m.c * m.c - 2 * m.b * m.c * Cos(m.A));
            else if (given.B > 0)
                m.b = std::sqrt(m.a * m.a + m.c * m.c - 2 * m.a * m.c * Cos(m.B));
            else
                m.c = std::sqrt(m.a * m.a + m.b * m.b - 2 * m.a * m.b * Cos(m.C));
            SolveFromSides();
            message = unique("Unique triangle found (Two sides and included angle)");
        }
    } else if (is({"011-100-000-00", "101-100-000-00", "110-100-000-00", "011-010-000-00",
                   "101-010-000-00", "110-010-000-00", "011-001-000-00", "101-001-000-00",
                   "110-001-000-00"})) {
        if (!anglesFit) {
            message = kNotATriangle;
        } else {
            ComputeThirdAngle();
            // The sine rule scales from the one given side: a = 10, A = 30, B = 90 gives b = 10 *
            // 1 / 0.5 = 20.
            if (given.a > 0) {
                m.b = m.a * Sin(m.B) / Sin(m.A);
                m.c = m.a * Sin(m.C) / Sin(m.A);
            } else if (given.b > 0) {
                m.a = m.b * Sin(m.A) / Sin(m.B);
                m.c = m.b * Sin(m.C) / Sin(m.B);
            } else {
                m.a = m.c * Sin(m.A) / Sin(m.C);
                m.b = m.c * Sin(m.B) / Sin(m.C);
            }
            DeriveFromAngles();
            message = unique("Unique triangle found (Two angles and a side)");
        }
    } else if (is({"100-110-000-00", "010-110-000-00", "100-101-000-00", "001-101-000-00",
                   "010-011-000-00", "001-011-000-00"})) {
        // The angle the sine rule finds from the given one, and the third angle.
        double found = 0.0;
        // The defaults suit A, a, b, where B is found and C is left over. The branches redirect
        // only what differs, so one block below serves all six patterns.
        double *foundAngle = &m.B;
        double *thirdAngle = &m.C;
        bool fromA = true; // b and c follow from a, else a and c from b
        if (pattern == QLatin1String("100-110-000-00")) {
            found = SineRuleAngle(m.A, m.a, m.b);
        } else if (pattern == QLatin1String("010-110-000-00")) {
            found = SineRuleAngle(m.B, m.b, m.a);
            foundAngle = &m.A;
        } else if (pattern == QLatin1String("100-101-000-00")) {
            found = SineRuleAngle(m.A, m.a, m.c);
            foundAngle = &m.C;
            thirdAngle = &m.B;
        } else if (pattern == QLatin1String("001-101-000-00")) {
            found = SineRuleAngle(m.C, m.c, m.a);
            foundAngle = &m.A;
            thirdAngle = &m.B;
        } else if (pattern == QLatin1String("010-011-000-00")) {
            found = SineRuleAngle(m.B, m.b, m.c);
            foundAngle = &m.C;
            thirdAngle = &m.A;
            fromA = false;
        } else {
            found = SineRuleAngle(m.C, m.c, m.b);
            thirdAngle = &m.A;
            fromA = false;
        }
        // Refusals are negative codes, while asin of a positive sine is not below zero, so the
        // sign tells them apart.
        if (found < 0.0) {
            // Neither angle is known: no box may show the answer's code as an angle.
            *foundAngle = 0.0;
            *thirdAngle = 0.0;
            ambiguous = found == -1.0;
            message = ambiguous ? kAmbiguous : kNotATriangle;
        } else {
            *foundAngle = found;
            *thirdAngle = 180.0 - (given.A + given.B + given.C) - found;
            // The first four patterns give a, so scaling from it reproduces the other given side;
            // the last two lack a, and b takes its place.
            if (fromA) {
                m.b = m.a * Sin(m.B) / Sin(m.A);
                m.c = m.a * Sin(m.C) / Sin(m.A);
            } else {
                m.a = m.b * Sin(m.A) / Sin(m.B);
                m.c = m.b * Sin(m.C) / Sin(m.B);
            }
            DeriveFromAngles();
            message = unique("Unique triangle found (Unambiguous two sides and an angle)");
        }
    } else if (is({"110-000-000-10", "101-000-000-10", "011-000-000-10"})) {
        if (!anglesFit) {
            message = kNotATriangle;
        } else {
            SolveFromAnglesAndArea();
            message = unique("Unique triangle found (Two angles and the area)");
        }
    } else if (is({"000-110-000-10", "000-101-000-10", "000-011-000-10"})) {
        // The area fixes only the sine of the angle between the two sides: with sides 5 and 6 and
        // area 7.5, both 30 and 150 degrees fit.
        ambiguous = true;
        message = kAmbiguous;
    } else if (is({"000-110-000-01", "000-101-000-01", "000-011-000-01"})) {
        if (given.c <= 0)
            m.c = given.perimeter - m.a - m.b;
        else if (given.b <= 0)
            m.b = given.perimeter - m.a - m.c;
        else
            m.a = given.perimeter - m.b - m.c;
        // Checked before SolveFromSides, which divides by the sides. Sides 3 and 4 with perimeter
        // 12 leave 5 and pass; perimeter 7 leaves 0 and 6 leaves -1, both refused.
        if (!SidesFormTriangle(m.a, m.b, m.c) || m.a <= 0 || m.b <= 0 || m.c <= 0) {
            message = kNotATriangle;
        } else {
            SolveFromSides();
            message = unique("Unique triangle found (Two sides and the perimeter)");
        }
    }
    // A refusal keeps the given values in computed, but a leftover such as a side of -1 becomes 0,
    // which reads as unknown.
    if (!solved)
        ClearImpossibleValues();
    return message;
}

void KZGRTriangle::ClearImpossibleValues()
{
    KZTriangleMeasures &m = computed;
    for (double *value :
         {&m.A, &m.B, &m.C, &m.a, &m.b, &m.c, &m.ha, &m.hb, &m.hc, &m.area, &m.perimeter}) {
        if (!std::isfinite(*value) || *value < 0.0)
            *value = 0.0;
    }
}

void KZGRTriangle::PlaceVertices(const KZPoint &anchor)
{
    // The old directions of AC and AB are read before any vertex moves, since they decide where
    // the new ones go.
    KZVector d = vertices[2] - vertices[0];
    // With A and C on the same point there is no old direction, so AC is laid along the x axis.
    if (!(d.Length() > 0.0))
        d = KZVector(1.0, 0.0);
    const KZVector e = vertices[1] - vertices[0];
    const KZVector unit = Unit(d);
    vertices[0] = anchor;
    vertices[2] = anchor + unit * computed.b;
    const KZVector w = unit * computed.c;
    const KZVector plus = Turned(w, computed.A);
    const KZVector minus = Turned(w, -computed.A);
    // B can lie at angle A on either side of AC. The candidate with the larger cosine is closer to
    // the old AB and wins, so the triangle does not flip over during an edit. On an exact tie, as
    // when B lay on A, minus is taken.
    vertices[1] = anchor + (CosineBetween(minus, e) < CosineBetween(plus, e) ? plus : minus);
}

// Must run again after the vertices move: AddSnapPoints offers the stored centres as they are.
void KZGRTriangle::ComputeCentres()
{
    const KZPoint &a = vertices[0];
    const KZPoint &b = vertices[1];
    const KZPoint &c = vertices[2];
    centroid = KZPoint((a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0);
    const auto through = [](const KZPoint &p, const KZVector &direction) {
        return GADLine(p, p + direction);
    };
    const KZPoint midAB = a + (b - a) * 0.5;
    const KZPoint midAC = a + (c - a) * 0.5;
    // The perpendicular bisectors of AB and AC cross at the point equally far from all three
    // vertices.
    circumcentre = through(midAB, (b - a).Perpendicular())
                       .IntersectLines(through(midAC, (c - a).Perpendicular()));
    // Two vectors of equal length add up to the bisector of their angle; unequal ones would tilt
    // it towards the longer side. The factor 10 lengthens the sum without turning it.
    incentre = through(a, Unit(b - a) * 10.0 + Unit(c - a) * 10.0)
                   .IntersectLines(through(b, Unit(c - b) * 10.0 + Unit(a - b) * 10.0));
    orthocentre = through(c, (b - a).Perpendicular())
                      .IntersectLines(through(b, (c - a).Perpendicular()));
}

// Angles, sides and altitudes turn together so that each stays with its corner: 50, 60, 70 becomes
// 60, 70, 50. The vertices keep their order, and three calls restore the start.
void KZGRTriangle::RotateLabels()
{
    const auto rotate = [](double &x, double &y, double &z) {
        const double first = x;
        x = y;
        y = z;
        z = first;
    };
    for (KZTriangleMeasures *m : {&given, &computed}) {
        rotate(m->A, m->B, m->C);
        rotate(m->a, m->b, m->c);
        rotate(m->ha, m->hb, m->hc);
    }
}

// The flags, pattern, count, centres and nearest edge stay the receiver's own, so a fresh clone
// reads as unsolved.
void KZGRTriangle::CopyValues(const KZGRTriangle &other)
{
    given = other.given;
    computed = other.computed;
    flagByte = other.flagByte;
    vertices = other.vertices;
}

GADLine KZGRTriangle::Edge(int i) const
{
    GADLine edge(vertices[size_t(i)], vertices[size_t((i + 1) % 3)]);
    edge.partIndex = i;
    return edge;
}

double KZGRTriangle::DistanceExtended(const KZPoint &p) const
{
    double best = kFarAway;
    // Reset first, so that a miss does not leave NearestPoint an edge from an earlier query.
    nearestEdge = -1;
    const double tolerance = ModelSettings().selectTolerance;
    for (int i = 0; i < 3; ++i) {
        const GADLine edge = Edge(i);
        if (!edge.IsNear(p, tolerance))
            continue;
        const double d = edge.DistanceExtended(p);
        // Strictly less, so at equal distances the lower-numbered edge stays.
        if (d < best) {
            best = d;
            nearestEdge = i;
        }
    }
    return best;
}

KZPoint KZGRTriangle::NearestPoint(const KZPoint &p, KZParameter &param, bool search) const
{
    // With search, the answer belongs to the point last given to DistanceExtended, so that query
    // must come first.
    const int edge = search ? nearestEdge : param.part;
    if (edge < 0 || edge > 2)
        return GADBase::NearestPoint(p, param, search);
    const KZPoint nearest = Edge(edge).NearestPoint(p, param, search);
    param.part = edge;
    return nearest;
}

std::unique_ptr<GADBase> KZGRTriangle::Clone() const
{
    auto copy = std::make_unique<KZGRTriangle>();
    copy->CopyValues(*this);
    return copy;
}

void KZGRTriangle::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    const auto add = [&](int kind, const KZPoint &position) {
        if (!IsOffered(kind, figureCount))
            return;
        GADAttractedPoint point = Candidate(kind, kind, KZLL_LOCKEDTOPOINT);
        point.position = position;
        points.Add(point);
    };
    for (int i = 0; i < 3; ++i) {
        const KZPoint &v = vertices[size_t(i)];
        add(KZAK_POLYGON_VERTEX, v);
        add(KZAK_POLYGON_MID_POINT, v + (vertices[size_t((i + 1) % 3)] - v) * 0.5);
    }
    add(KZAK_CENTROID, centroid);
    add(KZAK_CIRCUMCENTRE, circumcentre);
    add(KZAK_INCENTRE, incentre);
    add(KZAK_ORTHOCENTRE, orthocentre);
}

void KZGRTriangle::AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                                    int figureCount) const
{
    for (int i = 0; i < 3; ++i)
        Edge(i).AddIntersections(other, points, figureCount);
}

void KZGRTriangle::AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                            int figureCount) const
{
    for (int i = 0; i < 3; ++i)
        Edge(i).AddExtendedIntersections(other, points, figureCount);
}

void KZGRTriangle::AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points,
                                              int drawnKind, int figureCount) const
{
    for (int i = 0; i < 3; ++i)
        Edge(i).AddPointsFromExternalPoint(source, points, drawnKind, figureCount);
}

void KZGRTriangle::AddRelationships(KZPoint start, GADRelationshipArray &guides,
                                    const GADBase *drawn, int figureCount) const
{
    for (int i = 0; i < 3; ++i)
        Edge(i).AddRelationships(start, guides, drawn, figureCount);
}

GADBounds KZGRTriangle::GetBounds() const
{
    GADBounds bounds;
    // Only the corners count: the orthocentre of an obtuse triangle, for one, lies outside the
    // triangle and may fall outside these bounds.
    for (const KZPoint &v : vertices)
        bounds.Include(v);
    return bounds;
}

GADBase *KZGRTriangle::GetEdge(int index)
{
    if (index < 0 || index > 2)
        return this;
    // The record owns this line, so the caller must not delete it. It shows the vertices as they
    // are now; another call with the same index overwrites it.
    m_edges[size_t(index)] = Edge(index);
    return &m_edges[size_t(index)];
}

KZPoint KZGRTriangle::PointAt(const KZParameter &param) const
{
    // A part outside 0 to 2 names no side, so the base class answers, as in NearestPoint.
    if (param.part < 0 || param.part > 2)
        return GADBase::PointAt(param);
    return Edge(param.part).PointAt(param.t);
}
