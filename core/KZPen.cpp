/*
 * Turns a pen record into a pen suited to a device context's mapping mode and lends it to that
 * context. Select keeps the pen it replaces and Release puts it back, so each Select needs its
 * Release before the next one. The context must outlive the selection, because the destructor uses
 * the stored pointer.
 */
#include "core/KZPen.h"

#include "core/KZNumeric.h"

#include <algorithm>

namespace {

// The length whose device size sets pen widths on plain pixel devices, and the width that
// stands for it.
constexpr int kReferenceLength = 250;
constexpr int kReferenceWidth = 150;

bool IsDashed(int style)
{
    // The mask drops the type, cap and join bits, leaving only the dash pattern to compare.
    const int dash = style & PS_STYLE_MASK;
    return dash == PS_DASH || dash == PS_DOT || dash == PS_DASHDOT || dash == PS_DASHDOTDOT;
}

} // namespace

KZPen::KZPen(const KZLogPen &logPen, double widthScale) : m_widthScale(widthScale)
{
    m_logPen.Copy(logPen);
}

KZPen::~KZPen()
{
    if (IsSelected())
        m_dc->SelectObject(StockPen(BLACK_PEN));
}

void KZPen::Select(KZDC &dc)
{
    const KZGdiPen gdiPen = m_logPen.ToGdiPen();
    const int scaled = SaturateToInt(gdiPen.width * m_widthScale);
    const int mapMode = dc.GetMapMode();
    int width = scaled;
    if (mapMode != MM_HIMETRIC && mapMode != MM_ANISOTROPIC) {
        const int reference = dc.HIMETRICtoDP(QSize(kReferenceLength, kReferenceLength)).width();
        // A scaled width of 300, where the reference length spans 10 pixels, gives 300 * 10 / 150
        // = 20. The minimum of 1 keeps thin lines a full pixel wide.
        width = std::max(1, SaturateToInt(double(scaled) * reference / kReferenceWidth));
    }
    if (mapMode == MM_ANISOTROPIC) {
        // Without PS_GEOMETRIC the pen is cosmetic, and GDI draws such a pen dashed only at width
        // 1, so dashed styles give up their width.
        const int style = gdiPen.style & ~PS_GEOMETRIC;
        m_pen = {style, IsDashed(style) ? 1 : width, gdiPen.colour};
    } else {
        m_pen = {gdiPen.style, width, gdiPen.colour};
    }
    m_previousPen = dc.SelectObject(m_pen);
    m_dc = &dc;
}

void KZPen::Release(KZDC &dc)
{
    if (m_previousPen)
        dc.SelectObject(*m_previousPen);
    m_previousPen.reset();
    m_pen = KZGdiPen();
    m_dc = nullptr;
}
