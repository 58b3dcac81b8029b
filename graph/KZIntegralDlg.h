#pragma once

#include "core/KZPropertyDialog.h"
#include "platform/KZDC.h"

#include <QString>

#include <array>

class KZColourButton;
class KZGraph3;
class KZOptionIntegral;
class KZPreviewArea;
class KZVariableSubstitutions;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Calculate Integral": the function, what it is measured against (the x axis, the y axis or
// a second function), the two bounds, the shading and the area choice of one integral, with a
// typeset preview. Only explicit functions of x are listed. The caller applies the result;
// Delete reports no function.
class KZIntegralDlg : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZIntegralDlg();

    KZGraph3 *Graph = nullptr;                               // in: functions, integral list
    KZOptionIntegral *Options = nullptr;                     // in: new integrals, Set As Default
    const KZVariableSubstitutions *Substitutions = nullptr;  // in: values of the constants
    QString FromText;
    QString ToText;
    int Function1 = -1;       // -1 none
    int Function2 = -1;       // a function, or kzIntegralXAxis, kzIntegralYAxis
    KZColorRef ShadeColor = 0;
    bool ShowArea = false;

    // "int(lower,upper) E1 - [E2] dx", " (y Axis)" appended against the y axis.
    QString PreviewText() const;

    void OnDelete();
    void OnSwapFunctions();
    void OnSwapBounds();
    // Shading colour and area choice into the options and the preferences, saved at once.
    void OnSetAsDefault();

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    // The bounds must have values while a function is chosen.
    bool ExchangeFromControls() override;

private:
    static constexpr int kPositions = 12;

    void FunctionsChanged();
    void PaintPreview(KZDC &dc, const QRect &area);

    QComboBox *m_function1;
    QComboBox *m_function2;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QPushButton *m_swapFunctions;
    QCheckBox *m_showArea;
    KZColourButton *m_shade;
    KZPreviewArea *m_preview;
    std::array<int, kPositions> m_firstMap{};  // combo position -> function
    std::array<int, kPositions> m_secondMap{}; // the axes first, then the functions
    int m_position1 = 0;
    int m_position2 = 0;
    QString m_lastPreview;
};
