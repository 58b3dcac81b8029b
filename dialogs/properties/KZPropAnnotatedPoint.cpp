/*
 * Edits the mark, size, label and font of a labelled point. Values travel from the public fields
 * to the controls and back through the two exchange methods, and WriteDefaults then works from the
 * fields, not the controls. The size is held as a slider position throughout and is scaled only
 * where it leaves the dialog.
 */
#include "dialogs/properties/KZPropAnnotatedPoint.h"

#include "core/KZFontControls.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "dialogs/properties/KZPropertyPickers.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>

KZPropAnnotatedPoint::KZPropAnnotatedPoint()
    : KZPropertyDialog(QStringLiteral("KZPropAnnotatedPoint"),
                       QStringLiteral("Labelled Point Properties"), true),
      m_mark(MakePointMarkPicker(1025)), m_size(MakeSizeSlider(1010)), m_label(MakeEdit(1021)),
      m_font(new KZFontControls)
{
    auto *layout = new QVBoxLayout(this);
    auto *markBox = new QGroupBox(QStringLiteral("Mark"));
    auto *form = new QFormLayout(markBox);
    form->addRow(QStringLiteral("Mark"), m_mark);
    form->addRow(QStringLiteral("Size"), m_size);
    layout->addWidget(markBox);
    auto *labelBox = new QGroupBox(QStringLiteral("Label"));
    auto *labelLayout = new QVBoxLayout(labelBox);
    labelLayout->addWidget(m_label);
    labelLayout->addWidget(m_font);
    layout->addWidget(labelBox);
    AddButtons(layout);
}

void KZPropAnnotatedPoint::ExchangeToControls()
{
    FillPicker(m_mark, kPointMarkTable, centreMark);
    m_size->setValue(sizePosition);
    m_label->setText(labelText);
    m_font->Show(font);
}

// Accepts whatever the controls hold: the picker and the slider limit their own values, and an
// empty label is allowed.
bool KZPropAnnotatedPoint::ExchangeFromControls()
{
    centreMark = m_mark->GetSelectedData();
    sizePosition = m_size->value();
    labelText = m_label->text();
    m_font->ReadBack(font);
    return true;
}

void KZPropAnnotatedPoint::WriteDefaults(KZPreferenceStore &store)
{
    const QString section = QStringLiteral("AnnotatedPoint");
    store.SetFont(section, QStringLiteral("Font"), font);
    store.SetInt(section, QStringLiteral("Centre"), centreMark);
    // Preferences hold the figure's mark size, not the slider position, so position 3 is stored as
    // 12. Code that loads the value has to divide by the same factor.
    store.SetInt(section, QStringLiteral("Size"), sizePosition * kSizeFactor);
}
