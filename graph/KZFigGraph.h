#pragma once

#include "figures/geometry/KZFigNoRotateRectBase.h"
#include "graph/KZEditDataFunction.h"
#include "graph/KZGraph3.h"

#include <memory>

// A function graph on the page: a box that never turns, inside which its engine draws the
// plane and the functions. The engine's data and the edit data's copy are kept in step: the
// copy is refreshed after every drawing, tip and store, the engine after loading and after
// an edit record is applied.
class KZFigGraph : public KZFigNoRotateRectBase
{
    KZ_DECLARE_SERIAL(KZFigGraph)

public:
    // Tool and stored type id.
    static constexpr int kTypeId = 32810;
    // The figure's scale is reset to 1 when found below this.
    static constexpr double kMinimumScale = 0.05;

    // A new figure takes the "Current" style and the "Graph" options of the preferences.
    KZFigGraph();

    // The graph lives only in the edit-data record.
    void Serialize(KZArchive &ar) override;
    // The engine's calling order, then the graph, its outline or nothing by the draw mode.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void GeometryChanged() override;
    // Recalculates a pending graph without a device context.
    void UpdateDependents(int depth) override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // Marks in the set every constant a function, integral or tangent uses.
    void CollectConstants(KZVariableSubstitutions *substitutions) override;
    // The graph offers no snap points of its own, only the item under the position: a
    // point of interest, intersection, curve, integral or tangent, linked so that the
    // point follows it.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) override;
    void AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                          int figureCount) override;
    // The item the parameter names (part: the hover id, t: row or position), in document
    // units.
    KZPoint PointAtParameter(const KZParameter &parameter) const override;
    bool ShowTip(KZWindowTip *tip, const KZPoint &p, int halfSize) override;
    // The tip variables of the item the parameter names; the unit texts otherwise.
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    void Offset(const KZVector &v) override;
    void SetScale(double scale) override;
    // "No handle" is -2, so that a click inside the selected graph keeps it selected.
    int HitControlPoint(KZPoint &q) override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &position,
                         bool link, bool force) override;
    // Graph Quick Entry on a copy of the graph data, copied back on OK.
    int EditProperties(const KZPoint &pagePoint) override;
    // "Graph".
    QString GetStatusText() const override;

    KZGraph3 &Engine() { return *m_graph; }
    const KZGraph3 &Engine() const { return *m_graph; }
    KZEditDataFunction &FunctionData() { return *m_functionData; }

private:
    void RequestRecalculation() { m_graph->Data.RecalcPending = 2; }
    void CheckScale();
    // Corners 0 and 2 in display units: left, top (the larger y), right, bottom.
    void SetPixelRect();
    // The edit data's functions bound to the engine's plane, then copied into the engine.
    void TakeEditData();

    KZEditDataFunction *m_functionData; // the figure's record, typed
    std::unique_ptr<KZGraph3> m_graph;
};
