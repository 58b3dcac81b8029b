#pragma once

#include "algebra/KZFunctionDomain.h"
#include "axes/KZAxis2.h"
#include "axes/KZOptionAxes2.h"
#include "figures/annotation/KZEditDataNumberLine.h"
#include "figures/geometry/KZFigNoRotateRectBase.h"

#include <array>

class KZDC;

// One axis with ticks and scale numbers across a box that never turns, horizontal when the
// box is wider than high, and up to three sets of numbers drawn on it as thick lines with
// arrowheads towards unbounded ends and circles at their end values. A point dropped on the
// line snaps to its minor ticks and stays at its value.
class KZFigNumberLine : public KZFigNoRotateRectBase
{
    KZ_DECLARE_SERIAL(KZFigNumberLine)

public:
    static constexpr int kTypeId = 32816;

    // A new figure takes the "Current" style and the "NumberLine" section; every figure takes
    // its axes from "Graph Axes" and its mark sizes from "NumberLine".
    KZFigNumberLine();

    KZEditDataNumberLine &GetLineData() { return *m_lineData; }
    const KZEditDataNumberLine &GetLineData() const { return *m_lineData; }
    const KZAxis2 &GetAxis() const { return m_axis; }
    const KZOptionAxes2 &GetAxesOptions() const { return m_axes; }
    bool IsHorizontal() const { return m_horizontal; }
    // Across the line: the room its numbers need, in document units (0 before the first
    // drawing).
    double GetBandThickness() const { return m_band; }
    // The set's record, read again whenever its text changed.
    const KZFunctionDomain &GetSet(int index) const;

    void DrawFigure(KZDC &dc, int outputKind) override;
    // The box of the corners, never flat, widened across the line to its numbers.
    void Recalculate() override;
    KZRect GetBoundingRect(bool documentUnits) override;
    // The axis point of the value the parameter holds, in document units.
    KZPoint PointAtParameter(const KZParameter &parameter) const override;
    // The nearest minor tick, linked to the line by its value.
    void AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                          int figureCount) override;
    void FixOldTextSize() override;
    // "$f1" ... "$f3": the set texts.
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // "Number Line".
    QString GetStatusText() const override;

    // The record's range, steps, flags, font and pen into the axes options.
    void UpdateAxesOptions();

private:
    // The axis between the ends of the line at the current zoom; the label space it needs.
    int LayOut(KZAxis2 &axis, KZDC *dc) const;
    void DrawSet(KZDC &dc, int index) const;
    // The axis laid out now on a measuring context, for positions asked between drawings.
    KZAxis2 FreshAxis() const;

    KZEditDataNumberLine *m_lineData;
    KZOptionAxes2 m_axes;
    KZAxis2 m_axis;
    mutable std::array<KZFunctionDomain, KZEditDataNumberLine::kSetCount> m_sets;
    int m_arrowSize = 300;
    int m_circleSize = 150;
    double m_band = 0.0;
    bool m_horizontal = true;
};
