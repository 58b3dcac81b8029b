#include "stats/data/KZEditGrid.h"

#include "platform/KZMessageBox.h"
#include "stats/data/CColFormula.h"
#include "stats/data/KZStatData.h"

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
        if (!EvaluateInto(column, converted, 0, kzStatRows - 1, true, true))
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
    if (!EvaluateInto(column, formula, 0, kzStatRows - 1, true, false))
        return false;
    m_data->Column(column).SetChanged();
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
    m_recalculate = false;
    bool computed = false;
    for (int column = 0; column < kzStatDataColumns; ++column) {
        const KZStatColumn &statColumn = m_data->Column(column);
        if (statColumn.ColumnType() == kzColumnFormula && !statColumn.Formula().isEmpty())
            computed = EvaluateInto(column, statColumn.Formula(), 0, kzStatRows - 1, false, false) ||
                       computed;
    }
    if (computed)
        RefreshAllCells();
}

void KZEditGrid::RecalculateAround(int row)
{
    const int first = std::max(0, row - 3);
    const int last = std::min(kzStatRows - 1, row + 3);
    bool computed = false;
    for (int column = 0; column < kzStatDataColumns; ++column) {
        const KZStatColumn &statColumn = m_data->Column(column);
        if (statColumn.ColumnType() == kzColumnFormula && !statColumn.Formula().isEmpty())
            computed = EvaluateInto(column, statColumn.Formula(), first, last, false, true) ||
                       computed;
    }
    if (computed)
        viewport()->update();
    m_recalculate = false;
}

bool KZEditGrid::EvaluateInto(int, const QString &, int, int, bool, bool)
{
    return true;
}
