#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropPoint.h"
#include "figures/geometry/KZFigPoint.h"

#include <QComboBox>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

using KZPointEditorTest = PropertiesTest;

TEST_F(KZPointEditorTest, TheSliderShowsAQuarterOfTheSizeAndOkStoresFourTimesIt)
{
    struct Case
    {
        int size;
        int shown;
        int stored;
    };
    for (const Case c : {Case{37, 9, 36}, Case{35, 8, 32}}) {
        KZFigPoint point;
        point.GetPointData().centreMark = KZPT_CROSS;
        point.GetPointData().markSize = c.size;
        int shown = -1;
        AnswerNextDialog([&shown](QWidget &dialog) {
            shown = Find<QSlider>(dialog, 1010)->value();
            auto *picker = Find<QComboBox>(dialog, 1025);
            picker->setCurrentIndex(picker->findData(KZPT_DIAMOND));
            dynamic_cast<KZPropPoint &>(dialog).OnOK();
        });
        EXPECT_EQ(point.EditProperties(KZPoint(0, 0)), 0);
        EXPECT_EQ(shown, c.shown) << c.size;
        EXPECT_EQ(point.GetPointData().markSize, c.stored) << c.size;
        EXPECT_EQ(point.GetPointData().centreMark, KZPT_DIAMOND);
    }
}

TEST_F(KZPointEditorTest, CancelLeavesThePointAsItWas)
{
    KZFigPoint point;
    point.GetPointData().centreMark = KZPT_CROSS;
    point.GetPointData().markSize = 37;
    AnswerNextDialog([](QWidget &dialog) {
        Find<QSlider>(dialog, 1010)->setValue(20);
        dynamic_cast<QDialog &>(dialog).reject();
    });
    point.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(point.GetPointData().markSize, 37);
    EXPECT_EQ(point.GetPointData().centreMark, KZPT_CROSS);
}

} // namespace
