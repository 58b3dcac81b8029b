/*
 * Checks a picture figure from the chosen file to the painted view, and the image routines beneath
 * it. WritePicture makes a file; Placed drags out a box, offers the file through the file chooser
 * and completes creation; the tests then look at stored bytes, the shown image or painted pixels.
 * The stored picture is kept apart from the shown one: effects are fields of the data, which
 * ApplyImageAdjustments turns into a new shown image. Files that are damaged or too large must
 * leave no picture and a recorded message.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "figures/annotation/KZFigBitmap.h"
#include "figures/annotation/KZImageAdjuster.h"
#include "model/GADRectangle.h"
#include "model/KZControlPoint.h"
#include "platform/KZArchive.h"
#include "platform/KZMessageBox.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using kztest::At;

namespace {

class KZFigBitmapTest : public kztest::AnnotationTest
{
protected:
    void SetUp() override
    {
        // The base class is set up first. The handler then stands in for the message box: it keeps
        // the text for the tests and answers OK, so nothing waits for a user.
        AnnotationTest::SetUp();
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            m_messages << text;
            return kzIDOK;
        });
    }

    void TearDown() override
    {
        // The file chooser and the message handler are set on the classes and outlast the fixture.
        // The handler also holds the fixture's this pointer, so both are reset before the fixture
        // goes.
        KZFigBitmap::SetFileChooser(nullptr);
        KZMessageBox::ResetForTesting();
        AnnotationTest::TearDown();
    }

    // A picture, red on its left half and blue on its right.
    QString WritePicture(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // A picture dragged from (1000, 7000) to (9000, 1000) and loaded from the file.
    KZFigBitmap *Placed(const QString &path, bool *completed = nullptr)
    {
        // The chooser captures a copy of the path, since it stays set after this function returns.
        // An empty path acts as a cancelled choice. The returned figure belongs to the caller, who
        // deletes it.
        KZFigBitmap::SetFileChooser([path] { return path; });
        auto *bitmap =
            Draw<KZFigBitmap>(KZFigBitmap::kTypeId, {At(1000, 7000), At(9000, 1000)});
        const bool done = bitmap->CompleteCreation(QPoint());
        if (completed)
            *completed = done;
        return bitmap;
    }

    QTemporaryDir m_dir;
    QStringList m_messages;
};

// Length of the side from corner 0 to the given corner. Corners 1 and 3 are its neighbours, so
// side 3 over side 1 is height over width, and being a distance it holds for a turned box too.
double Side(const KZFigBitmap &bitmap, int corner)
{
    const KZControlPointArray &points = bitmap.GetControlPoints();
    return (points.GetPoint(corner) - points.GetPoint(0)).Length();
}

TEST_F(KZFigBitmapTest, LoadedPictureIsKeptAt32BitsAndShapesTheBox)
{
    bool completed = false;
    KZFigBitmap *bitmap = Placed(WritePicture(QStringLiteral("wide.bmp"), 200, 100), &completed);
    ASSERT_TRUE(completed);
    const KZEditDataBitmap::Bitmap &stored = bitmap->GetBitmapData().image;
    EXPECT_EQ(stored.width, 200);
    EXPECT_EQ(stored.height, 100);
    EXPECT_EQ(stored.bitsPerPixel, 32);
    EXPECT_EQ(stored.planes, 1);
    // A row is 200 pixels of 4 bytes, 800, and 100 rows make 80000. The dragged box was 8000 by
    // 6000, a ratio of 0.75; loading reshapes it to the picture's 100 / 200.
    EXPECT_EQ(stored.bytesPerRow, 800);
    EXPECT_EQ(stored.bits.size(), 80000);
    EXPECT_NEAR(Side(*bitmap, 3) / Side(*bitmap, 1), 0.5, 1e-6);
    EXPECT_EQ(bitmap->GetVariableValue(QStringLiteral("$xpixels"), KZParameter()), "200");
    EXPECT_EQ(bitmap->GetVariableValue(QStringLiteral("$ypixels"), KZParameter()), "100");
    EXPECT_EQ(bitmap->GetShownImage().pixel(10, 50), qRgb(255, 0, 0));
    EXPECT_TRUE(m_messages.isEmpty());
    delete bitmap;
}

TEST_F(KZFigBitmapTest, FilesThatCannotBecomePicturesAbandonCreationWithAMessage)
{
    const QString garbage = m_dir.filePath(QStringLiteral("garbage.jpg"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300, 'x'));
    }
    const QString huge = m_dir.filePath(QStringLiteral("huge.bmp"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing gives the file a length one byte past the limit without writing any content.
        // The block closes the file before the figure opens it.
        ASSERT_TRUE(file.resize(KZFigBitmap::kMaxFileBytes + 1));
    }
    const struct
    {
        QString path;
        QString named;
    } cases[] = {
        {QString(), QString()},
        {m_dir.filePath(QStringLiteral("missing.bmp")), QStringLiteral("missing.bmp")},
        {garbage, QStringLiteral("garbage.jpg")},
        {huge, QStringLiteral("huge.bmp")},
    };
    for (const auto &c : cases) {
        m_messages.clear();
        bool completed = true;
        KZFigBitmap *bitmap = Placed(c.path, &completed);
        EXPECT_FALSE(completed) << c.path.toStdString();
        EXPECT_TRUE(bitmap->GetBitmapData().image.IsNull());
        EXPECT_EQ(bitmap->GetBitmapData().hasImage, 0);
        // An empty path is the user backing out, which brings no message; the other cases must
        // name their file.
        if (c.named.isEmpty()) {
            EXPECT_TRUE(m_messages.isEmpty());
        } else {
            ASSERT_EQ(m_messages.size(), 1) << c.path.toStdString();
            EXPECT_TRUE(m_messages[0].contains(c.named)) << m_messages[0].toStdString();
        }
        delete bitmap;
    }
}

// A PNG chunk's stated length is what the decoder sets aside for it before reading it: a
// text chunk of a small file stating 675 MB took that much memory.
TEST_F(KZFigBitmapTest, APngWithAChunkPastItsEndIsRefusedBeforeDecoding)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }
    // A PNG chunk starts with a four-byte length and then its type, so 4 back from the letters
    // IEND is the start of the last chunk. The file's 8-byte signature comes before the chunks,
    // hence the check against 8; a failed search would give -5.
    const qsizetype end = png.lastIndexOf("IEND") - 4;
    ASSERT_GT(end, 8);
    // Length, type and 16 bytes of body, far fewer than the length states. The size is passed
    // because the body has a zero byte inside. The zero's escape uses up three octal digits, which
    // leaves 2026 as text.
    const QByteArray text =
        QByteArray("\x28\x44\xa1\x25tEXtdate:modify\0002026", 4 + 4 + 16);
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"whole.png", png, true},
        {"text-past-the-end.png", QByteArray(png).insert(end, text), false},
        {"length-past-the-end.png", png.left(end) + QByteArray("\x7f\xff\xff\xf0IEND", 8), false},
    };
    // whole.png shows that the picture itself loads, so the other two fail for their chunk
    // lengths: one has an extra chunk before the end, the other an end chunk claiming 0x7ffffff0
    // bytes with none behind it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QString::fromLatin1(c.name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        m_messages.clear();
        bool completed = false;
        KZFigBitmap *bitmap = Placed(path, &completed);
        EXPECT_EQ(completed, c.loads);
        EXPECT_EQ(bitmap->GetBitmapData().image.IsNull(), !c.loads);
        if (!c.loads) {
            ASSERT_EQ(m_messages.size(), 1);
            EXPECT_TRUE(m_messages[0].contains(QStringLiteral("damaged")))
                << m_messages[0].toStdString();
        }
        delete bitmap;
    }
}

TEST_F(KZFigBitmapTest, EffectsChangeTheShownPictureOnlyAndSurviveStoring)
{
    KZFigBitmap *bitmap = Placed(WritePicture(QStringLiteral("p.bmp"), 200, 100));
    const KZRect box = bitmap->GetImageRect();
    KZEditDataBitmap &data = bitmap->GetBitmapData();
    data.negative = true;
    data.rotation = 1;
    bitmap->ApplyImageAdjustments();
    // A quarter turn clockwise puts the red left half on top; the box keeps its corners.
    EXPECT_EQ(bitmap->GetShownImage().size(), QSize(100, 200));
    // Red (255, 0, 0) inverts to (0, 255, 255) and blue to (255, 255, 0). The turned picture is
    // 100 by 200, so y 10 lies in the former left half and y 190 in the former right half.
    EXPECT_EQ(bitmap->GetShownImage().pixel(50, 10), qRgb(0, 255, 255));
    EXPECT_EQ(bitmap->GetShownImage().pixel(50, 190), qRgb(255, 255, 0));
    EXPECT_EQ(bitmap->GetImageRect(), box);
    EXPECT_EQ(bitmap->GetSourceImage().size(), QSize(200, 100));

    const QByteArray bytes = kztest::Stored([&](KZArchive &ar) { bitmap->Serialize(ar); });
    KZFigBitmap read;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.GetBitmapData().image, data.image);
    EXPECT_EQ(read.GetShownImage(), bitmap->GetShownImage());
    // The record says it holds a picture; one written without saying so still shows its own.
    EXPECT_EQ(read.GetBitmapData().hasImage, 1);
    data.hasImage = 0;
    const QByteArray older = kztest::Stored([&](KZArchive &ar) { bitmap->Serialize(ar); });
    KZFigBitmap readOlder;
    EXPECT_EQ(kztest::Load(older, [&](KZArchive &ar) { readOlder.Serialize(ar); }), 0);
    EXPECT_EQ(readOlder.GetBitmapData().hasImage, 0);
    EXPECT_EQ(readOlder.GetShownImage(), bitmap->GetShownImage());

    // Turning the figure moves the box but never the picture's sides.
    bitmap->Rotate(90, KZPoint(0, 0));
    EXPECT_NEAR(Side(*bitmap, 3) / Side(*bitmap, 1), 0.5, 1e-6);
    EXPECT_NEAR(bitmap->GetControlPoints().GetPoint(1).y,
                bitmap->GetControlPoints().GetPoint(0).y, 1e-6);
    delete bitmap;
}

TEST_F(KZFigBitmapTest, StoredEffectsPastTheSlidersReadAsTheirEnds)
{
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    // Values beyond -20 to 20 come back as the nearer end, and 7 passes through. -214748365 times
    // ten is -2147483650, just below the lowest int, so scaling such a value before limiting it
    // could overflow.
    const struct
    {
        int brightness, contrast, sharpness;
        int readBrightness, readContrast, readSharpness;
    } cases[] = {
        {kHigh, kHigh, kHigh, 20, 20, 20},
        {kLow, kLow, kLow, -20, -20, -20},
        {300000000, -300000000, -214748365, 20, -20, -20},
        {21, -21, 7, 20, -20, 7},
    };
    KZFigBitmap *bitmap = Placed(WritePicture(QStringLiteral("p.bmp"), 20, 10));
    for (const auto &c : cases) {
        KZEditDataBitmap &data = bitmap->GetBitmapData();
        data.brightness = c.brightness;
        data.contrast = c.contrast;
        data.sharpness = c.sharpness;
        const QByteArray bytes = kztest::Stored([&](KZArchive &ar) { bitmap->Serialize(ar); });
        KZFigBitmap read;
        ASSERT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
        const KZEditDataBitmap &effects = read.GetBitmapData();
        EXPECT_EQ(effects.brightness, c.readBrightness);
        EXPECT_EQ(effects.contrast, c.readContrast);
        EXPECT_EQ(effects.sharpness, c.readSharpness);
        EXPECT_EQ(read.GetShownImage().size(), QSize(20, 10));
    }
    delete bitmap;
}

TEST(KZImageAdjusterTest, EachEffectActsAsNamedWithItsStrength)
{
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(qRgb(100, 150, 50));
    // Starts from untouched data on each call, so effects do not add up, and reads one pixel,
    // which is enough for a source of a single colour.
    const auto after = [&](auto effect) {
        KZEditDataBitmap data;
        effect(data);
        return KZImageAdjuster::Adjusted(source, data).pixel(1, 1);
    };
    EXPECT_EQ(after([](KZEditDataBitmap &) {}), qRgb(100, 150, 50));
    const int grey = qGray(qRgb(100, 150, 50));
    EXPECT_EQ(after([](KZEditDataBitmap &d) { d.grayscale = true; }), qRgb(grey, grey, grey));
    EXPECT_EQ(after([](KZEditDataBitmap &d) { d.negative = true; }), qRgb(155, 105, 205));
    EXPECT_EQ(after([](KZEditDataBitmap &d) { d.brightness = 20; }), qRgb(255, 255, 255));
    EXPECT_EQ(after([](KZEditDataBitmap &d) { d.brightness = -20; }), qRgb(0, 0, 0));
    // Half strength goes half way to white: 100 + 155 / 2 is 177.5, rounded to 178.
    EXPECT_EQ(after([](KZEditDataBitmap &d) { d.brightness = 10; }), qRgb(178, 203, 153));
    EXPECT_EQ(after([](KZEditDataBitmap &d) { d.contrast = -20; }), qRgb(128, 128, 128));
    // Full contrast doubles the distance from 128: 100 gives 128 - 56 = 72, 150 gives 172, and 50
    // would give -28 and stops at 0.
    EXPECT_EQ(after([](KZEditDataBitmap &d) { d.contrast = 20; }), qRgb(72, 172, 0));

    // Blurring softens an edge, sharpening steepens it.
    QImage edge(8, 8, QImage::Format_RGB32);
    edge.fill(qRgb(0, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            edge.setPixel(x, y, qRgb(200, 200, 200));
    KZEditDataBitmap blur;
    blur.sharpness = -10;
    // Column 3 is the last black one and takes on some of the grey beside it. When sharpened,
    // column 4 overshoots its 200, while column 0, away from the edge, stays black.
    const int softened = qRed(KZImageAdjuster::Adjusted(edge, blur).pixel(3, 4));
    EXPECT_GT(softened, 0);
    KZEditDataBitmap sharpen;
    sharpen.sharpness = 10;
    const QImage sharper = KZImageAdjuster::Adjusted(edge, sharpen);
    EXPECT_GT(qRed(sharper.pixel(4, 4)), 200);
    EXPECT_EQ(qRed(sharper.pixel(0, 4)), 0);
}

TEST(KZImageAdjusterTest, StoredDepthsBecomeImagesAndOthersNone)
{
    KZEditDataBitmap::Bitmap bitmap;
    bitmap.width = 2;
    bitmap.height = 1;
    bitmap.planes = 1;
    bitmap.bitsPerPixel = 24;
    bitmap.bytesPerRow = 8;
    // Two pixels of three bytes and two bytes of padding make the row of 8. The bytes run blue,
    // green, red, so pixel 1, stored as 0x40 0x50 0x60, has red 0x60.
    bitmap.bits = QByteArray("\x10\x20\x30\x40\x50\x60\0\0", 8);
    EXPECT_EQ(KZImageAdjuster::ToImage(bitmap).pixel(1, 0), qRgb(0x60, 0x50, 0x40));
    // At 8 bits the same bytes are read as grey levels, one for a pixel, so pixel 1 is the second
    // byte.
    bitmap.bitsPerPixel = 8;
    EXPECT_EQ(KZImageAdjuster::ToImage(bitmap).pixel(1, 0), qRgb(0x20, 0x20, 0x20));
    bitmap.bitsPerPixel = 4;
    EXPECT_TRUE(KZImageAdjuster::ToImage(bitmap).isNull());
    bitmap.bitsPerPixel = 32;
    // Two pixels at 32 bits need 8 bytes; the 4 left are too few to make an image.
    bitmap.bits.truncate(4);
    EXPECT_TRUE(KZImageAdjuster::ToImage(bitmap).isNull());
}

TEST_F(KZFigBitmapTest, DrawModesShowThePictureTheBoxOrACrossedBox)
{
    KZFigBitmap *bitmap = Placed(WritePicture(QStringLiteral("p.bmp"), 200, 100));
    const KZRect box = bitmap->GetImageRect();
    const auto paint = [&](int mode) {
        QImage image(480, 320, QImage::Format_RGB32);
        kztest::PaintOnWhite(image, *bitmap, mode);
        return image;
    };
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    QImage normal = paint(kzDrawNormal);
    // Both points lie at mid height, 300 in from a side, away from the border and from the
    // diagonals of a crossed box.
    const QPoint left = kztest::DevicePoint(normal, box.left + 300, cy);
    const QPoint right = kztest::DevicePoint(normal, box.right - 300, cy);
    const QPoint middle = kztest::DevicePoint(normal, cx, cy);
    EXPECT_EQ(normal.pixel(left), qRgb(255, 0, 0));
    EXPECT_EQ(normal.pixel(right), qRgb(0, 0, 255));

    EXPECT_EQ(paint(kzDrawOutline).pixel(left), qRgb(255, 255, 255));
    EXPECT_EQ(paint(kzDrawSingleColour).pixel(left), qRgb(255, 255, 255));

    // A stored depth that cannot be shown keeps its bytes and draws crossed.
    bitmap->GetBitmapData().image.bitsPerPixel = 4;
    bitmap->ApplyImageAdjustments();
    QImage crossed = paint(kzDrawNormal);
    EXPECT_EQ(crossed.pixel(left), qRgb(255, 255, 255));
    // The diagonals meet at the middle. A patch of 5 by 5 pixels is searched because rounding may
    // put the lines a pixel to one side.
    int inked = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            inked += crossed.pixel(middle + QPoint(dx, dy)) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 0);
    delete bitmap;
}

TEST_F(KZFigBitmapTest, AStoredPictureOverThePixelBudgetSaysSoOnceAndKeepsItsBytes)
{
    KZFigBitmap *bitmap = Placed(WritePicture(QStringLiteral("p.bmp"), 20, 10));
    ASSERT_TRUE(m_messages.isEmpty());
    // Only the header counts against the budget: rows this large are never allocated here.
    KZEditDataBitmap::Bitmap &stored = bitmap->GetBitmapData().image;
    // 8001 by 8000 is 64,008,000 pixels, while the bits are still the 800 bytes of the 20 by 10
    // picture.
    stored.width = 8001;
    stored.height = 8000;
    const QByteArray bits = stored.bits;
    bitmap->ApplyImageAdjustments();
    EXPECT_TRUE(bitmap->GetShownImage().isNull());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(QStringLiteral("8001 x 8000")))
        << m_messages[0].toStdString();
    EXPECT_EQ(stored.bits, bits);
    // Undo and the dialog apply the effects again: nothing more is said.
    bitmap->ApplyImageAdjustments();
    bitmap->CopyEditData(bitmap->GetEditData(), *bitmap->CreateEditData());
    EXPECT_EQ(m_messages.size(), 1);
    delete bitmap;
}

TEST_F(KZFigBitmapTest, DecodingRefusesPicturesOverTheBudgetBeforeReadingThem)
{
    const QString path = WritePicture(QStringLiteral("big.bmp"), 300, 200);
    const struct
    {
        qint64 budget;
        bool loads;
    } cases[] = {{60000, true}, {59999, false}};
    for (const auto &c : cases) {
        // 300 by 200 is 60000 pixels, so a budget of exactly that loads and one less refuses. A
        // refusal must give a reason and a success none. Each case opens the file with a new
        // reader.
        QImageReader reader(path);
        QString reason;
        const QImage image = KZImageAdjuster::Decode(reader, reason, c.budget);
        EXPECT_EQ(!image.isNull(), c.loads) << c.budget;
        EXPECT_EQ(reason.isEmpty(), c.loads) << reason.toStdString();
    }
}

// A picture kept in a group: the group's frame multiplies its stored points, so a damaged
// member reached past the device range though every stored point was held on reading.
TEST_F(KZFigBitmapTest, AFramedPictureFarOffThePageDrawsInEveryMode)
{
    KZFigBitmap *bitmap = Placed(WritePicture(QStringLiteral("p.bmp"), 20, 10));
    const double far = KZControlPoint::kMaxStoredCoordinate;
    KZControlPointArray &points = bitmap->GetControlPoints();
    const KZPoint corners[] = {{-far, -far}, {far, -far}, {far, far}, {-far, far}};
    for (int i = 0; i < 4; ++i)
        points.At(i).GetStoredPointRef() = corners[i];
    points.SetFrame(GADRectangle({-far, -far}, {far, -far}, {far, far}, {-far, far}));
    bitmap->SetScale(KZControlPointArray::kMaxScale);
    // Drawn where the page's reach ends.
    const double reach = far * KZControlPointArray::kMaxScale;
    // Stored points at the limit inside a frame at the limit would land further out. Equality with
    // far times the largest scale shows that they stop there.
    EXPECT_EQ(points.GetScaledPoint(0).x, -reach);
    EXPECT_EQ(points.GetScaledPoint(2).y, reach);

    // The picture covers the whole view (the middle, where its red and blue halves meet, is
    // their blend); its outline lies far outside the view.
    QImage image(120, 80, QImage::Format_RGB32);
    kztest::PaintOnWhite(image, *bitmap, kzDrawNormal);
    for (const QPoint &at : {QPoint(0, 0), QPoint(60, 40), QPoint(119, 79)}) {
        const QRgb shown = image.pixel(at);
        // Red, blue and a blend of the two have no green, and their red and blue parts add up to
        // 255, give or take rounding. The white background would fail on its green.
        EXPECT_EQ(qGreen(shown), 0) << std::hex << shown;
        EXPECT_NEAR(qRed(shown) + qBlue(shown), 255, 2) << std::hex << shown;
    }
    kztest::PaintOnWhite(image, *bitmap, kzDrawOutline);
    EXPECT_EQ(image.pixel(60, 40), qRgb(255, 255, 255));
    // A stored depth that cannot be shown draws the crossed box.
    bitmap->GetBitmapData().image.bitsPerPixel = 4;
    bitmap->ApplyImageAdjustments();
    // Nothing is compared after this pass: it has to get through the far-off coordinates and
    // return.
    kztest::PaintOnWhite(image, *bitmap, kzDrawNormal);
    delete bitmap;
}

} // namespace
