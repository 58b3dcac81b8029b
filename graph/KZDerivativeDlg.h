#pragma once

#include "core/KZPenRow.h"
#include "core/KZPropertyDialog.h"
#include "platform/KZDC.h"

#include <QString>

#include <array>

class KZGraph3;
class KZOptionDerivative;
class KZPreviewArea;
class KZVariableSubstitutions;
class QComboBox;
class QLineEdit;

// "Tangent Line": the function, the x of the point of contact and the line's style, weight
// and colour of one tangent, with a typeset preview. Only explicit functions of x are listed.
// The caller applies the result; Delete reports no function.
class KZDerivativeDlg : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZDerivativeDlg();

    KZGraph3 *Graph = nullptr;                              // in: functions, tangent list
    KZOptionDerivative *Options = nullptr;                  // in: new tangents, Set As Default
    const KZVariableSubstitutions *Substitutions = nullptr; // in: values of the constants
    QString XText;
    int FunctionIndex = -1; // -1 none
    int LineStyle = 0;      // line-style code
    QString Weight;         // "0.25pt"
    KZColorRef Colour = 0;

    // "d/dx E at x = x".
    QString PreviewText() const;

    void OnDelete();
    // The pen into the options and the preferences, saved at once.
    void OnSetAsDefault();

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    // The x must have a value and the weight read as a number of 0 or more.
    bool ExchangeFromControls() override;

private:
    static constexpr int kPositions = 10;

    bool CheckWeight();
    void PaintPreview(KZDC &dc, const QRect &area);

    QComboBox *m_function;
    QLineEdit *m_x;
    KZPenRow m_pen;
    KZPreviewArea *m_preview;
    std::array<int, kPositions> m_map{};
    int m_position = 0;
    QString m_lastPreview;
};
