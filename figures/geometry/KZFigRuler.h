#pragma once

#include "figures/geometry/KZFigLine.h"
#include "model/GADRectangle.h"
#include "model/KZEditDataRuler.h"

#include <memory>
#include <optional>

// The ruler: a segment from point 0 to point 1 drawn as a ruler body beside it, at an offset
// and reaching past both ends by a margin, with ticks along the body edge nearest the segment
// and numbers in millimetres, centimetres, points, inches or a custom scale. The segment
// keeps the line's geometry, creation, measurements and status text.
class KZFigRuler : public KZFigLine
{
    KZ_DECLARE_SERIAL(KZFigRuler)

public:
    static constexpr int kTypeId = 32927;
    // Never more ticks than this, whatever scale a file or a dialog gives.
    static constexpr int kMaxTicks = 100000;

    // The "Current" style and the "Ruler" preferences, for every ruler made.
    KZFigRuler();

    // The scale fields of the record from its scale type; the custom scale from the "Ruler"
    // preferences.
    void ConfigureScale();
    // The number font turned along the scaled direction from point 0 to point 1.
    void SetLabelAngle();

    // Body, ticks and numbers.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // The common attributes; from another ruler also its font.
    void CopyStyleFrom(const KZFigure &other) override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) override;
    // The extended body's box from the control points: in view units at the current scale with
    // the numbers as high as last drawn (estimated before the first drawing), in document
    // units always estimated.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Anywhere inside the extended body, whatever the tolerance.
    bool HitTest(const KZPoint &p, double tolerance) override;
    GADBounds GetHitBox() const override;
    void Recalculate() override;

    KZEditDataRuler &GetRulerData() { return *m_rulerData; }
    const KZEditDataRuler &GetRulerData() const { return *m_rulerData; }
    const GADRectangle &GetDrawnBody() const { return m_drawnBody; }
    const GADRectangle &GetHitBody() const { return m_hitBody; }

private:
    // The extended body for scaled points at scale s whose numbers are textHeight high.
    GADRectangle ExtendedBody(double s, double textHeight);
    // Of the numbers in document units: as last drawn, else estimated from the font size.
    double TextHeight() const;
    // How many ticks past the first, or -1 for none.
    int LastTick() const;
    void DrawTicks(KZDC &dc, double s, double textHeight);

    GADRectangle m_drawnBody; // scaled, of the last drawing
    GADRectangle m_hitBody;   // document units
    std::optional<double> m_drawnTextHeight; // document units, of the last drawing
    KZEditDataRuler *m_rulerData;                  // the figure's record, typed
    std::unique_ptr<KZEditDataLine> m_segmentData; // the line's own rules read it
};
