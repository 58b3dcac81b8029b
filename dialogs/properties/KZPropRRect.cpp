/*
 * Edits a corner radius as text in the user's length unit, converting between that text and the
 * number in radius.
 */
#include "dialogs/properties/KZPropRRect.h"

#include "core/KZLengthValue.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>

namespace {

// Read from the preferences at each call, so showing and reading back both use the setting current
// at that moment.
int UserLengthUnit()
{
    return KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"));
}

} // namespace

KZPropRRect::KZPropRRect()
    : KZPropertyDialog(QStringLiteral("KZPropRRect"), QStringLiteral("Rounded Rectangle Properties")),
      m_radius(MakeEdit(1027))
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Radius"), m_radius);
    layout->addLayout(form);
    AddButtons(layout);
}

void KZPropRRect::ExchangeToControls()
{
    KZLengthValue length;
    length.value = radius;
    length.unit = length.defaultUnit = UserLengthUnit();
    radiusText = length.FormatLength(true, -1);
    m_radius->setText(radiusText);
}

bool KZPropRRect::ExchangeFromControls()
{
    radiusText = m_radius->text();
    KZLengthValue length;
    // Both unit fields are set before parsing, from the same preference that ExchangeToControls
    // formats with.
    length.unit = length.defaultUnit = UserLengthUnit();
    length.ParseLength(radiusText);
    radius = TruncateWithTolerance(length.GetValue());
    return true;
}

void KZPropRRect::WriteDefaults(KZPreferenceStore &store)
{
    // Stores the number, not radiusText, whose wording depends on the user's unit.
    store.SetInt(QStringLiteral("RoundRect"), QStringLiteral("Radius"), radius);
}
