#include "document/KZGrid.h"

#include "core/KZPreferenceStore.h"
#include "platform/KZDC.h"
#include "tests/common/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(KZGridBigDotsTest, DotsBigAndSmallAreExactlyTheGridGreyOnASmoothedDevice)
{
    kztest::ScopedConfigHome home;
    KZPreferenceStore::ResetMainForTesting();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.DefineInt(QStringLiteral("Measurement"), QStringLiteral("Length"), 1, 0, 5);
    store.CloseRegistration();
    store.LoadPreferences();

    const QRgb grey = qRgb(0x65, 0x65, 0x65);
    const QRgb white = qRgb(255, 255, 255);
    for (const bool big : {true, false}) {
        // At 127 dpi a pixel is 20 hundredths of a millimetre, so the big dot at the origin
        // fills a quarter disc of radius 2.5 pixels, as the view maps the page. The device
        // smooths as the view's does.
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(5000);
        image.setDotsPerMeterY(5000);
        {
            KZDC dc(&image);
            dc.SetMapMode(MM_HIMETRIC);
            KZGrid grid;
            grid.SetBigDots(big);
            grid.Draw(dc, 0, 0, 800, -800, 1.0);
            EXPECT_TRUE(dc.GetAntialiasing());
        }
        EXPECT_EQ(image.pixel(0, 0), grey) << big;
        EXPECT_EQ(image.pixel(1, 1), big ? grey : white);
        EXPECT_EQ(image.pixel(3, 3), white) << big;
        int greyPixels = 0;
        int otherPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                greyPixels += pixel == grey;
                otherPixels += pixel != grey && pixel != white;
            }
        }
        EXPECT_GT(greyPixels, big ? 20 : 1) << big;
        EXPECT_EQ(otherPixels, 0) << (big ? "big" : "small") << " dots are smoothed";
    }
    KZPreferenceStore::ResetMainForTesting();
}

} // namespace
