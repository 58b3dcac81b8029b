#pragma once

#include "model/GADBezierCurve.h"
#include "model/KZEditDataSmoothLine.h"
#include "model/KZFigure.h"

// What the Bezier curve and the smooth line share: the curve shape, its record, the drawing
// as single, double or triple line with marks at the ends and along the curve, the
// "$length" variable and the bounds.
class KZFigCurve : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigCurve)

public:
    KZFigCurve();

    KZEditDataSmoothLine &GetCurveData() { return *m_curveData; }
    const KZEditDataSmoothLine &GetCurveData() const { return *m_curveData; }
    const GADBezierCurve &GetCurve() const { return m_curve; }

    void DrawFigure(KZDC &dc, int outputKind) override;
    // Common attributes; from a curve of the same type also the marks and their place.
    void CopyStyleFrom(const KZFigure &other) override;
    void AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                             int part) override;
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // The points in use, grown by the marks (none when closed), the double-line width and
    // half the pen.
    KZRect GetBoundingRect(bool documentUnits) override;
    bool HitTest(const KZPoint &p, double tolerance) override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // Nothing links to the ends of a curve.
    KZPoint GetEndPoint(int index) override;

protected:
    // The preferred marks and line of the section; "Closed" only when asked.
    void ReadPreferences(const QString &section, bool withClosed);
    // The index of the last point that shapes the curve's end.
    virtual int LastPointIndex() const;

    KZEditDataSmoothLine *m_curveData; // the figure's record, typed
    GADBezierCurve m_curve;
};

// One cubic segment: point 0 the start, 1 the end, 2 the start's handle, 3 the end's handle,
// placed by four clicks.
class KZFigBezier : public KZFigCurve
{
    KZ_DECLARE_SERIAL(KZFigBezier)

public:
    static constexpr int kTypeId = 32797;

    KZFigBezier();

    // Grey dotted lines from each anchor to its handle after the handles.
    void DrawControlPoints(KZDC &dc) override;
    void DrawFigure(KZDC &dc, int outputKind) override;
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    void Recalculate() override;
    QString GetStatusText() const override;

protected:
    int LastPointIndex() const override { return 1; }

private:
    void DrawHandleLines(KZDC &dc);
};

// A smooth curve through anchors dropped while dragging, at most 200; it may be closed and
// filled. Only the first anchors the curve can take shape it.
class KZFigSmoothLine : public KZFigCurve
{
    KZ_DECLARE_SERIAL(KZFigSmoothLine)

public:
    static constexpr int kTypeId = 32793;
    static constexpr int kMaxPoints = GADBezierCurve::kPointSlots;
    static constexpr double kTension = 0.35;

    KZFigSmoothLine();

    // The creation step follows the points read.
    void Serialize(KZArchive &ar) override;
    void DrawFill(KZDC &dc) override;
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Keeps the point just placed once it lies the anchor spacing from the one before;
    // never completes by itself (the button's release ends the drag).
    bool NextCreationStep() override;
    void Recalculate() override;
    QString GetStatusText() const override;

protected:
    int LastPointIndex() const override { return GetPointCount() - 1; }
};
