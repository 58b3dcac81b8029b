/*
 * Connects a page figure to its statistics data and graph. The constructor creates the record and
 * fills its options; DrawFigure then turns the control points into a frame and either strokes that
 * frame or hands two opposite corners and the data to the graph. The record belongs to the base
 * class, and m_statData is a typed view of it.
 */
#include "stats/graphs/KZFigStat.h"

#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "model/KZModelSettings.h"
#include "platform/KZString.h"
#include "stats/graphs/StatGraphStrings.h"

#include <array>

KZ_IMPLEMENT_SERIAL(KZFigStat, KZFigNoRotateRectBase, 1)

KZFigStat::KZFigStat()
{
    // The record has to be set before the pointer is taken, and the pointer before Data() is first
    // used below.
    SetEditData(std::make_unique<KZEditDataStat>());
    m_statData = static_cast<KZEditDataStat *>(&GetEditData());
    GetControlPoints().SetCount(kCorners);
    SetPointCount(kCorners);
    SetTypeId(kTypeId);

    KZOptionStat2 &options = Data().Options();
    options.ResetDefaults();
    // Without this setting the figure keeps the plain defaults just set.
    if (!ModelSettings().newFigureDefaults)
        return;
    ReadCurrentStyle(*m_statData);
    options.ReadFromPreferences(KZPreferenceStore::Main(), QStringLiteral("Stat"));
}

void KZFigStat::DrawFigure(KZDC &dc, int)
{
    KZControlPointArray &points = GetControlPoints();
    // A record from a file may hold fewer points than the frame needs.
    if (points.GetCount() < kCorners)
        return;
    const double scale = points.GetScale();
    // Stored ahead of any drawing because the graphs read their pen and font scale from the
    // options.
    Data().Options().DrawScale = scale;
    std::array<QPoint, kCorners + 1> frame;
    for (int i = 0; i < kCorners; ++i) {
        const KZPoint p = points.GetScaledPoint(i);
        // A damaged record's corners can lie far past the int range.
        frame[size_t(i)] = QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
    }
    // Repeating the first corner closes the polyline.
    frame[kCorners] = frame[0];

    const int mode = GetDrawMode();
    if (mode == kzDrawOutline || (mode == kzDrawNormal && dc.GetMapMode() == MM_TEXT)) {
        dc.Polyline(frame.data(), int(frame.size()));
        return;
    }
    if (mode != kzDrawNormal)
        return;
    const QPoint a = frame[0];
    const QPoint b = frame[2];
    m_graph.DrawStatGraph(dc, KZRect{a.x(), a.y(), b.x(), b.y()}, Data());
}

void KZFigStat::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigStat::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataStat>();
    snapshot->CopyFrom(*m_statData);
    return snapshot;
}

void KZFigStat::AddPointOnFigure(GADAttractedPointArray &, const KZPoint &, int) {}

QString KZFigStat::GetStatusText() const
{
    return KZString(kzIDS_STAT_GRAPH_STATUS);
}
