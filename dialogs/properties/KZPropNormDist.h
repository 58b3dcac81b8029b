#pragma once

#include "core/KZLogFont.h"
#include "core/KZPropertyDialog.h"

#include <QString>

#include <array>

class KZFontControls;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

// "Normal Distribution Properties": the shading and its two bounds, which axes and scales
// show, both axes' limits and steps as texts, and the scale font.
class KZPropNormDist : public KZPropertyDialog
{
    Q_OBJECT

public:
    // Shading modes, the radio buttons in order.
    enum Shading : int { kNoShading = 0, kShaded = 1, kShadedInverse = 2 };

    KZPropNormDist();

    double low = 0.0;
    double high = 0.0;
    int shading = -1;
    bool showxAxis = false;
    bool showxScale = false;
    bool showyAxis = false;
    bool showyScale = false;
    QString xMinimum;
    QString xMaximum;
    QString xMinor;
    QString xMajor;
    QString yMinimum;
    QString yMaximum;
    QString yMinor;
    QString yMajor;
    KZLogFont font;

protected:
    void ExchangeToControls() override;
    // A bound that is not a number is refused.
    bool ExchangeFromControls() override;
    // Section "NormDist", all but the bounds.
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    // The eight texts with their edits, x axis then y axis, minimum, maximum, minor, major.
    std::array<QString *, 8> Texts();

    QLineEdit *m_low;
    QLineEdit *m_high;
    QButtonGroup *m_shading = nullptr;
    QCheckBox *m_xAxis;
    QCheckBox *m_xScale;
    QCheckBox *m_yAxis;
    QCheckBox *m_yScale;
    std::array<QLineEdit *, 8> m_texts{};
    KZFontControls *m_font;
};
