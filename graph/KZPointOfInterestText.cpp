/*
 * Turns a point of interest into the name and position text that tips show, and packs it into a
 * key-value list and back. Names and decimal places come from the options through LabelKind, which
 * maps many point kinds to fewer option kinds; kinds without an option fall back on fixed names
 * and decimals. Writing and reading use the same default number format, so the list can be parsed
 * again.
 */
#include "graph/KZPointOfInterestText.h"

#include "core/KZKeyValueList.h"
#include "core/KZLocaleSeparators.h"
#include "core/KZNumberFormat.h"
#include "graph/KZOptionPOI.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Option kinds start at 0, so -1 cannot be mistaken for an index into the option arrays.
constexpr int kNoLabel = -1;

// The option kind whose label a point kind shows.
int LabelKind(int16_t kind)
{
    // Roots and x-intercepts share one label and one number of decimals. A kind that is not listed
    // gets kNoLabel, which callers must test before indexing.
    switch (kind) {
    case KZPOI_YINTERCEPT:
        return KZPOIL_YINT;
    case KZPOI_ROOT:
    case KZPOI_XINTERCEPT:
        return KZPOIL_XINT;
    case KZPOI_FLATINFLECTION:
        return KZPOIL_HINFLECT;
    case KZPOI_MAXIMUM:
        return KZPOIL_LOCALMAX;
    case KZPOI_MINIMUM:
        return KZPOIL_LOCALMIN;
    case KZPOI_INTERSECTION:
        return KZPOIL_INTERSECT;
    case KZPOI_XFLATINFLECTION:
        return KZPOIL_VINFLECT;
    case KZPOI_INFLECTION:
        return KZPOIL_PINFLECT;
    case KZPOI_POLARTURNING:
        return KZPOIL_POLARTURN;
    case KZPOI_HOLE:
        return KZPOIL_POINTDISCONT;
    case KZPOI_HORIZONTALASYMPTOTE:
        return KZPOIL_HASYM;
    case KZPOI_VERTICALASYMPTOTE:
        return KZPOIL_VASYM;
    default:
        return kNoLabel;
    }
}

// Decimal places of the kinds that have no label of their own but a position.
int FixedDecimals(int16_t kind)
{
    // Asked only about kinds for which LabelKind found nothing. The -1 for the rest tells the
    // caller that there is no position to print.
    switch (kind) {
    case KZPOI_STATIONARY:
    case KZPOI_NONE:
    case KZPOI_DOMAINLOW:
    case KZPOI_DOMAINHIGH:
        return 6;
    case KZPOI_XTURNING:
        return 4;
    case KZPOI_CHAINPOINT:
        return 8;
    default:
        return -1;
    }
}

QString Number(double value, int decimals)
{
    return FormatNumber(KZNumberFormat{}, value, decimals);
}

// Cuts towards zero and limits to the 16-bit range: 3.9 gives 3, -3.9 gives -3 and 40000 gives
// 32767. NaN is sorted out first, since clamping would let it through and converting it to an
// integer is undefined.
int16_t Saturated(double value)
{
    if (std::isnan(value))
        return 0;
    return int16_t(std::clamp(std::trunc(value), double(std::numeric_limits<int16_t>::min()),
                              double(std::numeric_limits<int16_t>::max())));
}

} // namespace

QString PointOfInterestTypeName(const KZPointOfInterest &point, const KZOptionPOI &options)
{
    // These three kinds have no label in the options, so they are answered with fixed texts before
    // the look-up.
    switch (point.kind) {
    case KZPOI_STATIONARY:
        return QStringLiteral("Horizontal");
    case KZPOI_NONE:
        return QStringLiteral("POI_NONEFOUND");
    case KZPOI_XTURNING:
        return QStringLiteral("Turning Point");
    default:
        break;
    }
    const int kind = LabelKind(point.kind);
    return kind == kNoLabel ? QString() : options.Labels[kind].GetValue();
}

QString FormatPointOfInterestPosition(const KZPointOfInterest &point, const KZOptionPOI &options)
{
    // Asymptotes come first because they have a label kind too and would otherwise be printed as a
    // pair of coordinates.
    if (point.kind == KZPOI_VERTICALASYMPTOTE)
        return QStringLiteral("x = ") +
               Number(point.x, options.DecimalPlaces[KZPOIL_VASYM].GetValue());
    if (point.kind == KZPOI_HORIZONTALASYMPTOTE)
        return QStringLiteral("y = ") +
               Number(point.y, options.DecimalPlaces[KZPOIL_HASYM].GetValue());
    const int kind = LabelKind(point.kind);
    const int decimals =
        kind == kNoLabel ? FixedDecimals(point.kind) : options.DecimalPlaces[kind].GetValue();
    // Reached with a negative number only for kinds unknown to both LabelKind and FixedDecimals.
    if (decimals < 0)
        return QStringLiteral("(?\?,?\?)"); // no trigraphs
    KZLocaleSeparators separators;
    separators.ReadListSeparator();
    return QStringLiteral("( ") + Number(point.x, decimals) + QLatin1Char(' ') +
           separators.listSeparator + QLatin1Char(' ') + Number(point.y, decimals) +
           QStringLiteral(" )");
}

// Integer fields go through the same number text as the coordinates. Coordinates and parameter are
// formatted to six decimals, so finer digits do not survive the trip through the list.
void WritePointOfInterestKeyValues(const KZPointOfInterest &point, QString &list)
{
    SetKeyValue(list, QStringLiteral("px"), Number(point.x, 6));
    SetKeyValue(list, QStringLiteral("py"), Number(point.y, 6));
    SetKeyValue(list, QStringLiteral("type"), Number(point.kind, 6));
    SetKeyValue(list, QStringLiteral("fn"), Number(point.functionIndex, 6));
    SetKeyValue(list, QStringLiteral("fn2"), Number(point.reserved, 6));
    SetKeyValue(list, QStringLiteral("id"), Number(point.index, 6));
    SetKeyValue(list, QStringLiteral("parameter"), Number(point.parameter, 6));
}

void ReadPointOfInterestKeyValues(KZPointOfInterest &point, const QString &list)
{
    // The default format, as in Number, so that what was written is read by the same rules.
    const KZNumberFormat format;
    const auto read = [&](const char *key) {
        return ParseNumber(format, GetKeyValue(list, QLatin1String(key)));
    };
    point.x = read("px");
    point.y = read("py");
    // If a number parses to NaN, a 16-bit field becomes 0, whereas x, y and parameter take the NaN
    // as it is.
    point.kind = Saturated(read("type"));
    point.functionIndex = Saturated(read("fn"));
    point.reserved = Saturated(read("fn2"));
    point.index = Saturated(read("id"));
    point.parameter = read("parameter");
}
