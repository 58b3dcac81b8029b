#pragma once

#include "model/GADAttractionDocument.h"
#include "model/GADCircle.h"
#include "model/GADFactory.h"
#include "model/GADLine.h"
#include "model/KZFigure.h"

#include <cmath>
#include <vector>

namespace kztest {

// A two-ended segment on a GADLine, built as the geometric kinds are: the shape is rebuilt from
// the points by Recalculate, the guides of one end are drawn from the other end, and a dragged
// point goes where it is allowed and is then linked.
class LineFigure : public KZFigure
{
public:
    static constexpr int kTypeId = 32702;

    LineFigure()
    {
        SetShape(&m_line);
        SetPointCount(2);
        GetControlPoints().SetCount(2);
        SetTypeId(kTypeId);
    }

    void SetEnds(const KZPoint &a, const KZPoint &b)
    {
        GetControlPoints().GetPointRef(0) = a;
        GetControlPoints().GetPointRef(1) = b;
        Recalculate();
    }
    KZPoint End(int i) const { return GetControlPoints().GetPoint(i); }
    const GADLine &Line() const { return m_line; }

    void Recalculate() override
    {
        ++recalculations;
        m_line.Set(GetControlPoints().GetPoint(0), GetControlPoints().GetPoint(1));
        m_line.Recalc();
    }
    std::unique_ptr<GADBase> CreateGeometry() const override { return m_line.Clone(); }
    bool HitTest(const KZPoint &p, double tolerance) override
    {
        return m_line.IsNear(p, tolerance);
    }
    GADBounds GetHitBox() const override { return m_line.GetBounds(); }
    KZPoint GetEndPoint(int index) override { return GetControlPoints().GetPoint(OtherEnd(index)); }
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &position,
                         bool link, bool force) override
    {
        if (!CanMoveControlPoint(index, attracted, position, link, force))
            return;
        GetControlPoints().GetPointRef(index) = attracted.position;
        Recalculate();
        LinkControlPoint(index, attracted, position, link, force);
    }
    void UpdateDependents(int depth) override
    {
        ++updates;
        KZFigure::UpdateDependents(depth);
    }
    void DrawFigure(KZDC &, int) override { drawnModes.push_back(GetDrawMode()); }

    int recalculations = 0;
    int updates = 0;
    std::vector<int> drawnModes;

private:
    GADLine m_line;
};

// A circle from its centre (point 0) through a rim point (point 1).
class CircleFigure : public KZFigure
{
public:
    static constexpr int kTypeId = 32720;

    CircleFigure()
    {
        SetShape(&m_circle);
        SetPointCount(2);
        GetControlPoints().SetCount(2);
        SetTypeId(kTypeId);
    }

    void Set(const KZPoint &centre, double radius)
    {
        GetControlPoints().GetPointRef(0) = centre;
        GetControlPoints().GetPointRef(1) = KZPoint(centre.x + radius, centre.y);
        Recalculate();
    }
    const GADCircle &Circle() const { return m_circle; }

    void Recalculate() override
    {
        m_circle.centre = GetControlPoints().GetPoint(0);
        m_circle.radius = PointDistance(m_circle.centre, GetControlPoints().GetPoint(1));
    }
    std::unique_ptr<GADBase> CreateGeometry() const override { return m_circle.Clone(); }
    bool HitTest(const KZPoint &p, double tolerance) override
    {
        return m_circle.IsNear(p, tolerance);
    }
    GADBounds GetHitBox() const override { return m_circle.GetBounds(); }

private:
    GADCircle m_circle;
};

// The drawing the engine works over: figures in drawing order, a square grid, the keys held.
class FigureList : public GADAttractionDocument
{
public:
    int GetFigureCount() const override { return int(figures.size()); }
    KZFigure *GetFigureAt(int index) const override
    {
        return index >= 0 && index < GetFigureCount() ? figures[size_t(index)] : nullptr;
    }
    void RemoveInvalidFigures() override { ++invalidRemovals; }
    bool IsAttractionOn() const override { return attractionOn; }
    KZPoint SnapToGrid(int x, int y) const override
    {
        return {spacing * std::floor(double(x) / spacing + 0.5),
                spacing * std::floor(double(y) / spacing + 0.5)};
    }
    Qt::KeyboardModifiers GetKeyModifiers() const override { return keys; }
    void ClearSnappedFigures() override { ++snappedCleared; }

    std::vector<KZFigure *> figures;
    bool attractionOn = true;
    int spacing = 500;
    Qt::KeyboardModifiers keys;
    int invalidRemovals = 0;
    int snappedCleared = 0;
};

// What the document does after a figure's points were linked: each link enters the dependents
// of every figure it names.
inline void EnterLinks(GADFactory &factory, KZFigure &figure)
{
    for (int i = 0; i < figure.GetControlPoints().GetCount(); ++i) {
        KZPointLink *link = figure.GetControlPoints().At(i).GetLinkRecord();
        if (!link || link->kind == KZLL_FREE)
            continue;
        int slot = 1;
        for (const int id : {link->firstId, link->secondId, link->thirdId}) {
            if (KZFigure *named = factory.GetFigure(id))
                named->AddDependent(link, slot);
            ++slot;
        }
    }
}

} // namespace kztest
