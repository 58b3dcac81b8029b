#pragma once

#include "platform/KZDC.h"
#include "typeset/KZSTextMeasure.h"

#include <cstdlib>

namespace kztest {

// Text measured as if every character were half as wide as the selected font's size and as
// tall as it, four fifths of it above the baseline, so that laid-out sizes come out exact.
class FixedTextMeasure : public KZSTextMeasure
{
public:
    QSize TextExtent(const KZDC &dc, const QString &text) const override
    {
        const int size = Size(dc);
        return {int(text.size()) * size / 2, size};
    }
    KZTextMetrics TextMetrics(const KZDC &dc) const override
    {
        const int size = Size(dc);
        KZTextMetrics metrics;
        metrics.height = size;
        metrics.ascent = size * 4 / 5;
        metrics.descent = size - metrics.ascent;
        metrics.aveCharWidth = size / 2;
        metrics.maxCharWidth = size;
        return metrics;
    }

private:
    static int Size(const KZDC &dc) { return std::abs(dc.GetCurrentFont().height); }
};

// Installs the fixed measures for the lifetime of the object.
class ScopedFixedTextMeasure
{
public:
    ScopedFixedTextMeasure() { KZSTextMeasure::SetInstance(&m_measure); }
    ~ScopedFixedTextMeasure() { KZSTextMeasure::ResetForTesting(); }
    ScopedFixedTextMeasure(const ScopedFixedTextMeasure &) = delete;
    ScopedFixedTextMeasure &operator=(const ScopedFixedTextMeasure &) = delete;

private:
    FixedTextMeasure m_measure;
};

} // namespace kztest
