#pragma once

#include "document/KZFreehandFigure.h"
#include "figures/annotation/KZEditDataFreehand.h"
#include "model/KZFigure.h"

#include <QPoint>

#include <vector>

// A pen stroke recorded while the mouse is dragged: up to 254 points joined by straight
// segments, kept at least the point spacing apart. Each point has a shown flag, so the eraser
// wipes parts of the stroke and brings them back without touching the points. A stroke
// attracts nothing, links to nothing and has no handles.
class KZFigFreehand : public KZFigure, public KZFreehandFigure
{
    KZ_DECLARE_SERIAL(KZFigFreehand)

public:
    static constexpr int kTypeId = 33001;
    static constexpr int kPointSlots = KZEditDataFreehand::kPointSlots;
    // The step stops here: the point after it keeps following the mouse.
    static constexpr int kLastStep = 253;
    // Hundredths of a millimetre between kept points.
    static constexpr int kPointSpacing = 90;
    // A jump of this many spacings or more is filled with evenly spaced points.
    static constexpr double kGapSpacings = 2.5;
    // Radii about the eraser at zoom 1.
    static constexpr int kEraseRadius = 150;
    static constexpr int kRestoreRadius = 500;

    // Made for the tool: the "Current" style; the factory's row clears the fill.
    KZFigFreehand();

    KZEditDataFreehand &GetStrokeData() { return *m_strokeData; }
    const KZEditDataFreehand &GetStrokeData() const { return *m_strokeData; }

    // The figure record with its edit data; reading sets the step after the last point read.
    void Serialize(KZArchive &ar) override;
    // Each run of shown points as one polyline, the run's last point left out.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // The points in use, hidden ones too, grown by half the pen.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Near any segment between points in use, hidden ones too.
    bool HitTest(const KZPoint &p, double tolerance) override;
    // The points in use, hidden ones too.
    GADBounds GetHitBox() const override;
    // Nothing snaps to a stroke, so nothing links to it either.
    void AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                          int figureCount) override;
    // The points cannot be grabbed or moved.
    int HitControlPoint(KZPoint &q) override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &position,
                         bool link, bool force) override;
    // The mouse point into the slot of the step; the first also fills the second slot.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Keeps the point just placed once it lies the spacing from the one before, fills a long
    // jump; never completes (the button's release ends the stroke).
    bool NextCreationStep() override;
    // No end for guides.
    KZPoint GetEndPoint(int index) override;
    QString GetStatusText() const override;

    // Hides (erase) or shows the points in use within the radius of the position, the radius
    // divided by the zoom.
    bool ApplyEraser(const KZPoint &position, bool erase) override;
    // The last three slots: a step moves the last one and draws up to the one before it.
    KZRect GetGrowingEndRect() override;

private:
    void AdvanceStep();

    KZEditDataFreehand *m_strokeData; // the figure's record, typed
    std::vector<QPoint> m_devicePoints;
};

// The eraser tool's figure: one point that follows the mouse. It draws nothing and is never
// stored; the view erases through the document.
class KZFigFreehandEraser : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigFreehandEraser)

public:
    static constexpr int kTypeId = 33006;

    // Black on white, solid, a quarter point.
    KZFigFreehandEraser();

    void Serialize(KZArchive &ar) override;
    int EditProperties(const KZPoint &pagePoint) override;
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    KZPoint GetEndPoint(int index) override;
    QString GetStatusText() const override;
};
