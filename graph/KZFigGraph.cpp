/*
 * Connects the graph engine to the figure interface of the page. Edits, moves and scale changes
 * mostly just raise RecalcPending; the work happens later in DrawFigure or, without a device, in
 * UpdateDependents, both of which go through constants, scale, compilation, pixel rectangle,
 * layout and recalculation in that order. Snapshots and files are made from the edit-data record
 * rather than the engine, so engine changes must be copied there and record changes brought back
 * through TakeEditData. Page positions are multiplied by the figure's scale on the way into the
 * engine and divided by it on the way out.
 */
#include "graph/KZFigGraph.h"

#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "document/KZVariableSubstitutions.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "core/KZKeyValueList.h"
#include "graph/GraphStrings.h"
#include "graph/KZPointOfInterestText.h"
#include "graph/KZQuickEntry.h"
#include "model/GADAttractedPointArray.h"
#include "model/KZAOptionArray.h"
#include "model/KZWindowTip.h"
#include "platform/KZMessageBox.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>
#include <array>

KZ_IMPLEMENT_SERIAL(KZFigGraph, KZFigNoRotateRectBase, 1)

namespace {

constexpr KZColorRef kDefaultFill = 0xC0C0C0;
constexpr int kSnapStrength = 400;

} // namespace

KZFigGraph::KZFigGraph() : m_graph(std::make_unique<KZGraph3>())
{
    SetEditData(std::make_unique<KZEditDataFunction>());
    // A typed, non-owning view of the record just handed over, which is why the static cast holds.
    // It would dangle if the figure were given a different record later.
    m_functionData = static_cast<KZEditDataFunction *>(&GetEditData());
    GetControlPoints().SetCount(kCorners);
    SetPointCount(kCorners);
    SetTypeId(kTypeId);
    m_graph->ApplyOptions(nullptr);
    if (ModelSettings().newFigureDefaults) {
        ReadCurrentStyle(*m_functionData);
        // A fill style or colour of 0 in the current style is replaced, so a new graph starts with
        // style 1 and colour 0xC0C0C0 in that case.
        if (m_functionData->fillStyle == 0)
            m_functionData->fillStyle = 1;
        if (m_functionData->fillColour == 0)
            m_functionData->fillColour = kDefaultFill;
        KZOptionGraph3 options;
        options.ReadFromPreferences(KZPreferenceStore::Main(), QString::fromLatin1(kzGraphSection));
        m_graph->ApplyOptions(&options);
    }
    // The record has to match the engine from the start, because CreateEditData may copy it before
    // the first drawing.
    m_functionData->Graph().CopyFrom(m_graph->Data);
}

void KZFigGraph::Serialize(KZArchive &ar)
{
    // Must come before the base class, which writes the record. On loading the order is reversed:
    // the record has to be read before the engine can take it.
    if (ar.IsStoring())
        m_functionData->Graph().CopyFrom(m_graph->Data);
    KZFigNoRotateRectBase::Serialize(ar);
    if (ar.IsLoading())
        TakeEditData();
}

void KZFigGraph::TakeEditData()
{
    KZGraphData3 &stored = m_functionData->Graph();
    // The record may come from a file or from another graph, so its functions are pointed at this
    // engine's plane before they are copied.
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        stored.Functions[size_t(i)].data.plane = &m_graph->Plane;
    m_graph->Data.CopyFrom(stored);
    // Assigning a tangent does not carry its Plane over, so the planes are set on the engine's own
    // lists, after the copy. A tangent without one is neither drawn nor hit.
    m_graph->Data.Integrals.SetPlane(&m_graph->Plane);
    m_graph->Data.Derivatives.SetPlane(&m_graph->Plane);
}

void KZFigGraph::CheckScale()
{
    // Calls the base class directly, bypassing the override and the recalculation it requests. A
    // scale of 0.04 becomes 1, while 0.05 is kept; later divisions by the scale rely on this.
    if (GetControlPoints().GetScale() < kMinimumScale)
        KZFigNoRotateRectBase::SetScale(1.0);
}

void KZFigGraph::SetPixelRect()
{
    KZControlPointArray &points = GetControlPoints();
    // Corners 0 and 2 may lie either way round, so they are sorted: (300, 50) and (100, 200) give
    // left 100, top 200, right 300 and bottom 50.
    const KZPoint a = points.GetScaledPoint(0);
    const KZPoint c = points.GetScaledPoint(2);
    // A damaged record's corners can lie far past the int range.
    m_graph->SetPixelRect(SaturateToInt(std::min(a.x, c.x)), SaturateToInt(std::max(a.y, c.y)),
                          SaturateToInt(std::max(a.x, c.x)), SaturateToInt(std::min(a.y, c.y)));
}

void KZFigGraph::DrawFigure(KZDC &dc, int)
{
    KZControlPointArray &points = GetControlPoints();
    // A record from a file may hold fewer points than the frame needs.
    if (points.GetCount() < kCorners)
        return;
    KZVariableSubstitutions *substitutions = GetSubstitutions();
    // When ApplyConstants answers true, the dependents are brought up to date before the graph
    // itself is drawn.
    if (substitutions != nullptr && m_graph->ApplyConstants(*substitutions))
        UpdateDependents(0);
    // The scale is settled first because both the options and the pixel rectangle take it over,
    // and the rectangle must be set before the plane is laid out in it.
    CheckScale();
    m_graph->Data.Options.Scale = points.GetScale();
    m_graph->RecompileFunctions();
    SetPixelRect();
    // The request has to be raised before the Recalculate that follows, so that the new layout is
    // taken into account in this same drawing.
    if (m_graph->LayoutPlane(&dc))
        RequestRecalculation();
    m_graph->Recalculate(substitutions);

    switch (GetDrawMode()) {
    case kzDrawNormal:
        m_graph->Draw(dc, 0);
        if (m_integralPreviewShown)
            m_previewIntegral.DrawShading(dc, 0, true);
        // The rubber band shows once after each move of the zoom tool.
        if (m_zoomBoxShown)
            DrawZoomBox(dc);
        break;
    case kzDrawOutline: {
        std::array<QPoint, kCorners + 1> frame;
        for (int i = 0; i < kCorners; ++i) {
            const KZPoint p = points.GetScaledPoint(i);
            frame[size_t(i)] = QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
        }
        // A polyline does not close itself, so the first corner is repeated as the last point.
        frame[kCorners] = frame[0];
        dc.Polyline(frame.data(), int(frame.size()));
        break;
    }
    default:
        break;
    }
    // Done in every draw mode, since the steps above change the engine's data even when nothing is
    // painted.
    m_functionData->Graph().CopyFrom(m_graph->Data);
}

void KZFigGraph::GeometryChanged()
{
    KZFigNoRotateRectBase::GeometryChanged();
    RequestRecalculation();
}

void KZFigGraph::UpdateDependents(int depth)
{
    // The same preparation as in DrawFigure but with no device context, and only while a
    // recalculation is pending. It runs before the base class so that dependents read the new
    // state of the graph.
    if (m_graph->Data.RecalcPending > 0 && GetControlPoints().GetCount() >= kCorners) {
        KZVariableSubstitutions *substitutions = GetSubstitutions();
        if (substitutions != nullptr)
            m_graph->ApplyConstants(*substitutions);
        CheckScale();
        m_graph->Data.Options.Scale = GetControlPoints().GetScale();
        m_graph->RecompileFunctions();
        SetPixelRect();
        m_graph->LayoutPlane(nullptr);
        m_graph->Recalculate(substitutions);
    }
    KZFigNoRotateRectBase::UpdateDependents(depth);
}

void KZFigGraph::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
    // Reads m_functionData, not the destination, so the new values reach the engine when the
    // destination is this figure's own record.
    TakeEditData();
    RequestRecalculation();
}

std::unique_ptr<KZEditData> KZFigGraph::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataFunction>();
    // Copied from the record, not from the engine, so the snapshot holds what the last refresh put
    // there.
    snapshot->CopyFrom(*m_functionData);
    return snapshot;
}

void KZFigGraph::CollectConstants(KZVariableSubstitutions *substitutions)
{
    if (substitutions != nullptr)
        m_graph->MarkUsedConstants(*substitutions);
}

void KZFigGraph::AddSnapPoints(GADAttractedPointArray &, int) {}

void KZFigGraph::AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                                  int)
{
    CheckScale();
    const double scale = GetControlPoints().GetScale();
    KZGraphTip tip;
    // Building a tip doubles as the hit test: a negative code or a tip without lines adds no
    // point, and the tip's keys supply the data for the link.
    if (m_graph->BuildTip(tip, int(position.x * scale), int(position.y * scale)) < 0 ||
        tip.info.GetLineCount() < 1)
        return;
    KZPointOfInterest record;
    ReadPointOfInterestKeyValues(record, tip.keys);
    const int hint = int(GetKeyNumber(tip.keys, QStringLiteral("Hint")));
    const int kind = KZGraph3::ItemKind(hint);
    // On a curve, integral or tangent the link stores a position along the item; for the other
    // kinds it stores the item's row index.
    const bool byPosition = kind == kzItemCurve || kind == kzItemIntegral || kind == kzItemTangent;
    GADAttractedPoint point;
    point.attractionKind = KZAK_POINT_ON_FIGURE;
    point.strength = kSnapStrength;
    point.firstFigure = this;
    point.link.kind = KZLL_ONFIGURE;
    point.link.firstId = GetId();
    point.link.parameter = KZParameter(byPosition ? record.parameter : record.index, 0, hint);
    // Computed back from the link rather than taken from the mouse, so the point starts exactly
    // where the link will keep it.
    point.position = PointAtParameter(point.link.parameter);
    point.name = PointOfInterestTypeName(record, m_graph->Data.Options.POI);
    points.Add(point);
}

KZPoint KZFigGraph::PointAtParameter(const KZParameter &parameter) const
{
    // CheckScale cannot be called from a const method, so a scale that is too small is replaced in
    // the local value only and the figure keeps its own.
    double scale = const_cast<KZFigGraph *>(this)->GetControlPoints().GetScale();
    if (scale < kMinimumScale)
        scale = 1.0;
    const QPoint p = m_graph->GetTipAnchor(parameter.part, parameter.t);
    return KZPoint(p.x() / scale, p.y() / scale);
}

bool KZFigGraph::ShowTip(KZWindowTip *tip, const KZPoint &p, int)
{
    CheckScale();
    const double scale = GetControlPoints().GetScale();
    KZGraphTip graphTip;
    const int code = m_graph->BuildTip(graphTip, int(p.x * scale), int(p.y * scale));
    // Copied before the code is tested, so the record is refreshed even when there is no item
    // under the position.
    m_functionData->Graph().CopyFrom(m_graph->Data);
    if (code < 0)
        return false;
    // The engine answers in its scaled pixels, and the tip expects document units. At scale 2 an
    // anchor at (301, 80) becomes (150, 40), the cast dropping the fraction.
    graphTip.info.ScaleRect(1.0 / scale);
    graphTip.info.SetTag(code);
    // With a null tip the call only tells whether there is an item at the position.
    if (tip != nullptr) {
        tip->SetTipInfo(graphTip.info);
        tip->SetKeyText(graphTip.keys);
        if (graphTip.ownColours)
            tip->SetBackgroundColour(graphTip.background);
        tip->SetAnchorPoint(QPoint(int(graphTip.anchor.x() / scale),
                                   int(graphTip.anchor.y() / scale)));
    }
    return true;
}

QString KZFigGraph::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const QString value = m_graph->GetVariableValue(name, parameter.part, parameter.t);
    if (value.isEmpty() || value == QLatin1String("???"))
        return KZFigNoRotateRectBase::GetVariableValue(name, parameter);
    return value;
}

int KZFigGraph::GetVariableCount(const KZParameter &parameter) const
{
    // The kind's number is also the number of its variables.
    return KZGraph3::ItemKind(parameter.part);
}

QString KZFigGraph::GetVariableName(int index, const KZParameter &parameter) const
{
    return m_graph->GetVariableName(parameter.part, index);
}

void KZFigGraph::Offset(const KZVector &v)
{
    KZFigNoRotateRectBase::Offset(v);
    RequestRecalculation();
}

void KZFigGraph::SetScale(double scale)
{
    KZFigNoRotateRectBase::SetScale(scale);
    RequestRecalculation();
}

int KZFigGraph::HitControlPoint(KZPoint &q)
{
    const int hit = KZFigNoRotateRectBase::HitControlPoint(q);
    return hit == -1 ? -2 : hit;
}

void KZFigGraph::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                 const KZPoint &position, bool link, bool force)
{
    KZFigNoRotateRectBase::SetControlPoint(index, attracted, position, link, force);
    RequestRecalculation();
}

int KZFigGraph::EditProperties(const KZPoint &)
{
    KZQuickEntry dialog;
    // The dialog edits a copy of the data, so leaving it with anything but OK keeps the engine's
    // functions as they were.
    dialog.Data.CopyFrom(m_graph->Data);
    dialog.GraphOptions = &m_graph->Data.Options;
    if (const KZVariableSubstitutions *constants = GetSubstitutions())
        dialog.Constants = constants->GetValues();
    if (dialog.DoModal() != kzIDOK)
        return 0;
    // The result goes through the record and TakeEditData instead of straight into the engine, so
    // that functions, integrals and tangents are bound to this engine's plane again.
    m_functionData->Graph().CopyFrom(dialog.Data);
    TakeEditData();
    RequestRecalculation();
    return 0;
}

QString KZFigGraph::GetStatusText() const
{
    return KZString(kzIDS_GRAPH_STATUS);
}
