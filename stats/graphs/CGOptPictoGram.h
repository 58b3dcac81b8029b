#pragma once

#include "stats/data/KZOptionStat2.h"
#include "stats/graphs/CGOptKindPages.h"

#include <array>
#include <functional>
#include <memory>

class KZFigGallery;
class KZFigure;
class KZGalleryCollection;
class QCheckBox;

// The pictogram page: orientation, legend and the five pictures, each chosen from the
// galleries. A picture chosen here belongs to the page until the sheet ends with OK, when it
// passes to the options record; otherwise the page deletes it.
class CGOptPictoGram : public CGOptKindPage
{
    Q_OBJECT

public:
    // Lets the user pick a figure of the scanned galleries and answers a new picture copied
    // from it, or null when none was picked.
    using PictureChooser = std::function<KZFigGallery *(KZGalleryCollection &)>;
    // Null puts back the gallery browser.
    static void SetPictureChooser(PictureChooser chooser);

    CGOptPictoGram();
    ~CGOptPictoGram() override;

    void CopyIn(const KZOptionStat2 &options) override;
    void CopyBack(KZOptionStat2 &options) const override;

    // Picture button slot + 1: a picture from the galleries of the "Galleries" folder.
    void ChoosePicture(int slot);
    KZFigure *Picture(int slot) const { return m_pictures[size_t(slot)]; }

private:
    QCheckBox *m_legend;
    std::array<KZFigure *, kzStatPictures> m_pictures{};
    // Chosen here and not yet passed on; handed over by the copy back.
    mutable std::array<std::unique_ptr<KZFigure>, kzStatPictures> m_chosen;
};
