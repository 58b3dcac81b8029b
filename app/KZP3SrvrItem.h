#pragma once

#include "app/KZOleServerItem.h"

class KZP3Doc;

// The embedded drawing as its container sees it: the whole document, stored through the
// document's own archive and drawn at its figures' size. The application makes no linked
// items, so the item always stands for the whole document.
class KZP3SrvrItem : public KZOleServerItem
{
public:
    // The container's size of the content aspect: a 30 mm square.
    static constexpr int kContentExtent = 3000;
    // The picture's margin round the figures, and the size below which a side becomes
    // kContentExtent, in hundredths of a millimetre.
    static constexpr int kPictureMargin = 250;
    static constexpr int kMinPictureSide = 500;

    // Auto-delete: the item goes when the container releases it.
    explicit KZP3SrvrItem(KZP3Doc &document);

    KZP3Doc &GetDocument() const { return m_document; }

    void Serialize(KZArchive &ar) override;
    bool OnGetExtent(int aspect, QSize &size) override;
    bool OnDraw(KZDC &dc, QSize &size) override;
    // An embedded drawing always opens in the application's window, never in place: every
    // verb but hide becomes open.
    void OnDoVerb(int verb) override;

private:
    KZP3Doc &m_document;
};
