/*
 * Checks that a picture figure enters the document when its file can be loaded, and that the
 * document stays empty otherwise. A replaceable file chooser stands in for the user's choice and a
 * message box handler answers at once, so the creation drag runs unattended. Both hooks outlive a
 * single test, so they are put back in TearDown.
 */
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/KZFigBitmap.h"
#include "platform/KZMessageBox.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/view/ViewTestSupport.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

// A dragged figure that cancels its own creation leaves nothing behind.
class KZCancelledCreationViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        kztest::LoadDocumentPreferences({RegisterLinePreferences});
        // Any message box raised while a picture is refused is answered with OK instead of waiting
        // for a user.
        KZMessageBox::SetHandlerForTesting([](const QString &, const QString &, int) {
            return kzIDOK;
        });
    }

    void TearDown() override
    {
        KZFigBitmap::SetFileChooser(nullptr);
        KZMessageBox::ResetForTesting();
        ViewTest::TearDown();
    }

    QTemporaryDir m_dir;
};

TEST_F(KZCancelledCreationViewTest, APictureWithoutAFileIsNotAddedAndOneWithAFileIs)
{
    const QString garbage = m_dir.filePath(QStringLiteral("garbage.png"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain text under a .png name: the file exists and opens, but does not decode as an image.
    file.write("not a picture");
    file.close();
    const QString picture = m_dir.filePath(QStringLiteral("picture.bmp"));
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(image.save(picture, "BMP"));

    for (const QString &chosen : {QString(), garbage}) {
        // The path is captured by value, so the chooser keeps its own copy after the loop variable
        // is gone.
        KZFigBitmap::SetFileChooser([chosen] { return chosen; });
        UseTool(KZFigBitmap::kTypeId);
        Drag(1000, 7000, 9000, 1000);
        EXPECT_EQ(doc->GetFigureCount(), 0) << qPrintable(chosen);
    }

    KZFigBitmap::SetFileChooser([picture] { return picture; });
    UseTool(KZFigBitmap::kTypeId);
    Drag(1000, 7000, 9000, 1000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    EXPECT_NE(dynamic_cast<KZFigBitmap *>(doc->GetFigureAt(0)), nullptr);
}

} // namespace
