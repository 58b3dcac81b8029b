#include "document/KZGrid.h"

#include "core/KZPreferenceStore.h"
#include "platform/KZDC.h"
#include "tests/common/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(KZGridBigDotsTest, BigDotsAreSolidDotsOfAMillimetre)
{
    kztest::ScopedConfigHome home;
    KZPreferenceStore::ResetMainForTesting();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.DefineInt(QStringLiteral("Measurement"), QStringLiteral("Length"), 1, 0, 5);
    store.CloseRegistration();
    store.LoadPreferences();

    // At 127 dpi a pixel is 20 hundredths of a millimetre, so the dot at the origin fills
    // a quarter disc of radius 2.5 pixels, as the view maps the page.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(5000);
    {
        KZDC dc(&image);
        dc.SetAntialiasing(false);
        dc.SetMapMode(MM_HIMETRIC);
        KZGrid grid;
        ASSERT_TRUE(grid.HasBigDots());
        grid.Draw(dc, 0, 0, 800, -800, 1.0);
    }
    const QRgb dot = qRgb(0x65, 0x65, 0x65);
    EXPECT_EQ(image.pixel(0, 0), dot);
    EXPECT_EQ(image.pixel(1, 1), dot);
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
    KZPreferenceStore::ResetMainForTesting();
}

} // namespace
