/*
 * Sets up, copies and archives the attributes of graph and dot paper. The constructor builds a
 * major and a minor pen for x and gives y the same pair. Serialize reads two record forms that
 * share their first four fields; the older one is converted while loading, so the rest of the
 * program sees only length texts and full pens. CopyPens serves both the full copy and callers
 * that want the pens alone.
 */
#include "figures/annotation/KZEditDataGridDot.h"

#include "core/KZNumberFormat.h"
#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

#include <array>

KZ_IMPLEMENT_SERIAL(KZEditDataGridDot, KZEditData, 1)

using kzarchive::Exchange;

namespace {

// Major lines are three times as wide as minor ones.
constexpr double kMajorWidth = 26.458331625;
constexpr double kMinorWidth = 8.819443875;

KZLogPen GridPen(KZColorRef colour, double width)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSolidPenStyle;
    pen.colour = colour;
    pen.width = width;
    return pen;
}

void ExchangeDouble(KZArchive &ar, double &value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

QString MillimetreText(double mm)
{
    // Adds the unit so that a converted spacing has the same form as the defaults, such as "20mm".
    KZNumberFormat format;
    return FormatNumber(format, mm, 6) + QStringLiteral("mm");
}

} // namespace

KZEditDataGridDot::KZEditDataGridDot()
{
    xGridMajorPen.Copy(GridPen(KZRGB(100, 100, 255), kMajorWidth));
    yGridMajorPen.Copy(xGridMajorPen);
    xGridMinorPen.Copy(GridPen(KZRGB(200, 200, 255), kMinorWidth));
    yGridMinorPen.Copy(xGridMinorPen);
}

void KZEditDataGridDot::CopyPens(const KZEditDataGridDot &source)
{
    xGridMajorPen.Copy(source.xGridMajorPen);
    xGridMinorPen.Copy(source.xGridMinorPen);
    yGridMajorPen.Copy(source.yGridMajorPen);
    yGridMinorPen.Copy(source.yGridMinorPen);
}

void KZEditDataGridDot::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    // With a source of another class, only the common attributes are taken and the pens stay
    // unchanged.
    const auto *paper = dynamic_cast<const KZEditDataGridDot *>(&source);
    if (!paper)
        return;
    style = paper->style;
    coord = paper->coord;
    xLog = paper->xLog;
    yLog = paper->yLog;
    majorSize = paper->majorSize;
    minorSize = paper->minorSize;
    majorAngle = paper->majorAngle;
    minorAngle = paper->minorAngle;
    pointType = paper->pointType;
    dotSize = paper->dotSize;
    CopyPens(*paper);
}

void KZEditDataGridDot::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (version == 0)
        return;
    Exchange(ar, style);
    Exchange(ar, coord);
    Exchange(ar, xLog);
    Exchange(ar, yLog);
    // This branch only reads, so it relies on SerializeVersion returning the current version while
    // storing. Version 1 has no dot size, and dotSize keeps its value, 35 in a new object.
    if (version == 1) {
        double major = 0.0;
        double minor = 0.0;
        ar >> major >> minor;
        majorSize = MillimetreText(major);
        minorSize = MillimetreText(minor);
        ar >> majorAngle >> minorAngle;
        Exchange(ar, pointType);
        // The record holds four colours and then four pen ids, not pairs, so both groups are read
        // before a pen can be built.
        std::array<int, 4> colours{};
        std::array<int, 4> penIds{};
        for (int &colour : colours)
            Exchange(ar, colour);
        for (int &id : penIds)
            Exchange(ar, id);
        // The order must match the stored arrays: index 1, for example, joins the second colour
        // and second id into the minor x pen.
        const std::array<KZLogPen *, 4> pens{&xGridMajorPen, &xGridMinorPen, &yGridMajorPen,
                                             &yGridMinorPen};
        for (size_t i = 0; i < pens.size(); ++i)
            pens[i]->SetFromLegacyPenId(penIds[i], KZColorRef(colours[i]));
        return;
    }
    if (ar.IsStoring())
        ar << majorSize << minorSize;
    else
        ar >> majorSize >> minorSize;
    ExchangeDouble(ar, majorAngle);
    ExchangeDouble(ar, minorAngle);
    Exchange(ar, pointType);
    Exchange(ar, dotSize);
    // Same pen order as in version 1: x major, x minor, y major, y minor.
    xGridMajorPen.Serialize(ar);
    xGridMinorPen.Serialize(ar);
    yGridMajorPen.Serialize(ar);
    yGridMinorPen.Serialize(ar);
}
