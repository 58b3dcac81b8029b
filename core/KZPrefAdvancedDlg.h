#pragma once

#include "core/KZPropertyDialog.h"

class KZColourButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "General Preferences": the folders of drawings and galleries, the image export resolution
// and transparency, the colours of working lines and attracted figures, the length unit, the
// control-point size with the selection tolerance and the bounding rectangle. It reads the
// main store when it opens; OK writes every value back and saves the file. The caller brings
// the process-wide copies of "Global" up to date after OK.
class KZPrefAdvancedDlg : public KZPropertyDialog
{
    Q_OBJECT

public:
    // Control-point sizes: the radio buttons from 1080.
    enum PointSize : int { kSmall = 0, kNormal = 1, kLarge = 2 };
    static constexpr int kDpiMin = 10;
    static constexpr int kDpiMax = 600;

    KZPrefAdvancedDlg();

    void OnOK() override;

    // The stored "CPSize" and "SelectTolerance" as the size choice and the increase flag, and
    // back: the size's "CPSize" and its base tolerance, times 1.5 when increased.
    static PointSize SizeOfCpSize(int cpSize);
    static bool IsToleranceIncreased(PointSize size, int tolerance);
    static int CpSizeOf(PointSize size);
    static int ToleranceOf(PointSize size, bool increased);

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    QLineEdit *m_defaultFolder;
    QLineEdit *m_galleryFolder;
    QButtonGroup *m_pointSize;
    QCheckBox *m_increaseSelection;
    QCheckBox *m_boundingRect;
    QCheckBox *m_transparent;
    KZColourButton *m_transparentColour;
    KZColourButton *m_workingLines;
    KZColourButton *m_darkWorkingLines;
    KZColourButton *m_attracted;
    QLineEdit *m_dpi;
    QComboBox *m_unit;
    int m_dpiValue = 100;
};
