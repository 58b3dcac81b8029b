#pragma once

#include "document/CUndo.h"
#include "stats/data/KZStatCell.h"

#include <QTableView>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KZEditGridHeader;
class KZEditGridModel;
class KZStatData;
class KZStatEvaluate;
class QMenu;
class QToolButton;

// The largest frequency a cell takes: 500 of them still sum within 32 bits.
inline constexpr int32_t kzStatMaxFrequency = 4294967;

// The spreadsheet of a statistics graph's data: the 500 rows of the columns A to Z of a live
// data set, with a header and a type row above each column and the row numbers on the left.
// Every edit is stored into the data set by the column's type; after a computation the texts
// are written again from the data set. Rows and columns here are the data set's (0-based);
// the undo records count the grid's two header rows and row-number column as well.
class KZEditGrid : public QTableView
{
    Q_OBJECT

public:
    // Column menu commands.
    static constexpr int kTitleCommand = 21325;
    static constexpr int kSetToDataCommand = 21326;
    static constexpr int kSetToLabelCommand = 21327;
    static constexpr int kSetToFormulaCommand = 21328;
    static constexpr int kSetToGroupCommand = 21329;
    static constexpr int kSetToFrequencyCommand = 21323;
    static constexpr int kFormulaCommand = 21324;

    explicit KZEditGrid(QWidget *parent = nullptr);
    ~KZEditGrid() override;

    // Takes the live data set (not owned): letters and numbers for its columns, the type row
    // coloured by the graph type, every cell written from the data set and stored back.
    void Attach(KZStatData *data);
    KZStatData *Data() const { return m_data; }

    QString CellText(int row, int column) const;
    QString HeaderText(int column) const;
    QString TypeRowText(int column) const;
    // Invalid for the default colour.
    QColor TypeRowBackground(int column) const;

    // The cell's text from its data, and the cell's data from its text.
    void RefreshCell(int row, int column);
    void RefreshAllCells();
    void StoreCellFromText(int row, int column);
    void StoreColumnFromGrid(int column);

    // A committed in-place edit of a cell.
    void OnEndCellEdit(int row, int column, const QString &text);
    // Empties every selected cell that holds a text.
    void ClearSelectedCells();

    // The clipboard commands of the dialog's Edit menu.
    void CutSelection();
    void CopySelection();
    void CopySelectionAsRows();
    void PasteClipboard();
    // The selected cells, a tab between cells and a line break between rows.
    QString SelectionText() const;
    // Each selected column as one line; empty when nothing is selected.
    QString CopyTextAsRows() const;
    // Lines from the cell down, fields to the right. A text that does not fit from the cell is
    // refused with a message and changes nothing. False when nothing was pasted.
    bool PasteText(int row, int column, const QString &text);

    // Column types: the menu's commands and the type row's click.
    void SetColumnType(int column, int type, bool store);
    std::unique_ptr<QMenu> CreateColumnMenu(int column);
    void OnColumnCommand(int column, int command);
    void OnTitleRowClick(int column);
    void AutosizeColumns();
    void OnColumnTitle(int column);
    void EditColumnFormula(int column);

    // Computes every formula column when an edit asked for it.
    void RecalculateFormulaColumns();
    // Fills the column from a generator's formula; the column keeps its type. False, with the
    // column as it was, when the formula does not compile.
    bool FillColumnFromFormula(int column, const QString &formula);
    // The type row in the colours of the graph's series; -1 takes the graph type given last.
    void ColourColumnsBySeries(int graphType);

    bool NeedsRecalculation() const { return m_recalculate; }
    CUndo &Undo() { return m_undo; }

    // The column of the current cell, 0 when there is none.
    int CurrentColumn() const;

Q_SIGNALS:
    // Cells were edited or cleared by the user.
    void CellsChanged();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;

private:
    class EditDelegate;
    class Transaction;

    bool IsType(int column, int type) const;
    bool HasFrequencyRight(int column) const;
    // The whole frequency of the frequency column's cell; -1 when it holds none that is valid.
    int32_t FrequencyAt(int row, int column) const;
    // Shows a text other than the cell's present one, the present one kept for undo.
    void SetText(int row, int column, QString text);
    // Stores a cell the grid worked out, keeping track of which shown texts stay current.
    void WriteCell(int row, int column, KZStatCell cell);
    // Whether the cell's shown text is known to be RefreshCell's text for it.
    bool ShowsCurrentText(int row, int column) const;
    void SetShowsCurrentText(int row, int column, bool current);
    void ShowTypeText(int column);
    void UpdateHeader(int column);
    void EndEditing();
    void MoveCurrent(int rows, int columns);
    void SetRedraw(bool on);
    // The formula's results for the column's rows first to last; a row without a result
    // keeps its cell, or ends the pass with false when asked.
    bool EvaluateRows(KZStatEvaluate &evaluator, int column, int first, int last,
                      bool stopWithoutResult, bool refreshCells);
    // The whole column from the formula: a pass that meets a row without a result starts
    // again, and after the tenth such pass the column is left empty. False, with the message
    // shown, when the formula does not compile.
    bool Fill(int column, const QString &formula, bool refreshCells);
    // The seven rows around an edited row, for every formula column.
    void RecalculateAround(int row);

    KZStatData *m_data = nullptr;
    KZEditGridModel *m_model;
    KZEditGridHeader *m_header;
    QToolButton *m_autosize;
    EditDelegate *m_delegate;
    CUndo m_undo;
    bool m_recalculate = true;
    QString m_shownNumber; // a refreshed cell's number, before it is compared with the grid's
    // The cells whose text is known to be the one RefreshCell writes, so a refresh passes
    // them by. What is known of a column holds while it stays at the revision noted here
    // and the decimal separator stays; any other writer of a cell moves the revision on.
    std::vector<bool> m_currentText;
    std::array<uint64_t, kzStatDataColumns> m_currentRevision{};
    QChar m_currentSeparator;
    std::array<bool, kzStatDataColumns> m_typeShown{};
    static int s_lastGraphType;
};
