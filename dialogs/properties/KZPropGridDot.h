#pragma once

#include "core/KZPropertyDialog.h"
#include "core/KZLogPen.h"
#include "dialogs/properties/KZPenValues.h"

#include <array>

class KZColourButton;
class KZLineType2;
class KZPointCombo;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// "Dots / Grid Properties": the paper's lattice, dots or lines, logarithmic axes, spacings
// and polar angles as texts, the dot mark and four grid pens. Only the controls the chosen
// lattice and type use are enabled.
class KZPropGridDot : public KZPropertyDialog
{
    Q_OBJECT

public:
    // Pen rows in the dialog's order.
    enum PenRow : int { kXMajor = 0, kYMajor = 1, kXMinor = 2, kYMinor = 3, kPenRows = 4 };
    // The id of "Set as Default".
    static constexpr int kSetAsDefault = 3;

    using PenValues = KZPenValues;

    KZPropGridDot();

    int style = -1; // lattice 0-3
    int type = -1;  // 0 dots, 1 grid
    bool xLogarithmic = false;
    bool yLogarithmic = false;
    QString majorSize;
    QString minorSize;
    QString majorAngle;
    QString minorAngle;
    std::array<PenValues, kPenRows> pens;
    int dotType = 2;

    static KZLogPen PenFrom(const PenValues &values) { return values.ToPen(); }

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    struct Row
    {
        QGroupBox *group = nullptr;
        KZLineType2 *style = nullptr;
        QComboBox *width = nullptr;
        KZColourButton *colour = nullptr;
    };
    void ApplyEnabling();

    QButtonGroup *m_styles = nullptr;
    QButtonGroup *m_types = nullptr;
    QGroupBox *m_typeBox;
    QGroupBox *m_logBox;
    QCheckBox *m_xLog;
    QCheckBox *m_yLog;
    QLineEdit *m_majorSize;
    QLineEdit *m_minorSize;
    QComboBox *m_majorAngle;
    QComboBox *m_minorAngle;
    QGroupBox *m_penBox;
    std::array<Row, kPenRows> m_rows;
    QGroupBox *m_dotBox;
    KZPointCombo *m_dotType;
};
