/*
 * Edits the settings of the snap grid and can write the same four values as defaults. The caller
 * fills the fields, the dialog shows them and later reads them back. WriteDefaults() stores the
 * fields and not the controls, so the controls must have been read back before it runs.
 */
#include "dialogs/properties/KZPropGridPoints.h"

#include "core/KZPreferenceStore.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

KZPropGridPoints::KZPropGridPoints()
    : KZPropertyDialog(QStringLiteral("KZPropGridPoints"), QStringLiteral("Grid Properties"),
                       true),
      m_isometric(MakeCheckBox(1070, QStringLiteral("Isometric"))), m_size(MakeEdit(1071)),
      m_showGrid(MakeCheckBox(1021, QStringLiteral("Show Grid"))),
      m_bigDots(MakeCheckBox(1022, QStringLiteral("Use Big Dots")))
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Size"), m_size);
    layout->addLayout(form);
    layout->addWidget(m_isometric);
    layout->addWidget(m_showGrid);
    layout->addWidget(m_bigDots);
    AddButtons(layout);
}

void KZPropGridPoints::ExchangeToControls()
{
    m_isometric->setChecked(isometric);
    m_size->setText(size);
    m_showGrid->setChecked(showGrid);
    m_bigDots->setChecked(bigDots);
}

bool KZPropGridPoints::ExchangeFromControls()
{
    isometric = m_isometric->isChecked();
    // The text is taken unparsed, so an empty or non-numeric size is passed on to the caller.
    size = m_size->text();
    showGrid = m_showGrid->isChecked();
    bigDots = m_bigDots->isChecked();
    return true;
}

void KZPropGridPoints::WriteDefaults(KZPreferenceStore &store)
{
    const QString section = QStringLiteral("BackgroundGrid");
    store.SetBool(section, QStringLiteral("Isometric"), isometric);
    store.SetBool(section, QStringLiteral("ShowGrid"), showGrid);
    store.SetBool(section, QStringLiteral("BigDots"), bigDots);
    // Stored as text, so that the default keeps the spacing just as it was typed.
    store.SetString(section, QStringLiteral("Size"), size);
}
