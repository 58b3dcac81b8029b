/*
 * Computes, stores, draws and hit-tests one tangent line. Recalculate looks the function up by its
 * index, ComputeTangent derives the contact point, slope, intercept and texts, and FindEnds cuts
 * the line to the plane's window; Draw and IsNear then work from these stored results alone. Plane
 * has to be set from outside and Recalculate run before a tangent can be drawn, because neither
 * loading nor assignment supplies the plane or sets Valid.
 */
#include "graph/KZDerivativeFunction.h"

#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionPlane.h"
#include "core/KZPen.h"
#include "core/KZPointMark1.h"
#include "document/KZVariableSubstitutions.h"
#include "graph/KZCalculusText.h"
#include "graph/KZGraphData3.h"
#include "graph/KZOptionDerivative.h"
#include "graph/KZTaggedRecord.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "typeset/KZMathStrDisplay.h"

#include <cmath>

namespace {

constexpr uint16_t kRecordVersion = 1; // stored: never lower it
// Kept as a square because IsNear works out a squared distance and compares it without taking a
// root.
constexpr double kNearSquared = 200.0 * 200.0;
constexpr double kSelectedMinimumPoints = 1.5;
constexpr double kSelectedWidening = 2.5;
constexpr int kContactMarkSize = 25;

// The width a grabbed tangent is drawn with: 2.5 times its width in quarter points, at least
// 1.5 pt.
double SelectedWidth(double width)
{
    // The width is first rounded to the nearest quarter point. A 0.5 pt pen gives floor(2.5) / 4 =
    // 0.5, widened to 1.25 and raised to the 1.5 pt minimum; a 1 pt pen gives 2.5 pt.
    const double points = std::floor(4 * (width / kPenUnitsPerPoint) + 0.5) / 4;
    const double widened = kSelectedWidening * points;
    return (widened > kSelectedMinimumPoints ? widened : kSelectedMinimumPoints) *
           kPenUnitsPerPoint;
}

} // namespace

KZ_IMPLEMENT_SERIAL(KZDerivativeFunction, KZObject, 0)

KZDerivativeFunction::KZDerivativeFunction()
{
    Pen.kind = KZPK_CODE;
    Pen.style = kSolidPenStyle;
    Pen.colour = 0;
    Pen.width = 0.5 * kPenUnitsPerPoint;
}

KZDerivativeFunction::KZDerivativeFunction(const KZOptionDerivative &options)
    : KZDerivativeFunction()
{
    Pen.Copy(options.Pen.GetValue());
}

// Delegating first gives the members that assignment leaves out their defaults, so a fresh copy
// has no plane and is not Valid.
KZDerivativeFunction::KZDerivativeFunction(const KZDerivativeFunction &other)
    : KZDerivativeFunction()
{
    *this = other;
}

KZDerivativeFunction &KZDerivativeFunction::operator=(const KZDerivativeFunction &other)
{
    if (this == &other)
        return *this;
    FunctionIndex = other.FunctionIndex;
    EquationText = other.EquationText;
    // Not owned: the copy refers to the same function object as the source until its own
    // Recalculate looks the index up again.
    FunctionRef = other.FunctionRef;
    Point = other.Point;
    XText = other.XText;
    LineText = other.LineText;
    Pen.Copy(other.Pen);
    Selected = other.Selected;
    Slope = other.Slope;
    Intercept = other.Intercept;
    return *this;
}

void KZDerivativeFunction::Serialize(KZArchive &ar)
{
    SerializeRecord(ar);
}

bool KZDerivativeFunction::SerializeRecord(KZArchive &ar)
{
    const char *name = classKZDerivativeFunction.m_className;
    if (!KZTaggedRecord::Begin(ar, name, kRecordVersion))
        return false;
    // Storing and loading pass through the same sequence, so the order of these fields is the file
    // format. XShown, FunctionRef and Plane are not part of it.
    Point.Serialize(ar);
    LineStart.Serialize(ar);
    LineEnd.Serialize(ar);
    if (ar.IsStoring())
        ar << FunctionIndex << Slope << Intercept << EquationText << LineText << XText;
    else
        ar >> FunctionIndex >> Slope >> Intercept >> EquationText >> LineText >> XText;
    Pen.Serialize(ar);
    // The loaded slope and ends are not enough to draw from, since the function and the plane
    // still have to be bound; Valid stays clear until Recalculate succeeds.
    if (ar.IsLoading())
        Valid = Selected = false;
    KZTaggedRecord::End(ar, name);
    return true;
}

void KZDerivativeFunction::Recalculate(const KZGraphData3 &graph,
                                       const KZVariableSubstitutions *substitutions)
{
    // Cleared before anything can fail, so that both early returns leave the tangent undrawn.
    Valid = false;
    FunctionRef = graph.UserFunction(FunctionIndex);
    if (FunctionRef == nullptr)
        return;
    // A tangent without a value would draw the last line and a circle off the page.
    if (!ComputeTangent(substitutions))
        return;
    Valid = true;
    FindEnds();
}

// Needs FunctionRef resolved beforehand, as Recalculate does. Results go straight into the
// members, so after a false answer Point and Slope may already be new while the texts are still
// the old ones.
bool KZDerivativeFunction::ComputeTangent(const KZVariableSubstitutions *substitutions)
{
    if (FunctionRef == nullptr)
        return false;
    KZSubstitutionValues values;
    if (substitutions != nullptr)
        values = substitutions->GetValues();
    const double x0 = MathStrToValue(XText, substitutions != nullptr ? &values : nullptr);
    Point.x = x0;
    if (!HasValue(x0))
        return false;
    Point.y = FunctionRef->EvaluateAt(x0, kOutsideDomain).y;
    // At an end of the function's domain the quotient would meet the no-value marker.
    Slope = FunctionRef->TangentSlope(x0);
    // The intercept is tested before any text is built, because a y and a slope that both have
    // values can still multiply out of the range of a double, as 1e200 times 1e200 does.
    if (!HasValue(Point.y) || !HasValue(Slope) || !HasValue(Point.y - x0 * Slope))
        return false;
    // With constants in the set the typed x may be an expression such as a+1, so its computed
    // number is shown; otherwise the text appears as typed.
    XShown = substitutions != nullptr && substitutions->GetCount() > 0 ? CalculusNumber(x0) : XText;
    const QString slope = CalculusNumber(Slope);
    EquationText = QStringLiteral("d/dx ") + FunctionRef->data.rightText + QStringLiteral(" (x =") +
                   XShown + QStringLiteral(") = ") + slope;
    Intercept = Point.y - x0 * Slope;
    const QString intercept = CalculusNumber(Intercept);
    // A negative intercept brings its own minus sign: slope 2 with intercept 3 reads "y = 2x+ 3",
    // with intercept -3 "y = 2x -3".
    LineText = QStringLiteral("y = ") + slope + QLatin1Char('x') +
               (Intercept < 0 ? QStringLiteral(" ") : QStringLiteral("+ ")) + intercept;
    return true;
}

void KZDerivativeFunction::FindEnds()
{
    if (Plane == nullptr)
        return;
    const double m = Slope;
    const double c = Intercept;
    const double xmin = Plane->GetXMinimum();
    const double xmax = Plane->GetXMaximum();
    const double ymin = Plane->GetYMinimum();
    const double ymax = Plane->GetYMaximum();
    KZPoint found[2];
    int count = 0;
    // Takes the first two candidates inside the window, tried in the order left, right, top,
    // bottom. For y = 2x in a window from -10 to 10 both ways, left and right give y = -20 and 20
    // and are rejected, so the ends become (5, 10) and (-5, -10).
    const auto consider = [&](double x, double y) {
        if (count < 2 && Plane->ContainsValue(x, y))
            found[count++] = KZPoint(x, y);
    };
    consider(xmin, m * xmin + c);
    consider(xmax, m * xmax + c);
    // A horizontal line never crosses the top or bottom border at a single x, and the division by
    // the slope would fail; the left and right candidates are enough for it.
    if (m != 0) {
        consider((ymax - c) / m, ymax);
        consider((ymin - c) / m, ymin);
    }
    if (count == 2) {
        LineStart = found[0];
        LineEnd = found[1];
    }
}

void KZDerivativeFunction::Draw(KZDC &dc, int) const
{
    if (!Valid || Plane == nullptr)
        return;
    KZLogPen logPen;
    logPen.Copy(Pen);
    if (Selected && !dc.IsPrinting())
        logPen.width = SelectedWidth(Pen.width);
    KZPen pen(logPen);
    pen.Select(dc);
    const QPoint start = Plane->WorldToPixel(LineStart, false, false);
    const QPoint end = Plane->WorldToPixel(LineEnd, false, false);
    dc.MoveTo(start.x(), start.y());
    dc.LineTo(end.x(), end.y());
    // Drawn after the line so that the white fill covers the line inside the circle. The outline
    // uses the same pen as the line, widened or not.
    KZPointMark1 mark;
    mark.SetPen(logPen);
    KZLogBrush white;
    white.kind = KZBK_CODE;
    white.style = KZFS_SOLID;
    white.colour = 0xFFFFFF;
    mark.SetBrush(white);
    const QPoint contact = Plane->WorldToPixel(Point, false, false);
    mark.DrawPointMark(dc, KZPoint(contact.x(), contact.y()), KZPT_CIRCLE, kContactMarkSize);
    pen.Release(dc);
}

bool KZDerivativeFunction::IsNear(int x, int y) const
{
    // Without a plane both ends stay at (0, 0), and the test for zero length below then answers
    // false.
    QPoint a, b;
    if (Plane != nullptr) {
        a = Plane->WorldToPixel(LineStart, false, false);
        b = Plane->WorldToPixel(LineEnd, false, false);
    }
    const auto distance = [](QPoint p, QPoint q) {
        return std::hypot(double(p.x() - q.x()), double(p.y() - q.y()));
    };
    const QPoint p(x, y);
    const double o = distance(p, a);
    const double m = distance(p, b);
    const double l = distance(a, b);
    if (l == 0)
        return false;
    // Heron's formula: t is half the perimeter of the triangle p, a, b, and four times the squared
    // area over the squared base is the squared height. With a (0, 0), b (400, 0) and p (0, 300)
    // the sides are 300, 500 and 400, t is 600 and the result 90000, that is 300 squared, so p is
    // not near.
    const double t = (o + m + l) / 2;
    const double squared = 4 * t * (t - o) * (t - m) * (t - l) / (l * l);
    return squared < kNearSquared;
}

bool KZDerivativeFunction::UsesConstant(const QString &name) const
{
    // Looks at the typed x only; constants in the function's own expression are not considered
    // here.
    return name.isEmpty() ? NamesAnyConstant(XText) : XText.contains(name);
}
