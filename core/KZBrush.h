#pragma once

#include "core/KZLogBrush.h"
#include "platform/KZDC.h"

#include <optional>

// Owns the brush made from one brush record for one device context: selects it and puts the
// previous brush back when released.
class KZBrush
{
public:
    KZBrush() = default;
    explicit KZBrush(const KZLogBrush &logBrush);
    // Still selected: puts the stock null brush into the device context.
    ~KZBrush();
    KZBrush(const KZBrush &) = delete;
    KZBrush &operator=(const KZBrush &) = delete;

    // Returns the brush it replaced.
    KZGdiBrush Select(KZDC &dc);
    void Release(KZDC &dc);

    const KZLogBrush &LogBrush() const { return m_logBrush; }
    KZLogBrush &LogBrush() { return m_logBrush; }
    void SetLogBrush(const KZLogBrush &logBrush) { m_logBrush.Copy(logBrush); }
    bool IsSelected() const { return m_dc != nullptr && m_previousBrush.has_value(); }

private:
    KZLogBrush m_logBrush;
    std::optional<KZGdiBrush> m_previousBrush;
    std::optional<KZGdiBrush> m_brush;
    KZDC *m_dc = nullptr;
};
