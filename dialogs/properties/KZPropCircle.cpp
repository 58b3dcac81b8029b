/*
 * Edits the centre mark of a circle or an ellipse. The caller sets the ellipse flag before the
 * dialog is initialised; it picks the title and the preference section, while the picker and its
 * exchange are the same for both.
 */
#include "dialogs/properties/KZPropCircle.h"

#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "dialogs/properties/KZPropertyPickers.h"

#include <QBoxLayout>
#include <QGroupBox>

KZPropCircle::KZPropCircle()
    : KZPropertyDialog(QStringLiteral("KZPropCircle"), QStringLiteral("Circle Properties")),
      m_centre(MakePointMarkPicker(1025))
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Centre Mark"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_centre);
    layout->addWidget(group);
    AddButtons(layout);
}

bool KZPropCircle::OnInitDialog()
{
    // The constructor runs before the caller can set the flag, so the title is adjusted here.
    if (ellipse)
        setWindowTitle(QStringLiteral("Ellipse Properties"));
    return KZPropertyDialog::OnInitDialog();
}

void KZPropCircle::ExchangeToControls()
{
    FillPicker(m_centre, kPointMarkTable, centreMark);
}

bool KZPropCircle::ExchangeFromControls()
{
    centreMark = m_centre->GetSelectedData();
    return true;
}

void KZPropCircle::WriteDefaults(KZPreferenceStore &store)
{
    store.SetInt(ellipse ? QStringLiteral("Ellipse") : QStringLiteral("Circle"),
                 QStringLiteral("Centre"), centreMark);
}
