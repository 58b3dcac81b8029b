#pragma once

#include "axes/KZOptionAxes2.h"
#include "core/KZPropertyDialog.h"
#include "graph/KZGraphDialogKit.h"

#include <array>

class KZOptionGraph3;
class KZPointType1;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The grid's line styles, "None" first.
extern const KZTextItem KZGridLineStyleNames[];

// "Grid Properties": the grid of a graph's plane drawn as lines (four pens) or as points (two
// marks and colours), and the polar grid with its rays, on the dialog's own axes record. Two
// colour buttons serve both modes, so the dialog keeps four colours: the x-major and y-major
// line colours and the major and minor point colours.
class KZGridDlg : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZGridDlg();

    KZOptionAxes2 Axes;                     // the caller copies in before, out after OK
    KZOptionGraph3 *GraphOptions = nullptr; // the figure's live record, for "Set As Default"

    // The pens, marks, colours and mode become the graph's defaults; the polar grid does not.
    void OnSetAsDefault();

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    enum Row { kXMajor, kXMinor, kYMajor, kYMinor, kRowCount };

    // The two shared buttons' colours kept as the pair of the mode shown.
    void KeepButtonColours();
    void SetMode(bool points);
    void LayOut();
    void UpdatePolarEnabling();
    // The pens, marks, colours and mode into the record; a weight refused: false.
    bool StoreGrid(KZOptionAxes2 &axes);

    std::array<KZPenRow, kRowCount> m_rows;
    std::array<QGroupBox *, kRowCount> m_groups;
    std::array<QLabel *, 2 * kRowCount> m_labels;
    KZPointType1 *m_majorDot;
    KZPointType1 *m_minorDot;
    QRadioButton *m_lines;
    QRadioButton *m_points;
    QCheckBox *m_polar;
    QLineEdit *m_rays;
    bool m_pointsMode = false;
    KZColorRef m_xMajorLine = 0;
    KZColorRef m_yMajorLine = 0;
    KZColorRef m_majorPoint = 0;
    KZColorRef m_minorPoint = 0;
};
