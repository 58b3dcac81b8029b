/*
 * Checks how a drawing is split into sheets and drawn onto an image, a PDF printer or a preview.
 * Document coordinates are hundredths of a millimetre. BeginPrinting takes the printable paper
 * size in millimetres and fixes the sheets across and down, which PrintPage then relies on; Print
 * does that layout itself from the printer. The boxes in the document append to one shared list as
 * they draw, and the tests read from it which sheets were drawn and in what order, while images
 * and PDF files show the visible result.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "core/KZLogPen.h"
#include "document/KZViewPrinting.h"
#include "figures/geometry/KZFigSelect.h"
#include "platform/KZDC.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// What a figure saw of the context each time it drew.
struct DrawCall
{
    int outputKind = -1;
    bool printing = false;
    // The page's shift in device dots, which tells the sheets apart: zero for the first, minus one
    // sheet width for the next one across.
    QPoint viewportOrg;
};

// A box from figures/geometry drawn with a hairline, so its bounds are its corners; it notes
// how it was drawn.
class RecordingBox : public KZFigSelect
{
public:
    explicit RecordingBox(std::vector<DrawCall> &calls) : m_calls(calls)
    {
        GetEditData().lineStyle = KZLS_SOLID;
        GetEditData().lineThickness = QStringLiteral("0pt");
    }
    void SetBox(int left, int bottom, int right, int top)
    {
        // The points go round the box, so neighbours in the array share a side. Recalculate comes
        // last, once all four are in place.
        KZControlPointArray &points = GetControlPoints();
        points.GetPointRef(0) = KZPoint(left, bottom);
        points.GetPointRef(1) = KZPoint(right, bottom);
        points.GetPointRef(2) = KZPoint(right, top);
        points.GetPointRef(3) = KZPoint(left, top);
        Recalculate();
    }
    void DrawFigure(KZDC &dc, int outputKind) override
    {
        m_calls.push_back({outputKind, dc.IsPrinting(), dc.GetViewportOrg()});
        KZFigSelect::DrawFigure(dc, outputKind);
    }

private:
    // Belongs to the fixture and has to outlive the box.
    std::vector<DrawCall> &m_calls;
};

// Dark pixels' bounds in an image painted white.
QRect InkBounds(const QImage &image)
{
    // A null rectangle, which the union replaces with the first dark pixel; an image without ink
    // returns it unchanged.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Counts page objects in the raw file. A file that cannot be opened gives -1, so it can't pass for
// one without pages.
int PdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns each byte into one character, so binary data in the file can't upset the
    // search.
    const QString text = QString::fromLatin1(file.readAll());
    // The lookahead skips the page tree, whose type is /Pages: one /Pages and two /Page objects
    // give 2.
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

class KZViewPrintingTest : public kztest::GeometryTest
{
protected:
    void SetUp() override
    {
        GeometryTest::SetUp();
        m_printing = std::make_unique<KZViewPrinting>(UseDocument());
    }
    void TearDown() override
    {
        // The printing object was built on the document, so it goes before the base class tears
        // down. The boxes go last because the document was given plain pointers to them.
        m_printing.reset();
        // This printer is shared by the whole process; without the reset, a file name or page size
        // set in one test would carry over to the next.
        KZViewPrinting::ResetApplicationPrinter();
        GeometryTest::TearDown();
        m_boxes.clear();
    }

    RecordingBox *AddBox(int left, int bottom, int right, int top)
    {
        // The fixture keeps ownership, and on the heap the box keeps its address when the vector
        // grows, as the pointer given to the document needs.
        m_boxes.push_back(std::make_unique<RecordingBox>(m_calls));
        RecordingBox *box = m_boxes.back().get();
        box->SetBox(left, bottom, right, top);
        m_document->AddFigure(box);
        return box;
    }

    // The page as it comes out on a sheet at 10 pixels a millimetre.
    QImage RenderPage(int page, QSize sizeMm = QSize(60, 40))
    {
        // The default 60 by 40 mm sheet gives 600 by 400 pixels, and 10 pixels a millimetre is
        // 10000 dots a metre.
        QImage image(sizeMm * 10, QImage::Format_RGB32);
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        image.fill(Qt::white);
        KZDC dc(&image);
        // Soft edges would blur the exact pixel bounds that the tests compare.
        dc.SetAntialiasing(false);
        m_printing->PrintPage(dc, page);
        return image;
    }

    void UsePdf(QPrinter &printer, const QPageSize &size, const QString &name)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(size);
        // Ten millimetres on every side leave 190 by 277 mm of A4, the size other tests pass to
        // BeginPrinting by hand.
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printer.setOutputFileName(m_dir.filePath(name));
    }

    QTemporaryDir m_dir;
    std::vector<DrawCall> m_calls;
    std::unique_ptr<KZViewPrinting> m_printing;
    std::vector<std::unique_ptr<RecordingBox>> m_boxes;
};

// The 2.5 mm margin is 25 pixels and the 2000-unit side 200, so the ink runs from pixel 25 to 225,
// both included.
TEST_F(KZViewPrintingTest, BoxPrintsAtRealSizeAMarginFromTheTopLeft)
{
    AddBox(1000, 1000, 3000, 2000);
    m_printing->BeginPrinting(190, 277);
    EXPECT_EQ(m_printing->GetMaxPage(), 1);

    // 20 mm by 10 mm, its top-left corner 2.5 mm in from both edges.
    EXPECT_EQ(InkBounds(RenderPage(1)), QRect(QPoint(25, 25), QPoint(225, 125)));
}

TEST_F(KZViewPrintingTest, FiguresDrawOnceWithOutputKindOneThenTheDocumentGoesBackToZero)
{
    AddBox(1000, 1000, 3000, 2000);
    m_printing->BeginPrinting(190, 277);
    RenderPage(1);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].outputKind, kzOutputPrinting);
    EXPECT_EQ(m_document->GetOutputKind(), kzOutputScreen);
}

TEST_F(KZViewPrintingTest, PageDoesNotDependOnTheZoom)
{
    RecordingBox *box = AddBox(1000, 1000, 3000, 2000);
    m_printing->BeginPrinting(190, 277);
    const QImage atOne = RenderPage(1);

    box->SetScale(3.0);
    m_document->SetFigureScale(3.0);
    // Laid out again, so that the zoom could affect the bounds as well as the drawing.
    m_printing->BeginPrinting(190, 277);
    EXPECT_EQ(m_printing->GetMaxPage(), 1);
    EXPECT_EQ(RenderPage(1), atOne);
    // Whatever scale printing uses, the figure has its own afterwards.
    EXPECT_DOUBLE_EQ(box->GetControlPoints().GetScale(), 3.0);
}

TEST_F(KZViewPrintingTest, EmptyDrawingHasNoPageAndPrintsNothing)
{
    m_printing->BeginPrinting(190, 277);
    EXPECT_EQ(m_printing->GetMaxPage(), 0);

    QPrinter printer(QPrinter::HighResolution);
    UsePdf(printer, QPageSize(QPageSize::A4), QStringLiteral("empty.pdf"));
    // Nothing to print counts as success, and the absent file shows that no output was begun.
    EXPECT_TRUE(m_printing->Print(printer));
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
}

// The sheets cover the drawing's bounds and the margin around them at real size.
TEST_F(KZViewPrintingTest, PagesAcrossAndDownCoverTheDrawingAndItsMargin)
{
    struct Case
    {
        int width, height, paperWidthMm, paperHeightMm, across, down;
    };
    // Each count is the drawing plus 500 units of margin, divided by the sheet and rounded up:
    // 9501 + 500 = 10001 on a 10000-unit sheet takes two. In the last case 29500 + 500 fills
    // exactly ten sheets of 3000, where the full 30000 would need eleven.
    const Case cases[] = {
        {21200, 5000, 190, 277, 2, 1},  // 212 mm wide on A4 portrait less 10 mm margins
        {9500, 9500, 100, 100, 1, 1},   // with its margin exactly one sheet
        {9501, 19501, 100, 100, 2, 3},  // a remainder makes one more
        {30000, 30000, 30, 30, 10, 10}, // only its part on the page counts: 29500
    };
    for (const Case &c : cases) {
        // Takes out the previous case's box, whose bounds would otherwise be united with the next
        // one's.
        m_document->DeleteContents();
        // A box's bounds reach one unit past its far corner.
        AddBox(1000, 1000, 1000 + c.width - 1, 1000 + c.height - 1);
        m_printing->BeginPrinting(c.paperWidthMm, c.paperHeightMm);
        EXPECT_EQ(m_printing->GetPagesAcross(), c.across) << c.width << " on " << c.paperWidthMm;
        EXPECT_EQ(m_printing->GetPagesDown(), c.down) << c.height << " on " << c.paperHeightMm;
        EXPECT_EQ(m_printing->GetMaxPage(), c.across * c.down);
    }
}

TEST_F(KZViewPrintingTest, BoundsOfEveryFigureAreUnited)
{
    AddBox(1000, 1000, 3000, 2000);
    // The corners come in reverse order. Neither box alone would need two sheets: this one is
    // 11000 by 14000, which with 500 of margin still fits 13000 by 15000.
    AddBox(24999, 28999, 14000, 15000);
    m_printing->BeginPrinting(130, 150);
    // 24500 wide with the margin on 13000-unit pages, 28500 high on 15000-unit pages.
    EXPECT_EQ(m_printing->GetPagesAcross(), 2);
    EXPECT_EQ(m_printing->GetPagesDown(), 2);
}

TEST_F(KZViewPrintingTest, PageOffsetsRunAlongTheRowsThenDown)
{
    AddBox(1000, 1000, 15999, 20999);
    m_printing->BeginPrinting(100, 100);
    ASSERT_EQ(m_printing->GetPagesAcross(), 2);
    ASSERT_EQ(m_printing->GetMaxPage(), 6);
    // Offsets are in millimetres of paper. With two sheets across, page 6 has index 5: column 5 %
    // 2 = 1 and row 5 / 2 = 2, hence -100 and -200.
    EXPECT_EQ(m_printing->PageOffset(1), QPoint(0, 0));
    EXPECT_EQ(m_printing->PageOffset(2), QPoint(-100, 0));
    EXPECT_EQ(m_printing->PageOffset(3), QPoint(0, -100));
    EXPECT_EQ(m_printing->PageOffset(6), QPoint(-100, -200));
}

TEST_F(KZViewPrintingTest, NextPageShowsTheNextSheetOfPaper)
{
    AddBox(1000, 1000, 16000, 21000);
    // The image is far larger than a 10 mm sheet, so the box's right edge stays in view on both
    // pages: 25 + 1500 = 1525 on the first, 1425 on the second.
    m_printing->BeginPrinting(10, 10);
    const QRect first = InkBounds(RenderPage(1, QSize(170, 220)));
    const QRect second = InkBounds(RenderPage(2, QSize(170, 220)));
    // 10 mm to the left is 100 pixels.
    EXPECT_EQ(first.right(), 1525);
    EXPECT_EQ(second.right(), first.right() - 100);
    EXPECT_EQ(second.top(), first.top());
    EXPECT_EQ(second.bottom(), first.bottom());
}

TEST_F(KZViewPrintingTest, PrintsOnePageOfA4StraightOntoThePrinter)
{
    AddBox(1000, 1000, 3000, 2000);
    QPrinter printer(QPrinter::HighResolution);
    UsePdf(printer, QPageSize(QPageSize::A4), QStringLiteral("a4.pdf"));
    ASSERT_TRUE(m_printing->Print(printer));

    EXPECT_EQ(PdfPageCount(printer.outputFileName()), 1);
    // A4 less the margins.
    EXPECT_EQ(m_printing->GetPagesAcross(), 1);
    EXPECT_EQ(m_printing->GetPagesDown(), 1);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_TRUE(m_calls[0].printing);
    EXPECT_EQ(m_calls[0].viewportOrg, QPoint(0, 0));
    EXPECT_EQ(m_document->GetOutputKind(), kzOutputScreen);
}

TEST_F(KZViewPrintingTest, PrintsThePrintersPageRangeInItsOrder)
{
    // Two by two sheets of 20 mm.
    AddBox(1000, 1000, 4000, 4000);
    QPrinter printer(QPrinter::HighResolution);
    UsePdf(printer, QPageSize(QSizeF(40, 40), QPageSize::Millimeter), QStringLiteral("r.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    // The end lies past the last of the four sheets and is cut back to it, so 2 to 9 prints pages
    // 2, 3 and 4.
    printer.setFromTo(2, 9);
    // 20 mm in the printer's dots, with 2540 hundredths of a millimetre to the inch: at 1270 dots
    // an inch that is 1000.
    const int sheet = MulDiv(2000, printer.resolution(), 2540);

    ASSERT_TRUE(m_printing->Print(printer));
    ASSERT_EQ(m_printing->GetMaxPage(), 4);
    EXPECT_EQ(PdfPageCount(printer.outputFileName()), 3);
    ASSERT_EQ(m_calls.size(), 3u);
    EXPECT_EQ(m_calls[0].viewportOrg, QPoint(-sheet, 0));
    EXPECT_EQ(m_calls[1].viewportOrg, QPoint(0, -sheet));
    EXPECT_EQ(m_calls[2].viewportOrg, QPoint(-sheet, -sheet));

    m_calls.clear();
    printer.setFromTo(1, 2);
    // The order is reversed within the chosen range: page 2 comes first, then page 1.
    printer.setPageOrder(QPrinter::LastPageFirst);
    ASSERT_TRUE(m_printing->Print(printer));
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0].viewportOrg, QPoint(-sheet, 0));
    EXPECT_EQ(m_calls[1].viewportOrg, QPoint(0, 0));
}

// Every sheet the layout gives is printed, and the print dialog offers them all.
TEST_F(KZViewPrintingTest, ADrawingWiderThanTheSheetPrintsOnEverySheetItCovers)
{
    AddBox(0, 1000, 21199, 6000); // 212 mm wide
    // RunPrintDialog is given no printer, so the sheet is set on the application's shared one.
    QPrinter &printer = KZViewPrinting::ApplicationPrinter();
    UsePdf(printer, QPageSize(QPageSize::A4), QStringLiteral("wide.pdf"));
    // Landscape would leave 277 mm of width, and the 217 mm of drawing and margin would fit on one
    // sheet.
    printer.setPageOrientation(QPageLayout::Portrait);
    ASSERT_TRUE(m_printing->Print(printer));
    EXPECT_EQ(m_printing->GetPagesAcross(), 2);
    EXPECT_EQ(PdfPageCount(printer.outputFileName()), 2);
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0].viewportOrg, QPoint(0, 0));
    EXPECT_EQ(m_calls[1].viewportOrg, QPoint(-MulDiv(19000, printer.resolution(), 2540), 0));

    int lastPage = -1;
    // RunPrintDialog blocks until the dialog closes, so the timer is set beforehand and fires
    // inside the dialog's own event loop. lastPage stays -1 if no print dialog is found.
    QTimer::singleShot(0, [&lastPage] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            lastPage = dialog->maxPage();
            dialog->reject();
        }
    });
    EXPECT_FALSE(m_printing->RunPrintDialog(nullptr));
    EXPECT_EQ(lastPage, 2);
}

TEST_F(KZViewPrintingTest, PrinterThatCannotStartFails)
{
    AddBox(1000, 1000, 3000, 2000);
    QPrinter printer(QPrinter::HighResolution);
    // The folder does not exist, so the output file can't be created and printing fails before a
    // figure draws.
    UsePdf(printer, QPageSize(QPageSize::A4), QStringLiteral("missing/folder/a4.pdf"));
    EXPECT_FALSE(m_printing->Print(printer));
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_document->GetOutputKind(), kzOutputScreen);
}

TEST_F(KZViewPrintingTest, PreviewShowsThePagesPrintDraws)
{
    AddBox(1000, 1000, 3000, 2000);
    int previewPages = -1;
    QTimer::singleShot(0, [&previewPages] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
            previewPages = preview->pageCount();
        dialog->reject();
    });
    m_printing->RunPrintPreview(nullptr);
    EXPECT_EQ(previewPages, 1);
    // Checks only that something drew, not how often, since a preview may repaint.
    EXPECT_FALSE(m_calls.empty());
    EXPECT_EQ(m_document->GetOutputKind(), kzOutputScreen);
}

TEST_F(KZViewPrintingTest, CancelledPrintDialogPrintsNothing)
{
    AddBox(1000, 1000, 3000, 2000);
    // Tells a cancelled dialog from one that never opened, which could also return false and draw
    // nothing.
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    EXPECT_FALSE(m_printing->RunPrintDialog(nullptr));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(m_calls.empty());
}

} // namespace
