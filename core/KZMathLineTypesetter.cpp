/*
 * Measures and draws a line of text through a replaceable typesetter: a file-wide pointer holds
 * the installed one, and a built-in fallback answers while that pointer is null. The fallback
 * selects a font built for the call into the context, does its one operation and releases the font
 * before returning.
 */
#include "core/KZMathLineTypesetter.h"

#include "core/KZFont.h"
#include "platform/KZDC.h"

namespace {

const KZMathLineTypesetter *g_installed = nullptr;

} // namespace

const KZMathLineTypesetter &KZMathLineTypesetter::Instance()
{
    static const KZPlainMathLineTypesetter builtIn;
    return g_installed ? *g_installed : builtIn;
}

void KZMathLineTypesetter::SetInstance(const KZMathLineTypesetter *typesetter)
{
    g_installed = typesetter;
}

void KZMathLineTypesetter::ResetForTesting()
{
    g_installed = nullptr;
}

QSize KZPlainMathLineTypesetter::Measure(KZDC &dc, const KZLogFont &font, const QString &text) const
{
    KZFont selected(font);
    selected.Select(dc, true);
    const QSize size = dc.GetTextExtent(text);
    selected.Release(dc);
    return size;
}

void KZPlainMathLineTypesetter::Draw(KZDC &dc, int x, int y, const KZLogFont &font,
                                     const QString &text) const
{
    KZFont selected(font);
    selected.Select(dc, true);
    dc.TextOut(x, y, text);
    selected.Release(dc);
}
