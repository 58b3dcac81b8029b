// The document's figure copies through the clipboard list and the private format, and the
// Remove Links command.
#include "document/KZP3Doc.h"

#include "document/KZFigureClipboard.h"
#include "model/GADFactory.h"
#include "model/KZFigure.h"

#include <algorithm>

// Copies the selected figures to the figure clipboard, brings clipboard figures back into the
// drawing, and frees the links of selected points. Copying stores new figures built by
// CopySelectionToList, and PasteFigureList builds new ones again for the drawing. The link methods
// rely on a freed point keeping its record, with only the kind telling whether it is still linked.
bool KZP3Doc::CopySelection()
{
    return KZFigureClipboard::Instance().Put(CopySelectionToList());
}

void KZP3Doc::CutSelection()
{
    // The figures are deleted only after Put has succeeded, so a failed copy loses nothing.
    if (CopySelection())
        DeleteSelection();
}

void KZP3Doc::PasteFigures()
{
    const std::optional<std::vector<KZFigure *>> figures = KZFigureClipboard::Instance().Take();
    if (!figures || figures->empty()) {
        // Nothing came in, so the drawing is as it was.
        ClearSelection();
        UpdateAllViews();
        return;
    }
    PasteFigureList(*figures);
}

void KZP3Doc::UnlinkSelection()
{
    for (KZFigure *figure : m_selection) {
        KZControlPointArray &points = figure->GetControlPoints();
        for (int i = 0; i < points.GetCount(); ++i) {
            KZPointLink *link = points.At(i).GetLinkRecord();
            if (!link)
                continue;
            // The figures it named stop counting the point among their dependents.
            for (const int id : {link->firstId, link->secondId, link->thirdId}) {
                KZFigure *named = GADFactory::Global().GetFigure(id);
                if (!named)
                    continue;
                const auto &dependents = named->GetDependents();
                const auto entry = std::find(dependents.begin(), dependents.end(), link);
                if (entry != dependents.end())
                    named->RemoveDependentAt(int(entry - dependents.begin()));
            }
            // The record stays on the point and only its kind changes. The ids must be read first,
            // as the search for dependents above needs them.
            link->kind = KZLL_FREE;
            link->firstId = KZFigure::kNoId;
        }
    }
    MarkModifiedAndUpdateViews();
}

bool KZP3Doc::SelectionHasLinks() const
{
    return std::any_of(m_selection.begin(), m_selection.end(), [](const KZFigure *figure) {
        const KZControlPointArray &points = figure->GetControlPoints();
        for (int i = 0; i < points.GetCount(); ++i) {
            const KZControlPoint &point = points.At(i);
            // A record alone proves nothing, since UnlinkSelection leaves a KZLL_FREE one behind.
            if (point.HasLinkRecord() && point.GetLink().kind != KZLL_FREE)
                return true;
        }
        return false;
    });
}

KZPoint KZP3Doc::GetSelectionAnchor()
{
    if (m_selection.empty())
        return KZPoint(0, 0);
    KZControlPointArray &points = m_selection.front()->GetControlPoints();
    if (points.GetCount() == 0)
        return KZPoint(0, 0);
    // Point 0 is read only after recomputing, so that the anchor is not a stale position.
    points.RecomputeAll();
    return points.GetPoint(0);
}
