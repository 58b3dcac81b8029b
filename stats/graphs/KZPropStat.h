#pragma once

#include "core/KZDialogEx.h"

class KZEditGrid;
class KZFigure;
class KZPoint;
class KZStatData;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;
class QTextEdit;

// "Statistics Graph Properties": a statistics graph's whole data set in the data grid, its
// graph kind and first three series columns, the data generators, the results pane's
// selectors and "Set Default". It works on the figure's live data set: there is no cancel,
// and OK, the close box and Escape all recalculate the formula columns and end.
class KZPropStat : public KZDialogEx
{
    Q_OBJECT

public:
    // Edit menu commands.
    static constexpr int kCutCommand = 32844;
    static constexpr int kCopyCommand = 32845;
    static constexpr int kCopyAsRowsCommand = 32846;
    static constexpr int kPasteCommand = 32847;

    explicit KZPropStat(QWidget *parent = nullptr);
    ~KZPropStat() override;

    // The figure's data set, set before the dialog runs; not owned.
    void SetData(KZStatData *data) { m_data = data; }
    KZEditGrid *Grid() const { return m_grid; }

    void OnOK() override;
    // Escape and the close box: everything is already in the data set.
    void reject() override;
    // Writes the data set's options as the defaults of new graphs and saves the preferences;
    // the dialog stays open.
    void OnSetDefault();

    // "A" to "Z" as 0 to 25, "Row" as 26, "None" and anything else as -1.
    static int ColumnIndexFromName(const QString &name);

protected:
    bool OnInitDialog() override;

private:
    void ShowPane(bool oneVariable);
    // Asks for the results pane to be rewritten from the data and the selectors: once per turn
    // of the event loop however often it is asked.
    void RefreshPane();
    void WritePane();
    void OnTabSelChange(int tab);
    void OnSeriesColumnChange(int slot, int entry);
    void OnGraphKindChange(int entry);
    // The graph options sheet on the live data set: what its pages store stays, OK or not.
    void OnOptions();
    void OnSwapColumns();
    void OnCopyStatistics();
    void OnRandom();
    void OnBivariate();
    void OnTimeSeries();
    void OnPaste();

    KZStatData *m_data = nullptr;
    KZEditGrid *m_grid;
    QTabBar *m_tabs;
    QComboBox *m_graphKind;
    QComboBox *m_series[3];
    QComboBox *m_oneVarColumn;
    QComboBox *m_oneVarShow;
    QComboBox *m_column1;
    QComboBox *m_column2;
    QComboBox *m_regression;
    QTextEdit *m_pane;
    QList<QWidget *> m_oneVarControls;
    QList<QWidget *> m_twoVarControls;
    bool m_panePending = false;
};

// The statistics graph's entry in the figure model's property dialogs: the dialog on the
// figure's live data set.
int EditStatGraphProperties(KZFigure &figure, const KZPoint &pagePoint);
