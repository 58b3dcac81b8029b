#include "document/KZP3Doc.h"

#include "model/KZFigure.h"

#include <algorithm>

namespace {

KZRect Normalized(const KZRect &r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

} // namespace

void KZP3Doc::DrawFiguresMeeting(KZDC &dc, const KZRect &area)
{
    const KZRect a = Normalized(area);
    for (KZFigure *figure : m_figures) {
        const KZRect r = Normalized(figure->GetBoundingRect(false));
        const bool unknown = r.right <= r.left || r.bottom <= r.top;
        const bool meets =
            r.left <= a.right && a.left <= r.right && r.top <= a.bottom && a.top <= r.bottom;
        if (unknown || meets || figure->GetTypeId() == kzToolShadeRegion)
            figure->Draw(dc, false, m_outputKind);
    }
    m_substitutions.SetDrawn(false);
}
