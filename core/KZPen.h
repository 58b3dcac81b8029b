#pragma once

#include "core/KZLogPen.h"
#include "platform/KZDC.h"

#include <optional>

// Owns the pen made from one pen record for one device context: selects it and puts the
// previous pen back when released.
class KZPen
{
public:
    KZPen() = default;
    explicit KZPen(const KZLogPen &logPen, double widthScale = 1.0);
    // Still selected: puts the stock black pen into the device context.
    ~KZPen();
    KZPen(const KZPen &) = delete;
    KZPen &operator=(const KZPen &) = delete;

    // Makes the pen (width x width scale, in device units unless the mapping is MM_HIMETRIC or
    // MM_ANISOTROPIC; cosmetic in MM_ANISOTROPIC) and selects it.
    void Select(KZDC &dc);
    void Release(KZDC &dc);

    const KZLogPen &LogPen() const { return m_logPen; }
    KZLogPen &LogPen() { return m_logPen; }
    void SetLogPen(const KZLogPen &logPen) { m_logPen.Copy(logPen); }
    double WidthScale() const { return m_widthScale; }
    void SetWidthScale(double scale) { m_widthScale = scale; }
    // The pen Select made (meaningful once selected).
    const KZGdiPen &GdiPen() const { return m_pen; }
    bool IsSelected() const { return m_dc != nullptr && m_previousPen.has_value(); }

private:
    KZLogPen m_logPen;
    std::optional<KZGdiPen> m_previousPen;
    KZGdiPen m_pen;
    KZDC *m_dc = nullptr;
    double m_widthScale = 1.0;
};
