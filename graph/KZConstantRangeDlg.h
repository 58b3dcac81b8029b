#pragma once

#include "core/KZDialogEx.h"

class QFormLayout;
class QLineEdit;
class QVBoxLayout;

// The From, To and Step boxes shared by the Animation and Family dialogs. OK accepts only
// numbers, a step other than 0 and, where the dialog sets one, at most that many values; else
// it says why and the dialog stays open.
class KZConstantRangeDlg : public KZDialogEx
{
    Q_OBJECT

public:
    void OnOK() override;

    QString from = QStringLiteral("-10");
    QString to = QStringLiteral("10");
    QString step = QStringLiteral("0.25");

    // |step| written again, negative when To is below From: the step that walks from From to To.
    QString DirectedStep() const;

protected:
    KZConstantRangeDlg(const QString &dialogName, const QString &caption, int maxValues,
                       QWidget *parent);

    bool OnInitDialog() override;
    // Derived dialogs add their rows here, below Step and above the buttons.
    QFormLayout *Form() const { return m_form; }
    // Called once the three boxes are accepted.
    virtual void Accept() {}

private:
    QLineEdit *AddBox(const QString &label, const QString &id);

    int m_maxValues;
    QFormLayout *m_form;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QLineEdit *m_step;
};
