#pragma once

#include "stats/graphs/KZStatGraphBase.h"

#include <vector>

class GADFactory;
class KZFigGallery;

// A bar graph whose bars are stacks of pictures, each standing for a fixed number of units,
// with an optional key of what one picture stands for. The pictures are the gallery images of
// the options, or five stars made for the one paint when none is set. Pictures stay where they
// were drawn last.
class KZPictogram : public KZStatGraphBase
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

    // The units one picture stands for when the value axis reaches maximum: the first of 1, 2,
    // 5, 10, 20, 50, ... for which at most seven pictures fill the axis.
    static double PictureUnit(double maximum);
    // The stored pictures that can be drawn: gallery images with their four corners, in slot
    // order.
    std::vector<KZFigGallery *> StoredPictures() const;
    // A picture's height over width; a ratio that is no finite number above 0 counts as 1.
    static double PictureRatio(const KZFigGallery &picture);

private:
    // Five stars in the colours of the first five fills, made in the factory given.
    std::vector<KZFigGallery *> MakeStars(GADFactory &factory) const;
    // The key at the right edge, which moves left of it.
    void DrawKey(KZDC &dc, KZRect &rect, const std::vector<KZFigGallery *> &pictures);
    template <class Plane>
    void DrawPlot(KZDC &dc, Plane &plane, bool vertical,
                  const std::vector<KZFigGallery *> &pictures);
};
