#pragma once

#include "figures/geometry/KZEditDataLine.h"
#include "figures/geometry/KZFigLineBase.h"
#include "figures/geometry/KZHalfPen.h"

#include <array>
#include <utility>

// The line segment: a line from point 0 (start) to point 1 (stop) with optional end marks at
// the start, the stop and a point in between, and an optional label showing a text, a maths
// text or the measured length. The other straight kinds build on it.
class KZFigLine : public KZFigLineBase
{
    KZ_DECLARE_SERIAL(KZFigLine)

public:
    // Tool and stored type id of the segment.
    static constexpr int kTypeId = 32702;
    // Tools whose segments take their stop from the Create Line dialog; the type id becomes
    // the segment's on OK.
    static constexpr int kRiseRunTool = 32742;
    static constexpr int kLengthAngleTool = 32744;
    // Tools whose segments share their marks and label style with the format painter.
    static bool IsSegmentTool(int typeId);

    // Two points and a fresh record; made for a drawing tool, the record takes the "Current"
    // style and the "Line" label and mark sizes.
    KZFigLine();

    // The Arrow Line tool's defaults: the mark kinds, the text and the measurement display of
    // the "Line" preferences.
    void LoadCurrentDefaults();
    // For a kind with a record of its own: the figure takes that record, and the line record
    // lives on in the returned holder, where the line's own rules go on using it.
    std::unique_ptr<KZEditDataLine> TakeKindRecord(std::unique_ptr<KZEditData> record);
    // Turns the label font along the direction from one scaled point to the other and
    // returns the label's unit offset: twice the unit normal, on the side of the drawn
    // direction; zero for coincident points.
    KZVector OrientLabel(const KZPoint &from, const KZPoint &to);

    // Line, marks, then the label (normal drawing only); the output kind makes no difference.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // The common attributes; from another segment also the marks and the label's style.
    void CopyStyleFrom(const KZFigure &other) override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // For the Rise & Run and Length & Angle tools, the Create Line dialog under the click
    // gives the stop point, in the texts' own units or the user's; false when it is
    // cancelled. True at once for every other tool.
    bool CompleteCreation(const QPoint &releaseOnScreen) override;
    // The line's snap points; an end that is linked to another figure attracts half as
    // strongly.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) override;
    // Mirrors the points, then swaps the ends unless the mirror is horizontal.
    void Reflect(const GADLine &mirror) override;
    // The two points' box grown for the pen, the marks and the label.
    KZRect GetBoundingRect(bool documentUnits) override;
    // On completion also fixes the drawn direction.
    bool NextCreationStep() override;
    void Recalculate() override;
    // End 0 is the stop, end 1 the start.
    KZPoint GetEndPoint(int end) override;
    // "Line - Length = ... Angle = ...": the length in millimetres, the angle in degrees.
    QString GetStatusText() const override;

    // The length the properties dialog shows, once the geometry is refreshed.
    virtual double GetShownLength() const;

    KZEditDataLine &GetLineData() { return *m_lineData; }
    const KZEditDataLine &GetLineData() const { return *m_lineData; }

protected:
    using Ends = std::pair<KZPoint, KZPoint>;
    // Control points the straight kinds read: two, three for the ray.
    static constexpr size_t kMaxLinePoints = 3;
    using LinePoints = std::array<KZPoint, kMaxLinePoints>;
    // The start and stop of the drawn and measured line, from the control points (document or
    // scaled positions alike, always kMaxLinePoints of them): points 0 and 1 for the segment.
    virtual Ends DrawnEnds(const LinePoints &points) const;
    // The segment's label rules: the clear background, maths labels half as far again, the
    // label's room in the bounds. The kinds built on it draw on a transparent background,
    // keep every label at its plain offset and leave it out of the bounds.
    virtual bool HasSegmentLabel() const { return true; }
    Ends DocumentEnds() const;
    Ends ScaledEnds();

private:
    // The first kMaxLinePoints positions of point(i), i below count.
    template <typename Position> Ends EndsOf(int count, Position point) const;
    // The label's text, or the empty text when there is none.
    QString LabelText(double length) const;
    // Degrees between the direction and the x axis, 0 to 180; 90 for no direction.
    static double AngleDegrees(const KZVector &d);
    void DrawLabel(KZDC &dc, const KZPoint &start, const KZPoint &stop, double length,
                   double scale);

    KZEditDataLine *m_lineData; // the figure's record, typed
    KZHalfPen m_halfPen;
};
