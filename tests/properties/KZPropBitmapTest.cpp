/*
 * Checks that the bitmap dialog changes a picture only on OK, and that its preview follows the
 * controls at once. The first test edits a bitmap figure and compares its data and its shown image
 * after a confirmed and a cancelled edit. The second runs the dialog alone on a large image and
 * reads single pixels of the preview.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropBitmap.h"
#include "figures/annotation/KZFigBitmap.h"
#include "figures/annotation/KZImageAdjuster.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

class KZPropBitmapTest : public PropertiesTest
{
protected:
    KZPropBitmapTest()
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(qRgb(200, 40, 40));
        bitmap.GetBitmapData().image = KZImageAdjuster::FromImage(image);
        bitmap.GetBitmapData().sharpness = -3;
        // Called after the image and sharpness are set, so that the shown image is built from
        // both.
        bitmap.ApplyImageAdjustments();
    }
    KZFigBitmap bitmap;
};

TEST_F(KZPropBitmapTest, OkAppliesTheChosenEffectsAndCancelLeavesThePicture)
{
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Bitmap Properties"));
        // Controls carry their id in decimal as object name, and findChild returns null when there
        // is no match: this dialog has no set-as-default button.
        EXPECT_EQ(shown.findChild<QWidget *>(QString::number(KZPropertyDialog::kSetAsDefaultId)),
                  nullptr);
        for (int id : {1033, 1034, 1035}) {
            EXPECT_EQ(Find<QSlider>(shown, id)->minimum(), -20);
            EXPECT_EQ(Find<QSlider>(shown, id)->maximum(), 20);
        }
        EXPECT_EQ(Find<QSlider>(shown, 1035)->value(), -3);
        EXPECT_TRUE(Find<QAbstractButton>(shown, 1081)->isChecked());
        Find<QCheckBox>(shown, 1030)->setChecked(true);
        Find<QAbstractButton>(shown, 1031)->click();
        Find<QSlider>(shown, 1033)->setValue(5);
        dynamic_cast<KZPropertyDialog &>(shown).OnOK();
    });
    EXPECT_EQ(bitmap.EditProperties(KZPoint(0, 0)), 0);
    // A reference into the figure, so the checks after the second edit read its current values.
    const KZEditDataBitmap &data = bitmap.GetBitmapData();
    EXPECT_TRUE(data.negative);
    EXPECT_FALSE(data.grayscale);
    EXPECT_EQ(data.rotation, 1);
    EXPECT_EQ(data.brightness, 5);
    EXPECT_EQ(data.sharpness, -3);
    // Rotation 1 is a quarter turn, which swaps the sides of the 40 by 20 picture.
    EXPECT_EQ(bitmap.GetShownImage().size(), QSize(20, 40));
    // Kept as a copy to compare with after the cancelled edit; QImage compares by content, not by
    // identity.
    const QImage shown = bitmap.GetShownImage();

    AnswerNextDialog([](QWidget &dialog) {
        Find<QCheckBox>(dialog, 1029)->setChecked(true);
        Find<QAbstractButton>(dialog, 1032)->click();
        dynamic_cast<QDialog &>(dialog).reject();
    });
    bitmap.EditProperties(KZPoint(0, 0));
    EXPECT_FALSE(data.grayscale);
    EXPECT_EQ(data.rotation, 1);
    EXPECT_EQ(bitmap.GetShownImage(), shown);
}

TEST_F(KZPropBitmapTest, PreviewFollowsTheControlsOnAReducedCopy)
{
    KZPropBitmap dialog;
    QImage big(2000, 1000, QImage::Format_RGB32);
    big.fill(qRgb(10, 20, 30));
    dialog.SetSourceImage(big);
    dialog.rotation = 2;
    dialog.negative = true;
    AnswerNextDialog([&](QWidget &shown) {
        const QImage preview = dialog.PreviewImage();
        // The 2000 by 1000 image is reduced until its long side is kPreviewSide, and rotation 2
        // also swaps the sides, which leaves the width as the half.
        EXPECT_EQ(preview.size(), QSize(KZPropBitmap::kPreviewSide / 2, KZPropBitmap::kPreviewSide));
        // The negative subtracts each channel from 255: 10, 20, 30 become 245, 235, 225.
        EXPECT_EQ(preview.pixel(5, 5), qRgb(245, 235, 225));
        Find<QCheckBox>(shown, 1030)->setChecked(false);
        // Unticking the negative brings the source colour back without OK being pressed.
        EXPECT_EQ(dialog.PreviewImage().pixel(5, 5), qRgb(10, 20, 30));
        EXPECT_NE(Find<QWidget>(shown, 1022), nullptr);
        dynamic_cast<QDialog &>(shown).reject();
    });
    dialog.DoModal();
}

} // namespace
