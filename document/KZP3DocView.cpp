/*
 * Draws the figures whose bounding rectangles touch an area, edges included, then clears the
 * substitution flags.
 */
#include "document/KZP3Doc.h"

#include "model/KZFigure.h"
#include "platform/KZDC.h"

void KZP3Doc::DrawFiguresMeeting(KZDC &dc, const KZRect &area)
{
    const KZRect a = NormalizedRect(area);
    for (KZFigure *figure : m_figures) {
        const KZRect r = NormalizedRect(figure->GetBoundingRect(false));
        // An empty rectangle cannot be tested against the area, so such a figure is drawn
        // regardless.
        const bool unknown = IsRectEmpty(r);
        const bool meets =
            r.left <= a.right && a.left <= r.right && r.top <= a.bottom && a.top <= r.bottom;
        if (unknown || meets || figure->GetTypeId() == kzToolShadeRegion)
            figure->Draw(dc, false, m_outputKind);
    }
    m_substitutions.SetDrawn(false);
    m_substitutions.SetChanged(false);
}
