/*
 * Routes text measuring through one process-wide pointer, falling back to a built-in measure that
 * passes each question to the device context.
 */
#include "typeset/KZSTextMeasure.h"

namespace {

const KZSTextMeasure *g_installed = nullptr;

} // namespace

const KZSTextMeasure &KZSTextMeasure::Instance()
{
    static const KZSDeviceTextMeasure device;
    return g_installed ? *g_installed : device;
}

// Only the pointer is kept, so the measure must outlive its installation.
void KZSTextMeasure::SetInstance(const KZSTextMeasure *measure)
{
    g_installed = measure;
}

void KZSTextMeasure::ResetForTesting()
{
    g_installed = nullptr;
}

QSize KZSDeviceTextMeasure::TextExtent(const KZDC &dc, const QString &text) const
{
    return dc.GetTextExtent(text);
}

KZTextMetrics KZSDeviceTextMeasure::TextMetrics(const KZDC &dc) const
{
    return dc.GetTextMetrics();
}
