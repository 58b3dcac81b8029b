#pragma once

#include "core/KZDialogExpander.h"
#include "core/KZPropertyDialog.h"
#include "core/KZSubstitutionValues.h"
#include "graph/KZGraphData3.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

class KZColourButton;
class KZDC;
class KZPreviewArea;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QScrollBar;

// "Graph Quick Entry": the functions one per line, the window and titles, the angle system
// and the shading of inequality regions of a graph, edited on the dialog's own copy of the
// graph data.
class KZQuickEntry : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZQuickEntry();

    KZGraphData3 Data;                         // the caller copies in before, out after OK
    KZOptionGraph3 *GraphOptions = nullptr;    // the figure's live record, for "Set As Default"
    // The document's constants, which window texts such as "2a" read with; none outside a
    // document.
    std::optional<KZSubstitutionValues> Constants;

    // The ten definitions joined by nine line breaks, and the reverse: lower case, lines
    // after the tenth kept in the tenth.
    static QString JoinFunctionLines(const QStringList &definitions);
    static QStringList SplitFunctionLines(const QString &text);

    // The step entry above the target and the one two places below it, from the pi, degree
    // or decimal table by the maximum text.
    static void ChooseSteps(const QString &maxText, double maxValue, double targetStep,
                            QString &major, QString &minor);

    void OnSetAsDefault();
    void OnCentreX();
    void OnCentreY();
    // Function Properties on the typed definitions, from function 1; Grid Properties on a
    // copy of the axes. Each result is taken on OK.
    void OnFunctions();
    void OnGrid();
    // Axes Properties on a copy of the axes record holding the window as typed; on OK the
    // copy replaces the record and the window is read back from it.
    void OnAxes();

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    struct Window
    {
        QString max, min, major, minor;
    };
    void NewWindowEnd(bool horizontal);
    void Pan(bool horizontal, int position);
    void Centre(bool horizontal);
    void UpdateScrollRanges();
    void UpdateOriginFractions();
    void UpdateEnabling();
    // The value of a window or step text with the constants; NaN when it does not read.
    double Value(const QString &text) const;
    // A step: the minor step, else the major step, else 10.
    double StepOf(const QString &minor, const QString &major) const;
    // Also repaints the axes preview, which shows the window as it stands.
    void MarkForRecalculation();
    // The window fields into the edits and bars without reacting to them.
    void Refresh();
    // The choices "Set As Default" keeps: angle system, grid, titles, scaling and shading.
    void StoreChoices(KZOptionGraph3 &options) const;
    bool CheckFunctions(const QStringList &definitions);
    // The caret's line, typeset to fit the preview box.
    void PaintFunctionPreview(KZDC &dc, const QRect &area) const;
    // A small plane of the window as typed, without titles, with tiny numbers.
    void PaintAxesPreview(KZDC &dc, const QRect &area) const;
    // The window texts into a record, and back.
    void StoreWindow(KZOptionAxes2 &axes) const;
    void LoadWindow(const KZOptionAxes2 &axes);
    void CheckCaretLine();

    QPlainTextEdit *m_functions;
    QComboBox *m_angle;
    QCheckBox *m_showGrid;
    QLineEdit *m_xTitle;
    QLineEdit *m_yTitle;
    QLineEdit *m_xMax;
    QLineEdit *m_yMax;
    QCheckBox *m_autoScale;
    QRadioButton *m_halfPlanes;
    QRadioButton *m_feasibleOnly;
    QCheckBox *m_solid;
    KZColourButton *m_colour;
    QScrollBar *m_xBar;
    QScrollBar *m_yBar;
    KZPreviewArea *m_preview;
    KZPreviewArea *m_axesPreview;
    QTimer m_caretTimer;
    int m_currentLine = 0;

    KZDialogExpander m_expander;
    Window m_x;
    Window m_y;
    int m_xPosition = 0; // the bars' positions before a pan
    int m_yPosition = 0;
    double m_rx = 0.5; // the part of the x window right of x = 0
    double m_ry = 0.5; // the part of the y window above y = 0
};
