/*
 * Edits a point's mark and size, keeping the size in slider steps and converting it only when
 * defaults are stored.
 */
#include "dialogs/properties/KZPropPoint.h"

#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "dialogs/properties/KZPropertyPickers.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QSlider>

KZPropPoint::KZPropPoint()
    : KZPropertyDialog(QStringLiteral("KZPropPoint"), QStringLiteral("Point Properties"), true),
      m_mark(MakePointMarkPicker(1025)), m_size(MakeSizeSlider(1010))
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Mark"), m_mark);
    form->addRow(QStringLiteral("Size"), m_size);
    layout->addLayout(form);
    AddButtons(layout);
}

void KZPropPoint::ExchangeToControls()
{
    FillPicker(m_mark, kPointMarkTable, markKind);
    // QSlider clamps to its range, so a position outside it is shown, and later read back, as the
    // nearest end.
    m_size->setValue(sizePosition);
}

bool KZPropPoint::ExchangeFromControls()
{
    sizePosition = m_size->value();
    markKind = m_mark->GetSelectedData();
    return true;
}

void KZPropPoint::WriteDefaults(KZPreferenceStore &store)
{
    const QString section = QStringLiteral("Point");
    store.SetInt(section, QStringLiteral("Centre"), markKind);
    // The default is stored as a mark size, not a slider position: position 3 is written as 12.
    store.SetInt(section, QStringLiteral("Size"), sizePosition * kSizeFactor);
}
