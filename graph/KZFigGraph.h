#pragma once

#include "document/KZVariableSubstitutions.h"
#include "figures/geometry/KZFigNoRotateRectBase.h"
#include "graph/KZDerivativeFunction.h"
#include "graph/KZEditDataFunction.h"
#include "graph/KZGraph3.h"
#include "graph/KZIntegralFunction.h"

#include <QStringList>

#include <memory>
#include <optional>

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

    // Mouse tools and keys of the selected graph (KZFigGraphTools.cpp), by the view's graph
    // tool mode: 0 pointer, 1 zoom box, 2 integral, 3 tangent. A true answer redraws.
    enum ToolMode : int { kzPointerTool = 0, kzZoomTool = 1, kzIntegralTool = 2, kzTangentTool = 3 };
    bool HandlesMouse(int viewMode) const override;
    bool WantsKeys() const override { return true; }
    bool OnLButtonDown(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                       KZP3View *view) override;
    bool OnMouseMove(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                     KZP3View *view) override;
    bool OnLButtonUp(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                     KZP3View *view) override;
    // Function Properties for the function under the pointer tool; never redraws.
    bool OnLButtonDblClk(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                         KZP3View *view) override;
    // Zooms out, or opens the dialog of the item under the mouse, of the axes or Quick Entry.
    bool OnEditProperties(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                          KZP3View *view) override;
    // Page Up and Down zoom, Home centres on the origin, the arrows pan or move the grabbed
    // tangent, Delete removes it; other keys are left to the view.
    bool OnKeyDown(unsigned key, unsigned repeat, unsigned flags, KZP3View *view) override;

    // Into the zoom rectangle, or by the axes' key ratio about the centre; the old range
    // texts go onto the zoom history. A window too narrow beeps and changes nothing.
    void ZoomIn(bool byKeys);
    // Back through the zoom history, or out by 2 (keys: by the key ratio about the origin);
    // a window beyond 1e9 beeps and changes nothing.
    void ZoomOut(bool byKeys);
    // Calculate Integral on the current integral, or a new one; Delete removes it.
    void EditIntegral();
    // Tangent Line on the current tangent, or a new one; Delete removes it.
    void EditTangent();

    int GrabbedTangent() const { return m_grabbedTangent; }
    const QStringList &ZoomHistory() const { return m_zoomHistory; }
    const KZIntegralFunction &PreviewIntegral() const { return m_previewIntegral; }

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

    // The tools' readings of a mouse event (KZFigGraphTools.cpp).
    QPoint PixelPoint(const KZTipPosition &position);
    KZPoint WorldPoint(const QPoint &pixel) const;
    KZPoint Snapped(const QPoint &pixel) const;
    bool IsOrdinaryFunction(int index) const;
    bool IsPolarOrInverse(int index) const;
    // The first of the points of interest last collected that belongs to the function.
    std::optional<KZPoint> HoverPointOf(int function) const;
    bool ControlHeld(KZP3View *view, bool orShift = false) const;
    bool EditItemUnderMouse(const KZTipPosition &position, int viewMode, const KZWindowTip *tip);
    void ReleaseZoomTool();
    void PressIntegralTool(const QPoint &pixel, std::optional<int> hint);
    void ReleaseIntegralTool(const QPoint &pixel, std::optional<int> hint, KZP3View *view);
    void PressTangentTool(const QPoint &pixel, std::optional<int> hint);
    void ReleaseTangentTool(const QPoint &pixel, std::optional<int> hint, KZP3View *view);
    void ResetPreviewIntegral();
    void TakeIntegralAppearance();
    void SelectGrabbedTangent();
    // The dialogs of the layer and the axes on copies, copied back on OK: true then.
    bool EditFunction(int functionNumber);
    // False when no Axes Properties dialog is installed.
    bool EditAxes();
    // The engine's data replaced by the copy, bound to the plane, recalculated later.
    void TakeGraphData(const KZGraphData3 &data);
    // The four range values, and the texts written back with the decimals given.
    struct Window
    {
        double xmin, xmax, ymin, ymax;
    };
    Window RangeValues() const;
    void WriteRange(const Window &window, int decimals);
    void DrawZoomBox(KZDC &dc);

    KZEditDataFunction *m_functionData; // the figure's record, typed
    std::unique_ptr<KZGraph3> m_graph;
    int m_grabbedTangent = -1;
    bool m_zoomBoxShown = false;
    bool m_integralPreviewShown = false;
    KZRect m_zoomRect; // plane device units, as dragged
    KZVariableSubstitutions m_previewSubstitutions; // empty: the preview's own set
    KZIntegralFunction m_previewIntegral;
    KZDerivativeFunction m_pendingTangent;
    QStringList m_zoomHistory; // four range texts for each zoom-in
};
