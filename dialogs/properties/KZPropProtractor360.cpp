/*
 * Edits the direction of a protractor's scale, held as the position of the chosen radio button.
 */
#include "dialogs/properties/KZPropProtractor360.h"

#include "core/KZPreferenceStore.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>

KZPropProtractor360::KZPropProtractor360()
    : KZPropertyDialog(QStringLiteral("KZPropProtractor360"),
                       QStringLiteral("Protractor Properties"))
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Scale Direction"));
    auto *groupLayout = new QVBoxLayout(group);
    // The order fixes the stored codes: the first button is 0, the second 1.
    m_direction = MakeRadioGroup(groupLayout, {{1081, QStringLiteral("Anti clockwise")},
                                               {1083, QStringLiteral("Clockwise")}});
    layout->addWidget(group);
    AddButtons(layout);
}

void KZPropProtractor360::ExchangeToControls()
{
    SetChecked(m_direction, direction);
}

bool KZPropProtractor360::ExchangeFromControls()
{
    // checkedId() is -1 when no button is chosen; the previous direction is then kept.
    if (m_direction->checkedId() >= 0)
        direction = m_direction->checkedId();
    return true;
}

void KZPropProtractor360::WriteDefaults(KZPreferenceStore &store)
{
    // The value is the direction code, not a yes/no flag: 0 under this key means anticlockwise.
    store.SetInt(QStringLiteral("Protractor360"), QStringLiteral("AntiClockWise"), direction);
}
