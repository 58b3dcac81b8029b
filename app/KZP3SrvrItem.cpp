/*
 * Presents a drawing to its embedding container by passing storage to the document and drawing its
 * figures into the container's device context. The item keeps a reference, so the document must
 * outlive it.
 */
#include "app/KZP3SrvrItem.h"

#include "document/KZP3Doc.h"
#include "model/KZFigure.h"
#include "platform/KZDC.h"

#include <algorithm>
#include <cstdlib>

KZP3SrvrItem::KZP3SrvrItem(KZP3Doc &document) : KZOleServerItem(true), m_document(document) {}

void KZP3SrvrItem::Serialize(KZArchive &ar)
{
    m_document.Serialize(ar);
}

bool KZP3SrvrItem::OnGetExtent(int aspect, QSize &size)
{
    if (aspect != kAspectContent)
        return KZOleServerItem::OnGetExtent(aspect, size);
    size = QSize(kContentExtent, kContentExtent);
    return true;
}

bool KZP3SrvrItem::OnDraw(KZDC &dc, QSize &size)
{
    // Figures 2000 wide give 2000 + 2 * 250 = 2500. With empty bounds a side is just 500, which is
    // not above the minimum, so it becomes 3000.
    const KZRect bounds = m_document.GetFiguresBounds(true);
    const int left = std::min(bounds.left, bounds.right) - kPictureMargin;
    const int top = std::max(bounds.top, bounds.bottom) + kPictureMargin;
    int width = std::abs(bounds.right - bounds.left) + 2 * kPictureMargin;
    int height = std::abs(bounds.top - bounds.bottom) + 2 * kPictureMargin;
    if (width <= kMinPictureSide)
        width = kContentExtent;
    if (height <= kMinPictureSide)
        height = kContentExtent;

    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(left, top);
    // The negative height makes y grow upwards, which is why the origin is the larger y plus the
    // margin.
    dc.SetWindowExt(width, -height);
    dc.SetViewportExt(width, height);
    // The container's picture is output, not the screen; the document's own setting returns.
    const int outputKind = m_document.GetOutputKind();
    m_document.SetOutputKind(kzOutputImage);
    m_document.DrawFigures(dc, true);
    m_document.SetOutputKind(outputKind);
    m_document.RebuildGad();

    size = QSize(width, height);
    return true;
}

void KZP3SrvrItem::OnDoVerb(int verb)
{
    KZOleServerItem::OnDoVerb(verb == kVerbHide ? kVerbHide : kVerbOpen);
}
