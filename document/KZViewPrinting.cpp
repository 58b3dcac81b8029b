/*
 * Prints the drawing at true size, spread over as many sheets as its bounds need. BeginPrinting
 * turns the sheet size into page counts, which PageOffset relies on, so it must run before any
 * page is printed. Print does this itself, which lets the dialog and the preview share it.
 * PrintPage takes the bounds afresh, so the drawing must not change during a job. All printing
 * starts from one shared QPrinter, which keeps its settings between uses.
 */
#include "document/KZViewPrinting.h"

#include "document/KZP3Doc.h"
#include "model/KZFigure.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace {

// The quotient, one more when a remainder is left.
int PagesFor(long long extent, long long page)
{
    // An extent of 42000 on a page of 29700 gives 1 + 1 = 2 pages; 59400 gives exactly 2.
    return int(extent / page + (extent % page != 0 ? 1 : 0));
}

} // namespace

KZViewPrinting::KZViewPrinting(KZP3Doc &doc) : m_doc(doc) {}

KZViewPrinting::~KZViewPrinting() = default;

void KZViewPrinting::BeginPrinting(int pageWidthMm, int pageHeightMm)
{
    // A printer that reports no printable area still gets whole pages.
    m_pageWidthMm = std::max(pageWidthMm, 1);
    m_pageHeightMm = std::max(pageHeightMm, 1);

    if (m_doc.GetFigureCount() == 0) {
        m_pagesAcross = m_pagesDown = 0;
        return;
    }
    // What PrintPage places on paper: the bounds and the margin around them.
    const KZRect r = InflatedRect(m_doc.GetFiguresBounds(true), kMargin);
    // Widened before subtracting, so bounds far apart cannot overflow an int.
    m_pagesDown = PagesFor(static_cast<long long>(r.bottom) - r.top,
                           static_cast<long long>(m_pageHeightMm) * kUnitsPerMm);
    m_pagesAcross = PagesFor(static_cast<long long>(r.right) - r.left,
                             static_cast<long long>(m_pageWidthMm) * kUnitsPerMm);
}

QPoint KZViewPrinting::PageOffset(int page) const
{
    if (m_pagesAcross <= 0 || page < 1)
        return QPoint();
    // Pages run along a row before going down. With 3 across and sheets of 200 by 280 mm, page 5
    // is column 1, row 1, and its offset (-200, -280) pulls that part onto the sheet.
    const int column = (page - 1) % m_pagesAcross;
    const int row = (page - 1) / m_pagesAcross;
    return QPoint(-(column * m_pageWidthMm), -(row * m_pageHeightMm));
}

void KZViewPrinting::PrintPage(KZDC &dc, int page)
{
    const KZRect r = InflatedRect(m_doc.GetFiguresBounds(true), kMargin);

    // MM_HIMETRIC fixes the extents: one logical unit is 0.01 mm of paper.
    dc.SetMapMode(MM_HIMETRIC);
    // With y up, bottom is the larger y, so the drawing's upper left corner meets the origin of
    // page 1.
    dc.SetWindowOrg(r.left, r.bottom);
    // The viewport origin is in device units: a sheet's width in millimetres moves it by
    // that many millimetres of paper.
    const QPoint offsetMm = PageOffset(page);
    const QSize offset = dc.HIMETRICtoDP(QSize(offsetMm.x() * 100, offsetMm.y() * 100));
    dc.SetViewportOrg(offset.width(), offset.height());

    m_doc.SetOutputKind(kzOutputPrinting);
    m_doc.DrawFigures(dc, true);
    // The output kind belongs to the document, so it goes back before the next screen paint.
    m_doc.SetOutputKind(kzOutputScreen);
}

bool KZViewPrinting::Print(QPrinter &printer)
{
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    BeginPrinting(qRound(area.width()), qRound(area.height()));

    int first = 1;
    int last = GetMaxPage();
    // The range is cut to the pages that exist: 2 to 9 of 4 pages prints 2 to 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    // Having nothing to print counts as success, and no print job is started.
    if (first > last)
        return true;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    for (int i = 0; i <= last - first; ++i) {
        // QPainter::begin has already opened the first sheet, so newPage is called only between
        // pages.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        KZDC dc(&painter);
        PrintPage(dc, reverse ? last - i : first + i);
    }
    return painter.end();
}

bool KZViewPrinting::RunPrintDialog(QWidget *parent)
{
    QPrinter &printer = ApplicationPrinter();
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // Counted here for the dialog's page limits; Print counts again, since the user may change the
    // paper in the dialog.
    BeginPrinting(qRound(area.width()), qRound(area.height()));

    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, std::max(GetMaxPage(), 1));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // False means cancelled or failed, but only a failure shows the message.
    if (Print(printer))
        return true;
    KZMessageBox::Show(QStringLiteral("The drawing could not be printed."), QString(),
                       kzMB_OK | kzMB_ICONERROR);
    return false;
}

void KZViewPrinting::RunPrintPreview(QWidget *parent)
{
    QPrintPreviewDialog dialog(&ApplicationPrinter(), parent);
    // The preview asks again whenever its settings change, and each request lays the pages out
    // anew for the printer it passes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [this](QPrinter *printer) { Print(*printer); });
    dialog.exec();
}

namespace {

std::unique_ptr<QPrinter> &SharedPrinter()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

} // namespace

QPrinter &KZViewPrinting::ApplicationPrinter()
{
    std::unique_ptr<QPrinter> &printer = SharedPrinter();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Gone with the application, while the print system it holds still works.
        static bool cleanupRegistered = false;
        if (!cleanupRegistered) {
            // Registered once, even if the printer is reset and later created again.
            qAddPostRoutine(ResetApplicationPrinter);
            cleanupRegistered = true;
        }
    }
    return *printer;
}

void KZViewPrinting::ResetApplicationPrinter()
{
    SharedPrinter().reset();
}
