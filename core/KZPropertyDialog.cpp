/*
 * Carries values between a property dialog's members and its controls. Opening pushes the members
 * out through ExchangeToControls; OK and "Set as Default" both pull them back through
 * ExchangeFromControls and stop if it refuses. The remaining functions build and name the controls
 * that derived dialogs lay out.
 */
#include "core/KZPropertyDialog.h"

#include "core/CIDCombo.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

KZPropertyDialog::KZPropertyDialog(const QString &dialogName, const QString &caption,
                                   bool keepKeyboardDisabled)
    : KZDialogEx(dialogName), m_keepKeyboardDisabled(keepKeyboardDisabled)
{
    setWindowTitle(caption);
}

void KZPropertyDialog::OnOK()
{
    if (ExchangeFromControls())
        EndOK();
}

void KZPropertyDialog::OnSetAsDefault()
{
    if (!ExchangeFromControls())
        return;
    // The members now hold the accepted values, which WriteDefaults can copy into the store. The
    // store ignores both setting and saving until its registration is closed.
    KZPreferenceStore &store = KZPreferenceStore::Main();
    WriteDefaults(store);
    store.SavePreferences();
}

int KZPropertyDialog::PositionFromFraction(double fraction)
{
    // The product can fall just below a whole number: 0.58 * 50 comes out slightly under 29, and
    // plain truncation would give 28.
    return TruncateWithTolerance(fraction * kPositionMax);
}

bool KZPropertyDialog::OnInitDialog()
{
    const bool result = KZDialogEx::OnInitDialog();
    ExchangeToControls();
    if (!m_keepKeyboardDisabled)
        KZShellServices::Instance().EnableKeyboardWindow();
    return result;
}

QDialogButtonBox *KZPropertyDialog::AddButtons(QBoxLayout *layout, int setDefaultId,
                                               const QString &setDefaultText)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    NameControl(buttons->button(QDialogButtonBox::Ok), 1);
    NameControl(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &KZPropertyDialog::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (setDefaultId != 0) {
        QPushButton *setDefault = buttons->addButton(setDefaultText, QDialogButtonBox::ActionRole);
        NameControl(setDefault, setDefaultId);
        // Otherwise Enter could trigger this button instead of OK while it has the focus.
        setDefault->setAutoDefault(false);
        connect(setDefault, &QPushButton::clicked, this, &KZPropertyDialog::OnSetAsDefault);
    }
    layout->addWidget(buttons);
    return buttons;
}

QSlider *KZPropertyDialog::MakeSlider(int id, int minimum, int maximum, int tick,
                                      Qt::Orientation orientation)
{
    // Created without a parent, like the other controls made here; Qt gives it one when its layout
    // belongs to a widget.
    auto *slider = new QSlider(orientation);
    NameControl(slider, id);
    slider->setRange(minimum, maximum);
    slider->setTickInterval(tick);
    // One page step moves the slider by exactly one tick mark.
    slider->setPageStep(tick);
    slider->setTickPosition(orientation == Qt::Horizontal ? QSlider::TicksBelow
                                                          : QSlider::TicksRight);
    return slider;
}

QSlider *KZPropertyDialog::MakeSizeSlider(int id)
{
    return MakeSlider(id, kSizeMin, kSizeMax, 2);
}

QSlider *KZPropertyDialog::MakePositionSlider(int id)
{
    return MakeSlider(id, 0, kPositionMax, 5);
}

QCheckBox *KZPropertyDialog::MakeCheckBox(int id, const QString &text)
{
    auto *box = new QCheckBox(text);
    NameControl(box, id);
    return box;
}

QLineEdit *KZPropertyDialog::MakeEdit(int id)
{
    auto *edit = new QLineEdit;
    NameControl(edit, id);
    return edit;
}

QButtonGroup *KZPropertyDialog::MakeRadioGroup(
    QBoxLayout *layout, std::initializer_list<std::pair<int, QString>> buttons)
{
    // The group is not a widget and no layout adopts it, so the dialog owns it.
    auto *group = new QButtonGroup(this);
    for (const auto &[id, text] : buttons) {
        auto *button = new QRadioButton(text);
        NameControl(button, id);
        // The count is taken before the button joins, so the first gets 0, the next 1. SetChecked
        // looks buttons up by these numbers.
        group->addButton(button, int(group->buttons().size()));
        layout->addWidget(button);
    }
    return group;
}

void KZPropertyDialog::SetChecked(QButtonGroup *group, int index)
{
    if (QAbstractButton *button = group->button(index)) {
        button->setChecked(true);
        return;
    }
    // A value outside the group checks nothing.
    group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off for
    // this loop and restored afterwards.
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

void KZPropertyDialog::NameControl(QWidget *control, int id)
{
    control->setObjectName(QString::number(id));
}

void KZPropertyDialog::FillPicker(CIDCombo *picker, const KZIdItem *table, int value)
{
    picker->clear();
    // The table must end with an item whose id is 0; nothing else stops the loop.
    for (const KZIdItem *item = table; item->id != 0; ++item)
        picker->AddStringIdItem(*item);
    // Selection comes last because it needs the items to be in the picker.
    picker->SelectByData(value);
}
