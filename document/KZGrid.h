#pragma once

#include "core/KZPoint.h"

#include <QString>

class KZDC;

// Grid kinds, stored in drawing files: never renumber.
enum KZGridKind : int {
    kzGridSquare = 0,
    kzGridIsometric = 1,
};

// The background grid of one drawing: a square or isometric lattice of dots whose spacing is
// a length. The view draws it, the attraction engine snaps points to it and the drawing file
// keeps its size text and kind.
class KZGrid
{
public:
    // The lattice is never denser than 1 mm.
    static constexpr int kMinSpacing = 100;
    static constexpr int kDefaultSpacing = 500;

    // Square, spacing 500, shown with big dots, no size text.
    KZGrid() = default;
    virtual ~KZGrid() = default;

    // The text read as a length in the preferred unit; a text that does not give a whole
    // number of at least kMinSpacing hundredths of a millimetre gives kMinSpacing. The size
    // text becomes the spacing written in that unit.
    void SetSizeText(const QString &text);
    void SetSpacing(int spacing);
    const QString &GetSizeText() const { return m_sizeText; }
    int GetSpacing() const { return m_spacing; }

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    bool HasBigDots() const { return m_bigDots; }
    void SetBigDots(bool big) { m_bigDots = big; }

    // Isometric lattice: row r at r x row step; odd rows shifted by the odd-row shift, so that
    // neighbouring dots of adjacent rows are one spacing apart.
    double GetRowStep() const;
    double GetColumnStep() const;
    double GetOddRowShift() const;

    // The lattice point nearest the position, halves rounding up.
    KZPoint SnapToGrid(int x, int y) const;
    // The dots over the visible rectangle (logical units, top above bottom) at the zoom,
    // never past the page's right edge.
    void Draw(KZDC &dc, int left, int top, int right, int bottom, double zoom) const;

private:
    void DrawSquare(KZDC &dc, int left, int top, int right, int bottom, double zoom) const;
    void DrawIsometric(KZDC &dc, int left, int bottom, int right, double zoom) const;
    void DrawDot(KZDC &dc, double x, double y) const;

    int m_kind = kzGridSquare;
    int m_spacing = kDefaultSpacing;
    bool m_shown = true;
    bool m_bigDots = true;
    QString m_sizeText;
};
