/*
 * Finds the item under the mouse and describes it in a tip. BuildTip runs the hit tests in a fixed
 * order of precedence and writes the finished text, a template with $ names and a key text whose
 * "Hint" is the item's id. With such an id and a parameter, GetVariableValue gives the current
 * text for a $ name and GetTipAnchor the device point, so a stored tip can follow later changes of
 * the graph. Tangents and integrals are read through their list's Current, which has to be set
 * before any of the list's texts is asked for.
 */
#include "graph/KZGraph3.h"

#include "core/KZKeyValueList.h"
#include "core/KZTintColour.h"
#include "document/KZVariableSubstitutions.h"
#include "graph/KZPointOfInterestText.h"

#include <QRegularExpression>

#include <cmath>

namespace {

constexpr int kHotHalfSize = 150;
// Compared with a squared distance, so the reach is about 70 units. An offset of (50, 49) gives
// 4901 and hits; (50, 50) gives exactly 5000 and misses.
constexpr long long kIntersectionReach = 5000; // squared device units
constexpr double kTipTint = 0.9;
constexpr int kPOITypeIntegral = 20;
constexpr int kPOITypeTangent = 19;

// Does not check the row. Callers test it with IsRow first or take it from a loop or hit test over
// the same table.
const KZPointOfInterest &Row(const KZPointOfInterestTable &table, int row)
{
    return table.points[size_t(row)];
}

bool IsRow(const KZPointOfInterestTable &table, int row)
{
    return row >= 0 && row < table.count;
}

} // namespace

QString KZGraph3::EquationText(int function) const
{
    const KZFunction3 *f = Data.UserFunction(function);
    if (f == nullptr)
        return QString();
    const KZOptionGraph3 &o = Data.Options;
    const QString text = f->GetEquationText(o.MsgPositiveArm.GetValue(),
                                            o.MsgNegativeArm.GetValue(), true,
                                            o.ReplacePlusMinusOnDisplay.GetValue());
    // The last definition of Quick Entry keeps the line breaks typed before it; a tip line
    // ends at a line break, and what followed it would not be typeset.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    // A line of blanks survives the split and becomes empty only by trimming, so empties are
    // removed again here. "y=x", a line break and " +1" give "y=x +1".
    lines.removeAll(QString());
    return lines.join(QLatin1Char(' '));
}

// Returns the first row within reach, not the nearest one, so the table's order decides between
// crossings that lie close together.
int KZGraph3::HitIntersection(int x, int y) const
{
    for (int k = 0; k < Intersections->count; ++k) {
        const KZPointOfInterest &row = Row(*Intersections, k);
        const QPoint p = Plane.WorldToPixel(row.x, row.y);
        // A point with no place on a log axis sits at INT_MIN: measure in a wider type.
        const double dx = double(p.x()) - x;
        const double dy = double(p.y()) - y;
        if (dx * dx + dy * dy < kIntersectionReach)
            return k;
    }
    return -1;
}

// The lowest-numbered curve wins where several are hit. BuildTip reads the function's
// hitFirstDerivative and hitSecondDerivative after this call.
int KZGraph3::HitFunction(int x, int y)
{
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        KZFunction3 &f = Data.Functions[size_t(i)];
        if (f.data.valid && f.HitTest(x, y))
            return i;
    }
    return -1;
}

// HoverPoints is shared state and must start empty for each mouse position. Its row 0 is the point
// BuildTip anchors the tip to.
bool KZGraph3::CollectHoverPoints(int x, int y)
{
    HoverPoints.count = 0;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        const KZFunction3 &f = Data.Functions[size_t(i)];
        if (f.data.valid)
            f.HitTestPointsOfInterest(x, y, int16_t(i), HoverPoints);
    }
    return HoverPoints.count > 0;
}

// Packs a position into one number. In a window from 0 to 10 and 0 to 4 the point (2.5, 1) gives
// 250 + 0.25 = 250.25. The height's fraction must stay below 1, or it would carry into the
// thousandths of the width.
double KZGraph3::PositionParameter(const KZPoint &world) const
{
    const double width = Plane.GetXMaximum() - Plane.GetXMinimum();
    const double height = Plane.GetYMaximum() - Plane.GetYMinimum();
    // A collapsed window has no fraction to give.
    const double across = width != 0.0 ? (world.x - Plane.GetXMinimum()) / width : 0.0;
    const double up = height != 0.0 ? (world.y - Plane.GetYMinimum()) / height : 0.0;
    return std::floor(across * 1000) + up;
}

// The parameter has two meanings: a position packed by PositionParameter for curves, integrals and
// tangents, a table row for intersections and points of interest. In the window 0 to 10 by 0 to 4,
// 250.25 unpacks to (2.5, 1).
QPoint KZGraph3::GetTipAnchor(int item, double parameter) const
{
    const double xmin = Plane.GetXMinimum(), xmax = Plane.GetXMaximum();
    const double ymin = Plane.GetYMinimum(), ymax = Plane.GetYMaximum();
    const double whole = std::isfinite(parameter) ? std::floor(parameter) : -1.0;
    // The range is tested while the value is still a double, because converting one that does not
    // fit an int is undefined.
    const int row = whole >= 0 && whole < KZPointOfInterestTable::kCapacity ? int(whole) : -1;
    // The first range runs from -200 down to -399 and so takes in integrals and tangents together.
    if ((item <= kzHoverIntegral && item > kzHoverTangent - 100) || item >= kzHoverCurve) {
        if (std::isfinite(parameter))
            return Plane.WorldToPixel(xmin + whole / 1000 * (xmax - xmin),
                                      ymin + (parameter - whole) * (ymax - ymin));
    } else if (item == kzHoverIntersection && IsRow(*Intersections, row)) {
        return Plane.WorldToPixel(Row(*Intersections, row).x, Row(*Intersections, row).y);
    } else if (item >= 0 && item < KZGraphData3::kUserFunctions) {
        const KZPointOfInterestTable &own = Data.Functions[size_t(item)].pointsOfInterest;
        if (IsRow(own, row))
            return Plane.WorldToPixel(Row(own, row).x, Row(own, row).y);
    }
    return Plane.WorldToPixel(xmax, ymax);
}

// The index is counted away from the base: 103 is the curve of function 3, -205 integral 5 and
// -302 tangent 2. Integrals and tangents have 100 ids each, so an index above 99 would run into
// the next range or out of it.
int KZGraph3::ItemKind(int item)
{
    if (item >= 0 && item <= 9)
        return kzItemPointOfInterest;
    if (item >= kzHoverCurve && item < kzHoverCurve + 10)
        return kzItemCurve;
    if (item <= kzHoverTangent && item > kzHoverTangent - 100)
        return kzItemTangent;
    if (item <= kzHoverIntegral && item > kzHoverIntegral - 100)
        return kzItemIntegral;
    if (item == kzHoverIntersection)
        return kzItemIntersection;
    return kzItemNone;
}

// An index past the end gives an empty string, as does an item of no known kind, so names can be
// listed from 0 until one is empty. A name added here also needs its case in GetVariableValue.
QString KZGraph3::GetVariableName(int item, int index) const
{
    static const std::vector<const char *> point = {"$point", "$f1"};
    static const std::vector<const char *> curve = {"$f1"};
    static const std::vector<const char *> tangent = {"$slope",       "$equation", "$f1",
                                                      "$tangentline", "$at",       "$intercept"};
    static const std::vector<const char *> integral = {"$integral", "$equation", "$f1", "$f2",
                                                       "$area",     "$upper",    "$lower"};
    static const std::vector<const char *> intersection = {"$point", "$f1", "$f2"};
    static const std::vector<const char *> none;
    const std::vector<const char *> *names = &none;
    switch (ItemKind(item)) {
    case kzItemPointOfInterest: names = &point; break;
    case kzItemCurve: names = &curve; break;
    case kzItemTangent: names = &tangent; break;
    case kzItemIntegral: names = &integral; break;
    case kzItemIntersection: names = &intersection; break;
    default: break;
    }
    if (index < 0 || index >= int(names->size()))
        return QString();
    return QLatin1String((*names)[size_t(index)]);
}

// Not const, because asking for a tangent's or an integral's text moves the Current of that list
// and leaves it there.
QString KZGraph3::GetVariableValue(const QString &name, int item, double parameter)
{
    const QString unknown = QStringLiteral("???");
    const KZOptionPOI &poi = Data.Options.POI;
    const double whole = std::isfinite(parameter) ? std::floor(parameter) : -1.0;
    const int row = whole >= 0 && whole < KZPointOfInterestTable::kCapacity ? int(whole) : -1;
    switch (ItemKind(item)) {
    case kzItemPointOfInterest: {
        // For this kind the item is itself the function's index, since ItemKind has limited it to
        // 0 to 9.
        const KZPointOfInterestTable &own = Data.Functions[size_t(item)].pointsOfInterest;
        if (name == QLatin1String("$point"))
            return IsRow(own, row) ? FormatPointOfInterestPosition(Row(own, row), poi) : unknown;
        if (name == QLatin1String("$f1"))
            return EquationText(item);
        return unknown;
    }
    case kzItemCurve:
        return name == QLatin1String("$f1") ? EquationText(item - kzHoverCurve) : unknown;
    case kzItemTangent: {
        KZDerivativeList &list = Data.Derivatives;
        // Undoes the id: item -302 gives -300 + 302 = 2. The texts below take no index and read
        // Current instead.
        list.Current = kzHoverTangent - item;
        const std::pair<const char *, QString (KZDerivativeList::*)() const> texts[] = {
            {"$slope", &KZDerivativeList::GetCurrentSlopeText},
            {"$equation", &KZDerivativeList::GetCurrentEquation},
            {"$f1", &KZDerivativeList::GetCurrentFunctionText},
            {"$tangentline", &KZDerivativeList::GetCurrentLineText},
            {"$at", &KZDerivativeList::GetCurrentAtText},
            {"$intercept", &KZDerivativeList::GetCurrentInterceptText}};
        for (const auto &[key, text] : texts) {
            if (name == QLatin1String(key))
                return (list.*text)();
        }
        return unknown;
    }
    case kzItemIntegral: {
        KZIntegralList &list = Data.Integrals;
        list.Current = kzHoverIntegral - item;
        const std::pair<const char *, QString (KZIntegralList::*)() const> texts[] = {
            {"$integral", &KZIntegralList::GetCurrentValueText},
            {"$equation", &KZIntegralList::GetCurrentEquation},
            {"$f1", &KZIntegralList::GetCurrentFunction1Text},
            {"$f2", &KZIntegralList::GetCurrentFunction2Text},
            {"$area", &KZIntegralList::GetCurrentAreaText},
            {"$upper", &KZIntegralList::GetCurrentUpperText},
            {"$lower", &KZIntegralList::GetCurrentLowerText}};
        for (const auto &[key, text] : texts) {
            if (name == QLatin1String(key))
                return (list.*text)();
        }
        return unknown;
    }
    case kzItemIntersection: {
        if (!IsRow(*Intersections, row))
            return unknown;
        const KZPointOfInterest &point = Row(*Intersections, row);
        if (name == QLatin1String("$point"))
            return FormatPointOfInterestPosition(point, poi);
        // An intersection row names its two functions in functionIndex and reserved.
        if (name == QLatin1String("$f1"))
            return EquationText(point.functionIndex);
        if (name == QLatin1String("$f2"))
            return EquationText(point.reserved);
        return unknown;
    }
    default:
        return unknown;
    }
}

// Precedence is intersection, point of interest, curve, integral, tangent. Each branch fills the
// text, the template and the keys alike, so a new kind needs all three, an id that ItemKind knows
// and its $ names. The last branch returns before anything in tip is written.
int KZGraph3::BuildTip(KZGraphTip &tip, int x, int y)
{
    const KZOptionPOI &poi = Data.Options.POI;
    KZTipInfo info;
    info.SetRect(x - kHotHalfSize, y - kHotHalfSize, x + kHotHalfSize, y + kHotHalfSize);
    QString keys;
    const auto colourOf = [&](int function) {
        tip.ownColours = true;
        tip.colour = Data.Functions[size_t(function)].data.options.Pen.GetValue().colour;
        tip.background = TintColour(tip.colour, kTipTint);
    };
    // A curve, integral or tangent tip carries a fresh point with the mouse's position.
    const auto writeMousePoint = [&] {
        KZPointOfInterest point;
        point.kind = 0;
        point.parameter = PositionParameter(Plane.PixelToWorld(x, y, false));
        WritePointOfInterestKeyValues(point, keys);
        tip.anchor = QPoint(x, y);
        tip.anchorMode = 0;
    };

    const int r = HitIntersection(x, y);
    const int f = HitFunction(x, y);
    int result = -1;
    if (r >= 0) {
        const KZPointOfInterest &row = Row(*Intersections, r);
        const QString label = PointOfInterestTypeName(row, poi);
        // The text carries the values of this moment, the template the same lines with $ names in
        // their place. Both must keep the same layout.
        info.SetText(label + QLatin1Char('\n') + FormatPointOfInterestPosition(row, poi));
        info.SetTemplate(label + QStringLiteral("\n$point"));
        tip.ownColours = false;
        SetKeyNumber(keys, QStringLiteral("Hint"), kzHoverIntersection);
        tip.anchor = Plane.WorldToPixel(row.x, row.y);
        tip.anchorMode = 2;
        WritePointOfInterestKeyValues(row, keys);
        result = 10000 + r;
    } else if (CollectHoverPoints(x, y)) {
        QString labels;
        // Every point in reach adds its type name, but position, colour and keys come from the
        // first one only.
        for (int k = 0; k < HoverPoints.count; ++k)
            labels += PointOfInterestTypeName(Row(HoverPoints, k), poi) + QLatin1Char('\n');
        const KZPointOfInterest &first = Row(HoverPoints, 0);
        info.SetText(labels + FormatPointOfInterestPosition(first, poi));
        info.SetTemplate(labels + QStringLiteral("$point"));
        colourOf(first.functionIndex);
        SetKeyNumber(keys, QStringLiteral("Hint"), first.functionIndex);
        tip.anchor = Plane.WorldToPixel(first.x, first.y);
        tip.anchorMode = 2;
        WritePointOfInterestKeyValues(first, keys);
        // Table index 5 of function 2 gives 205.
        result = 100 * first.functionIndex + first.index;
    } else if (f >= 0) {
        const KZFunction3 &function = Data.Functions[size_t(f)];
        QString prefix;
        if (function.hitFirstDerivative)
            prefix = Data.Options.MsgDeriv1.GetValue() + QLatin1Char('\n');
        else if (function.hitSecondDerivative)
            prefix = Data.Options.MsgDeriv2.GetValue() + QLatin1Char('\n');
        info.SetText(prefix + QLatin1Char('#') + EquationText(f));
        info.SetTemplate(prefix + QStringLiteral("#$f1"));
        colourOf(f);
        SetKeyNumber(keys, QStringLiteral("Hint"), kzHoverCurve + f);
        writeMousePoint();
        SetKeyNumber(keys, QStringLiteral("POIType"), 0);
        result = f;
    } else if (const int k = Data.Integrals.HitTest(x, y); k >= 0) {
        KZIntegralList &list = Data.Integrals;
        // Must come before the list's texts and CurrentShowsArea, which speak of the current
        // integral.
        list.Current = k;
        QString text = QLatin1Char('#') + list.GetCurrentEquation() + QStringLiteral(" = ") +
                       list.GetCurrentValueText();
        QString form = QStringLiteral("#$equation = $integral");
        // The area line goes into text and template together, or a tip filled in from the template
        // would lose it.
        if (list.CurrentShowsArea()) {
            text += QLatin1Char('\n') + Data.Options.MsgArea.GetValue() + list.GetCurrentAreaText();
            form += QLatin1Char('\n') + Data.Options.MsgArea.GetValue() + QStringLiteral("$area");
        }
        info.SetText(text);
        info.SetTemplate(form);
        SetKeyNumber(keys, QStringLiteral("Hint"), kzHoverIntegral - k);
        writeMousePoint();
        SetKeyNumber(keys, QStringLiteral("POIType"), kPOITypeIntegral);
        result = 9999;
    } else if (const int t = Data.Derivatives.HitTest(x, y); t >= 0) {
        KZDerivativeList &list = Data.Derivatives;
        list.Current = t;
        info.SetText(QLatin1Char('#') + list.GetCurrentEquation() + QStringLiteral("\n\n") +
                     list.GetCurrentLineText());
        info.SetTemplate(QStringLiteral("#$equation\n\n$tangentline"));
        SetKeyNumber(keys, QStringLiteral("Hint"), kzHoverTangent - t);
        writeMousePoint();
        // These numbers follow writeMousePoint, which writes a point's keys into the same string
        // with kind 0.
        SetKeyNumber(keys, QStringLiteral("POIType"), kPOITypeTangent);
        SetKeyNumber(keys, QStringLiteral("Position"), t);
        result = 19999;
    } else {
        return -1;
    }
    tip.info = info;
    tip.keys = keys;
    return result;
}

void KZGraph3::MarkUsedConstants(KZVariableSubstitutions &substitutions) const
{
    // Below, constants are only switched on, so what an earlier call enabled has to be cleared
    // first.
    substitutions.ClearEnabled();
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        const KZFunctionData3 &f = Data.Functions[size_t(i)].data;
        const std::array<std::pair<const char *, bool>, 5> uses = {
            {{"a", f.usesA}, {"b", f.usesB}, {"c", f.usesC}, {"d", f.usesD}, {"m", f.usesM}}};
        for (const auto &[name, used] : uses) {
            if (used)
                substitutions.SetEnabled(QLatin1String(name), true);
        }
    }
    // Catches constants that no function uses but an integral or tangent does. The names must
    // match the five in the loop above.
    for (const char *name : {"a", "b", "c", "d", "m"}) {
        const QString constant = QLatin1String(name);
        if (Data.Integrals.UsesConstant(constant) || Data.Derivatives.UsesConstant(constant))
            substitutions.SetEnabled(constant, true);
    }
}
