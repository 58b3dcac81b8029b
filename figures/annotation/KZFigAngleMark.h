#pragma once

#include "core/KZPoint.h"
#include "figures/annotation/KZEditDataAngle.h"
#include "model/GADAngle.h"
#include "model/GADLine.h"
#include "model/KZFigure.h"

// The mark of one of the angles two straight figures make where they cross: an arc, a sector,
// a point mark, a parallelogram corner, a label or the measured size, and a square for a
// right angle. It stays on the two figures and is invalid once either is gone.
class KZFigAngleMark : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigAngleMark)

public:
    // What the mark is stored as, and its two tools: two points on the figures, or a press
    // at a crossing.
    static constexpr int kTypeId = 32807;
    static constexpr int kCrossingTool = 32933;
    // Radii snap to this many hundredths of a millimetre unless Ctrl is held.
    static constexpr int kRadiusStep = 200;

    // The user's text as shown: backquotes and a final lowercase o (after trailing blanks go)
    // become degree signs.
    static QString LabelText(QString text);

    // Its defaults from section "Current", "Angle" and the shared angle unit.
    KZFigAngleMark();

    // Set by the factory: true for a mark placed at a crossing.
    void SetAttached(bool attached) { m_attached = attached; }
    bool IsAttached() const { return m_attached; }
    bool IsDrawable() const { return m_drawable; }
    bool IsRightAngle() const { return m_rightAngle; }
    double GetAngleSize() const { return m_angleSize; }
    const KZVector &GetArm1() const { return m_arm1; }
    const KZVector &GetArm2() const { return m_arm2; }
    KZEditDataAngle &GetAngleData() { return *m_angleData; }
    const KZEditDataAngle &GetAngleData() const { return *m_angleData; }
    // Places the mark on two given arms from a vertex at angle size, for the dialog's
    // samples: nothing is looked up.
    void SetSample(const KZPoint &vertex, const KZPoint &handle, const KZVector &arm1,
                   const KZVector &arm2, double angleSize);

    // Finds the vertex from the two placed points and links it to the crossing.
    void AttachToLines();
    // Turns the label font along the direction and returns the text's offset direction.
    KZPoint SetTextRotation(const KZVector &direction);

    void Serialize(KZArchive &ar) override;
    void DrawFill(KZDC &dc) override;
    void DrawFigure(KZDC &dc, int outputKind) override;
    void CopyStyleFrom(const KZFigure &other) override;
    void FixOldTextSize() override;
    void RemapReferences(const KZIdMap &idMap) override;
    bool IsValid() const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    void AfterLoad() override;
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    KZRect GetBoundingRect(bool documentUnits) override;
    bool HitTest(const KZPoint &p, double tolerance) override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &position,
                         bool link, bool force) override;
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    void Recalculate() override;
    KZPoint GetEndPoint(int index) override;
    int OtherEnd(int index) const override;
    int CountForAttraction() const override;
    // "Angle = 45.00°".
    QString GetStatusText() const override;

private:
    // The line of a figure's part, or false when it gives none.
    bool PartLine(int figureId, int part, GADLine &line) const;
    void DrawSquare(KZDC &dc, const KZPoint &p, const KZPoint &h, double scale);
    void DrawArcMark(KZDC &dc, double factor, bool filled);
    void DrawCornerMark(KZDC &dc);
    void DrawTextLabel(KZDC &dc, double factor);
    void DrawMeasurement(KZDC &dc, double factor);
    KZPoint Anchor(double factor);

    GADAngle m_shape;
    bool m_rightAngle = false;
    double m_angleSize = 0.0;
    KZVector m_arm1;
    KZVector m_arm2;
    KZRect m_bounds;
    bool m_drawable = false;
    bool m_attached = false;
    GADLine m_line1;
    GADLine m_line2;
    KZEditDataAngle *m_angleData;
};
