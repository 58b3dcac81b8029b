/*
 * Builds the dialogs for one edge's mark in three kinds of figure on a shared base. The base makes
 * the mark, size and direction controls and exchanges them with its fields; each kind then appends
 * its own controls and buttons to the same layout. A kind with more to exchange overrides the base
 * methods and calls them, so the shared fields are handled in one place.
 */
#include "dialogs/properties/KZPropEdgeMark.h"

#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZValidation.h"
#include "dialogs/properties/KZPropertyPickers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

// No buttons are added here, because they have to come below whatever a kind appends to the
// layout.
KZPropEdgeMark::KZPropEdgeMark(const QString &dialogName, const QString &caption)
    : KZPropertyDialog(dialogName, caption), m_layout(new QVBoxLayout(this)),
      m_mark(MakeEndMarkPicker(1002, KZArrowCombo::kMiddle)), m_size(MakeSizeSlider(1010)),
      m_reverse(MakeCheckBox(1006, QStringLiteral("Reverse Direction")))
{
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Mark"), m_mark);
    form->addRow(QStringLiteral("Size"), m_size);
    m_layout->addLayout(form);
    m_layout->addWidget(m_reverse);
}

void KZPropEdgeMark::ExchangeToControls()
{
    FillPicker(m_mark, kEndMarkTable, markKind);
    m_size->setValue(sizePosition);
    m_reverse->setChecked(reverseDirection != 0);
}

bool KZPropEdgeMark::ExchangeFromControls()
{
    sizePosition = m_size->value();
    markKind = m_mark->GetSelectedData();
    reverseDirection = m_reverse->isChecked() ? 1 : 0;
    return true;
}

KZPropPolygon::KZPropPolygon()
    : KZPropEdgeMark(QStringLiteral("KZPropPolygon"), QStringLiteral("Polygon Edge Properties"))
{
    QDialogButtonBox *buttons = AddButtons(Layout(), 0);
    QPushButton *add = buttons->addButton(QStringLiteral("Add Vertex"), QDialogButtonBox::ActionRole);
    NameControl(add, 1060);
    // Otherwise QDialog could treat this button as the one that Enter presses, and a vertex would
    // be added unasked.
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &KZPropPolygon::OnAddVertex);
}

void KZPropPolygon::OnAddVertex()
{
    // Set before OnOK(), so that the request is in place by the time the dialog closes.
    addVertex = true;
    OnOK();
}

void KZPropPolygon::ExchangeToControls()
{
    // Clears a request left from an earlier run of the same dialog.
    addVertex = false;
    KZPropEdgeMark::ExchangeToControls();
}

KZPropRect::KZPropRect()
    : KZPropEdgeMark(QStringLiteral("KZPropRect"), QStringLiteral("Rectangle Edge Properties"))
{
    AddButtons(Layout(), 0);
}

KZPropRegPoly::KZPropRegPoly()
    : KZPropEdgeMark(QStringLiteral("KZPropRegPoly"), QStringLiteral("Regular Polygon Properties")),
      m_sides(MakeEdit(1021))
{
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Sides"), m_sides);
    Layout()->addLayout(form);
    AddButtons(Layout(), 1060, QStringLiteral("Set As Default"));
}

void KZPropRegPoly::ExchangeToControls()
{
    KZPropEdgeMark::ExchangeToControls();
    m_sides->setText(QString::number(sides));
}

bool KZPropRegPoly::ExchangeFromControls()
{
    // The mark fields are read first, so they are already updated when a side count outside 3 to
    // 30 makes the method return false.
    return KZPropEdgeMark::ExchangeFromControls() &&
           ExchangeInt(m_sides, sides, kSidesMin, kSidesMax);
}

void KZPropRegPoly::WriteDefaults(KZPreferenceStore &store)
{
    store.SetInt(QStringLiteral("RegPoly"), QStringLiteral("Sides"), sides);
}
