#pragma once

#include "core/KZPropertyDialog.h"

#include <QImage>

class KZBitmapPreview;
class QButtonGroup;
class QCheckBox;
class QSlider;

// "Bitmap Properties": the effects of a picture, with a preview of the source image as they
// make it, stretched into its frame. No "Set as Default".
class KZPropBitmap : public KZPropertyDialog
{
    Q_OBJECT

public:
    static constexpr int kEffectRange = 20;
    // The preview works on a copy of the source no larger than this, so that it follows a
    // slider on a picture of any size.
    static constexpr int kPreviewSide = 480;

    KZPropBitmap();

    // The source before effects; set before the dialog runs.
    void SetSourceImage(const QImage &image);
    // What the preview shows for the controls as they stand.
    QImage PreviewImage() const;

    bool grayscale = false;
    bool negative = false;
    int rotation = 0; // 0 none, 1 a quarter turn clockwise, 2 anticlockwise
    int brightness = 0;
    int contrast = 0;
    int sharpness = 0;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    QCheckBox *m_grayscale;
    QCheckBox *m_negative;
    QButtonGroup *m_rotation;
    QSlider *m_brightness;
    QSlider *m_contrast;
    QSlider *m_sharpness;
    KZBitmapPreview *m_preview;
    QImage m_source;
};
