#pragma once

#include "core/KZDialogEx.h"
#include "core/KZPickerCombo.h"

#include <QString>

#include <initializer_list>
#include <utility>

class CIDCombo;
class KZPreferenceStore;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QSlider;

// The base of the property dialogs. A caller fills the public members of a derived dialog,
// runs it and reads the members back after OK; Cancel, the close box and Escape read nothing.
// The derived dialog builds its controls in its constructor, shows the members in
// ExchangeToControls and takes them back in ExchangeFromControls, whose refusal keeps the
// dialog open. "Set as Default" takes the controls back the same way, writes the kind's
// section through WriteDefaults and saves the preference file at once; the dialog stays open.
class KZPropertyDialog : public KZDialogEx
{
    Q_OBJECT

public:
    // Id of the usual "Set as Default" button.
    static constexpr int kSetAsDefaultId = 1017;

    void OnOK() override;
    // Does nothing more when the controls are refused.
    void OnSetAsDefault();

    // Slider conventions: mark sizes 2-20 stored doubled, positions 0-50 stored as a fraction.
    static constexpr int kSizeMin = 2;
    static constexpr int kSizeMax = 20;
    static constexpr int kPositionMax = 50;
    // The fraction as a position, truncated toward zero but never a unit short for rounding.
    static int PositionFromFraction(double fraction);
    static double FractionFromPosition(int position) { return position / double(kPositionMax); }

protected:
    // keepKeyboardDisabled: the dialogs that do not re-enable the on-screen keyboard window.
    KZPropertyDialog(const QString &dialogName, const QString &caption,
                     bool keepKeyboardDisabled = false);

    // Fills the controls from the members, then re-enables the on-screen keyboard window
    // unless the dialog keeps it disabled.
    bool OnInitDialog() override;

    virtual void ExchangeToControls() {}
    // False when a value is refused (its message shown, its box focused).
    virtual bool ExchangeFromControls() { return true; }
    virtual void WriteDefaults(KZPreferenceStore &) {}

    // OK and Cancel, and when setDefaultId is not 0 the "Set as Default" button with that id
    // and text, at the foot of the layout.
    QDialogButtonBox *AddButtons(QBoxLayout *layout, int setDefaultId = kSetAsDefaultId,
                                 const QString &setDefaultText = QStringLiteral("Set as Default"));

    // Controls named by their ids.
    static QSlider *MakeSlider(int id, int minimum, int maximum, int tick,
                               Qt::Orientation orientation = Qt::Horizontal);
    static QSlider *MakeSizeSlider(int id);
    static QSlider *MakePositionSlider(int id);
    static QCheckBox *MakeCheckBox(int id, const QString &text);
    static QLineEdit *MakeEdit(int id);
    // Buttons numbered from 0 in the group, in the order given.
    QButtonGroup *MakeRadioGroup(QBoxLayout *layout, std::initializer_list<std::pair<int, QString>> buttons);
    static void SetChecked(QButtonGroup *group, int index);
    static void NameControl(QWidget *control, int id);

    // Fills the picker from the table and selects the member's item; none when no item has it.
    static void FillPicker(CIDCombo *picker, const KZIdItem *table, int value);

private:
    bool m_keepKeyboardDisabled;
};
