#pragma once

#include "axes/KZOptionAxes2.h"
#include "core/KZDialogExpander.h"
#include "core/KZPropertyDialog.h"

#include <array>
#include <functional>

class KZBreakType1;
struct KZSubstitutionValues;
class KZFontControls;
class KZPenControls;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

// "Axes Properties": the window, tick steps, scale restriction, axis pens, what each axis
// shows, broken scales and the two fonts of a graph's plane, edited on the dialog's own copy
// of the axes record.
class KZAxesDlg : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZAxesDlg();

    KZOptionAxes2 Axes; // the caller copies in before, out after OK
    // The document's constants, which the window and step texts read with; none outside a
    // document.
    const KZSubstitutionValues *Constants = nullptr;

    // "Set As Default" stores the fields into DefaultAxes (the axes of the graph's live option
    // record); SaveDefaults then writes the record that holds it into the preferences and
    // saves them. The dialog's own record is not changed.
    KZOptionAxes2 *DefaultAxes = nullptr;
    std::function<void()> SaveDefaults;

    // Whether the dialog was last left expanded; lasts the run, not stored.
    static inline bool AxesDlgExpanded = false;

    void OnSetAsDefault();
    void OnMoreLess();

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    // One axis's controls, by the members they edit.
    struct AxisControls
    {
        QLineEdit *min, *max, *minor, *major;
        QCheckBox *autoMinor, *autoMajor, *log;
        QLineEdit *millimetres;
        KZPenControls *pen;
        QCheckBox *showScale, *showTicks, *showAxis;
    };
    // The upper group (window and steps) and the lower group (pen and what shows) of axis 0
    // (x) or 1 (y).
    QWidget *MakeWindowGroup(size_t axis);
    QWidget *MakeDrawingGroup(size_t axis);

    // The fields into the record, or false with the refusal shown and the record unchanged.
    bool StoreFields(KZOptionAxes2 &target);
    void UpdateEnabling();

    std::array<AxisControls, 2> m_axes;
    QButtonGroup *m_restriction;
    QCheckBox *m_allowBreaks;
    KZBreakType1 *m_breakType;
    KZFontControls *m_axisFont;
    KZFontControls *m_scaleFont;
    KZDialogExpander m_expander;
};
