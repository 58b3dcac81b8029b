// The document's gallery commands: Save To Gallery and Select From Gallery.
#include "document/KZP3Doc.h"

#include "core/KZShellServices.h"
#include "document/KZFigGallery.h"
#include "document/KZGalleryDialogs.h"
#include "document/KZPropGallery.h"
#include "model/GADFactory.h"
#include "model/KZIdMap.h"
#include "platform/KZMessageBox.h"

#include <QApplication>

#include <algorithm>

namespace {

// Members keep frame coordinates 0 to 1000 along each side.
constexpr double kFrameUnits = 1000.0;

} // namespace

KZFigGallery *KZP3Doc::MakeGalleryFigureFromSelection()
{
    if (m_selection.empty())
        return nullptr;
    auto *gallery = dynamic_cast<KZFigGallery *>(
        GADFactory::Global().CreateFigure(uint32_t(KZFigGallery::kTypeId)));
    if (!gallery)
        return nullptr;
    KZRect r = GetSelectionBounds();
    // A selection without width or height maps as grouping does: a zero extent counts as 1.
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    KZControlPointArray &corners = gallery->GetControlPoints();
    corners.GetPointRef(0) = KZPoint(r.left, r.top);
    corners.GetPointRef(1) = KZPoint(r.right, r.top);
    corners.GetPointRef(2) = KZPoint(r.right, r.bottom);
    corners.GetPointRef(3) = KZPoint(r.left, r.bottom);
    const double width = r.right - r.left;
    const double height = r.bottom - r.top;
    gallery->SetAspectRatio(height / width);

    KZIdMap idMap;
    std::vector<KZFigure *> members;
    for (KZFigure *figure : m_selection) {
        KZFigure *copy = nullptr;
        // A placed gallery figure is copied as an item, not made from the chosen one.
        if (auto *item = dynamic_cast<KZFigGallery *>(figure)) {
            auto *itemCopy = dynamic_cast<KZFigGallery *>(
                GADFactory::Global().CreateFigure(uint32_t(KZFigGallery::kTypeId)));
            if (itemCopy) {
                itemCopy->CopyGalleryItem(*item);
                itemCopy->SetSubstitutions(&m_substitutions);
            }
            copy = itemCopy;
        } else if ((copy = CreateFigureForTool(figure->GetTypeId()))) {
            copy->CopyFrom(*figure);
        }
        // A figure the factory cannot make again is left out, as Copy leaves it.
        if (!copy)
            continue;
        idMap.Add(figure->GetId(), copy->GetId());
        KZControlPointArray &points = copy->GetControlPoints();
        for (int i = 0; i < points.GetCount(); ++i) {
            KZPoint &p = points.GetPointRef(i);
            // The vertical frame coordinate counts from the frame's upper edge.
            p = KZPoint((p.x - r.left) / width * kFrameUnits,
                        kFrameUnits - (p.y - r.top) / height * kFrameUnits);
        }
        gallery->AddMember(copy);
        copy->SetGroupCount(copy->GetGroupCount() + 1);
        copy->SetScale(1.0);
        members.push_back(copy);
    }
    for (KZFigure *member : members)
        member->RemapReferences(idMap);
    for (KZFigure *member : members)
        KZFigGroup::EnterLinksAsDependents(*member);
    return gallery;
}

void KZP3Doc::OnSaveToGallery()
{
    KZFigGallery *figure = MakeGalleryFigureFromSelection();
    if (!figure)
        return;
    KZGalAddFigure dialog(QApplication::activeWindow());
    dialog.collection = &m_galleries;
    // Cancelled, the figure stays with the factory and no gallery changes.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool added = m_galleries.AddFigure(figure, dialog.chosenGallery);
    m_galleries.MarkForRescan();
    if (added)
        KZMessageBox::Beep();
}

void KZP3Doc::OnSelectFromGallery()
{
    KZPropGallery browser(QApplication::activeWindow());
    browser.collection = &m_galleries;
    browser.exec();
    if (m_galleries.GetCurrentFigureIndex() == KZGalleryCollection::kNone)
        return;
    SetTool(kzToolGalleryFigure);
    KZShellServices::Instance().ShowGalleryFigureButton();
    ClearSelection();
}
