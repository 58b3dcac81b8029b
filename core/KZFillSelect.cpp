/*
 * Holds two pickers in a toolbar and turns each user choice into one CommandPosted signal with the
 * control's id and new value. Values come back through OnUpdateCmdUI(), which does nothing until
 * CreateControls() has run.
 */
#include "core/KZFillSelect.h"

#include "core/KZColourButton.h"
#include "core/KZStyleCombos.h"
#include "core/KZStyleToolbar.h"

KZFillSelect::KZFillSelect(QWidget *parent) : QToolBar(parent) {}

bool KZFillSelect::CreateControls()
{
    // The style picker's pointer doubles as the "already created" mark, so a second call adds no
    // second set of widgets and connections.
    if (m_styleCombo)
        return true;
    setFont(KZStyleToolbarFont());

    m_styleCombo = new KZFillStyleCombo(this);
    KZNameStyleControl(*m_styleCombo, kFillStyleId);
    m_styleCombo->setMinimumWidth(kStyleComboWidth);
    // Filled before the signal is connected, so filling posts no command.
    m_styleCombo->FillFillStyles();
    connect(m_styleCombo, &KZFillStyleCombo::FillStyleChosen, this,
            [this](int fillStyle) { Q_EMIT CommandPosted(kFillStyleId, fillStyle); });

    m_colourButton = new KZColourButton(this);
    KZNameStyleControl(*m_colourButton, kFillColourId);
    m_colourButton->setFixedWidth(kStyleColourButtonWidth);
    connect(m_colourButton, &KZColourButton::ColourChosen, this, [this](KZColorRef colour) {
        Q_EMIT CommandPosted(kFillColourId, QVariant::fromValue(uint(colour)));
    });

    addWidget(m_styleCombo);
    addWidget(m_colourButton);
    return true;
}

void KZFillSelect::OnUpdateCmdUI(int fillStyle, KZColorRef fillColour)
{
    // Focus in the style picker skips the whole update, the colour button's part included.
    if (!m_styleCombo || KZHasFocusWithin(*m_styleCombo))
        return;
    // With nothing selected the index is -1, so the selected data is not compared and the style is
    // always set.
    if (m_styleCombo->currentIndex() < 0 || m_styleCombo->GetSelectedData() != fillStyle)
        m_styleCombo->SelectByData(fillStyle);
    m_styleCombo->SetFillColour(fillColour);
    m_colourButton->SetColour(fillColour);
}
