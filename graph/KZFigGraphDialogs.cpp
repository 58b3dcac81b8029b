/*
 * Runs the dialogs that edit a graph figure's functions, axes, integrals and tangents, and puts
 * accepted results into the graph. Function edits go through the edit data and are taken from
 * there; the other three change m_graph directly and leave copying into the edit data to their
 * caller. Integral and tangent edits work on the entry their list calls Current, or add a new one
 * when that index is not valid.
 */
#include "graph/KZFigGraph.h"

#include "core/KZPenRow.h"
#include "graph/KZDerivativeDlg.h"
#include "graph/KZAxesProperties.h"
#include "graph/KZFunctionDlg.h"
#include "graph/KZIntegralDlg.h"
#include "platform/KZMessageBox.h"
#include "typeset/KZMathStrDisplay.h"

#include <optional>

// The edit data is filled first because TakeEditData gets no argument: it could not receive the
// new data from here otherwise.
void KZFigGraph::TakeGraphData(const KZGraphData3 &data)
{
    m_functionData->Graph().CopyFrom(data);
    TakeEditData();
    RequestRecalculation();
}

// functionNumber counts from 1, so callers holding a hint from 0 add one. The dialog edits its own
// copy of the data, but GraphOptions points at the live options, so "Set As Default" lasts even
// after Cancel.
bool KZFigGraph::EditFunction(int functionNumber)
{
    KZFunctionDlg dialog;
    dialog.Data.CopyFrom(m_graph->Data);
    dialog.FunctionNumber = functionNumber;
    dialog.GraphOptions = &m_graph->Data.Options;
    if (dialog.DoModal() != kzIDOK)
        return false;
    TakeGraphData(dialog.Data);
    return true;
}

// Returns true whether or not the copy was accepted, which keeps EditItemUnderMouse from going on
// to EditProperties.
bool KZFigGraph::EditAxes()
{
    KZOptionAxes2 copy;
    copy.CopyFrom(m_graph->Data.Options.Axes);
    std::optional<KZSubstitutionValues> constants;
    if (const KZVariableSubstitutions *substitutions = GetSubstitutions())
        constants = substitutions->GetValues();
    if (RunAxesProperties(copy, &m_graph->Data.Options, constants ? &*constants : nullptr)) {
        m_graph->Data.Options.Axes.CopyFrom(copy);
        RequestRecalculation();
    }
    return true;
}

void KZFigGraph::EditIntegral()
{
    KZIntegralDlg dialog;
    dialog.Graph = m_graph.get();
    dialog.Options = &m_graph->Data.Options.Integral;
    dialog.Substitutions = GetSubstitutions();
    if (dialog.DoModal() != kzIDOK)
        return;
    KZIntegralList &list = m_graph->Data.Integrals;
    const bool current = list.IsIndex(list.Current);
    // A new record starts from the graph's integral options; a current one keeps whatever fields
    // the dialog does not overwrite.
    KZIntegralFunction record(m_graph->Data.Options.Integral);
    if (current)
        record = list.At(list.Current);
    record.LowerText = dialog.FromText;
    record.UpperText = dialog.ToText;
    record.ShowArea = dialog.ShowArea;
    record.Function1 = dialog.Function1;
    record.ShadeColor = dialog.ShadeColor;
    record.Function2 = dialog.Function2;
    record.BetweenFunctions = record.Function2 >= 0;
    // Never against the y axis and between two functions at once.
    record.AgainstYAxis = record.Function2 == kzIntegralYAxis;
    if (!current) {
        // A negative first function on a current integral means deletion, and Current is then
        // reset so that it cannot point at the neighbour that moved up.
        m_graph->AddIntegral(record, true);
    } else if (record.Function1 < 0) {
        list.RemoveAt(list.Current);
        list.Current = -1;
    } else {
        list.At(list.Current) = record;
    }
    RequestRecalculation();
}

void KZFigGraph::EditTangent()
{
    KZDerivativeList &list = m_graph->Data.Derivatives;
    const bool current = list.IsIndex(list.Current);
    KZDerivativeFunction record(m_graph->Data.Options.Derivative);
    if (current)
        record = list.At(list.Current);

    KZDerivativeDlg dialog;
    dialog.Graph = m_graph.get();
    dialog.Options = &m_graph->Data.Options.Derivative;
    dialog.Substitutions = GetSubstitutions();
    dialog.Colour = record.Pen.colour;
    dialog.Weight = PenWeightText(record.Pen.width);
    dialog.LineStyle = record.Pen.GetLineStyle();
    if (dialog.DoModal() != kzIDOK)
        return;

    // Removing an entry shifts the later ones down by one: with tangent 3 grabbed and tangent 1
    // deleted, the grabbed index becomes 2.
    if (dialog.FunctionIndex < 0) {
        // Delete: the current tangent goes, and the grabbed one keeps pointing at its own.
        if (current) {
            if (m_grabbedTangent == list.Current)
                m_grabbedTangent = -1;
            else if (m_grabbedTangent > list.Current)
                --m_grabbedTangent;
            list.RemoveAt(list.Current);
            list.Current = -1;
            RequestRecalculation();
        }
        return;
    }
    KZSubstitutionValues values;
    if (const KZVariableSubstitutions *substitutions = GetSubstitutions())
        values = substitutions->GetValues();
    record.XText = dialog.XText;
    record.Point.x = MathStrToValue(dialog.XText, GetSubstitutions() ? &values : nullptr);
    record.FunctionIndex = dialog.FunctionIndex;
    // Cleared first so the previous width cannot survive a weight text that yields no number.
    record.Pen.width = 0.0;
    ReadPenWeight(dialog.Weight, record.Pen.width);
    record.Pen.kind = KZPK_GEOMETRIC;
    record.Pen.SetLineStyle(dialog.LineStyle);
    record.Pen.colour = dialog.Colour;
    if (current)
        list.At(list.Current) = record;
    else
        m_graph->AddTangent(record, true);
    RequestRecalculation();
}
