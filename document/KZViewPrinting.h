#pragma once

#include <QPoint>

class KZDC;
class KZP3Doc;
class QPrinter;
class QWidget;

// The view's printing: the whole drawing at its real size, one logical unit 0.01 mm on paper,
// the drawing's bounds with a margin starting at the top-left corner of the printable area.
// Figures draw in document units, so the page does not depend on the view's zoom.
class KZViewPrinting
{
public:
    // Around the drawing's bounds on paper, in hundredths of a millimetre.
    static constexpr int kMargin = 250;
    // Drawing units in a millimetre of paper: the pages laid out are the sheets the drawing
    // and its margin cover at real size.
    static constexpr int kUnitsPerMm = 100;

    explicit KZViewPrinting(KZP3Doc &doc);
    ~KZViewPrinting();
    KZViewPrinting(const KZViewPrinting &) = delete;
    KZViewPrinting &operator=(const KZViewPrinting &) = delete;

    // Lays the drawing with its margin out on pages of the printable area's size in
    // millimetres, across and down.
    void BeginPrinting(int pageWidthMm, int pageHeightMm);
    int GetPagesAcross() const { return m_pagesAcross; }
    int GetPagesDown() const { return m_pagesDown; }
    // Pages are numbered from 1; 0 for an empty drawing, which has no page to print.
    int GetMaxPage() const { return m_pagesAcross * m_pagesDown; }
    // Where the page's sheet starts on the drawing, in millimetres: (0, 0) for page 1, minus
    // one page width per column and one page height per row.
    QPoint PageOffset(int page) const;

    // Draws one page laid out by BeginPrinting straight onto the context, with the
    // document's output kind 1 while the figures draw.
    void PrintPage(KZDC &dc, int page);

    // Lays out for the printer's printable area and prints its page range (all pages when
    // it has none). An empty drawing sends no job and counts as printed. False when the
    // printer cannot start or take a page.
    bool Print(QPrinter &printer);
    // The print dialog over the application's printer, its page range the pages laid out,
    // then Print. False when cancelled or when printing failed, which is shown in a message
    // box.
    bool RunPrintDialog(QWidget *parent);
    // The preview window, its pages drawn by Print.
    void RunPrintPreview(QWidget *parent);

    // The printer and page settings every print of the session starts from: Print Setup
    // changes them, and a print dialog keeps what was chosen in it.
    static QPrinter &ApplicationPrinter();
    // Drops those settings (tests, and the application's end); the next print starts anew.
    static void ResetApplicationPrinter();

private:
    KZP3Doc &m_doc;
    int m_pageWidthMm = 0;
    int m_pageHeightMm = 0;
    int m_pagesAcross = 0;
    int m_pagesDown = 0;
};
