/*
 * Keeps the spacing of a dot lattice, snaps positions to it and draws it. A size text is parsed
 * and handed to SetSpacing, which limits the value and writes the text anew, so after either call
 * text and spacing agree. Snapping works with the plain spacing, whereas drawing multiplies it by
 * the zoom and walks the row and column numbers that the visible rectangle and the page allow.
 */
#include "document/KZGrid.h"

#include "core/KZLengthValue.h"
#include "core/KZLogPen.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZDC.h"

#include <cmath>
#include <limits>

namespace {

// Page width and height in hundredths of a millimetre.
constexpr int kPageSize = 30000;
// Half the width of an isometric column: cos 30 degrees.
constexpr double kIsometricFactor = 0.866025403;
// Whether a row number is even, within this much.
constexpr double kEvenRowTolerance = 1e-8;

constexpr int kDotPenKind = 2;
constexpr int kDotPenStyle = PS_GEOMETRIC | PS_INSIDEFRAME;
constexpr KZColorRef kDotColour = 0x656565;
constexpr int kDotPenWidth = 200;
constexpr double kBigDotRadius = 50.0;

// floor(v + 0.5) as an integer.
double Round(double v)
{
    return std::floor(v + 0.5);
}

// Half of an odd row lies 0.5 from a whole number: 3 / 2 = 1.5 differs from 2 by 0.5, while 4 / 2
// = 2 differs by nothing. Negative rows work alike.
bool IsOddRow(double row)
{
    return std::fabs(row / 2.0 - Round(row / 2.0)) > kEvenRowTolerance;
}

int PreferredUnit()
{
    return KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"),
                                            QStringLiteral("Length"));
}

} // namespace

void KZGrid::SetSizeText(const QString &text)
{
    KZLengthValue length;
    length.defaultUnit = PreferredUnit();
    const double value = length.LengthFromText(text);
    // A value past the int range counts as unreadable, like one that does not parse.
    const bool usable = std::isfinite(value) && value >= kMinSpacing &&
                        value < double(std::numeric_limits<int>::max()) + 1.0;
    // The cast drops the fraction: 250.8 becomes 250.
    SetSpacing(usable ? int(value) : kMinSpacing);
}

// The text is made from the limited value, so a spacing of 30 is stored as 100 and written as 100
// in the preferred unit.
void KZGrid::SetSpacing(int spacing)
{
    m_spacing = spacing < kMinSpacing ? kMinSpacing : spacing;
    KZLengthValue length;
    length.unit = PreferredUnit();
    length.defaultUnit = length.unit;
    length.value = m_spacing;
    m_sizeText = length.FormatLength(true, -1);
}

double KZGrid::GetRowStep() const
{
    return double(m_spacing / 2);
}

double KZGrid::GetColumnStep() const
{
    return m_spacing * kIsometricFactor * 2.0;
}

// At spacing 500 the shift is 433.01; with a row step of 250, dots of adjacent rows lie
// sqrt(433.01² + 250²) = 500 apart.
double KZGrid::GetOddRowShift() const
{
    return m_spacing * kIsometricFactor;
}

KZPoint KZGrid::SnapToGrid(int x, int y) const
{
    // At spacing 500, x = 760 gives Round(1.52) = 2 and so 1000, while y = -250 gives Round(-0.5)
    // = 0.
    if (m_kind != kzGridIsometric)
        return {m_spacing * Round(double(x) / m_spacing), m_spacing * Round(double(y) / m_spacing)};
    const double rowStep = GetRowStep();
    const double columnStep = GetColumnStep();
    // The row is settled first, from y alone, because its parity decides where its columns lie. At
    // spacing 500, (500, 260) gives row 1, which is odd, then column 0 after the shift, and so
    // (433, 250). The minimum spacing keeps both steps above zero.
    const double row = Round(y / rowStep);
    const double shift = IsOddRow(row) ? GetOddRowShift() : 0.0;
    const double snappedX = Round(Round((x - shift) / columnStep) * columnStep + shift);
    return {snappedX, row * rowStep};
}

void KZGrid::Draw(KZDC &dc, int left, int top, int right, int bottom, double zoom) const
{
    KZLogPen logPen;
    logPen.kind = kDotPenKind;
    logPen.style = kDotPenStyle;
    logPen.colour = kDotColour;
    logPen.width = kDotPenWidth;
    KZPen pen(logPen, 1.0);
    pen.Select(dc);
    // Shade regions trace through the dots by their exact grey, so no edge may be smoothed.
    const bool smooth = dc.GetAntialiasing();
    dc.SetAntialiasing(false);
    if (m_shown) {
        if (m_kind == kzGridIsometric)
            DrawIsometric(dc, left, bottom, right, zoom);
        else
            DrawSquare(dc, left, top, right, bottom, zoom);
    }
    // The caller's setting comes back whether or not the grid was shown.
    dc.SetAntialiasing(smooth);
    pen.Release(dc);
}

void KZGrid::DrawSquare(KZDC &dc, int left, int top, int right, int bottom, double zoom) const
{
    const double s = m_spacing * zoom;
    // The page limit counts lattice steps at the unzoomed spacing, 30000 / 500 = 60, so it does
    // not change with the zoom.
    const int n = kPageSize / m_spacing;
    const int lastColumn = SaturateToInt(std::min(double(n), right / s));
    // Rows are counted upwards. With top / s = 40 and n = 60 the first row is never below -20,
    // however low the bottom lies.
    const int firstRow = SaturateToInt(std::max(top / s - n, bottom / s));
    for (int i = SaturateToInt(left / s); i <= lastColumn; ++i) {
        for (int j = firstRow; j <= top / s; ++j)
            DrawDot(dc, i * s, j * s);
    }
}

void KZGrid::DrawIsometric(KZDC &dc, int left, int bottom, int right, double zoom) const
{
    const double s = m_spacing * zoom;
    const double rowStep = s * 0.5;
    const double columnStep = s * kIsometricFactor * 2.0;
    const double shift = s * kIsometricFactor;
    const int lastColumn = SaturateToInt(
        std::min(kPageSize / (m_spacing * kIsometricFactor * 2.0), right / columnStep));
    // No top edge is passed in: the rows run up to the page's last one, 120 at spacing 500.
    const int lastRow = SaturateToInt(kPageSize / (m_spacing * 0.5));
    for (int i = SaturateToInt(left / columnStep); i <= lastColumn; ++i) {
        for (int j = SaturateToInt(bottom / rowStep); j <= lastRow; ++j) {
            const double x = Round(i * columnStep + (IsOddRow(j) ? shift : 0.0));
            DrawDot(dc, x, Round(j * rowStep));
        }
    }
}

void KZGrid::DrawDot(KZDC &dc, double x, double y) const
{
    // The radius is not multiplied by the zoom, so a big dot stays 100 logical units across while
    // the distances between dots grow.
    if (m_bigDots) {
        dc.Ellipse(SaturateToInt(x - kBigDotRadius), SaturateToInt(y - kBigDotRadius),
                   SaturateToInt(x + kBigDotRadius), SaturateToInt(y + kBigDotRadius));
    } else {
        dc.SetPixel(SaturateToInt(x), SaturateToInt(y), kDotColour);
    }
}
