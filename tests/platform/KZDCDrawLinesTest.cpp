#include "platform/KZDC.h"
#include "tests/common/BatchedPicture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Lines drawn together look as when each is drawn with MoveTo and LineTo, in the pens of grids
// and regions: hairlines and one-pixel dashes and dots, which go in one batch, and wide dots
// and solid lines; crossing and touching lines included. On an opaque background the
// one-pixel dashes' gaps cover the lines drawn before them where they cross.
TEST(KZDCDrawLinesTest, BatchLooksLikeLineByLine)
{
    const KZGdiPen pens[] = {{PS_SOLID, 0, 0x646464},
                             {PS_DOT, 1, 0x646464},
                             {PS_GEOMETRIC | PS_DOT, 17, 0x646464},
                             {PS_GEOMETRIC | PS_DOT, 70, 0x646464},
                             {PS_GEOMETRIC | PS_SOLID, 45, 0x202080}};
    QList<QLine> lines;
    for (int i = 0; i < 12; ++i) {
        lines.append(QLine(300 + i * 733, 200, 300 + i * 733, 9800));
        lines.append(QLine(200, 300 + i * 811, 9800, 300 + i * 811));
    }
    lines.append(QLine(200, 200, 9800, 9800));   // across the others
    lines.append(QLine(5000, 5000, 5000, 7000)); // along one of them
    QImage blank(400, 400, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    for (const KZGdiPen &pen : pens)
        for (const int background : {OPAQUE, TRANSPARENT}) {
            SCOPED_TRACE(testing::Message()
                         << "style " << pen.style << ", background " << background);
            kztest::ExpectBatchedPictureAlike(blank, [&](QImage &image) {
                KZDC dc(&image);
                dc.SetMapMode(MM_ANISOTROPIC);
                dc.SetWindowOrg(0, 10000);
                dc.SetWindowExt(10000, -10000);
                dc.SetViewportExt(400, 400);
                dc.SelectObject(pen);
                dc.SetBkMode(background);
                dc.DrawLines(lines);
                EXPECT_EQ(dc.GetCurrentPosition(), QPoint(5000, 7000));
            });
        }
}

} // namespace
