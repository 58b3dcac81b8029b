#pragma once

#include "platform/KZDC.h"

#include <QSize>
#include <QString>

// Where typesetting reads text extents and font metrics. The real one asks the device context
// about its selected font; tests install one of fixed metrics so that laid-out sizes are exact.
class KZSTextMeasure
{
public:
    virtual ~KZSTextMeasure() = default;

    // Logical units of the context, for its selected font.
    virtual QSize TextExtent(const KZDC &dc, const QString &text) const = 0;
    virtual KZTextMetrics TextMetrics(const KZDC &dc) const = 0;

    // The installed measure, or the device context's own when none is installed.
    static const KZSTextMeasure &Instance();
    // Not owned; null goes back to the device context's measures.
    static void SetInstance(const KZSTextMeasure *measure);
    static void ResetForTesting();
};

// The selected font's own extents and metrics.
class KZSDeviceTextMeasure : public KZSTextMeasure
{
public:
    QSize TextExtent(const KZDC &dc, const QString &text) const override;
    KZTextMetrics TextMetrics(const KZDC &dc) const override;
};
