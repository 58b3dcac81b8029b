#pragma once

#include "core/KZDialogEx.h"

class QComboBox;
class QLineEdit;
class QSlider;
struct KZStatFormulaSyntax;

// "Bivariate Data Generator": x values in one column and y values, scattered about a
// regression curve with a target correlation, in another. The caller presets the members;
// after OK they hold what was chosen.
class CBiDataGen : public KZDialogEx
{
    Q_OBJECT

public:
    explicit CBiDataGen(QWidget *parent = nullptr);

    void OnOK() override;
    // The BIDATAGEN formula of the members, to fill the x column with.
    QString Formula(const KZStatFormulaSyntax &syntax) const;

    int kind = 1; // regression kind, 1 to 7
    int xColumn = 0;
    QString a;
    QString b;
    QString c;
    QString lowX;
    QString highX;
    QString count;
    QString targetR;
    QString yColumn; // the letter; empty while none is chosen

protected:
    bool OnInitDialog() override;

private:
    void OnEquationChange(int entry);

    QComboBox *m_equation;
    QComboBox *m_xList;
    QComboBox *m_yList;
    QLineEdit *m_a;
    QLineEdit *m_b;
    QLineEdit *m_c;
    QLineEdit *m_lowX;
    QLineEdit *m_highX;
    QLineEdit *m_count;
    QLineEdit *m_targetR;
};

// "Time Series Data Generator": a trend by a regression curve with a cycle and noise.
class CTimeSeriesGen : public KZDialogEx
{
    Q_OBJECT

public:
    explicit CTimeSeriesGen(QWidget *parent = nullptr);

    void OnOK() override;
    // The TSDGEN formula of the members, to fill the column with.
    QString Formula(const KZStatFormulaSyntax &syntax) const;

    int kind = 1;
    int column = 0;
    int noise = 50;      // slider positions 1 to 100
    int volatility = 50;
    QString a;
    QString b;
    QString c;
    QString count;
    QString cycleLength;

protected:
    bool OnInitDialog() override;

private:
    void OnEquationChange(int entry);

    QComboBox *m_equation;
    QComboBox *m_columnList;
    QSlider *m_noise;
    QSlider *m_volatility;
    QLineEdit *m_a;
    QLineEdit *m_b;
    QLineEdit *m_c;
    QLineEdit *m_count;
    QLineEdit *m_cycleLength;
};
