#pragma once

#include "core/KZDialogEx.h"

class KZDC;
class QCheckBox;
class QLabel;
class QLineEdit;

// "Column Formula": a formula typed as maths text, shown typeset as it is typed, and whether
// the column keeps it as a formula column. The grid computes the converted formula, the
// function text of the typed one.
class CColFormula : public KZDialogEx
{
    Q_OBJECT

public:
    explicit CColFormula(QWidget *parent = nullptr);
    ~CColFormula() override;

    void OnOK() override;

    QString label;   // the column letter and " ="
    QString formula; // as typed
    bool formulaColumn = false;

    // The typed formula, lower-cased, as the function text the evaluator reads.
    static QString ConvertFormula(const QString &typed);
    QString ConvertedFormula() const { return ConvertFormula(formula); }

protected:
    bool OnInitDialog() override;

private:
    void DrawPreview(KZDC &dc, const QRect &area);

    QLineEdit *m_edit;
    QLabel *m_label;
    QCheckBox *m_check;
    QWidget *m_preview;
};
