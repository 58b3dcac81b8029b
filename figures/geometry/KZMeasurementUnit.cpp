/*
 * Formats positions and lengths in the unit the preferences name. Unit and scale are read once, at
 * construction, so an existing object does not follow a later change of the preference.
 */
#include "figures/geometry/KZMeasurementUnit.h"

#include "core/KZLengthValue.h"
#include "core/KZPoint.h"
#include "core/KZPreferenceStore.h"

namespace {

KZLengthValue LengthInUnit(int unit)
{
    KZLengthValue length;
    length.unit = unit;
    length.defaultUnit = unit;
    return length;
}

} // namespace

KZMeasurementUnit::KZMeasurementUnit()
    : m_unit(KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"),
                                              QStringLiteral("Length"))),
      m_scale(LengthUnitScale(LengthInUnit(m_unit)))
{
}

QString KZMeasurementUnit::PositionText(const KZPoint &p) const
{
    // The vertical value is measured back from the page height: a y equal to kPageHeight prints as
    // 0.
    return QString::asprintf("(%.2f,%.2f)", p.x * m_scale, (kPageHeight - p.y) * m_scale);
}

QString KZMeasurementUnit::LengthText(double length, bool withSuffix, int decimals) const
{
    return LengthInUnit(m_unit).FormatValue(length, withSuffix, decimals);
}
