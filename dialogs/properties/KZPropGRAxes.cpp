/*
 * Moves three check boxes and a two-way shading choice between the dialog and its public fields.
 * The values are just handed back to the caller; the class writes no defaults.
 */
#include "dialogs/properties/KZPropGRAxes.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>

KZPropGRAxes::KZPropGRAxes()
    : KZPropertyDialog(QStringLiteral("KZPropGRAxes"), QStringLiteral("Graph Properties"), true),
      m_arrowsOnNegatives(MakeCheckBox(1073, QStringLiteral("Show Arrows on Negatives"))),
      m_origin(MakeCheckBox(1072, QStringLiteral("Show Origin"))),
      m_arrowsOnPositives(MakeCheckBox(1074, QStringLiteral("Show Arrows on Positives")))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_arrowsOnNegatives);
    layout->addWidget(m_arrowsOnPositives);
    layout->addWidget(m_origin);
    auto *shade = new QGroupBox(QStringLiteral("Shade Inequations"));
    auto *shadeLayout = new QVBoxLayout(shade);
    // The order of the buttons gives shadingSide its values: 0 for the first and 1 for the second.
    m_shading = MakeRadioGroup(shadeLayout, {{1081, QStringLiteral("Above y > 1")},
                                             {1082, QStringLiteral("Below y > 1")}});
    layout->addWidget(shade);
    AddButtons(layout, 0);
}

void KZPropGRAxes::ExchangeToControls()
{
    m_arrowsOnNegatives->setChecked(showArrowsOnNegatives);
    m_origin->setChecked(showOrigin);
    SetChecked(m_shading, shadingSide);
    m_arrowsOnPositives->setChecked(showArrowsOnPositives);
}

bool KZPropGRAxes::ExchangeFromControls()
{
    showArrowsOnNegatives = m_arrowsOnNegatives->isChecked();
    showOrigin = m_origin->isChecked();
    // With neither button checked this is -1, the field's initial value, so a caller can tell that
    // no side was chosen.
    shadingSide = m_shading->checkedId();
    showArrowsOnPositives = m_arrowsOnPositives->isChecked();
    return true;
}
