/*
 * Computes one integral numerically and keeps what is needed to draw, label, hit-test and store
 * it. Calculate resolves the functions and typed bounds, Integrate samples both boundaries into
 * the sums and the device outline, BuildTexts writes the labels, and Valid is set last.
 * DrawShading and ContainsPoint read the stored outline, so Plane has to be set before Calculate,
 * which must run again when the plane, bounds or functions change. The record holds neither the
 * outline nor Valid, so a loaded integral needs Calculate too.
 */
#include "graph/KZIntegralFunction.h"

#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionPlane.h"
#include "core/KZBrush.h"
#include "core/KZLocaleSeparators.h"
#include "core/KZPen.h"
#include "document/KZVariableSubstitutions.h"
#include "graph/KZCalculusText.h"
#include "graph/KZGraphData3.h"
#include "graph/KZOptionIntegral.h"
#include "graph/KZTaggedRecord.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "typeset/KZMathStrDisplay.h"

#include <cmath>

namespace {

constexpr uint16_t kRecordVersion = 1; // stored: never lower it
constexpr double kAreaTolerance = 1e-8;
constexpr KZColorRef kHighlightGrey = 0x969696;

bool SameSide(double d, double e)
{
    return (d > 0 && e > 0) || (d <= 0 && e <= 0);
}

uint8_t Byte(bool flag)
{
    return flag ? 1 : 0;
}

} // namespace

KZ_IMPLEMENT_SERIAL(KZIntegralFunction, KZObject, 0)

KZIntegralFunction::KZIntegralFunction()
    : m_outline(std::make_unique<std::array<QPoint, kOutlinePoints>>())
{
}

KZIntegralFunction::KZIntegralFunction(const KZOptionIntegral &options) : KZIntegralFunction()
{
    ShowArea = options.ShowArea.GetValue();
    ShadeColor = options.Brush.GetValue().colour;
}

// Delegating first gives the copy its own outline buffer, which the assignment fills by content.
// Plane stays null and Valid false, so the copy draws nothing until it has a plane and is
// calculated.
KZIntegralFunction::KZIntegralFunction(const KZIntegralFunction &other) : KZIntegralFunction()
{
    *this = other;
}

KZIntegralFunction &KZIntegralFunction::operator=(const KZIntegralFunction &other)
{
    if (this == &other)
        return *this;
    Reserved = other.Reserved;
    BetweenFunctions = other.BetweenFunctions;
    LowerText = other.LowerText;
    UpperText = other.UpperText;
    Function1 = other.Function1;
    Function2 = other.Function2;
    LabelText = other.LabelText;
    AreaText = other.AreaText;
    Function1Ref = other.Function1Ref;
    Function2Ref = other.Function2Ref;
    Integral = other.Integral;
    Area = other.Area;
    AgainstYAxis = other.AgainstYAxis;
    Selected = other.Selected;
    AreaDiffers = other.AreaDiffers;
    ShadeColor = other.ShadeColor;
    ShowArea = other.ShowArea;
    *m_outline = *other.m_outline;
    return *this;
}

void KZIntegralFunction::Serialize(KZArchive &ar)
{
    SerializeRecord(ar);
}

bool KZIntegralFunction::SerializeRecord(KZArchive &ar)
{
    const char *name = classKZIntegralFunction.m_className;
    if (!KZTaggedRecord::Begin(ar, name, kRecordVersion))
        return false;
    if (ar.IsStoring()) {
        // This order is the stored format and has to match the reading branch field by field. The
        // two function pointers are left out because Calculate finds them again from the indices.
        ar << Reserved << Byte(BetweenFunctions) << LowerText << UpperText << Function1
           << Function2 << LabelText << AreaText << Integral << Area << Byte(AgainstYAxis)
           << Byte(Selected) << Byte(AreaDiffers) << ShadeColor << Byte(ShowArea);
    } else {
        uint8_t between = 0, againstY = 0, selected = 0, differs = 0, showArea = 0;
        ar >> Reserved >> between >> LowerText >> UpperText >> Function1 >> Function2 >>
            LabelText >> AreaText >> Integral >> Area >> againstY >> selected >> differs >>
            ShadeColor >> showArea;
        BetweenFunctions = between != 0;
        AgainstYAxis = againstY != 0;
        Selected = selected != 0;
        AreaDiffers = differs != 0;
        ShowArea = showArea != 0;
    }
    KZTaggedRecord::End(ar, name);
    return true;
}

void KZIntegralFunction::Calculate(const KZGraphData3 &graph,
                                   const KZVariableSubstitutions *substitutions)
{
    // Cleared first so that each early return leaves an integral that is neither drawn nor hit,
    // even though an earlier outline and texts may remain.
    Valid = false;
    Function1Ref = graph.UserFunction(Function1);
    Function2Ref = graph.UserFunction(Function2);
    if (Function1Ref == nullptr)
        return;
    KZSubstitutionValues values;
    if (substitutions != nullptr)
        values = substitutions->GetValues();
    // Points into the local values, which therefore have to outlive both bound conversions.
    const KZSubstitutionValues *given = substitutions != nullptr ? &values : nullptr;
    const double a = MathStrToValue(LowerText, given);
    const double b = MathStrToValue(UpperText, given);
    Integral = Area = 0.0;
    // An unreadable bound would spread NaN through every sum and device point.
    if (!HasValue(a) || !HasValue(b))
        return;
    Integrate(a, b);
    BuildTexts(graph, a, b);
    Valid = true;
}

// Takes 1000 samples from a to b, summing by the trapezoid rule, or as x dy against the y axis.
// Function1Ref must be resolved; a null Plane skips only the outline. With b below a the step h is
// negative and the integral changes sign.
void KZIntegralFunction::Integrate(double a, double b)
{
    const bool between = IsBetweenFunctions();
    const KZFunction3 &f1 = *Function1Ref;
    const auto second = [&](double x) {
        return between ? Function2Ref->EvaluateAt(x, kOutsideDomain).y : 0.0;
    };
    std::array<QPoint, kOutlinePoints> &outline = *m_outline;
    const auto device = [&](double x, double y) {
        return Plane->WorldToPixel(KZPoint(x, y), false, false);
    };
    // A Cartesian plane maps x and y apart, so a point on an axis shares one coordinate
    // with its curve point: half the mappings.
    const QPoint origin = Plane != nullptr ? device(0.0, 0.0) : QPoint();
    // Curve point k and its partner on the second boundary. A sample without a value lies on
    // the second boundary where that has one, else where the previous sample lay.
    const auto place = [&](int k, double x, double y1, double y2, bool known) {
        if (Plane == nullptr)
            return;
        // Points 0 to 999 follow the curve from a to b, and points 1000 to 1999 follow the second
        // boundary back to a, making one closed polygon. Sample 0 pairs with point 1999, sample
        // 999 with point 1000.
        const int partner = kOutlinePoints - 1 - k;
        if (known) {
            const QPoint curve = device(x, y1);
            outline[size_t(k)] = curve;
            if (AgainstYAxis)
                outline[size_t(partner)] = QPoint(origin.x(), curve.y());
            else if (between)
                outline[size_t(partner)] = device(x, y2);
            else
                outline[size_t(partner)] = QPoint(curve.x(), origin.y());
        } else if (!AgainstYAxis && HasValue(y2)) {
            outline[size_t(k)] = outline[size_t(partner)] = device(x, y2);
        } else if (k > 0) {
            outline[size_t(k)] = outline[size_t(k - 1)];
            outline[size_t(partner)] = outline[size_t(partner + 1)];
        } else {
            outline[size_t(k)] = outline[size_t(partner)] = device(AgainstYAxis ? 0.0 : x, 0.0);
        }
    };

    const double h = (b - a) / kSteps;
    double y1 = f1.EvaluateAt(a, kOutsideDomain).y;
    double y2 = second(a);
    double d = y1 - y2;
    bool known = HasValue(y1) && HasValue(y2);
    place(0, a, y1, y2, known);
    double sum = 0.0;
    double areaSum = 0.0;
    double x = a;
    for (int k = 1; k <= kSteps; ++k) {
        x += h;
        const double y1Next = f1.EvaluateAt(x, kOutsideDomain).y;
        const double y2Next = second(x);
        const double dNext = y1Next - y2Next;
        const bool knownNext = HasValue(y1Next) && HasValue(y2Next);
        // A step needs values at both ends: if sample 500 alone has none, steps 500 and 501 are
        // both left out.
        if (known && knownNext) {
            if (AgainstYAxis) {
                // A horizontal strip, x wide and as high as the rise in y, so h plays no part in
                // this sum. For y = x from 0 to 1 the strips add up to about 0.5.
                const double step = x * (y1Next - y1);
                sum += step;
                areaSum += std::fabs(step);
            } else {
                // Twice the mean height; the common factor h / 2 is applied once after the loop.
                sum += d + dNext;
                const double heights = std::fabs(d) + std::fabs(dNext);
                // Where the boundaries cross within a step, the region is two triangles instead of
                // a trapezoid, so the heights are halved. For d = 1 and dNext = -1 the heights 2
                // become 1, an area of h / 2, while the signed sum gains 0.
                areaSum += SameSide(d, dNext) ? heights : heights / 2;
            }
        }
        place(k, x, y1Next, y2Next, knownNext);
        y1 = y1Next;
        y2 = y2Next;
        d = dNext;
        known = knownNext;
    }
    Integral = AgainstYAxis ? sum : sum * h / 2;
    Area = AgainstYAxis ? areaSum : areaSum * h / 2;
    // An integral of -2 with an area of 2 differs, rounding noise within the tolerance does not.
    // The negated comparison makes NaN count as differing.
    AreaDiffers = !(std::fabs(Integral - Area) <= kAreaTolerance);
}

// Needs the results of Integrate. Against the x axis, with bounds -1 and 1, list separator ; and
// right side x^2, the label reads int(-1;1) x^2 "d"x = and then the value.
void KZIntegralFunction::BuildTexts(const KZGraphData3 &graph, double a, double b)
{
    KZLocaleSeparators separators;
    separators.ReadListSeparator();
    const QString list = separators.listSeparator;
    const QString quote = QStringLiteral("\"");
    const QString dx = quote + QLatin1Char('d') + quote + QLatin1Char('x');
    const QString f1 = Function1Ref->data.rightText;
    const QString value = CalculusNumber(Integral);
    if (AgainstYAxis) {
        LabelText = QStringLiteral("int(") + LowerText + QLatin1Char(',') + UpperText +
                    QStringLiteral(") ") + f1 + QLatin1Char(' ') + dx + QLatin1Char(' ') + quote +
                    graph.Options.MsgyAxis.GetValue() + quote + QStringLiteral("=  ") + value;
    } else {
        LowerShown = LowerText;
        UpperShown = UpperText;
        // One named constant is enough to replace both bounds by numbers: a and 3, with a = 2, are
        // shown as the numbers 2 and 3.
        if (NamesAnyConstant(LowerText) || NamesAnyConstant(UpperText)) {
            LowerShown = CalculusNumber(a);
            UpperShown = CalculusNumber(b);
        }
        const QString head = QStringLiteral("int(") + LowerShown + list + UpperShown +
                             QStringLiteral(") ") + f1;
        const QString body =
            IsBetweenFunctions() ? head + QStringLiteral(" - [") + Function2Ref->data.rightText +
                          QStringLiteral("] ") + dx
                    : head + QLatin1Char(' ') + dx;
        LabelText = body + QStringLiteral("  =  ") + value;
    }
    const QString area =
        graph.Options.MsgArea.GetValue() + CalculusNumber(Area, graph.Options.DPArea.GetValue());
    AreaText = AgainstYAxis ? area : quote + area + quote;
}

void KZIntegralFunction::DrawShading(KZDC &dc, int, bool highlight) const
{
    if (!Valid || Plane == nullptr)
        return;
    // WINDING also fills parts that the outline goes round twice, which alternate filling would
    // leave open. The caller's mode is put back at the end.
    const int previousMode = dc.SetPolyFillMode(WINDING);
    KZLogBrush logBrush;
    logBrush.kind = KZBK_CODE;
    KZLogPen logPen;
    if (highlight) {
        logPen.kind = KZPK_GEOMETRIC;
        logPen.style = PS_GEOMETRIC | PS_DASH;
        logPen.colour = kHighlightGrey;
        logPen.width = kPenUnitsPerPoint;
        logBrush.style = KZFS_FDIAGONAL;
        logBrush.colour = kHighlightGrey;
    } else {
        logPen.kind = KZPK_RAW;
        logPen.style = PS_NULL;
        logBrush.style = KZFS_SOLID;
        logBrush.colour = ShadeColor;
    }
    KZPen pen(logPen);
    KZBrush brush(logBrush);
    pen.Select(dc);
    brush.Select(dc);
    dc.Polygon(m_outline->data(), kOutlinePoints);
    brush.Release(dc);
    pen.Release(dc);
    dc.SetPolyFillMode(previousMode);
}

// Even-odd test: counts the outline edges crossed by a horizontal line to the left of the point;
// an odd count means inside.
bool KZIntegralFunction::ContainsPoint(int x, int y) const
{
    if (!Valid || Function1Ref == nullptr || Plane == nullptr)
        return false;
    const std::array<QPoint, kOutlinePoints> &outline = *m_outline;
    bool inside = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const QPoint &p = outline[i];
        const QPoint &q = outline[(i + 1) % outline.size()];
        // One end is exclusive and the other inclusive, so a vertex shared by two edges counts
        // once: for corners at heights 5, 10 and 15 and y = 10, only the first edge counts.
        // Horizontal edges drop out, which keeps the divisor below from being zero.
        if ((p.y() < y && y <= q.y()) || (q.y() < y && y <= p.y())) {
            const double crossing =
                p.x() + double(y - p.y()) * (q.x() - p.x()) / double(q.y() - p.y());
            if (crossing < x)
                inside = !inside;
        }
    }
    return inside;
}

// Searches only the typed bounds, as a plain case-sensitive substring; constants in the functions
// themselves are not looked at.
bool KZIntegralFunction::UsesConstant(const QString &name) const
{
    if (name.isEmpty())
        return NamesAnyConstant(LowerText) || NamesAnyConstant(UpperText);
    return UpperText.contains(name) || LowerText.contains(name);
}
