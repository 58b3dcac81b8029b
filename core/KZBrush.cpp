/*
 * Makes the brush afresh in each Select and drops it in Release, so a changed record takes effect
 * at the next Select.
 */
#include "core/KZBrush.h"

KZBrush::KZBrush(const KZLogBrush &logBrush)
{
    m_logBrush.Copy(logBrush);
}

KZBrush::~KZBrush()
{
    // The stored pointer is used here, so the device context must outlive a brush still selected.
    if (IsSelected())
        m_dc->SelectObject(StockBrush(NULL_BRUSH));
}

KZGdiBrush KZBrush::Select(KZDC &dc)
{
    m_brush = m_logBrush.ToLogBrush();
    m_previousBrush = dc.SelectObject(*m_brush);
    m_dc = &dc;
    return *m_previousBrush;
}

void KZBrush::Release(KZDC &dc)
{
    if (m_previousBrush)
        dc.SelectObject(*m_previousBrush);
    m_previousBrush.reset();
    m_brush.reset();
    m_dc = nullptr;
}
