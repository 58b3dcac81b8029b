#pragma once

#include "model/GADLine.h"
#include "model/KZFigure.h"

// The base of every figure whose shape is a straight line between control points 0 (start)
// and 1 (stop): its line-shaped attraction geometry, the five variable names of a line, the
// bounds of the two points, the hit test, the generic control-point move and the two-point
// creation. It draws nothing and makes no control points or record of its own: the kinds do.
class KZFigLineBase : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigLineBase)

public:
    KZFigLineBase();

    // The point of the line at from, as one integer point: a straight outline needs no more.
    void AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                             int part) override;
    // "$start", "$stop", "$length", "$angle", "$mid".
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // The box of points 0 and 1, truncated, right and bottom one unit beyond; no margin.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Near the segment; a line of zero length is never hit.
    bool HitTest(const KZPoint &p, double tolerance) override;
    GADBounds GetHitBox() const override; // the segment's box
    // Moves the point when it may move, recalculates, then links it.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // The point of the current step takes the position; the first also places the second,
    // so a line being drawn never has a stale end.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Complete on the second counted step.
    bool NextCreationStep() override;

    const GADLine &GetLine() const { return m_line; }

protected:
    explicit KZFigLineBase(std::unique_ptr<KZEditData> editData);
    // The drawn line's ends into the shape; its length is brought up to date by
    // RefreshGeometry.
    void SetLineEnds(const KZPoint &start, const KZPoint &stop);
    // The line's stored length, for kinds that measure it otherwise.
    void SetLineLength(double length) { m_line.length = length; }
    // The box of two document points at the factor, truncated, right and bottom one unit
    // beyond.
    static KZRect BoxOf(const KZPoint &a, const KZPoint &b, double factor);

private:
    GADLine m_line;
};
