#pragma once

#include "model/GADAttractedPointArray.h"
#include "model/GADFactory.h"
#include "model/GADLine.h"
#include "model/GADRelationshipArray.h"
#include "model/KZEditDataCircle.h"
#include "model/KZFigure.h"
#include "platform/KZDC.h"

#include <vector>

namespace kztest {

// A line shape that offers its two ends as snap points and one guide, so that the figure's
// attraction queries have something to copy and tag.
class TestSnapLine : public GADLine
{
public:
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override
    {
        for (const KZPoint &end : {p1, p2}) {
            GADAttractedPoint point;
            point.position = end;
            point.strength = figureCount;
            point.link.kind = KZLL_LOCKEDTOPOINT;
            points.Add(point);
        }
    }
    void AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points, int drawnKind,
                                    int) const override
    {
        GADAttractedPoint foot;
        KZParameter parameter;
        foot.position = NearestPoint(source, parameter, true);
        foot.tag = drawnKind;
        points.Add(foot);
    }
    void AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *,
                          int) const override
    {
        GADRelationship guide;
        guide.shape = std::make_unique<GADLine>(start, p2);
        guide.attractionKind = 6;
        guides.Add(guide);
    }
};

// A two-point segment with a circle record, as the geometric kinds are built: its own record
// from the constructor, a shape member, the shape rebuilt by Recalculate. It remembers what
// the device context held while it drew.
class TestSegment : public KZFigure
{
    KZ_DECLARE_SERIAL(TestSegment)

public:
    static constexpr int kTypeId = 32702;

    TestSegment() : KZFigure(std::make_unique<KZEditDataCircle>())
    {
        SetShape(&m_line);
        SetPointCount(2);
        GetControlPoints().SetCount(2);
        SetTypeId(kTypeId);
        SetTypeText(QStringLiteral("Line"));
        // What a kind's constructor takes from the current style.
        GetEditData().fillStyle = KZFS_SOLID;
        ++live;
    }
    ~TestSegment() override { --live; }

    void SetEnds(const KZPoint &a, const KZPoint &b)
    {
        GetControlPoints().GetPointRef(0) = a;
        GetControlPoints().GetPointRef(1) = b;
        Recalculate();
    }

    void Recalculate() override
    {
        ++recalculations;
        m_line.Set(GetControlPoints().GetPoint(0), GetControlPoints().GetPoint(1));
        m_line.Recalc();
    }
    void DrawFill(KZDC &dc) override
    {
        ++fills;
        fillBrush = dc.GetCurrentBrush();
    }
    void DrawFigure(KZDC &dc, int outputKind) override
    {
        ++drawings;
        drawnOutputKind = outputKind;
        drawnPen = dc.GetCurrentPen();
        drawnBrush = dc.GetCurrentBrush();
        drawnScale = GetControlPoints().GetScale();
    }
    bool HitTest(const KZPoint &p, double tolerance) override
    {
        return m_line.IsNear(p, tolerance);
    }
    int GetVariableCount(const KZParameter &) const override { return 1; }
    QString GetVariableName(int, const KZParameter &) const override
    {
        return QStringLiteral("$length");
    }
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override
    {
        if (name == QLatin1String("$length"))
            return QStringLiteral("12.5");
        return KZFigure::GetVariableValue(name, parameter);
    }

    KZEditDataCircle &Record() { return static_cast<KZEditDataCircle &>(GetEditData()); }

    // Instances alive, to catch leaks and double deletes of half-read figures.
    static inline int live = 0;

    int recalculations = 0;
    int fills = 0;
    int drawings = 0;
    int drawnOutputKind = -1;
    double drawnScale = 0.0;
    KZGdiPen drawnPen;
    KZGdiBrush drawnBrush;
    KZGdiBrush fillBrush;

private:
    TestSnapLine m_line;
};

// A kind whose members are made through its own factory while it is created, as the Venn
// diagrams do.
class TestDiagram : public KZFigure
{
    KZ_DECLARE_SERIAL(TestDiagram)

public:
    bool OnCreated() override
    {
        for (int i = 0; i < 2; ++i)
            members.push_back(GetTable()->CreateFigure(TestSegment::kTypeId, 0));
        return true;
    }

    std::vector<KZFigure *> members;
};

} // namespace kztest
