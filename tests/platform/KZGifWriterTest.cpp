/*
 * Encodes small pictures with KZGifWriter, reads them back through Qt's own GIF reader and
 * compares the pixels. What decoded pixels cannot show is read from the raw bytes:
 * TransparentIndex finds the marked index and GlobalColour looks it up in the palette. A refusal
 * must show twice, as an empty array or false and as a message in the error string. Write is held
 * to the exact bytes of Encode.
 */
#include "platform/KZGifWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

// QImage::pixel gives an RGB32 pixel an alpha of 255, so these constants carry 0xFF on top to
// compare equal with it.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kYellow = 0xFFFFFF00;

// A 7 x 5 picture in four colours: white paper, a red bar, a navy block and a yellow dot.
QImage FewColours()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(kWhite);
    for (int x = 0; x < 7; ++x)
        image.setPixel(x, 1, kRed);
    for (int y = 2; y < 5; ++y)
        for (int x = 4; x < 7; ++x)
            image.setPixel(x, y, kNavy);
    image.setPixel(1, 3, kYellow);
    return image;
}

QImage Decode(const QByteArray &gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    // A failed read gives a null image, which the callers that compare sizes stop at before
    // looking at pixels.
    QImageReader reader(&buffer, "gif");
    return reader.read();
}

// The transparent index of the graphics control extension, or -1 without one.
int TransparentIndex(const QByteArray &gif)
{
    // After the three matched bytes come the flags at +3, a two-byte delay at +4, the index at +6
    // and a closing zero at +7. Bit 0 of the flags says whether the index counts.
    const qsizetype at = gif.indexOf(QByteArray("\x21\xF9\x04", 3));
    if (at < 0 || at + 7 >= gif.size() || !(gif[at + 3] & 1))
        return -1;
    return uchar(gif[at + 6]);
}

QRgb GlobalColour(const QByteArray &gif, int index)
{
    // The palette follows a 6-byte signature and a 7-byte screen descriptor, three bytes to a
    // colour, so index 2 is bytes 19 to 21. The index must lie inside the palette; it is not
    // checked here.
    const qsizetype at = 13 + 3 * qsizetype(index);
    return qRgb(uchar(gif[at]), uchar(gif[at + 1]), uchar(gif[at + 2]));
}

TEST(KZGifWriterTest, FewColoursComeBackPixelForPixel)
{
    const QImage image = FewColours();
    QString error;
    const QByteArray gif = KZGifWriter::Encode(image, std::nullopt, &error);
    ASSERT_FALSE(gif.isEmpty()) << error.toStdString();
    EXPECT_TRUE(gif.startsWith("GIF8"));
    EXPECT_EQ(TransparentIndex(gif), -1);
    const QImage decoded = Decode(gif);
    ASSERT_EQ(decoded.size(), image.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(decoded.pixel(x, y), image.pixel(x, y)) << x << "," << y;
}

TEST(KZGifWriterTest, TransparentIndexIsTheNearestPaletteColour)
{
    struct Case
    {
        QRgb asked;
        QRgb expected;
    };
    // Near-white picks the paper; a dark blue the navy; an orange nearest to yellow or red.
    for (const Case c : {Case{0xFFF0F0F0, kWhite}, Case{0xFF101060, kNavy},
                         Case{0xFFFFE010, kYellow}, Case{0xFFE00010, kRed}}) {
        SCOPED_TRACE(c.asked);
        QString error;
        const QByteArray gif = KZGifWriter::Encode(FewColours(), c.asked, &error);
        ASSERT_FALSE(gif.isEmpty()) << error.toStdString();
        // Only the 89a format has the graphics control extension that carries transparency, so the
        // looser "GIF8" of the opaque case is not enough.
        EXPECT_TRUE(gif.startsWith("GIF89a"));
        const int index = TransparentIndex(gif);
        ASSERT_GE(index, 0);
        EXPECT_EQ(GlobalColour(gif, index), c.expected);
        // Readers see the chosen colour as transparent and the others unchanged.
        const QImage decoded = Decode(gif);
        const QImage image = FewColours();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool clear = image.pixel(x, y) == c.expected;
                EXPECT_EQ(qAlpha(decoded.pixel(x, y)), clear ? 0 : 255) << x << "," << y;
            }
        }
    }
}

TEST(KZGifWriterTest, ManyColoursAreReducedWithoutDiffusion)
{
    // More colours than a palette holds on the left, one colour off the palette on the right.
    QImage image(64, 64, QImage::Format_RGB32);
    // The left half has 32 x 64 = 2048 different colours against the 256 of a palette, and its
    // largest components, 248, 252 and 188, all fit a byte. The right colour is not among them,
    // since 100 is no multiple of 8.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, x < 32 ? qRgb(x * 8, y * 4, (x + y) * 2) : qRgb(100, 150, 200));
    QString error;
    const QByteArray gif = KZGifWriter::Encode(image, std::nullopt, &error);
    ASSERT_FALSE(gif.isEmpty()) << error.toStdString();
    const QImage decoded = Decode(gif);
    ASSERT_EQ(decoded.size(), image.size());
    // Without error diffusion equal pixels stay equal, whatever their neighbours.
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            ASSERT_EQ(decoded.pixel(x, y), decoded.pixel(32, 0)) << x << "," << y;
}

TEST(KZGifWriterTest, SizesTheFormatCannotHoldAreRefused)
{
    // GIF stores width and height in 16 bits, so 65535 is the limit. The empty size leaves the
    // image null.
    for (const QSize size : {QSize(70000, 1), QSize(1, 70000), QSize(0, 0)}) {
        SCOPED_TRACE(size.width());
        QImage image;
        if (!size.isEmpty()) {
            image = QImage(size, QImage::Format_Indexed8);
            image.setColorTable({kWhite});
            image.fill(0);
        }
        QString error;
        EXPECT_TRUE(KZGifWriter::Encode(image, std::nullopt, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(KZGifWriterTest, WriteSavesTheFileOrSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.gif"));
    QString error;
    ASSERT_TRUE(KZGifWriter::Write(FewColours(), path, kWhite, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), KZGifWriter::Encode(FewColours(), kWhite, &error));

    const QString unwritable = dir.filePath(QStringLiteral("missing/picture.gif"));
    EXPECT_FALSE(KZGifWriter::Write(FewColours(), unwritable, std::nullopt, &error));
    EXPECT_TRUE(error.contains(unwritable)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));

    // This path was writable above, so it is the null picture that is refused. The message left
    // from the previous call names another path and could not pass the check below.
    EXPECT_FALSE(KZGifWriter::Write(QImage(), path, std::nullopt, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

} // namespace
