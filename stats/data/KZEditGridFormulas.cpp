/*
 * Compiles column formulas and writes their row results into the grid's cells. EditColumnFormula
 * and FillColumnFromFormula fill one column through Fill, while RecalculateFormulaColumns and
 * RecalculateAround run the formulas stored with formula columns again. All of them end in
 * EvaluateRows, which decides row by row whether a cell is written, and each run takes the formula
 * syntax from the options anew. They share m_recalculate: the full pass runs only while it is set,
 * and both recalculating passes leave it cleared.
 */
#include "stats/data/KZEditGrid.h"

#include "platform/KZMessageBox.h"
#include "stats/data/CColFormula.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluate.h"

#include <algorithm>
#include <utility>

namespace {

// A fill whose pass meets a row without a result starts again, this many times in all.
constexpr int kFillTries = 10;

// The compiled formula; null when it does not compile, after the message when asked for.
std::unique_ptr<KZStatEvaluate> CompileFormula(const QString &formula, bool report,
                                               const KZStatFormulaSyntax &syntax)
{
    auto evaluator = std::make_unique<KZStatEvaluate>(syntax);
    evaluator->SetFormula(formula);
    const KZStatCompileResult result = evaluator->Compile();
    if (result.ok)
        return evaluator;
    if (report)
        KZMessageBox::Show(result.message, QString(), kzMB_OK | kzMB_ICONWARNING);
    return nullptr;
}

} // namespace

// Nothing about the column's type or stored formula changes until the dialog is confirmed and the
// formula has compiled.
void KZEditGrid::EditColumnFormula(int column)
{
    EndEditing();
    KZStatColumn &statColumn = m_data->Column(column);
    const bool isFormula = statColumn.ColumnType() == kzColumnFormula;
    CColFormula dialog(this);
    dialog.label = QString(QChar(u'A' + column)) + QStringLiteral(" =");
    dialog.formula = isFormula ? statColumn.Formula() : QString();
    dialog.formulaColumn = isFormula;
    if (dialog.DoModal() != kzIDOK)
        return;
    const QString converted = dialog.ConvertedFormula();
    if (!converted.isEmpty()) {
        // Fill has shown the compile message itself, so the edit just ends here.
        if (!Fill(column, converted, true))
            return;
        SetRedraw(false);
        RefreshAllCells();
        if (HasFrequencyRight(column)) {
            for (int row = 0; row < kzStatRows; ++row)
                StoreCellFromText(row, column + 1);
            statColumn.SetChanged();
        }
        SetRedraw(true);
    }
    // An empty formula is stored as well. The column is then of formula type, but both
    // recalculating passes skip it.
    if (dialog.formulaColumn) {
        statColumn.SetColumnType(kzColumnFormula);
        statColumn.SetFormula(converted);
        ShowTypeText(column);
    }
    RecalculateFormulaColumns();
}

bool KZEditGrid::FillColumnFromFormula(int column, const QString &formula)
{
    if (formula.isEmpty())
        return false;
    if (!Fill(column, formula, false))
        return false;
    m_data->Column(column).SetChanged();
    // Set by hand so that the call below does not return at once: other columns' formulas may read
    // this one.
    m_recalculate = true;
    SetRedraw(false);
    RefreshAllCells();
    StoreColumnFromGrid(column);
    SetRedraw(true);
    RecalculateFormulaColumns();
    return true;
}

void KZEditGrid::RecalculateFormulaColumns()
{
    if (!m_recalculate)
        return;
    // Cleared before any row is written, so that a request raised during the pass survives for the
    // next call.
    m_recalculate = false;
    const KZStatFormulaSyntax syntax = KZStatFormulaSyntax::FromOptions();
    bool computed = false;
    // Columns are computed once each, from A onwards, with no ordering by which formula reads
    // which column.
    for (int column = 0; column < kzStatDataColumns; ++column) {
        const KZStatColumn &statColumn = m_data->Column(column);
        if (statColumn.ColumnType() != kzColumnFormula || statColumn.Formula().isEmpty())
            continue;
        // A stored formula that no longer compiles leaves its cells.
        if (std::unique_ptr<KZStatEvaluate> evaluator =
                CompileFormula(statColumn.Formula(), false, syntax)) {
            EvaluateRows(*evaluator, column, 0, kzStatRows - 1, false, false);
            computed = true;
        }
    }
    if (computed)
        RefreshAllCells();
}

// Computes at most seven rows, cut off at the grid's ends: row 1 gives rows 0 to 4.
void KZEditGrid::RecalculateAround(int row)
{
    const int first = std::max(0, row - 3);
    const int last = std::min(kzStatRows - 1, row + 3);
    const KZStatFormulaSyntax syntax = KZStatFormulaSyntax::FromOptions();
    bool wholeColumns = false;
    // The refreshed cells repaint themselves.
    for (int column = 0; column < kzStatDataColumns; ++column) {
        const KZStatColumn &statColumn = m_data->Column(column);
        if (statColumn.ColumnType() != kzColumnFormula || statColumn.Formula().isEmpty())
            continue;
        std::unique_ptr<KZStatEvaluate> evaluator =
            CompileFormula(statColumn.Formula(), false, syntax);
        if (!evaluator)
            continue;
        // Ranks, sorts, tables and random draws depend on the whole column, and some of them
        // reorder or write other columns too.
        if (evaluator->NeedsWholeColumn()) {
            EvaluateRows(*evaluator, column, 0, kzStatRows - 1, false, false);
            wholeColumns = true;
        } else {
            EvaluateRows(*evaluator, column, first, last, false, true);
        }
    }
    if (wholeColumns)
        RefreshAllCells();
    // This also drops a pending request, so RecalculateFormulaColumns does nothing until the flag
    // is set again.
    m_recalculate = false;
}

// Returns false only when stopWithoutResult is set and a row has no result; the rows before it
// stay written. Without the flag such a row is skipped and its cell keeps what it held.
bool KZEditGrid::EvaluateRows(KZStatEvaluate &evaluator, int column, int first, int last,
                              bool stopWithoutResult, bool refreshCells)
{
    for (int row = first; row <= last; ++row) {
        KZStatCell result;
        evaluator.EvaluateRow(result, *m_data, row, column);
        if (result.value == kzStatNoRowValue) {
            if (stopWithoutResult)
                return false;
            continue;
        }
        WriteCell(row, column, std::move(result));
        if (refreshCells)
            RefreshCell(row, column);
    }
    return true;
}

// False means only that the formula does not compile. Each try compiles a new evaluator and starts
// at row 0, so nothing held by an evaluator passes to the next try, and only the first try reports
// an error.
bool KZEditGrid::Fill(int column, const QString &formula, bool refreshCells)
{
    const KZStatFormulaSyntax syntax = KZStatFormulaSyntax::FromOptions();
    for (int attempt = 0; attempt < kFillTries; ++attempt) {
        std::unique_ptr<KZStatEvaluate> evaluator = CompileFormula(formula, attempt == 0, syntax);
        if (!evaluator)
            return false;
        if (EvaluateRows(*evaluator, column, 0, kzStatRows - 1, true, refreshCells))
            return true;
    }
    // When no try got through, the column is overwritten with empty cells and counts as filled.
    // These writes refresh nothing; both callers refresh all cells afterwards.
    for (int row = 0; row < kzStatRows; ++row)
        WriteCell(row, column, KZStatCell());
    return true;
}
